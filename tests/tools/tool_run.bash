# Sourced by the command-line checks after setting $tool (the program) and $work (a scratch
# directory): failures are counted in $failures, a run's results kept in $out, $err, $status.
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# run ARGS...: runs the tool, leaving stdout, stderr and status in $out, $err, $status.
run() {
  "$tool" "$@" >"$work/stdout" 2>"$work/stderr"
  status=$?
  out=$(cat "$work/stdout")
  err=$(cat "$work/stderr")
}
