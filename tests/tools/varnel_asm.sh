#!/usr/bin/env bash
# End-to-end checks of the batch assembler: command line, output line, exit status, files.
# Usage: bash varnel_asm.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
tool="$(cd "$1" && pwd)/tools/varnel-asm"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/tools/tool_run.bash
source "$(dirname "$0")/tool_run.bash"
cd "$work" || exit 1
checks=0

# expect NAME STATUS STDOUT: the last run gave this status and exactly this one stdout line.
expect() {
  checks=$((checks + 1))
  [ "$status" = "$2" ] || fail "$1: status $status, expected $2 (stdout: $out, stderr: $err)"
  [ "$out" = "$3" ] || fail "$1: stdout '$out', expected '$3'"
  [ "$(wc -l <"$work/stdout")" = 1 ] || fail "$1: stdout is not exactly one line"
}

# expect_bytes NAME FILE HEX: the file holds exactly these bytes.
expect_bytes() {
  checks=$((checks + 1))
  local actual
  actual=$(od -An -tx1 -v "$2" 2>/dev/null | tr -d ' \n')
  [ "$actual" = "$3" ] || fail "$1: $2 holds '$actual', expected '$3'"
}

# source FILE TEXT: writes TEXT (printf format) to FILE.
source_file() {
  printf "$2" >"$1"
}

# Usage and command-line errors.
run --help
checks=$((checks + 1))
[ "$status" = 0 ] && [[ "$out" == Usage:\ varnel-asm* ]] || fail "--help: status $status, '$out'"
run --version
checks=$((checks + 1))
[ "$status" = 0 ] && [[ "$out" == "varnel-asm "[0-9]* ]] || fail "--version: status $status, '$out'"
run -h
checks=$((checks + 1))
[ "$status" = 0 ] && [[ "$out" == Usage:* ]] || fail "-h: status $status"
for args in "" "-x prog" "a.asm b.asm"; do
  # shellcheck disable=SC2086
  run $args
  checks=$((checks + 1))
  [ "$status" = 64 ] && [ -z "$out" ] && [[ "$err" == *Usage:* ]] ||
    fail "args '$args': status $status, stdout '$out', stderr '$err'"
done

# A missing file and a directory: a message on stderr, no output line, no listing left behind.
run missing.asm
checks=$((checks + 1))
[ "$status" = 66 ] && [ -z "$out" ] && [[ "$err" == *"cannot read"*"missing.asm"* ]] ||
  fail "missing file: status $status, stdout '$out', stderr '$err'"
[ ! -e missing.lst ] || fail "missing file: a listing was created"
mkdir folder.asm
run folder
checks=$((checks + 1))
[ "$status" = 66 ] && [[ "$err" == *"folder.asm"*"directory"* ]] ||
  fail "directory: status $status, stderr '$err'"

# A forward reference: object file with header and relocation entry, listing with placeholder.
source_file prog.asm 'START: ADD #1, #0, START\r\n'
run prog.txt
expect "forward reference" 0 "Kein Fehler"
expect_bytes "forward reference" prog.obj 000200020a0000000001
expect_bytes "unfinished listing" prog.lst \
  "$(printf '0000:0A00 XXXX           |START: ADD #1, #0, START\r\n' | od -An -tx1 -v | tr -d ' \n')"
run -l prog
expect "finished listing" 0 "Kein Fehler"
{
  printf '0000:0A00 0000_          |START: ADD #1, #0, START\r\n'
  printf '\r\n%078d\r\n\r\n' 0 | tr 0 -
  printf '%-32s=0000  ' START
} >expected.lst
checks=$((checks + 1))
cmp -s prog.lst expected.lst || fail "finished listing differs: $(od -c prog.lst | head -20)"

# Products of large words wrap to 16 bits (no overflow in wider arithmetic).
source_file arith.asm 'DW 65535*65535, 300*300, 0-1\r\n'
run arith
expect "wrapping product" 0 "Kein Fehler"
expect_bytes "wrapping product" arith.obj 0003000300015f90ffff

# Listing and object file go beside the source, wherever the current directory is.
mkdir sub
source_file sub/inner.asm 'ADD #1, #0\r\n'
run sub/inner.old
expect "relative directory" 0 "Kein Fehler"
checks=$((checks + 1))
[ -e sub/inner.obj ] && [ -e sub/inner.lst ] && [ ! -e inner.obj ] ||
  fail "relative directory: outputs not beside sub/inner.asm"

# The extension takes the case of the base name.
source_file UPPER.ASM 'ADD #1, #0\r\n'
run UPPER
expect "upper-case name" 0 "Kein Fehler"
checks=$((checks + 1))
[ -e UPPER.OBJ ] && [ -e UPPER.LST ] || fail "upper-case name: UPPER.OBJ/UPPER.LST missing"

# A listing that cannot be created ends the run with a message, no crash.
source_file nolist.asm 'ADD #1, #0\r\n'
mkdir nolist.lst
run nolist
expect "listing not creatable" 16 "$work/nolist.asm:1:1: Datei nicht gefunden: $work/nolist.lst"

# Errors: NAME:LINE:COLUMN at the field in error, exit status the error code.
source_file errors.asm '; comment\r\n\r\n  FOO A, B\r\n'
run errors.asm
expect "unknown command" 1 "$work/errors.asm:3:3: Unbekannter Befehl"
source_file errors.asm 'X: ADD #1, #0\r\n\tERROR\r\n'
run errors.asm
expect "ERROR directive" 22 "$work/errors.asm:2:2: falsche Parameteranzahl"
# Messages are converted from code page 437 (\x81 is ü) to UTF-8.
source_file errors.asm 'ORIGIN 0\r\n'
run errors.asm
expect "message in UTF-8" 11 "$work/errors.asm:1:8: Rücksprung nicht erlaubt"
# Undefined label: found after the last line, shown at the end of the main file; the label's
# name (code page 437 \x8e is Ä) follows the message, converted to UTF-8.
source_file errors.asm 'ADD \x8eX, #0, -\r\nADD #1, #0'
run errors.asm
expect "undefined label" 21 "$work/errors.asm:2:11: undefiniertes LabelÄX"
checks=$((checks + 1))
[ -e errors.obj ] || fail "undefined label: the object file was not written"

# Errors inside an included file name that file (found case-insensitively) and its position.
source_file main.asm 'ADD #1, #0\r\nINCLUDE PART\r\nADD #1, #0\r\n'
source_file part.asm '; Teil\r\n  FOO\r\n'
run main
expect "error in included file" 1 "$work/part.asm:2:3: Unbekannter Befehl"
# A definition left open at the end of an included file stops there, not in the main file.
source_file part.asm 'MACRO M\r\nADD #1, #0\r\n'
run main
checks=$((checks + 1))
[ "$status" = 8 ] && [[ "$out" == "$work/part.asm:"[23]":1: ENDM erwartet" ]] ||
  fail "MACRO without ENDM in included file: status $status, '$out'"
# An error in an expanded line is shown at the call in the source file, at the last field read
# there (the empty one after the parameters).
source_file main.asm 'MACRO M\r\nADD %%1\r\nENDM\r\nADD #1, #0\r\n   M X\r\n'
run main
expect "error in macro expansion" 2 "$work/main.asm:5:7: Parameter erwartet"

# A missing include file: the main file at the INCLUDE field, then the missing file's full
# name; the directory's name (ü in UTF-8) stays in host bytes.
mkdir "$work/ü"
source_file "ü/inc.asm" 'DW 1\r\n  INCLUDE NOPE\r\n'
cd "$work/ü" || exit 1
run inc
cd "$work" || exit 1
expect "missing include" 16 "$work/ü/inc.asm:2:11: Datei nicht gefunden: $work/ü/NOPE.ASM"

# An output that cannot be created is named in host bytes, whatever they are: a name that code
# page 437 cannot show (the euro sign, a byte that is no UTF-8) is not turned into "?".
for name in "€" $'\xfc'; do
  source_file "x$name.asm" 'DW 1\r\n'
  mkdir "x$name.lst"
  run "x$name"
  expect "listing $name a directory" 16 "$work/x$name.asm:1:1: Datei nicht gefunden: $work/x$name.lst"
  rm -rf "x$name".*
done

# Only regular files are sources: a FIFO is refused at once instead of waited on.
mkfifo FF.ASM
timeout 10 "$tool" FF >"$work/stdout" 2>"$work/stderr"
status=$?
checks=$((checks + 1))
[ "$status" = 66 ] && grep -q "cannot read.*FF.ASM: not a regular file" "$work/stderr" ||
  fail "FIFO source: status $status, stderr '$(cat "$work/stderr")'"

# A result line that cannot be written is a failure: to a full disk, and to a pipe that nobody
# reads (standard output the write end of a pipe whose read end is closed).
closed_pipe() {
  python3 -c 'import os, subprocess, sys
r, w = os.pipe()
os.close(r)
sys.exit(subprocess.run(sys.argv[1:], stdout=w).returncode % 256)' "$@"
}
for way in full pipe; do
  if [ "$way" = full ]; then
    "$tool" prog >/dev/full 2>"$work/stderr"
  else
    closed_pipe "$tool" prog 2>"$work/stderr"
  fi
  status=$?
  checks=$((checks + 1))
  [ "$status" = 74 ] && grep -q "cannot write the result line" "$work/stderr" ||
    fail "result line to a $way output: status $status, stderr '$(cat "$work/stderr")'"
done

# Signals stop a run like Escape: error 13, one result line, a listing that is all the new
# run's (the old one held Z's), the old object file kept, no temporary file left.
{
  printf 'MACRO L0\r\n; leaf\r\nENDM\r\n'
  for level in 1 2 3 4 5 6 7 8; do
    printf 'MACRO L%d\r\n' "$level"
    for call in 1 2 3 4 5 6 7 8 9 10; do printf 'L%d\r\n' $((level - 1)); done
    printf 'ENDM\r\n'
  done
  printf 'L8\r\n'
} >long.asm
# A run has taken its signals over once it has made its temporary outputs (hidden names).
run_started() {
  for _ in $(seq 1000); do
    ls -A | grep -q '^\.' && return 0
    sleep 0.01
  done
  return 1
}
for signal in INT TERM HUP; do
  head -c 4000000 /dev/zero | tr '\0' Z >long.lst
  printf 'old object' >long.obj
  timeout 60 "$tool" -l long >"$work/stdout" 2>"$work/stderr" &
  pid=$!
  run_started || fail "SIG$signal: the run made no temporary output"
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  out=$(cat "$work/stdout")
  checks=$((checks + 1))
  [ "$status" = 13 ] && [[ "$out" == "$work/long.asm:"*": Benutzer-Abbruch" ]] ||
    fail "SIG$signal: status $status, stdout '$out'"
  ! grep -q Z long.lst && [ "$(tail -c 2 long.lst | od -An -c | tr -d ' ')" = '\r\n' ] ||
    fail "SIG$signal: the listing is mixed or cut"
  [ "$(cat long.obj)" = "old object" ] || fail "SIG$signal: the object file was touched"
  [ -z "$(ls -A | grep '^\.')" ] || fail "SIG$signal: temporary files left: $(ls -A)"
done

# Ctrl-C in a real terminal (tmux) stops the run the same way.
if command -v tmux >/dev/null; then
  socket="varnel-asm-$$"
  t() { tmux -L "$socket" -f /dev/null "$@"; }
  t new-session -d -x 100 -y 10 \
    "cd '$work' && export LANG=C.UTF-8; '$tool' -l long; echo \"status \$?\" >'$work/tmux-status'; exec sleep 60"
  run_started || fail "Ctrl-C in tmux: the run made no temporary output"
  t send-keys C-c
  for _ in $(seq 100); do [ -s "$work/tmux-status" ] && break; sleep 0.1; done
  screen=$(t capture-pane -p)
  t kill-server 2>/dev/null
  checks=$((checks + 1))
  [ "$(cat "$work/tmux-status" 2>/dev/null)" = "status 13" ] &&
    [[ "$screen" == *"long.asm:"*": Benutzer-Abbruch"* ]] ||
    fail "Ctrl-C in tmux: $(cat "$work/tmux-status" 2>/dev/null), screen '$screen'"
fi

# A host memory limit below the budget ends in "Überlauf" (or success), never in an abort.
if ! ldd "$tool" | grep -q libasan; then
  python3 "$2/bench/gen_source.py" --names 1 stress 400000 names.asm 2>/dev/null
  (ulimit -v 30000 && exec "$tool" -l names) >"$work/stdout" 2>"$work/stderr"
  status=$?
  out=$(cat "$work/stdout")
  checks=$((checks + 1))
  { [ "$status" = 19 ] && [[ "$out" == "$work/names.asm:"*": Überlauf" ]]; } ||
    { [ "$status" = 0 ] && [ "$out" = "Kein Fehler" ]; } ||
    fail "host memory limit: status $status, stdout '$out', stderr '$(cat "$work/stderr")'"
  rm -f names.*
fi

# A file-size limit makes the writes fail: a result line, the old outputs whole, no temporaries.
for i in $(seq 2000); do printf 'L%d: ADD #1, #0, L%d\r\n' "$i" "$((i + 1))"; done >limit.asm
printf 'L2001: ADD #1, #0, L1\r\n' >>limit.asm
printf 'old listing' >limit.lst
printf 'old object' >limit.obj
(trap - XFSZ && ulimit -f 20 && exec "$tool" -l limit) >"$work/stdout" 2>"$work/stderr"
status=$?
out=$(cat "$work/stdout")
checks=$((checks + 1))
[ "$status" -ge 1 ] && [ "$status" -le 22 ] && [[ "$out" == "$work/limit.asm:"* ]] ||
  fail "file-size limit: status $status, stdout '$out', stderr '$(cat "$work/stderr")'"
[ "$(cat limit.lst)" = "old listing" ] || fail "file-size limit: the listing was replaced"
[ -z "$(ls -A | grep '^\.')" ] || fail "file-size limit: temporary files left: $(ls -A)"
rm -f limit.*

# The bundled example assembles without error, macros and include file included.
cp "$2"/examples/*.asm .
run -l demo.asm
expect "bundled example" 0 "Kein Fehler"
checks=$((checks + 1))
grep -q "^START  *=0000  " demo.lst || fail "bundled example: no symbol table in demo.lst"

echo "varnel_asm: $checks checks, $failures failed"
[ "$failures" = 0 ]
