#!/usr/bin/env bash
# Typing at the end of a long line in a real terminal (tmux), frame after frame written as only the
# cells that changed: the screen then is what a full redraw of it shows, cell for cell and colour
# for colour, and the line shows what was typed at its end, in the text's colours; the large
# cursor of overwrite mode shows again after a menu hid it.
set -euo pipefail
source=$2

source "$source/tests/support/tmux_session.bash"
varnel=$(built_program "$1" ide/varnel)

new_socket varnel-frames
line="; $(printf 'lang %.0s' $(seq 40))"
printf '%s\r\n' "$line" > "$tmp/long.asm"
open_session "cd $tmp && $varnel long.asm; echo \$? > $tmp/status; exec sleep 600"
wait_for " 1:1 "
keys End
wait_for " 1:$((${#line} + 1)) "

# One key at a time, each its own frame; past the view's edge it scrolls.
typed=abcdefghijklmnopqrstuvwxyz0123
for ((i = 0; i < ${#typed}; i++)); do
  keys -l "${typed:i:1}"
  wait_for " 1:$((${#line} + i + 2)) "
done
# The screen with its colours, without the menu bar, whose clock goes on.
colours() { t capture-pane -p -e -t smoke | sed 1d; }
typed_screen=$(colours)

# The text row ends in what was typed (cut at the frame on the right), all of it in the text's
# grey; nothing on the screen is in the terminal's own colours.
row=$(screen | sed -n 3p)
visible=${row#║}
visible=${visible%%  *}
[[ "$visible" == *"lang ${typed}" ]] || fail "the line shows '$row'"
printf '%s\n' "$typed_screen" | sed -n 2p | grep -qF $'\e[37m'"$visible" ||
  fail "the text row is not in the text's colours: $(printf '%s\n' "$typed_screen" | sed -n 2p | cat -v)"
printf '%s\n' "$typed_screen" | grep -qE $'\e\\[(0|39|49)?m' &&
  fail "cells in the terminal's own colours: $(printf '%s\n' "$typed_screen" | cat -v)"

# A resize makes the program clear the terminal and write every cell; back at the first size the
# screen must be the same as it was.
same_screen() { [ "$(colours)" = "$typed_screen" ]; }
t resize-window -t smoke -x 81 -y 25
poll row_shows 3 "${typed}           ▲" || fail "not redrawn at 81 columns"
t resize-window -t smoke -x 80 -y 25
poll same_screen ||
  fail "the typed screen differs from its full redraw: $(diff <(printf '%s\n' "$typed_screen") <(colours) | cat -v)"

# In overwrite mode the cursor is the large one; hidden while a menu is open, it shows again when
# the menu closes (tmux's sequence for the large cursor only changes its look).
cursor_shown() { [ "$(t display -p -t smoke '#{cursor_flag}')" = "$1" ]; }
keys Insert
keys M-d
wait_for "DOS-Aufruf"
poll cursor_shown 0 || fail "the cursor shows while the menu is open"
keys Escape
wait_gone "DOS-Aufruf"
poll cursor_shown 1 || fail "the large cursor stays hidden after the menu closed"
keys Insert

# Saved and left: the file holds what was typed, and nothing is left to write when tmux ends.
keys F2
poll grep -qF "lang ${typed}" "$tmp/long.asm" || fail "the typed text was not saved"
sleep 0.1
keys M-x
wait_file "$tmp/status"
echo "terminal frames smoke test passed"
