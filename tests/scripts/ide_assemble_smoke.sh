#!/usr/bin/env bash
# F9 and Ctrl-F9 in a real terminal (tmux): the bundled example with a mistake in its included
# file is assembled, the environment opens that file with the mistake selected and shows the
# message and the line:column; the fixed source assembles without error; Ctrl-F9 refreshes a
# window on the listing; Escape typed with F9 stops the run and a key typed with it is kept;
# a long run's progress window sends only what changes.
set -euo pipefail
source=$(cd "$2" && pwd)

source "$source/tests/support/tmux_session.bash"
varnel=$(built_program "$1" ide/varnel)

work=$tmp/work
mkdir -p "$work"
cp "$source"/examples/fehler.asm "$source"/examples/pruefe.asm "$work"/
# The varnel window's title row shows the file (the frame's top row is row 2).
title_is() { wait_row 2 "$work/$1"; }

start() {
  new_socket varnel-assemble
  rm -f "$tmp"/status
  open_session "cd $work && $varnel $1; echo \$? > $tmp/status; exec sleep 600"
  title_is "$1"
}

start fehler.asm
# F9: the mistake is in pruefe.asm, which opens in front with ROCL selected at 6:9.
keys F9
wait_row 25 "Unbekannter Befehl"
title_is pruefe.asm
wait_row 24 " 6:9 "
[ -e "$work/fehler.bak" ] || fail "F9 did not save the source with a backup"
# Typing replaces the selection; F2 saves, Shift-F6 puts the window behind the main one.
keys -l ROLC
wait_for "ROLC WERT, -, WERT"
keys F2
wait_file_has "$work/pruefe.asm" "ROLC WERT"
keys S-F6
title_is fehler.asm
keys F9
wait_row 25 "Kein Fehler"
[ -s "$work/fehler.obj" ] || fail "no object file after the run without error"
grep -q "XXXX" "$work/fehler.lst" || fail "the listing of F9 should not be finished"

# Ctrl-F9 with the listing open in a second window: the window shows the finished listing.
keys F3
wait_for "ffnen"
keys C-a C-y
keys -l fehler.lst
keys Enter
title_is fehler.lst
wait_for "7220 XXXX 00FF"
keys S-F6
title_is fehler.asm
keys C-F9
wait_file_has "$work/fehler.lst" "0015_00FF"  # the listing is finished
wait_row 25 "Kein Fehler"
for _ in 1 2 3; do
  screen | sed -n 2p | grep -qF "$work/fehler.lst" && break
  keys S-F6
  sleep 0.2
done
title_is fehler.lst
wait_for "7220 0015_00FF"
keys M-x
wait_file "$tmp/status"
[ "$(cat "$tmp/status")" = 0 ] || fail "Alt-X ended with status $(cat "$tmp/status")"

# Escape typed together with F9 stops the run at once; the Q typed between them still reaches
# the editor afterwards (it replaces the field the stop selected). The source is short but
# expands to 800,000 lines, so the run is still going when the keys arrive.
{
  echo '        MACRO M1'
  printf '        ; leer\n%.0s' $(seq 20)
  echo '        ENDM'
  echo '        MACRO M2'
  printf '        M1\n%.0s' $(seq 20)
  echo '        ENDM'
  echo '        MACRO M3'
  printf '        M2\n%.0s' $(seq 20)
  echo '        ENDM'
  printf '        M3\n%.0s' $(seq 100)
} | sed 's/$/\r/' > "$work/lang.asm"
start lang.asm
keys F9 Q Escape
wait_row 25 "Benutzer-Abbruch"
wait_for "Q"
keys F2
wait_file_has "$work/lang.asm" Q
keys M-x
wait_file "$tmp/status"

# A run of 400 progress reports (the source includes a file too large for an editor): the
# terminal receives a few dozen bytes per report, not the window each time.
printf '; Zeile ohne Code\r\n%.0s' $(seq 20000) > "$work/daten.asm"
printf '        INCLUDE daten\r\n' > "$work/gross.asm"
start gross.asm
sleep 0.3
t pipe-pane -t smoke -O "cat > $tmp/output"
keys F9
wait_file "$work/gross.obj"
wait_row 25 "Kein Fehler"
sleep 0.3
t pipe-pane -t smoke
bytes=$(wc -c < "$tmp/output")
echo "F9 on 20000 lines (400 progress reports) sent $bytes bytes to the terminal"
[ "$bytes" -lt 40000 ] || fail "the progress window sent $bytes bytes for 400 reports"
keys M-x
wait_file "$tmp/status"
# Under a file-size limit the listing cannot be written: the run reports it and the
# environment goes on (the limit's signal must not end it with the texts unsaved).
new_socket varnel-assemble
rm -f "$tmp"/status
open_session "cd $work && ulimit -f 64 && $varnel gross.asm; echo \$? > $tmp/status; exec sleep 600"
title_is gross.asm
keys F9
wait_row 25 "Datei nicht gefunden"
keys M-x
wait_file "$tmp/status"
[ "$(cat "$tmp/status")" = 0 ] || fail "after a failed listing Alt-X ended with status $(cat "$tmp/status")"
echo "ide_assemble_smoke: passed"
