#!/usr/bin/env bash
# scripts/install-deps on stand-ins for dpkg-query, id, sudo and apt-get: it stays silent when
# nothing is missing, names what is missing before it installs it, installs only that, and
# without root and without sudo prints the command for root instead of failing on sudo.
set -euo pipefail
source=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# Runs install-deps with $1 the user id, $2 the missing packages, $3 "sudo" to offer sudo.
run() {
  local bin=$tmp/bin
  rm -rf "$bin" "$tmp/calls"
  mkdir -p "$bin"
  ln -s "$(command -v grep)" "$bin/grep"
  printf '#!/bin/bash\necho %s\n' "$1" >"$bin/id"
  printf '#!/bin/bash\ncase " %s " in *" ${@: -1} "*) exit 1 ;; esac\necho "install ok installed"\n' \
    "$2" >"$bin/dpkg-query"
  printf '#!/bin/bash\necho "apt-get $*" >>%s\n' "$tmp/calls" >"$bin/apt-get"
  [ "$3" != sudo ] || printf '#!/bin/bash\necho "sudo" >>%s\nexec "$@"\n' "$tmp/calls" >"$bin/sudo"
  chmod +x "$bin"/*
  status=0
  PATH=$bin /bin/bash "$source/scripts/install-deps" >"$tmp/out" 2>"$tmp/err" || status=$?
  calls=$(cat "$tmp/calls" 2>/dev/null || true)
  err=$(cat "$tmp/err")
}

# user, missing, sudo | status, what standard error says, what was called
cases=(
  "0||no|0||"
  "1000||no|0||"
  "0|tmux cmake|no|0|installing missing packages: cmake tmux|apt-get update -qq
apt-get install -y -qq --no-install-recommends cmake tmux"
  "1000|tmux|sudo|0|installing missing packages: tmux|sudo
apt-get update -qq
sudo
apt-get install -y -qq --no-install-recommends tmux"
  "1000|tmux|no|1|as root, run: apt-get install tmux|"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r -d '' user missing sudo want_status want_err want_calls <<<"$entry" || true
  want_calls=${want_calls%$'\n'}
  run "$user" "$missing" "$sudo"
  what="user $user, missing '$missing', sudo $sudo"
  [ "$status" = "$want_status" ] || fail "$what: status $status, expected $want_status ($err)"
  [ "$calls" = "$want_calls" ] || fail "$what: called '$calls', expected '$want_calls'"
  if [ -z "$want_err" ]; then
    [ -z "$err" ] || fail "$what: said '$err', expected nothing"
  else
    grep -qF -- "$want_err" <<<"$err" || fail "$what: said '$err', expected '$want_err'"
  fi
  [ ! -s "$tmp/out" ] || fail "$what: wrote to standard output: $(cat "$tmp/out")"
done
echo "install-deps: ${#cases[@]} cases passed"
