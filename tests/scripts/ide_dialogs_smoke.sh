#!/usr/bin/env bash
# The file and directory dialogs in a real terminal (tmux): open "Datei Öffnen", switch to
# "~L~st", pick a file from the list and see the name it gave back; change the directory with
# "Verzeichnis wechseln" and find the open dialog there; "Sichere Datei als" onto a file that
# exists; Alt-X.
set -euo pipefail
source=$2

source "$source/tests/support/tmux_session.bash"
program=$(built_program "$1" ide/varnel-dialogs)

socket=varnel-dialogs-$$

mkdir -p "$tmp/work/unter"
touch "$tmp/work/prog.asm" "$tmp/work/liste.lst" "$tmp/work/zweite.LST" "$tmp/work/unter/tief.asm"

open_session "cd '$tmp/work' && '$program'; echo \$? > '$tmp/status'; exec sleep 600"
wait_for "F3 Laden"

# Open, the listings' filter, a file picked from the list.
key "Datei Öffnen" F3
wait_for "prog.asm"
shows "liste.lst" && fail "the .LST file is listed under *.ASM"
key "*.LST" M-l
wait_for "liste.lst"
wait_for "zweite.LST"
shows "prog.asm" && fail "the .ASM file is still listed under *.LST"
keys Tab
key "zweite.LST" Down
keys Enter
wait_for "Laden: $tmp/work/zweite.LST"
wait_gone "Datei Öffnen"
keys Enter
wait_gone "Laden:"

# The directory dialog changes the process's directory; the open dialog then starts there.
key "Verzeichnis wechseln" F4
wait_for "Laufwerke"
keys -l "unter"
keys Enter
wait_for "Pfad: $tmp/work/unter"
keys Enter
wait_gone "Pfad:"
key "tief.asm" F3
wait_for "/work/unter/*.ASM"
# A name without extension comes back with the wildcard's.
keys -l "neu"
keys Enter
wait_for "Laden: $tmp/work/unter/neu.asm"
keys Enter
wait_gone "Laden:"

# "Sichere Datei als" onto a file that exists asks first: No gives back nothing, Yes the name.
# A name longer than its column in the list ends in "»".
touch "$tmp/work/unter/ein-sehr-langer-dateiname.asm"
key "Sichere Datei als" F2
wait_for "ein-sehr-lan»"
keys -l "tief"
key "Überschreiben?" Enter
keys M-n
wait_for "Sichern als: abgebrochen."
keys Enter
wait_gone "Sichern als:"
key "Sichere Datei als" F2
keys -l "tief"
key "Überschreiben?" Enter
keys M-y
wait_for "Sichern als: $tmp/work/unter/tief.asm"
keys Enter
wait_gone "Sichern als:"

# On a screen smaller than the dialog its title and name line stay in view, also through a
# shrink while it is open.
t resize-window -t smoke -x 40 -y 12
key "Datei Öffnen" F3
wait_for "*.ASM"
t resize-window -t smoke -x 30 -y 8
sleep 0.2
wait_for "Datei Öffnen"
wait_for "*.ASM"
keys Escape
wait_for "Laden: abgebrochen."
keys Enter
wait_gone "Laden:"
t resize-window -t smoke -x 80 -y 25

keys M-x
wait_file "$tmp/status"
[ "$(cat "$tmp/status")" = 0 ] || fail "varnel-dialogs ended with status $(cat "$tmp/status")"
echo "dialogs smoke test passed"
