#!/usr/bin/env bash
# A full disk (a small tmpfs, so root only): the save fails with the write error box, the file
# stays whole with no temporary beside it, and a SIGTERM then puts the changed text in an
# emergency copy in the current directory, for the disk takes none.
set -euo pipefail

source "$(dirname "$0")/../support/tmux_session.bash"
program=$(built_program "$1" ide/varnel)
if [ "$(id -u)" != 0 ]; then
  echo "only root can mount a small disk: $(basename "$0") skipped"
  exit 77
fi

disk=$tmp/disk
work=$tmp/work
mkdir -p "$disk" "$work"
mount -t tmpfs -o size=64k tmpfs "$disk" || { echo "no tmpfs: skipped"; exit 77; }
trap 'umount -l "$disk"; cleanup' EXIT
awk 'BEGIN { for (i = 0; i < 1000; i++) printf "; Zeile %04d ........................\r\n", i }' \
  > "$disk/VOLL.ASM"  # 40 kB: the disk holds no second copy of it
cp "$disk/VOLL.ASM" "$tmp/before"

new_socket ide-full-disk
open_session "cd $work; sh -c 'echo \$\$ > $tmp/pid; exec $program $disk/voll 2> $tmp/err'; echo \$? > $tmp/status; exec sleep 600"
wait_file "$tmp/pid"
poll shows "Kein Fehler" || fail "no start: $(cat "$tmp/err" "$tmp/status" 2>&1)"
keys -l "NEU "
wait_for "NEU ; Zeile 0000"
keys F2
wait_for "Schreibfehler bei Datei"
wait_for "$disk/VOLL.ASM."
keys Enter
wait_gone "Schreibfehler"
cmp -s "$disk/VOLL.ASM" "$tmp/before" || fail "the failed save changed the file"
[ "$(ls -A "$disk")" = "VOLL.ASM" ] || fail "left on the disk: $(ls -A "$disk")"

kill -TERM "$(cat "$tmp/pid")"
poll test -s "$tmp/status" || fail "still running after SIGTERM"
[ "$(head -c 21 "$work/VOLL.ASM.SAV")" = "NEU ; Zeile 0000 ...." ] || fail "no emergency copy in $work"
grep -qxF "varnel: unsaved text written to $work/VOLL.ASM.SAV" "$tmp/err" ||
  fail "the copy is not named on standard error: $(cat "$tmp/err")"
[ "$(ls -A "$disk")" = "VOLL.ASM" ] || fail "left on the disk: $(ls -A "$disk")"
echo "ok"
