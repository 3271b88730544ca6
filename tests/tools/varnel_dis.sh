#!/usr/bin/env bash
# End-to-end checks of the disassembler: command line, exit status, messages, the source on
# standard output or in a file, and the round trip through varnel-asm.
# Usage: bash varnel_dis.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
tool="$(cd "$1" && pwd)/tools/varnel-dis"
asm="$(cd "$1" && pwd)/tools/varnel-asm"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/tools/tool_run.bash
source "$(dirname "$0")/tool_run.bash"
cd "$work" || exit 1

# words FILE HEX...: writes the 16-bit words, high byte first.
words() {
  local file=$1
  shift
  : >"$file"
  for word in "$@"; do printf "\\x${word:0:2}\\x${word:2:2}" >>"$file"; done
}

run --help
[ "$status" = 0 ] && [[ "$out" == "Usage: varnel-dis"* ]] || fail "--help: status $status"
run -V
[ "$status" = 0 ] && [ "$out" = "varnel-dis 1.0" ] || fail "-V: status $status, '$out'"

words prog.obj 0003 0003 0a00 0000 0000 0001
for args in "" "--bogus prog.obj" "prog.obj prog.obj" "--form odd prog.obj" "--origin 0 prog.obj" \
  "--origin=70000 prog.obj" "--origin" "-o" "--form relocatable --origin 5 prog.obj"; do
  # shellcheck disable=SC2086
  run $args
  [ "$status" = 64 ] && [ -z "$out" ] && [[ "$err" == "varnel-dis: "*Usage:* ]] ||
    fail "args '$args': status $status, stdout '$out', stderr '$err'"
done

run missing.obj
[ "$status" = 66 ] && [[ "$err" == *"cannot read"*"missing.obj"* ]] ||
  fail "missing file: status $status, stderr '$err'"
mkdir folder.obj
run folder.obj
[ "$status" = 66 ] || fail "directory: status $status"

# A source through the assembler, the disassembler (by a name in other case) and the assembler
# again gives the same object file.
printf 'EQU X 16\r\nSTART: ADD EQ SF #5, X, (NEXT)\r\nNEXT: DW START, X, "ab"\r\n' >ORIG.ASM
printf ' DATA\r\nBUF: BW 4\r\n' >>ORIG.ASM
"$asm" ORIG >/dev/null || fail "ORIG.ASM does not assemble"
run orig.obj -o copy.asm
[ "$status" = 0 ] && [ -z "$out" ] && [ -z "$err" ] || fail "-o: status $status, '$out' '$err'"
"$asm" copy >/dev/null && cmp -s ORIG.OBJ copy.obj || fail "round trip through -o differs"
run ORIG.OBJ
[ "$status" = 0 ] && cmp -s "$work/stdout" copy.asm || fail "standard output differs from -o"
grep -q $'\r$' copy.asm || fail "the source's lines do not end in CR LF"

run --addresses ORIG.OBJ
grep -qE '^L0000:  ADD EQ SF #\$0005, \$0010, \(L0004\) +; 0000: 7790 0005 0010 0004'$'\r''$' \
  "$work/stdout" || fail "--addresses: no address comment in: $out"

# A fixed-origin file: the origin assumed, or given.
printf ' ORIGIN $400\r\n ADD #1, #0, $400\r\n' >fixed.asm
"$asm" fixed >/dev/null || fail "fixed.asm does not assemble"
run fixed.obj
[[ "$out" == *"ORIGIN \$0100"* && "$out" == *"assumed"* ]] || fail "assumed origin: $out"
run --origin '$400' --addresses fixed.obj -o fixed2.asm
grep -q 'ORIGIN \$0400' fixed2.asm && grep -q '; 0400: 0A00 0400' fixed2.asm ||
  fail "--origin: $(cat fixed2.asm)"
grep -q assumed fixed2.asm && fail "--origin given, but the origin is called assumed"
"$asm" fixed2 >/dev/null && cmp -s fixed.obj fixed2.obj || fail "fixed round trip differs"

# A broken file: one line with the byte offset, status 65, no output and the old one untouched.
printf '\x00\x01\x02' >odd.obj
run odd.obj -o odd.asm
[ "$status" = 65 ] && [ -z "$out" ] &&
  [ "$err" = "varnel-dis: $work/odd.obj: byte 2: odd length: the last byte is half a word" ] ||
  fail "odd length: status $status, stderr '$err'"
[ ! -e odd.asm ] || fail "odd length: an output file was written"
echo old >kept.asm
words entries.obj 0002 0002 0000 0000 0001 0001
run --form relocatable entries.obj -o kept.asm
[ "$status" = 65 ] &&
  [[ "$err" == *"entries.obj: byte 10: relocation entry \$0001 does not descend"* ]] ||
  fail "entries: status $status, stderr '$err'"
[ "$(cat kept.asm)" = old ] || fail "a refused file changed the old output"
[ -z "$(find . -name '.kept.asm.*')" ] || fail "a temporary file was left behind"

# Outputs that cannot be written.
for name in prog.obj PROG.OBJ; do  # the second found as the first, whatever its case
  run prog.obj -o "$name"
  [ "$status" = 64 ] && [[ "$err" == *"would replace the object file"* ]] ||
    fail "-o $name: status $status, stderr '$err'"
done
cmp -s prog.obj <(printf '\x00\x03\x00\x03\x0a\x00\x00\x00\x00\x00\x00\x01') ||
  fail "-o FILE changed the object file"
run prog.obj -o nodir/x.asm
[ "$status" = 74 ] && [[ "$err" == *"cannot write"*"nodir/x.asm"* ]] ||
  fail "-o into a missing directory: status $status, stderr '$err'"
if [ -w /dev/full ]; then
  "$tool" prog.obj >/dev/full 2>"$work/stderr"
  status=$?
  [ "$status" = 74 ] || fail "/dev/full: status $status"
fi

[ "$failures" = 0 ] && echo "varnel-dis: all checks passed"
exit "$failures"
