#!/usr/bin/env bash
# scripts/check-layers on small trees of its own: every include that runs against the layers of
# docs/architecture.md, and every loop, fails it; the includes the layers allow pass.
set -uo pipefail
source=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A tree holding only the script and FILE, which includes INCLUDED; the script's status.
run_on() {
  local file=$1 included=$2 tree
  tree=$(mktemp -d "$tmp/tree.XXXXXX")
  mkdir -p "$tree/scripts" "$tree/$(dirname "$file")" "$tree/$(dirname "$included")"
  cp "$source/scripts/check-layers" "$tree/scripts/"
  printf '#include "%s"\n' "$included" >"$tree/$file"
  [ -e "$tree/$included" ] || : >"$tree/$included"
  bash "$tree/scripts/check-layers" >"$tree/out" 2>&1
}

# Includes against the layers: FILE INCLUDED.
while read -r file included; do
  if run_on "$file" "$included"; then fail "$file may include $included"; fi
  rm -rf "$tmp"/tree.*
done <<'EOF'
platform/a.cpp asm/b.h
platform/a.cpp reference/b.h
platform/a.cpp lsp/b.h
asm/a.cpp ui/core/b.h
asm/a.cpp disasm/b.h
asm/a.cpp tools/b.h
asm/a.cpp lsp/b.h
disasm/a.cpp tools/b.h
disasm/a.cpp lsp/b.h
reference/a.cpp asm/b.h
reference/a.cpp lsp/b.h
ui/core/a.cpp asm/b.h
ui/core/a.cpp tools/b.h
ui/core/a.cpp lsp/b.h
ui/core/a.cpp ui/controls/b.h
ui/controls/a.cpp ui/editor/b.h
ui/editor/a.cpp ui/testing/b.h
ide/a.cpp ui/testing/b.h
tools/a.cpp ui/core/b.h
tools/a.cpp ide/b.h
tools/a.cpp lsp/b.h
lsp/a.cpp ide/b.h
EOF

# Includes the layers allow.
while read -r file included; do
  run_on "$file" "$included" || fail "$file may not include $included: $(cat "$tmp"/tree.*/out)"
  rm -rf "$tmp"/tree.*
done <<'EOF'
asm/a.cpp platform/b.h
reference/a.cpp platform/b.h
disasm/a.cpp asm/b.h
tools/a.cpp disasm/b.h
lsp/a.cpp reference/b.h
lsp/a.cpp tools/b.h
ui/editor/a.cpp ui/controls/b.h
ide/a.cpp ui/editor/b.h
ide/a.cpp asm/b.h
EOF

# Two headers that include each other.
tree="$tmp/loop"
mkdir -p "$tree/scripts" "$tree/asm"
cp "$source/scripts/check-layers" "$tree/scripts/"
printf '#include "asm/b.h"\n' >"$tree/asm/a.h"
printf '#include "asm/a.h"\n' >"$tree/asm/b.h"
if bash "$tree/scripts/check-layers" >/dev/null 2>&1; then fail "a loop of two headers passes"; fi

[ "$failures" = 0 ] || exit 1
echo "check-layers: ok"
