#!/usr/bin/env bash
# The signals that end the environment, sent to it from outside while it waits for input and
# during a long assembly: each ends it at once, with the changed text in an emergency copy
# whose full name is on standard error after the terminal is restored.
set -euo pipefail

source "$(dirname "$0")/../support/tmux_session.bash"
program=$(built_program "$1" ide/varnel)

work=$tmp/work
mkdir -p "$work"

# Starts the program on the arguments in $work, standard error to $tmp/err.
start() {
  new_socket ide-signals
  rm -f "$tmp"/pid "$tmp"/status "$tmp"/err
  open_session "cd $work; sh -c 'echo \$\$ > $tmp/pid; exec $program $* 2> $tmp/err'; echo \$? > $tmp/status; exec sleep 600"
  wait_file "$tmp/pid"
  poll shows "Kein Fehler" || fail "no start: $(cat "$tmp/err" "$tmp/status" 2>&1)"
}

# True once the program has ended; waits at most about $1 tenths of a second.
ended_within() {
  for _ in $(seq "$1"); do
    [ -s "$tmp/status" ] && return 0
    sleep 0.1
  done
  [ -s "$tmp/status" ]
}

# Sends signal $1 and checks status, copy and report; the copy must hold $2.
check_ending() {
  local signal=$1 text=$2 number
  number=$(kill -l "$signal")
  kill -"$signal" "$(cat "$tmp/pid")"
  # At once while idle: well before the next tick of the clock (a second) would be due.
  ended_within 5 || fail "SIG$signal: still running half a second later"
  [ "$(cat "$tmp/status")" = $((128 + number)) ] || fail "SIG$signal: status $(cat "$tmp/status")"
  [ "$(cat "$work/EINS.ASM.SAV")" = "$text" ] || fail "SIG$signal: emergency copy wrong"
  grep -qxF "varnel: unsaved text written to $work/EINS.ASM.SAV" "$tmp/err" ||
    fail "SIG$signal: the copy is not named on standard error: $(cat "$tmp/err")"
  rm -f "$work/EINS.ASM.SAV"
}

for signal in HUP INT QUIT TERM USR1; do
  printf '; erste\r\n' > "$work/EINS.ASM"
  start eins
  keys -l "$signal "
  wait_for "$signal ; erste"
  sleep 0.2  # the clock has just ticked: the next tick is most of a second away
  check_ending "$signal" "$(printf '%s ; erste\r\n' "$signal")"
done

# Inside a dialog, which waits for input in a loop of its own.
printf '; erste\r\n' > "$work/EINS.ASM"
start eins
keys -l "DIALOG "
wait_for "DIALOG ; erste"
keys F3
wait_for "Datei"
wait_for "Abbruch"
check_ending TERM "$(printf 'DIALOG ; erste\r\n')"

# During a long assembly (a hundred million lines of macro expansion, some seconds): the run
# stops as Escape stops it, the object file is not written.
awk 'BEGIN {
  printf "        NOLIST\r\n        MACRO LANG\r\n"
  for (i = 0; i < 500; i++) printf ";\r\n"
  printf "        ENDM\r\n"
  for (i = 0; i < 200000; i++) printf "        LANG\r\n"
}' > "$work/GROSS.ASM"
printf '        INCLUDE gross\r\n' > "$work/LANG.ASM"
printf '; erste\r\n' > "$work/EINS.ASM"
start eins lang
keys F6
wait_row 2 "$work/EINS.ASM"
keys -l "LAUF "
keys F6
wait_row 2 "$work/LANG.ASM"
keys F9
wait_for "Assembliere"
check_ending TERM "$(printf 'LAUF ; erste\r\n')"
[ ! -e "$work/LANG.OBJ" ] || fail "the stopped run wrote its object file"
ls -a "$work" | grep -q '^\.LANG' && fail "a temporary output is left: $(ls -a "$work")"
echo "ok"
