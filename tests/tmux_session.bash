# Shared by the tmux smoke tests (sourced): a temporary folder, a tmux server of the test's
# own (set `socket`) with the session "smoke", and helpers that poll what it shows.
tmp=$(mktemp -d)
socket=
# Each run gets a server of its own: a killed server may linger a moment.
t() { tmux -L "$socket" -f /dev/null "$@"; }
stop() { [ -z "$socket" ] || t kill-server 2>/dev/null || true; }
cleanup() { stop; rm -rf "$tmp"; }
trap cleanup EXIT

screen() { t capture-pane -p -t smoke; }
fail() {
  echo "FAIL: $*"
  screen 2>/dev/null || true
  exit 1
}
# Polls the screen (up to 10 s) until it shows the text.
wait_for() {
  for _ in $(seq 200); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "screen does not show '$1'"
}
wait_gone() {
  for _ in $(seq 200); do
    screen | grep -qF -- "$1" || return 0
    sleep 0.05
  done
  fail "screen still shows '$1'"
}
wait_file() {
  for _ in $(seq 200); do
    [ -s "$1" ] && return 0
    sleep 0.05
  done
  fail "$1 not written"
}
