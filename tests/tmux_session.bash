# Helpers for scripts that drive a program in tmux, sourced by the smoke tests. The caller sets
# `socket` (a tmux server of its own) and runs its program in the session "smoke".

t() { tmux -L "$socket" -f /dev/null "$@"; }
screen() { t capture-pane -p -t smoke; }
keys() { t send-keys -t smoke "$@"; }
fail() {
  echo "FAIL: $*"
  screen 2>/dev/null || true
  exit 1
}
# Polls the screen (up to 10 s) until it shows the text, or until it no longer does.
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
