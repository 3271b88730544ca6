#!/usr/bin/env bash
# The help in a real terminal (tmux): F1 on an operation in the editor opens "Hilfe" at the
# operations, Tab and Enter follow a link, Alt-F1 and Backspace go back, F1 inside shows the
# contents, and Escape closes the window with the editor as it was.
set -euo pipefail

source "$(dirname "$0")/../support/tmux_session.bash"
varnel=$(built_program "$1" ide/varnel)

socket=varnel-help-$$

printf '        EQU X $10\r\n        bswp x\r\n' > "$tmp/prog.asm"
open_session "cd $tmp && $varnel prog; echo \$? > $tmp/status; exec sleep 600"
wait_for " 1:1 "

# F1 on "bswp": the window "Hilfe" at the operations, scrolled to the line of BSWP.
keys Down Right Right Right Right Right Right Right Right Right
wait_for " 2:10 "
keys F1
wait_for "Hilfe"
wait_for "Operation 15, Gruppe 3: die beiden Bytes tauschen."

# F1 inside the help: the contents; Tab chooses its first link, Enter follows it.
keys F1
wait_for "Varnel-Assembler: Sprachreferenz"
keys Tab Enter
wait_for "Die Zeile und ihre Felder"
wait_for "Trenner sind Leerzeichen"
# Back: Alt-F1 to the contents, Backspace to the operations where they were.
sleep 0.1
keys M-F1
wait_for "nichts anderes steht."
keys BSpace
wait_for "Operation 15, Gruppe 3"

# Escape closes it; the editor is as it was, and Alt-X quits without a question.
sleep 0.1
keys Escape
wait_gone "Hilfe"
wait_for "        bswp x"
wait_for " 2:10 "
sleep 0.1
keys M-x
wait_file "$tmp/status"
[ "$(cat "$tmp/status")" = 0 ] || fail "varnel did not end with status 0"
echo "ide_help_smoke: passed"
