#!/usr/bin/env bash
# The server with a real client: neovim (headless) opens a main file that includes another, gets
# the assembler's diagnostic at the faulty field, finds a label's definition in the included
# file, and sees the diagnostic go after an edit that is not saved. Nothing is written beside
# the sources.
set -euo pipefail
build=$1
server="$build/lsp/varnel-lsp"
if ! command -v nvim >/dev/null; then
  echo "nvim is not installed (scripts/install-deps installs it)"
  exit 1
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
work="$tmp/work"
mkdir "$work"
printf ' INCLUDE TEIL\r\nSTART: ADD ZIEL, 1\r\n FOO\r\n' >"$work/MAIN.ASM"
printf '; eingef\x81gt\r\nZIEL: ADD 1, 2\r\n' >"$work/TEIL.ASM"
# The directory's own time changes when anything is made or removed in it, even for a moment.
snapshot() { (cd "$work" && stat -c '%n %s %y' . ./* && md5sum ./*); }
before=$(snapshot)

cat >"$tmp/check.lua" <<'LUA'
local server, dir = _G.varnel_server, _G.varnel_dir
local function fail(text)
  io.stderr:write("FAIL: " .. text .. "\n")
  vim.cmd("cquit 1")
end
local client = vim.lsp.start_client({ name = "varnel", cmd = { server }, root_dir = dir })
if not client then return fail("the server did not start") end
vim.cmd("edit " .. dir .. "/MAIN.ASM")
local buf = vim.api.nvim_get_current_buf()
vim.lsp.buf_attach_client(buf, client)

if not vim.wait(10000, function() return #vim.diagnostic.get(buf) > 0 end, 20) then
  return fail("no diagnostic")
end
local d = vim.diagnostic.get(buf)[1]
if d.lnum ~= 2 or d.col ~= 1 or d.end_col ~= 4 or d.message ~= "Unbekannter Befehl" then
  return fail(string.format("diagnostic %d:%d-%d %s", d.lnum, d.col, d.end_col, d.message))
end

local params = { textDocument = { uri = vim.uri_from_bufnr(buf) },
                 position = { line = 1, character = 12 } }
local answers = vim.lsp.buf_request_sync(buf, "textDocument/definition", params, 10000)
local answer = answers and answers[client] and answers[client].result
local location = answer and (answer[1] or answer)
if not location or not location.uri:match("TEIL%.ASM$") or location.range.start.line ~= 1 then
  return fail("definition " .. vim.inspect(answer))
end

vim.api.nvim_buf_set_lines(buf, 2, 3, false, { " DW 1" })
if not vim.wait(10000, function() return #vim.diagnostic.get(buf) == 0 end, 20) then
  return fail("the diagnostic stayed after the edit")
end
vim.lsp.stop_client(client)
vim.wait(5000, function() return vim.lsp.client_is_stopped(client) end, 20)
io.stdout:write("nvim: ok\n")
vim.cmd("qa!")
LUA

timeout 60 nvim --headless -u NONE -i NONE -n \
  --cmd "lua _G.varnel_server = '$server'; _G.varnel_dir = '$work'" \
  -c "luafile $tmp/check.lua" </dev/null
after=$(snapshot)
if [ "$before" != "$after" ]; then
  echo "FAIL: the directory changed"
  diff <(echo "$before") <(echo "$after") || true
  exit 1
fi
echo "nvim smoke: ok"
