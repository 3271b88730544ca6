#!/usr/bin/env bash
# The editor in a real terminal (tmux): open a file, type, save with F2 and find the previous
# version in the .BAK, find a text, replace all occurrences without asking, replace one with
# the German prompt, and quit through the question about a changed text; the editor keys
# beside the menus.
set -euo pipefail

source "$(dirname "$0")/../support/tmux_session.bash"
varnel=$(built_program "$1" ide/varnel)

socket=varnel-editor-$$

# Alt and a letter arrive as Escape and the letter: a lone Escape must not run into them.
alt() {
  sleep 0.1
  keys "M-$1"
}

printf 'start:  ADD R1, R2\r\n        ADD R3, R4\r\n' > "$tmp/prog.asm"
open_session "cd $tmp && $varnel prog; echo \$? > $tmp/status; exec sleep 600"
wait_for "$tmp/prog.asm"
wait_for " 1:1 "

# Typing marks the text changed (the sun in the indicator); F2 saves, the old file is the .BAK.
keys -l '; neu'
keys Enter
wait_for "☼════ 2:1 "
keys F2
wait_for "═════ 2:1 "
wait_file_has "$tmp/prog.asm" "; neu"
[ "$(cat "$tmp/prog.bak")" = "$(printf 'start:  ADD R1, R2\r\n        ADD R3, R4\r')" ] ||
  fail "prog.bak does not hold the previous version"

# Find "R3" through the menu: the dialog "Finde", then the cursor after the text found.
alt s
wait_for "Finde..."
keys f
wait_for "zu suchender Text"
keys -l R3
keys Enter
wait_gone "zu suchender Text"
wait_for " 3:15 "

# Replace every ADD by SUB without asking, from the top (searching starts at the cursor): no
# box at all, not even "not found" at the end.
keys Up Up Home
wait_for " 1:1 "
alt s
wait_for "Ersetzen..."
keys e
wait_for "Neuer Text"
keys C-y
keys -l ADD
keys Tab
keys -l SUB
alt m
alt a
keys Enter
wait_for "start:  SUB R1, R2"
wait_for "        SUB R3, R4"
screen | grep -qF "Suchstring" && fail "replace all reported the last search"
keys F2
wait_file_has "$tmp/prog.asm" "SUB R3, R4"
grep -qF "ADD R3, R4" "$tmp/prog.bak" || fail "prog.bak does not hold the version before"

# Replace with confirmation: the German prompt; Yes replaces the first, Cancel stops.
keys Up Up Home
wait_for " 1:1 "
alt s
keys e
wait_for "Neuer Text"
keys C-y
keys -l SUB
keys Tab
keys C-y
keys -l OR
alt m
keys Enter
wait_for "Dieses Vorkommen ersetzen?"
alt y
wait_for "start:  OR R1, R2"
wait_for "Dieses Vorkommen ersetzen?"
sleep 0.1
keys Escape
wait_gone "Dieses Vorkommen ersetzen?"
wait_for "        SUB R3, R4"

# Quitting asks about the changed text; No quits without saving.
alt x
wait_for "geändert. Sichern?"
alt n
wait_file "$tmp/status"
[ "$(cat "$tmp/status")" = 0 ] || fail "varnel did not end with status 0"
grep -qF "start:  SUB R1, R2" "$tmp/prog.asm" || fail "No saved the text after all"

# On a terminal without colours the selection is still seen: reverse video, the text beside
# it not.
t kill-session -t smoke
open_session "export TERM=vt100; cd $tmp && $varnel prog; exec sleep 600"
wait_for " 1:1 "
keys S-Down
wait_for " 2:1 "
selected=$(t capture-pane -p -e -t smoke | sed -n 3p)
plain=$(t capture-pane -p -e -t smoke | sed -n 4p)
[[ "$selected" == *$'\e[0;7m'*"; neu"* ]] || fail "the selection is not in reverse video"
[[ "$plain" != *";7m"* && "$plain" != *$'\e[7m'* ]] || fail "the text beside it is reversed"

# The keys beside the menus: Ctrl-Y deletes the line, Ctrl-Z (no signal in raw mode) takes it
# back, Ctrl-Q Y deletes to the line's end; Tab and Shift-Tab move a block of lines.
t kill-session -t smoke
printf 'eins\r\nzwei\r\n' > "$tmp/keys.asm"
open_session "cd $tmp && $varnel keys; echo \$? > $tmp/keys-status; exec sleep 600"
wait_for " 1:1 "
keys C-y
wait_row 3 "zwei"
keys C-z
wait_row 3 "eins"
wait_row 4 "zwei"
keys Right Right C-q y
wait_row 3 "ei   "
keys Home S-Down S-Down Tab
wait_row 3 "        ei"
wait_row 4 "        zwei"
keys BTab
wait_row 3 "ei   "
keys F2
wait_for "═════ 3:1 "
[ "$(cat "$tmp/keys.asm")" = "$(printf 'ei\r\nzwei\r')" ] || fail "keys.asm holds the wrong text"
alt x
wait_file "$tmp/keys-status"
[ "$(cat "$tmp/keys-status")" = 0 ] || fail "varnel did not end with status 0"
echo "ide_editor_smoke: passed"
