#!/usr/bin/env bash
# The environment on a terminal that a program before it left non-blocking, and that reads slowly:
# a large selection copied again and again to the terminal's clipboard (OSC 52) while nothing is
# read for a second. Every copy reaches the terminal whole, so that no frame after it is swallowed
# by a clipboard sequence without its end.
set -euo pipefail
build=$(cd "$1" && pwd)
varnel=$build/ide/varnel
[ -x "$varnel" ] || { echo "FAIL: $varnel not built"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
python3 - "$varnel" <<'PY'
import fcntl, os, pty, re, select, signal, struct, sys, termios, time

with open("copy.asm", "w", newline="") as source:
    source.write("".join(f"; line {i:05d} {'x' * 60}\r\n" for i in range(800)))
copies = 40
pid, terminal = pty.fork()
if pid == 0:
    os.environ.update(TERM="xterm-256color", LANG="C.UTF-8")
    fcntl.fcntl(1, fcntl.F_SETFL, fcntl.fcntl(1, fcntl.F_GETFL) | os.O_NONBLOCK)
    os.execv(sys.argv[1], [sys.argv[1], "copy.asm"])
fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 200, 0, 0))
output = bytearray()

def read_for(seconds):
    end = time.time() + seconds
    while time.time() < end:
        if select.select([terminal], [], [], 0.05)[0]:
            try:
                output.extend(os.read(terminal, 65536))
            except OSError:
                return

read_for(1.0)
os.write(terminal, b"\x1b[1;5H")  # Ctrl-Home
read_for(0.3)
os.write(terminal, b"\x1b[1;6F")  # Shift-Ctrl-End: the whole text selected
read_for(0.3)
os.write(terminal, b"\x1b[2;5~" * copies)  # Ctrl-Ins, while nothing is read
time.sleep(1.0)
read_for(3.0)
os.kill(pid, signal.SIGKILL)
os.waitpid(pid, 0)
data = bytes(output)
started = data.count(b"\x1b]52;")
whole = len(re.findall(rb"\x1b\]52;c;[A-Za-z0-9+/=]+\x07", data))
if started != copies or whole != copies:
    sys.exit(f"FAIL: {copies} copies, {started} clipboard sequences begun, {whole} whole")
PY
echo "terminal non-blocking smoke test passed"
