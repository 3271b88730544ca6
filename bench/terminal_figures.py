"""What a user waits for in a terminal, beside the programs a user would compare: the
environment's F9 and Ctrl-F9 against the batch tool, and replace-all, a burst of PageDowns,
typing at the end of a long line and a 60 KB bracketed paste against vim and nano. Each program runs on a pseudo-terminal
of 80 x 25 (xterm-256color), started afresh for every sample; the samples of the programs are
taken in turn (interleaved), and each figure is the median.

A time is from the write of the last key to the last byte the program writes before it has been
quiet for QUIET_MS; the environment's clock writes at every full second, so every sample starts
just after one.
"""

import os
import pty
import select
import shutil
import signal
import statistics
import subprocess
import sys
import time

QUIET_MS = 60
KEYS_TYPED = 40
COLUMNS, ROWS = 80, 25

# xterm-256color keys in the keypad-transmit mode that ncurses programs switch on.
F9 = b"\033[20~"
CTRL_F9 = b"\033[20;5~"
PAGE_DOWN = b"\033[6~"
END = b"\033OF"
ENTER = b"\r"
TAB = b"\t"
ESC = b"\033"


def alt(letter):
    return ESC + letter.encode()


class Terminal:
    """A program on a pseudo-terminal of its own."""

    def __init__(self, argv, cwd):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(cwd)
            os.environ.update(TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8",
                              LINES=str(ROWS), COLUMNS=str(COLUMNS))
            os.execvp(argv[0], argv)
        import fcntl
        import struct
        import termios
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        os.kill(self.pid, signal.SIGWINCH)

    def close(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.fd)

    def read_until_quiet(self, quiet_ms=QUIET_MS, limit_s=10.0, first_ms=None):
        """Bytes read until nothing came for quiet_ms (first_ms before the first byte), and the
        time the last of them came."""
        seen = bytearray()
        last = time.perf_counter()
        deadline = last + limit_s
        while time.perf_counter() < deadline:
            wait_ms = first_ms if first_ms is not None and not seen else quiet_ms
            ready, _, _ = select.select([self.fd], [], [], wait_ms / 1000)
            if not ready:
                break
            try:
                chunk = os.read(self.fd, 1 << 16)
            except OSError:
                break
            if not chunk:
                break
            seen += chunk
            last = time.perf_counter()
        return bytes(seen), last

    def wait_for(self, marker, limit_s=10.0):
        seen = bytearray()
        deadline = time.perf_counter() + limit_s
        while marker not in seen:
            if time.perf_counter() > deadline:
                raise SystemExit(f"no {marker!r} on the terminal: {bytes(seen[-300:])!r}")
            ready, _, _ = select.select([self.fd], [], [], 0.1)
            if ready:
                seen += os.read(self.fd, 1 << 16)
        self.read_until_quiet(100)

    def send(self, data):
        os.write(self.fd, data)

    def timed_paste(self, text):
        """Writes text as a bracketed paste while reading what the program shows, as a terminal
        does (a program that draws during the paste would stop reading otherwise); returns
        milliseconds from its first byte to the last byte of the answer."""
        start_second()
        self.read_until_quiet(5)
        data = memoryview(b"\033[200~" + text + b"\033[201~")
        os.set_blocking(self.fd, False)
        start = last = time.perf_counter()
        while data:
            readable, writable, _ = select.select([self.fd], [self.fd], [], 1)
            if writable:
                try:
                    data = data[os.write(self.fd, data[:4096]):]
                except BlockingIOError:
                    pass
            if readable and os.read(self.fd, 1 << 16):
                last = time.perf_counter()
        os.set_blocking(self.fd, True)
        seen, after = self.read_until_quiet()
        return ((after if seen else last) - start) * 1000

    def timed(self, data):
        """Writes data; returns milliseconds to the last byte of the answer, and its bytes."""
        start_second()
        self.read_until_quiet(5)
        start = time.perf_counter()
        self.send(data)
        seen, last = self.read_until_quiet(first_ms=5000)  # a save may wait for the disk
        return (last - start) * 1000 if seen else 0.0, len(seen)


def start_second():
    """Sleeps until just after the next full second (the environment's clock has ticked)."""
    now = time.time()
    time.sleep(1 - (now % 1) + 0.04)


class Programs:
    """How each peer is started on a file and how it is told to do each thing."""

    def __init__(self, varnel, work):
        self.varnel = varnel
        self.work = work
        self.vim = shutil.which("vim")
        self.nano = shutil.which("nano")

    def peers(self):
        return [name for name, path in (("vim", self.vim), ("nano", self.nano)) if path]

    def open(self, who, file):
        if who == "ours":
            t = Terminal([self.varnel, file], self.work)
            t.wait_for(b"Fehler")
        elif who == "vim":
            t = Terminal([self.vim, "-u", "NONE", "-i", "NONE", "-N", "-n", file], self.work)
            t.wait_for(os.path.basename(file).encode())
        else:
            t = Terminal([self.nano, "--ignorercfiles", file], self.work)
            t.wait_for(b"^G")
        return t

    def replace_all(self, who, t):
        """Prepares replacing every ", " by ",_"; returns the key that starts it."""
        if who == "ours":
            t.send(alt("s"))
            t.wait_for(b"rsetzen")  # after its hot letter
            t.send(b"e")
            t.wait_for(b"euer Text")
            t.send(b", " + TAB + b",_")
            t.send(alt("m"))
            t.read_until_quiet(50)
            t.send(alt("a"))
            t.read_until_quiet(50)
            return ENTER
        if who == "vim":
            t.send(b":%s/, /,_/g")
            t.read_until_quiet(50)
            return ENTER
        t.send(b"\x1c")  # Ctrl-\: replace
        t.wait_for(b"Search")
        t.send(b", " + ENTER)
        t.wait_for(b"Replace with")
        t.send(b",_" + ENTER)
        t.wait_for(b"All")
        return b"A"

    def to_line_end(self, who, t):
        t.send(b"A" if who == "vim" else END)  # vim appends at the line's end in insert mode
        t.read_until_quiet(100)


def median(values):
    return statistics.median(values) if values else float("nan")


def batch_ms(tool, args, cwd, repeat):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        subprocess.run([tool, *args], cwd=cwd, stdout=subprocess.DEVNULL, check=True)
        times.append((time.perf_counter() - start) * 1000)
    return times


def f9_figures(programs, tool, repeat):
    """F9 and Ctrl-F9 on the full-image include and on a small program, beside varnel-asm."""
    rows = []
    for main, source, what in (
            ("MAIN.ASM", "FULL.ASM", "one-line main file including the full-image program"),
            ("SMALL.ASM", "SMALL.ASM", "a small program")):
        lines = sum(1 for _ in open(os.path.join(programs.work, source), "rb"))
        for key, flags, name in ((F9, [], "F9"), (CTRL_F9, ["-l"], "Ctrl-F9")):
            ours, batch = [], []
            for _ in range(repeat):
                t = programs.open("ours", main)
                ours.append(t.timed(key)[0])
                t.close()
                batch += batch_ms(tool, [*flags, main], programs.work, 1)
            rows.append((f"{name} on {what} ({lines} lines)", median(ours), median(batch)))
    print("F9 beside the batch tool (ms, medians; the batch tool with its process start)")
    for name, ours, batch in rows:
        print(f"  {name:<72} ours {ours:7.2f}  varnel-asm {batch:7.2f}  "
              f"= {ours / batch:.2f}x, {ours - batch:+.2f} ms")


def write_counts(programs):
    """The write(2) calls to the terminal from the start to the first screen, and those of one F9
    on the full-image include, counted by strace (where installed)."""
    strace = shutil.which("strace")
    if not strace:
        return
    log = os.path.join(programs.work, "writes.log")
    t = Terminal([strace, "-e", "trace=write", "-e", "signal=none", "-s", "0", "-o", log,
                  programs.varnel, "MAIN.ASM"], programs.work)
    t.wait_for(b"Fehler")

    def writes():
        return sum(1 for line in open(log) if line.startswith("write(1,"))

    started = writes()
    t.send(F9)
    t.read_until_quiet(300)
    t.close()
    print(f"  writes to the terminal: start-up {started}, F9 on the full image {writes() - started}")


def editor_figures(programs, files, repeat):
    peers = ["ours"] + programs.peers()

    def run(figure, file):
        samples = {who: [] for who in peers}
        for _ in range(repeat):
            for who in peers:
                t = programs.open(who, file)
                samples[who].append(figure(who, t))
                t.close()
        return samples

    def show(title, samples, unit, fmt="{:8.2f}"):
        cells = "  ".join(f"{who} " + fmt.format(median(v)) for who, v in samples.items())
        print(f"  {title:<44} {cells} {unit}")

    print("Editing beside vim and nano (medians)")
    for size, file in files["replace"]:
        samples = run(lambda who, t: t.timed(programs.replace_all(who, t))[0], file)
        show(f"replace-all ', ' by ',_' in {size // 1024} KB", samples, "ms")

    burst = PAGE_DOWN * 150
    answers = run(lambda who, t: t.timed(burst), files["pages"])
    show("150 PageDowns in one write, to the last frame",
         {who: [a[0] for a in v] for who, v in answers.items()}, "ms")
    show("  bytes written for them", {who: [a[1] for a in v] for who, v in answers.items()},
         "bytes", "{:8.0f}")

    def per_key(who, t):
        programs.to_line_end(who, t)
        start_second()
        t.read_until_quiet(5)
        # 40 keys: twice the quarter of a width the view scrolls by, and less than a second.
        written = 0
        for _ in range(KEYS_TYPED):
            t.send(b"x")
            written += len(t.read_until_quiet(20)[0])
        return written / KEYS_TYPED

    keys = run(per_key, files["long line"])
    show("a key at the end of a 65,000-character line", keys, "bytes", "{:8.1f}")

    pasted = files["paste"]
    samples = run(lambda who, t: t.timed_paste(pasted), files["empty"])
    show(f"a {len(pasted) // 1024} KB bracketed paste, to the last frame", samples, "ms")


def run(varnel, tool, generator, repeat, base=None, only=None):
    """All figures (or those of `only`: "f9", "editing") in a new directory under `base`."""
    import tempfile
    with tempfile.TemporaryDirectory(prefix="varnel-terminal-", dir=base) as work:
        subprocess.run([sys.executable, generator, "program", "FULL.ASM"], cwd=work, check=True,
                       stderr=subprocess.DEVNULL)
        subprocess.run([sys.executable, generator, "program", "SMALL.ASM", "400"], cwd=work,
                       check=True, stderr=subprocess.DEVNULL)
        with open(os.path.join(work, "MAIN.ASM"), "wb") as main:
            main.write(b"        INCLUDE FULL\r\n")
        whole = open(os.path.join(work, "FULL.ASM"), "rb").read()
        files = {"replace": []}
        for size in (15 * 1024, 30 * 1024, 60 * 1024):
            cut = whole[:size]
            cut = cut[:cut.rfind(b"\n") + 1]
            name = f"R{size // 1024}.ASM"
            with open(os.path.join(work, name), "wb") as out:
                out.write(cut)
            files["replace"].append((size, name))
        with open(os.path.join(work, "LONG.ASM"), "wb") as out:
            out.write(b"; " + b"lang " * 12999 + b"\r\n")
        files["long line"] = "LONG.ASM"
        # Short lines, so that 150 pages end within the text, as large as an editor holds.
        with open(os.path.join(work, "PAGES.ASM"), "wb") as out:
            out.write(b"".join(f"L{n:04d}:  ADD R{n % 8}\r\n".encode() for n in range(3800)))
        files["pages"] = "PAGES.ASM"
        # An empty file and a source as a terminal pastes it: UTF-8 with umlauts, LF line ends.
        open(os.path.join(work, "EMPTY.ASM"), "wb").close()
        files["empty"] = "EMPTY.ASM"
        files["paste"] = b"".join(f"L{n}:\tADD #{n}, AKKU, AKKU\t; Zeile {n}: äöü\n".encode()
                                  for n in range(1300))
        programs = Programs(varnel, work)
        kind = subprocess.run(["stat", "-f", "-c", "%T", work], stdout=subprocess.PIPE,
                              text=True).stdout.strip()
        print(f"Terminal figures in {work} ({kind}), {repeat} samples each")
        if only in (None, "f9"):
            f9_figures(programs, tool, repeat)
            write_counts(programs)
        if only in (None, "editing"):
            editor_figures(programs, files, repeat)
