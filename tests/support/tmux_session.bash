# Shared by the tmux smoke tests (sourced): a temporary folder, a tmux server of the test's
# own (set `socket`, or take a fresh one with new_socket) with the session "smoke", and helpers
# that poll what it shows. Without tmux the test is skipped: status 77, which ctest reports as
# skipped (the SKIP_RETURN_CODE of the script tests).
if ! command -v tmux >/dev/null; then
  echo "tmux is not installed: $(basename "$0") skipped"
  exit 77
fi
tmp=$(mktemp -d)
socket=
runs=0
# Each run gets a server of its own: a killed server may linger a moment.
t() { tmux -L "$socket" -f /dev/null "$@"; }
stop() { [ -z "$socket" ] || t kill-server 2>/dev/null || true; }
cleanup() { stop; rm -rf "$tmp"; }
trap cleanup EXIT

# Stops the current server and names a new one, "$1-PID-RUN".
new_socket() {
  stop
  runs=$((runs + 1))
  socket=$1-$$-$runs
}
# Starts the session "smoke" (80x25 unless given) running the shell command $1 in a UTF-8
# locale on a tmux terminal.
open_session() {
  t new-session -d -s smoke -x "${2:-80}" -y "${3:-25}" \
    "export LANG=C.UTF-8 TERM=tmux-256color; $1"
}

screen() { t capture-pane -p -t smoke; }
keys() { t send-keys -t smoke "$@"; }
fail() {
  echo "FAIL: $*"
  screen 2>/dev/null || true
  exit 1
}
# Runs the command ($1...) every 50 ms until it succeeds, for up to 10 s; false when it never
# does.
poll() {
  for _ in $(seq 200); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
shows() { screen | grep -qF -- "$1"; }
hides() { ! shows "$1"; }
row_shows() { screen | sed -n "$1p" | grep -qF -- "$2"; }
file_has() { grep -qF -- "$2" "$1" 2>/dev/null; }

# Polls until the screen shows the text, or until it no longer does.
wait_for() { poll shows "$1" || fail "screen does not show '$1'"; }
wait_gone() { poll hides "$1" || fail "screen still shows '$1'"; }
# Polls until row $1 (from 1) shows the text.
wait_row() { poll row_shows "$1" "$2" || fail "row $1 does not show '$2'"; }
# Sends keys ($2...), then waits for the text ($1) they bring.
key() {
  local text=$1
  shift
  keys "$@"
  wait_for "$text"
}
wait_file() { poll test -s "$1" || fail "$1 not written"; }
# Polls until the file $1 holds the text $2.
wait_file_has() { poll file_has "$1" "$2" || fail "$1 does not hold '$2'"; }
# The full path of the program $2 (as "ide/varnel") in the build folder $1, the scripts' first
# argument; the test fails where it was not built.
built_program() {
  local path
  path=$(cd "$1" && pwd)/$2
  [ -x "$path" ] || { echo "FAIL: $path not built" >&2; return 1; }
  printf '%s\n' "$path"
}
