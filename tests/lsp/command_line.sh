#!/usr/bin/env bash
# varnel-lsp's command line, and a session over real pipes: framed answers on standard output
# only, the exit status by the protocol's rule.
set -euo pipefail
server="$1/lsp/varnel-lsp"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

"$server" --help | grep -qF "Usage: varnel-lsp [--help | --version]" || fail "--help"
[ "$("$server" --version)" = "varnel-lsp 1.0" ] || fail "--version"
status=0
"$server" --bogus 2>"$tmp/err" || status=$?
[ "$status" = 64 ] || fail "--bogus ended with $status"
grep -qF "unknown option --bogus" "$tmp/err" || fail "--bogus said nothing"

frame() { printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1"; }
init='{"jsonrpc":"2.0","id":1,"method":"initialize","params":{}}'
shutdown='{"jsonrpc":"2.0","id":2,"method":"shutdown"}'
exit_='{"jsonrpc":"2.0","method":"exit"}'
{ frame "$init"; printf 'garbage\r\n\r\n'; frame "$shutdown"; frame "$exit_"; } |
  "$server" >"$tmp/out" 2>"$tmp/err" || fail "shutdown and exit ended with $?"
grep -c 'Content-Length' "$tmp/out" | grep -qx 2 || fail "not two answers: $(cat "$tmp/out")"
grep -qF 'skipped' "$tmp/err" || fail "the bad header was not logged"
status=0
{ frame "$init"; frame "$exit_"; } | "$server" >/dev/null 2>&1 || status=$?
[ "$status" = 1 ] || fail "exit without shutdown ended with $status"
status=0
frame "$init" | "$server" >/dev/null 2>&1 || status=$?
[ "$status" = 1 ] || fail "the end of the input ended with $status"
echo "varnel-lsp command line: ok"
