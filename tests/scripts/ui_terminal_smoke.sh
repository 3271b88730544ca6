#!/usr/bin/env bash
# Runs the terminal back end in a real terminal (tmux). The key echo probe: function
# keys with modifiers, umlauts, Escape and Alt, mouse, resize, the direct key poll, an
# outside command, idle CPU, and the terminal as it is left after Alt-X and after
# SIGTERM. The framework demo: menus and hot keys, a message box, a dialog with an
# umlaut typed into its input line, Alt-X.
set -euo pipefail
build=$1
source=$2
probe=$build/tests/terminal/term-probe
demo=$build/examples/ui-demo

source "$source/tests/support/tmux_session.bash"
[ -x "$probe" ] || { echo "FAIL: $probe not built"; exit 1; }


flag() { t display-message -p -t smoke "#{$1}"; }

# Starts a program in a fresh session; the wrapper records its pid, exit status and
# the terminal modes it left, then stays so the pane can be inspected.
start() {
  local program=$1 shown=$2
  new_socket varnel-smoke
  rm -f "$tmp"/pid "$tmp"/status "$tmp"/stty
  open_session "export VARNEL_PROBE_COMMAND='sh $tmp/outside.sh'; sh -c 'echo \$\$ > $tmp/pid; exec $program'; echo \$? > $tmp/status; stty -a > $tmp/stty; exec sleep 600"
  wait_for "$shown"
  wait_file "$tmp/pid"
}
# The terminal after the probe ended: normal modes, main screen, cursor shown, no mouse.
check_restored() {
  wait_file "$tmp/stty"
  grep -qE '(^| )icanon' "$tmp/stty" || fail "canonical mode not restored"
  grep -qE '(^| )echo( |$)' "$tmp/stty" || fail "echo not restored"
  [ "$(flag alternate_on)" = 0 ] || fail "still on the alternate screen"
  [ "$(flag cursor_flag)" = 1 ] || fail "cursor still hidden"
  [ "$(flag mouse_any_flag)$(flag mouse_button_flag)$(flag mouse_standard_flag)" = 000 ] ||
    fail "mouse reporting still on"
  screen | grep -qF "$1" && fail "program screen left behind"
  return 0
}

# The outside command run by Alt-S: notes the modes it finds and waits for a line.
cat > "$tmp/outside.sh" <<OUTSIDE
stty -a > "$tmp/outside-stty"
echo DRAUSSEN
read -r line
OUTSIDE

start "$probe" "Tastenprobe"
# Only changed cells reach the terminal: one echoed key costs a line, not a screen.
wait_for "╚═"
t pipe-pane -t smoke -O "cat > $tmp/output"
key "key Ctrl-F9" C-F9
t pipe-pane -t smoke
bytes=$(wc -c < "$tmp/output")
[ "$bytes" -lt 400 ] || fail "one key sent $bytes bytes to the terminal"
key "key Ctrl-F5" C-F5
key "key Shift-F6" S-F6
key "key Alt-F3" M-F3
key "key F9" F9
key "key Ctrl-Del" C-DC
key "key Ctrl-Ins" C-IC
key "key Shift-Del" S-DC
key "key Shift-Ins" S-IC
key "key Shift-Tab" BTab
key "key Shift-Up" S-Up
key "key Shift-End" S-End
key "key Ctrl-Right" C-Right
key "key Enter" Enter
key "key char 132 types ä" -l 'ä'
key "key char 225 types ß" -l 'ß'
key "key Esc" Escape
key "key Alt-char 68" M-d
# Invalid UTF-8 and an unknown escape sequence are dropped; what follows still arrives.
key "key char 113 types q" -H c3 71
key "key char 114 types r" -H 1b 5b 39 39 7a 72
# Mouse in the SGR form the back end asks for: press, drag, release, wheel, then two
# quick clicks at one place.
sgr() { printf '\033[<%s' "$1"; }
key "mouse down 5,3" -l "$(sgr '0;6;4M')"
key "mouse drag 7,3" -l "$(sgr '32;8;4M')"
key "mouse up 7,3" -l "$(sgr '0;8;4m')"
key "wheel down 7,3" -l "$(sgr '65;8;4M')"
keys -l "$(sgr '0;8;4M')$(sgr '0;8;4m')"
key "mouse down 7,3 double" -l "$(sgr '0;8;4M')"
# The old X10 form that the terminfo names still works.
key "mouse down 4,3" -H 1b 5b 4d 20 25 24
key "mouse up 4,3" -H 1b 5b 4d 23 25 24
t resize-window -t smoke -x 240 -y 30
wait_for "size 240x30"
wait_for "resize 240x30"
key "mouse down 229,5" -l "$(sgr '0;230;6M')"

# The direct key poll sees Escape while events are not being read.
key "polling" M-p
key "poll saw Escape" Escape
# An outside command gets the terminal in its normal modes; afterwards the screen is back whole.
# Alt with a key is asked to send Escape and the key (xterm would set the key's top bit and type
# "ä" for Alt-D), and the terminal's own setting is put back while the program is away.
t pipe-pane -t smoke -O "cat > $tmp/modes"
key "DRAUSSEN" M-s
grep -qE '(^| )icanon' "$tmp/outside-stty" || fail "outside command got no canonical mode"
screen | grep -qF "Tastenprobe" && fail "probe screen shown during the outside command"
key "resumed after status 0" Enter
wait_for "Tastenprobe"
t pipe-pane -t smoke
[[ "$(cat -v "$tmp/modes")" == *'^[[?1036r'*'^[[?1036s^[[?1036h'* ]] ||
  fail "Alt is not asked to send Escape, or the terminal's setting is not put back"
wait_for "size 240x30"
key "mouse down 9,4" -l "$(sgr '0;10;5M')"
key "key Ctrl-Left" C-Left

# Idle: at most a few ticks of CPU in a second.
pid=$(cat "$tmp/pid")
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
sleep 1
used=$(($(ticks) - before))
[ "$used" -le 5 ] || fail "idle probe used $used ticks of CPU in one second"

keys M-x
wait_file "$tmp/status"
[ "$(cat "$tmp/status")" = 0 ] || fail "Alt-X ended with status $(cat "$tmp/status")"
check_restored "Tastenprobe"

# A signal restores the terminal too, and still ends the program.
start "$probe" "Tastenprobe"
kill -TERM "$(cat "$tmp/pid")"
wait_file "$tmp/status"
[ "$(cat "$tmp/status")" = 143 ] || fail "SIGTERM ended with status $(cat "$tmp/status")"
check_restored "Tastenprobe"

# With no locale in the environment (the C locale) the screen is ASCII, its lines from the
# terminal's alternate set (tmux captures them as their letters, "lq" for "┌─"), and the
# umlaut a UTF-8 terminal sends still types code page 437's.
start "env -u LANG -u LC_ALL -u LC_CTYPE $probe" "Tastenprobe"
wait_for "lq Tastenprobe"
key "key char 132 types a" -l 'ä'
keys M-x
wait_file "$tmp/status"

if grep -q ui-demo "$source/examples/CMakeLists.txt" 2>/dev/null; then
  [ -x "$demo" ] || fail "$demo not built"
  start "$demo" "Alt-X Exit"
  wait_for "A window"
  # Ctrl-F9 is the hot key of Help/About: a message box with umlauts from code page 437.
  key "Umlauts: äöüÄÖÜß" C-F9
  keys Enter
  wait_gone "Umlauts"
  # F2 opens the dialog; an umlaut typed into its input line comes back on the screen.
  key "Every control" F2
  key "Müll" -l 'Müll'
  key "The dialog was cancelled." Escape
  keys Enter
  wait_gone "cancelled"
  # A click on the menu title "File" opens its menu.
  key "Editor window" -l "$(sgr '0;3;1M')$(sgr '0;3;1m')"
  keys Escape
  wait_gone "Editor window"
  # After a resize the whole application is laid out again: the status line moves down.
  wait_row 25 "Alt-X Exit"
  t resize-window -t smoke -x 100 -y 30
  wait_row 30 "Alt-X Exit"
  # A changed text is asked about before its window closes: Cancel keeps it, and at Alt-X
  # No quits without saving.
  wait_for "Untitled"
  key " 1:2 " -l 'x'
  key "Save untitled file?" M-F3
  keys Escape
  wait_gone "Save untitled file?"
  wait_for "Untitled"
  key "Save untitled file?" M-x
  keys n
  wait_file "$tmp/status"
  [ "$(cat "$tmp/status")" = 0 ] || fail "the demo ended with status $(cat "$tmp/status")"
  check_restored "Alt-X Exit"
else
  echo "no ui-demo target: demo part skipped"
fi

echo "terminal smoke test passed"
