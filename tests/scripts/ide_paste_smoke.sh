#!/usr/bin/env bash
# The environment in a real terminal (tmux): a 500-line source pasted from the terminal
# (bracketed paste) and shown in colour, saved with F2 and compared byte for byte, a copy reaching tmux's
# buffer through OSC 52, and the pasted source assembled with F9 without an error; a paste of
# 4 MB refused with the out-of-memory box, the text unchanged.
set -euo pipefail
source=$2

source "$source/tests/support/tmux_session.bash"
program=$(built_program "$1" ide/varnel)

socket=varnel-paste-$$

# The source as the terminal pastes it (UTF-8, LF) and as the editor must save it (code
# page 437, CR LF).
printf '; Eingef\xc3\xbcgt aus dem Terminal: Gr\xc3\xbc\xc3\x9fe\n\tEQU AKKU $0010\n' >"$tmp/paste.txt"
printf '; Eingef\x81gt aus dem Terminal: Gr\x81\xe1e\r\n\tEQU AKKU $0010\r\n' >"$tmp/expected"
for i in $(seq 0 497); do
  printf 'L%d:\tADD #%d, AKKU, AKKU\t; Zeile %d: \xc3\xa4\xc3\xb6\xc3\xbc\n' "$i" "$i" "$i" >>"$tmp/paste.txt"
  printf 'L%d:\tADD #%d, AKKU, AKKU\t; Zeile %d: \x84\x94\x81\r\n' "$i" "$i" "$i" >>"$tmp/expected"
done
: >"$tmp/paste.asm"

open_session "cd $tmp && exec $program paste.asm" 100 30
t set-option -g set-clipboard on
wait_for "paste.asm"

t load-buffer -b source "$tmp/paste.txt"
t paste-buffer -p -b source -t smoke
wait_for "L497:   ADD #497, AKKU, AKKU    ; Zeile 497: äöü"
# The source's colours: an instruction in its own, the comment in another.
t capture-pane -p -e -t smoke | grep -qF "$(printf '\e[97mADD\e[93m')" ||
  fail "the instruction is not coloured"
t capture-pane -p -e -t smoke | grep -qF "$(printf '\e[37m; Zeile 497')" ||
  fail "the comment is not coloured"
keys F2
for _ in $(seq 200); do
  cmp -s "$tmp/paste.asm" "$tmp/expected" && break
  sleep 0.05
done
cmp "$tmp/paste.asm" "$tmp/expected" || fail "the saved text differs from the paste"

# Two lines selected from the top and copied: tmux takes them as a buffer.
keys C-Home S-Down S-Down C-IC
for _ in $(seq 200); do
  t list-buffers -F '#{buffer_name}' | grep -qv '^source$' && break
  sleep 0.05
done
copied=$(t list-buffers -F '#{buffer_name}' | grep -v '^source$' | head -1)
[ -n "$copied" ] || fail "the copy did not reach the terminal's clipboard"
[ "$(t show-buffer -b "$copied")" = "$(head -2 "$tmp/paste.txt")" ] ||
  fail "the terminal's clipboard holds '$(t show-buffer -b "$copied")'"

keys F9
wait_file "$tmp/paste.obj"
wait_for "Kein Fehler"

# Far more than a text holds: the box comes as soon as the paste has arrived, and nothing of it
# is inserted.
head -c 4194304 /dev/zero | tr '\0' 'x' >"$tmp/huge.txt"
t load-buffer -b huge "$tmp/huge.txt"
t paste-buffer -p -b huge -t smoke
wait_for "Nicht genügend Speicher"
keys Enter
wait_gone "Nicht genügend Speicher"
shows "xxxxxxxx" && fail "part of the huge paste was inserted"
keys F2
sleep 0.2
cmp "$tmp/paste.asm" "$tmp/expected" || fail "the text changed after the huge paste"
echo "paste smoke test passed"
