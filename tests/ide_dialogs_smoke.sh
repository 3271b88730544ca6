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
wait_for() {
  for _ in $(seq 200); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "screen does not show '$1'"
}
wait_gone() {
  for _ in $(seq 200); do
    screen | grep -qF -- "$1" || return 0
    sleep 0.05
  done
  fail "screen still shows '$1'"
}
key() {
  local shown=$1
  shift
  t send-keys -t dlg "$@"
  wait_for "$shown"
}

mkdir -p "$tmp/work/unter"
touch "$tmp/work/prog.asm" "$tmp/work/liste.lst" "$tmp/work/zweite.LST" "$tmp/work/unter/tief.asm"

t new-session -d -s dlg -x 80 -y 25 \
  "export LANG=C.UTF-8 TERM=tmux-256color; cd '$tmp/work' && '$program'; echo \$? > '$tmp/status'; exec sleep 600"
wait_for "F3 Laden"

# Open, the listings' filter, a file picked from the list.
key "Datei Öffnen" F3
wait_for "prog.asm"
screen | grep -qF "liste.lst" && fail "the .LST file is listed under *.ASM"
key "*.LST" M-l
wait_for "liste.lst"
wait_for "zweite.LST"
screen | grep -qF "prog.asm" && fail "the .ASM file is still listed under *.LST"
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
for _ in $(seq 200); do
  [ -s "$tmp/status" ] && break
  sleep 0.05
done
[ "$(cat "$tmp/status" 2>/dev/null)" = 0 ] || fail "varnel-dialogs did not end with status 0"
echo "dialogs smoke test passed"
