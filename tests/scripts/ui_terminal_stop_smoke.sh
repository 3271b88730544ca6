#!/usr/bin/env bash
# The environment stopped from outside (kill -TSTP, as a job-control shell's user sends it) with a
# menu open, in a real terminal (tmux) under an interactive shell: while stopped the shell has the
# terminal as it was (the normal screen, a visible cursor, no mouse reports); brought back with
# "fg" the environment shows its screen whole again, colour for colour, and still takes keys; so
# too after a stop it cannot catch (SIGSTOP).
set -euo pipefail
source "$2/tests/support/tmux_session.bash"
varnel=$(built_program "$1" ide/varnel)

new_socket varnel-stop
: >"$tmp/stop.asm"
open_session "cd $tmp && PS1='bereit\$ ' exec bash --norc --noprofile -i"
wait_for 'bereit$'
keys "sh -c 'echo \$\$ > pid; exec $varnel stop.asm'" Enter
wait_for " 1:1 "
wait_file "$tmp/pid"
program=$(cat "$tmp/pid")
keys M-d
wait_for "DOS-Aufruf"

# The screen with its colours, without the menu bar, whose clock goes on.
colours() { t capture-pane -p -e -t smoke | sed 1d; }
menu_screen=$(colours)
modes() { t display -p -t smoke '#{alternate_on}#{cursor_flag} #{mouse_any_flag}#{mouse_button_flag}#{mouse_all_flag}#{mouse_standard_flag}#{mouse_sgr_flag}'; }

kill -TSTP "$program"
wait_for "Stopped"
[ "$(modes)" = "01 00000" ] || fail "while stopped the terminal has the modes '$(modes)'"

keys fg Enter
same_screen() { [ "$(colours)" = "$menu_screen" ]; }
poll same_screen ||
  fail "the screen after fg differs: $(diff <(printf '%s\n' "$menu_screen") <(colours) | cat -v)"
[ "$(modes)" = "10 11001" ] || fail "after fg the terminal has the modes '$(modes)'"

# A stop that cannot be caught: the shell writes over the screen and sets the terminal's modes its
# way; on "fg" the screen is whole again and keys reach the program as keys (the menu closes).
kill -STOP "$program"
wait_for "Stopped"
keys fg Enter
poll same_screen ||
  fail "the screen after SIGSTOP and fg differs: $(diff <(printf '%s\n' "$menu_screen") <(colours) | cat -v)"
keys Escape
wait_gone "DOS-Aufruf"
sleep 0.1
keys M-x
poll eval '! kill -0 "$program" 2>/dev/null' || fail "the environment did not end"
echo "terminal stop smoke test passed"
