#!/usr/bin/env bash
# The environment in a real terminal (tmux): start-up on two files, menus and hot keys, the
# clock ticking on its own, F10 doing nothing, Ctrl-F5 from the hidden status key, the
# clipboard window, the DOS shell round trip (also with the shell killed and the terminal
# resized meanwhile), Alt-X with status 0, and the emergency copy on SIGTERM.
set -euo pipefail
build=$1

source "$(dirname "$0")/../support/tmux_session.bash"
program=$(built_program "$1" ide/varnel)

# Escape needs the escape delay to pass before the next key.
escape() {
  keys Escape
  sleep 0.1
}

# Starts the program with the arguments in $tmp/work; the wrapper records pid and status.
start() {
  new_socket ide-smoke
  rm -f "$tmp"/pid "$tmp"/status
  open_session "cd $tmp/work; export COMSPEC=${COMSPEC_FOR_RUN:-/bin/sh}; sh -c 'echo \$\$ > $tmp/pid; exec $program $*'; echo \$? > $tmp/status; echo PROGRAM-ENDED; exec sleep 600"
  wait_file "$tmp/pid"
  wait_for "Kein Fehler"
}

mkdir -p "$tmp/work"
printf '; erste\r\n' > "$tmp/work/EINS.ASM"
printf '; zweite\r\n' > "$tmp/work/ZWEI.ASM"

# Two arguments: two windows as large as the desktop, the second in front.
start eins.txt zwei
wait_row 2 "$tmp/work/ZWEI.ASM"
wait_for "; zweite"
wait_row 1 " Datei  Bearbeiten  Suchen  Fenster  Assemblieren"
wait_row 25 " F2 Sichern  F3 Laden  Alt-F3 Schliessen Kein Fehler"
screen | sed -n 1p | grep -qE ' [0-9]{2}:[0-9]{2}:[0-9]{2}  +[0-9]+K?$' || fail "no clock and memory view"

# varnel-rm: the same program with the small budget, shown in bytes.
program=$build/ide/varnel-rm start eins
screen | sed -n 1p | grep -qE '  [0-9]{6}$' || fail "varnel-rm shows no budget of six digits"
keys M-x
wait_file "$tmp/status"
start eins.txt zwei

# The clock ticks without input.
first=$(screen | sed -n 1p | cut -c64-71)
for _ in $(seq 60); do
  sleep 0.05
  [ "$(screen | sed -n 1p | cut -c64-71)" != "$first" ] && break
done
[ "$(screen | sed -n 1p | cut -c64-71)" != "$first" ] || fail "clock stands at $first"

# F10 opens nothing: the Down after it moves the cursor, as it would not in a menu bar. Alt-D
# opens "Datei".
keys F10 Down
wait_for " 2:1 "
screen | grep -qF "Laden..." && fail "F10 opened the menu"
keys Up
wait_for " 1:1 "
keys M-d
wait_for "Laden...    F3"
wait_for "DOS-Aufruf"
escape
wait_gone "Laden..."

# Ctrl-F5 (the hidden status key) moves the window: the frame turns single while it moves,
# Left moves its left edge off the screen, Enter ends the move.
row_starts() { screen | sed -n "$1p" | grep -q "^$2"; }
keys C-F5
poll row_starts 2 "┌─\[■\]" || fail "Ctrl-F5 did not start moving the window"
keys Left
poll row_starts 2 "─\[■\]" || fail "Left did not move the window"
keys Enter
poll row_starts 2 "═\[■\]" || fail "Enter did not end the move"

# "Zeige Ablage" shows the clipboard window; Alt-F3 hides it again.
keys M-b
wait_for "Zeige Ablage"
keys b
wait_row 2 " Ablage "
keys M-F3
wait_row 2 "$tmp/work/ZWEI.ASM"

# The DOS shell: the standard line, the command processor, and the screen back afterwards.
keys M-d
wait_for "DOS-Aufruf"
keys d
wait_for "Type EXIT to return..."
keys -l "echo IM-SHELL"
keys Enter
wait_for "IM-SHELL"
keys -l "exit"
keys Enter
wait_row 2 "$tmp/work/ZWEI.ASM"
wait_row 1 " Datei"

# Resized while the shell runs: the layout follows the new width.
keys M-d
wait_for "DOS-Aufruf"
keys d
wait_for "Type EXIT to return..."
t resize-window -t smoke -x 100 -y 30
sleep 0.3
keys -l "exit"
keys Enter
wait_row 30 "Kein Fehler"
screen | sed -n 30p | cut -c62-72 | grep -qF "Kein Fehler" || fail "message line not at the right edge"
screen | sed -n 1p | cut -c84-91 | grep -qE '^[0-9]{2}:[0-9]{2}:[0-9]{2}$' || fail "clock not at the right edge"

# Alt-X quits with status 0.
keys M-x
wait_file "$tmp/status"
[ "$(cat "$tmp/status")" = 0 ] || fail "exit status $(cat "$tmp/status")"
wait_for "PROGRAM-ENDED"

# A shell that takes the terminal for its own process group and is killed before it gives
# it back: the environment takes the terminal again.
if command -v bash >/dev/null; then
  COMSPEC_FOR_RUN="$(command -v bash)" start eins
  keys M-d
  wait_for "DOS-Aufruf"
  keys d
  wait_for "Type EXIT to return..."
  sleep 0.3
  keys -l 'kill -9 $$'
  keys Enter
  wait_row 2 "$tmp/work/EINS.ASM"
  keys M-d
  wait_for "Laden..."
  escape
  keys M-x
  wait_file "$tmp/status"
  [ "$(cat "$tmp/status")" = 0 ] || fail "exit status $(cat "$tmp/status") after the killed shell"
fi

# SIGTERM: the changed text goes to EINS.ASM.SAV, the file stays, the terminal is restored.
start eins
keys -l "NEU "
wait_for "NEU ; erste"
kill -TERM "$(cat "$tmp/pid")"
wait_file "$tmp/status"
[ "$(cat "$tmp/status")" = 143 ] || fail "status $(cat "$tmp/status") after SIGTERM"
wait_for "PROGRAM-ENDED"
[ "$(cat "$tmp/work/EINS.ASM.SAV")" = "$(printf 'NEU ; erste\r\n')" ] || fail "emergency copy wrong"
[ "$(cat "$tmp/work/EINS.ASM")" = "$(printf '; erste\r\n')" ] || fail "file changed"
screen | grep -qF "Kein Fehler" && fail "screen not restored"

# The terminal goes away under a program that gets no SIGHUP for it (another session): the
# hang-up is seen on the input, the changed text saved and the program ends without spinning.
rm -f "$tmp/work/EINS.ASM.SAV"
new_socket ide-smoke
rm -f "$tmp"/pid
open_session "cd $tmp/work; setsid sh -c 'echo \$\$ > $tmp/pid; exec $program eins'; exec sleep 600"
wait_file "$tmp/pid"
wait_for "Kein Fehler"
keys -l "WEG "
wait_for "WEG ; erste"
pid=$(cat "$tmp/pid")
stop
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fail "still running after the terminal went away"; }
[ "$(cat "$tmp/work/EINS.ASM.SAV")" = "$(printf 'WEG ; erste\r\n')" ] || fail "no emergency copy after the hang-up"

echo "ide shell smoke: ok"
