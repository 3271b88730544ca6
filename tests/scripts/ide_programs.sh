#!/usr/bin/env bash
# The programs' command lines (--help, --version, a wrong option) and what cmake --install
# puts where: the programs into bin/, a manual page for each, and the language reference as
# varnel-asm(5).
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

for program in varnel varnel-rm; do
  "$build/ide/$program" --help | grep -qF "Usage: $program [FILE]..." || fail "$program --help"
  [ "$("$build/ide/$program" --version)" = "$program 1.0" ] || fail "$program --version"
  status=0
  "$build/ide/$program" --bogus 2>"$tmp/err" || status=$?
  [ "$status" = 64 ] || fail "$program --bogus ended with $status"
  grep -qF "unknown option --bogus" "$tmp/err" || fail "$program --bogus said nothing"
done

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
for program in varnel varnel-rm varnel-asm varnel-dis varnel-lsp; do
  [ -x "$tmp/prefix/bin/$program" ] || fail "$program not installed"
  [ -s "$tmp/prefix/share/man/man1/$program.1" ] || fail "no manual page for $program"
done
[ -s "$tmp/prefix/share/man/man5/varnel-asm.5" ] || fail "no manual page varnel-asm(5)"
# varnel-rm's page is varnel's.
if command -v man >/dev/null && command -v groff >/dev/null; then
  MANPATH="$tmp/prefix/share/man" man -P cat varnel-rm 2>/dev/null |
    grep -qF "varnel, varnel-rm - text-mode environment" || fail "man varnel-rm shows no page"
  MANPATH="$tmp/prefix/share/man" man -P cat 5 varnel-asm 2>/dev/null |
    grep -qF "Operandenformen" || fail "man 5 varnel-asm shows no reference"
fi
echo "ide programs: ok"
