#!/usr/bin/env bash
# The file and directory dialogs in a real terminal (tmux): open "Datei Öffnen", switch to
# "~L~st", pick a file from the list and see the name it gave back; change the directory with
# "Verzeichnis wechseln" and find the open dialog there; Alt-X.
set -euo pipefail
build=$1
program=$(cd "$build" && pwd)/ide/varnel-dialogs

if ! command -v tmux >/dev/null; then
  echo "tmux is not installed: smoke test skipped"
  exit 0
fi
[ -x "$program" ] || { echo "FAIL: $program not built"; exit 1; }

tmp=$(mktemp -d)
socket=varnel-dialogs-$$
t() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() { t kill-server 2>/dev/null || true; rm -rf "$tmp"; }
trap cleanup EXIT

screen() { t capture-pane -p -t dlg; }
fail() {
  echo "FAIL: $*"
  screen 2>/dev/null || true
  exit 1
}
# Runs a check every 50 ms until it holds (true) or 10 s have passed (false).
poll() {
  local tries=200
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.05
  done
}
shows() { screen | grep -qF -- "$1"; }
lacks() { ! shows "$1"; }
wait_for() { poll shows "$1" || fail "screen does not show '$1'"; }
wait_gone() { poll lacks "$1" || fail "screen still shows '$1'"; }
# Sends keys, then waits for the text they bring.
key() {
  local text=$1
  shift
  t send-keys -t dlg "$@"
  wait_for "$text"
}

mkdir -p "$tmp/work/unter"
touch "$tmp/work/prog.asm" "$tmp/work/liste.lst" "$tmp/work/zweite.LST" "$tmp/work/unter/tief.asm"

t new-session -d -s dlg -x 80 -y 25 \
  "export LANG=C.UTF-8 TERM=tmux-256color; cd '$tmp/work' && '$program'; echo \$? > '$tmp/status'; exec sleep 600"
wait_for "F3 Laden"

# Open, the listings' filter, a file picked from the list.
key "Datei Öffnen" F3
wait_for "prog.asm"
shows "liste.lst" && fail "the .LST file is listed under *.ASM"
key "*.LST" M-l
wait_for "liste.lst"
wait_for "zweite.LST"
shows "prog.asm" && fail "the .ASM file is still listed under *.LST"
t send-keys -t dlg Tab
key "zweite.LST" Down
t send-keys -t dlg Enter
wait_for "Laden: $tmp/work/zweite.LST"
wait_gone "Datei Öffnen"
t send-keys -t dlg Enter
wait_gone "Laden:"

# The directory dialog changes the process's directory; the open dialog then starts there.
key "Verzeichnis wechseln" F4
wait_for "Laufwerke"
t send-keys -t dlg -l "unter"
t send-keys -t dlg Enter
wait_for "Pfad: $tmp/work/unter"
t send-keys -t dlg Enter
wait_gone "Pfad:"
key "tief.asm" F3
wait_for "/work/unter/*.ASM"
# A name without extension comes back with the wildcard's.
t send-keys -t dlg -l "neu"
t send-keys -t dlg Enter
wait_for "Laden: $tmp/work/unter/neu.asm"
t send-keys -t dlg Enter
wait_gone "Laden:"

t send-keys -t dlg M-x
poll test -s "$tmp/status" || fail "varnel-dialogs did not end"
[ "$(cat "$tmp/status")" = 0 ] || fail "varnel-dialogs ended with status $(cat "$tmp/status")"
echo "dialogs smoke test passed"
