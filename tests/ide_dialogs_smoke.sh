#!/usr/bin/env bash
# The file and directory dialogs in a real terminal (tmux): open "Datei Öffnen", switch to
# "~L~st", pick a file from the list and see the name it gave back; change the directory with
# "Verzeichnis wechseln" and find the open dialog there; Alt-X.
set -euo pipefail
build=$1
source=$2
program=$(cd "$build" && pwd)/ide/varnel-dialogs

if ! command -v tmux >/dev/null; then
  echo "tmux is not installed: dialogs smoke test skipped"
  exit 0
fi
[ -x "$program" ] || { echo "FAIL: $program not built"; exit 1; }

source "$source/tests/tmux_session.bash"
socket=varnel-dialogs-$$

wait_gone() {
  for _ in $(seq 200); do
    screen | grep -qF -- "$1" || return 0
    sleep 0.05
  done
  fail "screen still shows '$1'"
}
shows() { screen | grep -qF -- "$1"; }
# Sends keys, then waits for the text they bring.
key() {
  local text=$1
  shift
  t send-keys -t smoke "$@"
  wait_for "$text"
}

mkdir -p "$tmp/work/unter"
touch "$tmp/work/prog.asm" "$tmp/work/liste.lst" "$tmp/work/zweite.LST" "$tmp/work/unter/tief.asm"

t new-session -d -s smoke -x 80 -y 25 \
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
t send-keys -t smoke Tab
key "zweite.LST" Down
t send-keys -t smoke Enter
wait_for "Laden: $tmp/work/zweite.LST"
wait_gone "Datei Öffnen"
t send-keys -t smoke Enter
wait_gone "Laden:"

# The directory dialog changes the process's directory; the open dialog then starts there.
key "Verzeichnis wechseln" F4
wait_for "Laufwerke"
t send-keys -t smoke -l "unter"
t send-keys -t smoke Enter
wait_for "Pfad: $tmp/work/unter"
t send-keys -t smoke Enter
wait_gone "Pfad:"
key "tief.asm" F3
wait_for "/work/unter/*.ASM"
# A name without extension comes back with the wildcard's.
t send-keys -t smoke -l "neu"
t send-keys -t smoke Enter
wait_for "Laden: $tmp/work/unter/neu.asm"
t send-keys -t smoke Enter
wait_gone "Laden:"

# On a screen smaller than the dialog its title and name line stay in view, also through a
# shrink while it is open.
t resize-window -t smoke -x 40 -y 12
key "Datei Öffnen" F3
wait_for "*.ASM"
t resize-window -t smoke -x 30 -y 8
sleep 0.2
wait_for "Datei Öffnen"
wait_for "*.ASM"
t send-keys -t smoke Escape
wait_for "Laden: abgebrochen."
t send-keys -t smoke Enter
wait_gone "Laden:"
t resize-window -t smoke -x 80 -y 25

t send-keys -t smoke M-x
wait_file "$tmp/status"
[ "$(cat "$tmp/status")" = 0 ] || fail "varnel-dialogs ended with status $(cat "$tmp/status")"
echo "dialogs smoke test passed"
