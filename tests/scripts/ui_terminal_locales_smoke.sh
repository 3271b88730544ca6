#!/usr/bin/env bash
# The environment on the terminals and locales users have, read from the bytes it writes (tmux's
# pipe-pane): TERM=xterm (8 colours) in the C locale, with the file dialog open: nothing above
# ASCII, the lines through the alternate character set, every character in colours of its own
# (the shadows black, never the terminal's default colours); a Latin-1 locale made with
# localedef: "Ö" as one Latin-1 byte, and a Latin-1 "ä" typed into the editor saved as code page
# 437's; a terminal that cannot place the cursor refused with one line; the Linux console's bottom
# row left clean for the shell, also after a crash.
set -euo pipefail
source=$2

source "$source/tests/support/tmux_session.bash"
program=$(built_program "$1" ide/varnel)

# Starts varnel on neu.asm with the environment $1 in a fresh session, its output from the very
# first byte going to $tmp/output.
start() {
  new_socket varnel-locales
  rm -f "$tmp/go" "$tmp/output"
  : >"$tmp/neu.asm"
  open_session "cd $tmp && export TERM=xterm $1; until [ -e go ]; do sleep 0.05; done; exec $program neu.asm"
  t pipe-pane -t smoke -O "cat > $tmp/output"
  touch "$tmp/go"
}
# Stops recording the output.
stop_output() { t pipe-pane -t smoke; }

# Every printable byte written while colours are set, and how many in a shadow's look (dark
# grey, that is bold black, on black); a character or an erase in the terminal's own colours
# fails.
check_colours() {
  python3 - "$1" <<'PY'
import re, sys
data = open(sys.argv[1], "rb").read()
csi = re.compile(rb"\x1b\[([0-9;?]*)([@-~])")
other = re.compile(rb"\x1b(?:[()][0-9A-Za-z]|\][^\x07]*\x07|.)", re.S)
fg = bg = None
bold = False
shadow = 0
at = 0
def fail(what):
    sys.exit(f"FAIL: {what} at byte {at}: {data[max(0, at - 60):at + 20]!r}")
while at < len(data):
    if data[at] == 0x1B:
        m = csi.match(data, at)
        if m and m.group(2) == b"m" and not m.group(1).startswith(b"?"):
            for p in [int(p) if p else 0 for p in m.group(1).split(b";")]:
                if p == 0: fg = bg = None; bold = False
                elif p == 1: bold = True
                elif p == 22: bold = False
                elif 30 <= p <= 37: fg = p - 30
                elif p == 39: fg = None
                elif 40 <= p <= 47: bg = p - 40
                elif p == 49: bg = None
        elif m and m.group(2) in b"JKX" and bg is None:
            fail("an erase in the terminal's default background")
        at = (m or other.match(data, at)).end()
        continue
    if data[at] >= 0x20:
        if fg is None or bg is None:
            fail("a character in the terminal's default colours")
        shadow += bold and fg == 0 and bg == 0
    at += 1
if shadow == 0:
    sys.exit("FAIL: no shadow drawn dark grey on black")
PY
}

# A terminal that cannot place the cursor, and one nobody knows: one line, status 1.
new_socket varnel-locales
open_session "cd $tmp && TERM=dumb $program 2>dumb.err; echo \$? > dumb.status; TERM=nix-da $program 2>unknown.err; echo \$? > unknown.status; exec sleep 600"
wait_file "$tmp/unknown.status"
[ "$(cat "$tmp/dumb.status")" = 1 ] || fail "TERM=dumb ended with status $(cat "$tmp/dumb.status")"
[ "$(cat "$tmp/dumb.err")" = 'varnel: the terminal "dumb" cannot place the cursor' ] ||
  fail "TERM=dumb said '$(cat "$tmp/dumb.err")'"
[ "$(cat "$tmp/unknown.status")" = 1 ] || fail "an unknown TERM ended with $(cat "$tmp/unknown.status")"
[ "$(wc -l <"$tmp/unknown.err")" = 1 ] || fail "an unknown TERM said '$(cat "$tmp/unknown.err")'"

# A terminal without a screen of its own for the program (the Linux console): after Alt-X, and
# after a crash, what the shell writes next stands on the bottom row, cleared in the terminal's own
# colours.
: >"$tmp/neu.asm"
for end in Alt-X SIGABRT; do
  new_socket varnel-locales
  rm -f "$tmp/pid"
  open_session "cd $tmp && ulimit -c 0; TERM=linux sh -c 'echo \$\$ > pid; exec $program neu.asm' 2>/dev/null; printf fertig; exec sleep 600"
  wait_for " 1:1 "
  wait_file "$tmp/pid"
  if [ $end = Alt-X ]; then
    keys M-x
  else
    # The crash comes after a resize: the bottom row is the new one.
    t resize-window -t smoke -x 80 -y 20
    wait_row 20 "F2 Sichern"
    kill -ABRT "$(cat "$tmp/pid")"
  fi
  wait_for "fertig"
  [ "$(screen | tail -1)" = fertig ] || fail "the bottom row after $end shows '$(screen | tail -1)'"
  t capture-pane -p -e -t smoke | tail -1 | grep -q $'\e\\[4[0-7]m' &&
    fail "the bottom row after $end keeps the program's colours: $(t capture-pane -p -e -t smoke | tail -1 | cat -v)"
done

# The C locale on xterm with the file dialog open.
start "LC_ALL=C"
wait_for "neu.asm"
key "Datei Offnen" F3
wait_for "Abbruch"
stop_output
LC_ALL=C grep -q $'[\x80-\xff]' "$tmp/output" && fail "bytes above ASCII in the C locale"
grep -qF $'\e(0' "$tmp/output" || fail "the alternate character set is never used"
grep -qF 'lq' "$tmp/output" || fail "no frame drawn through the alternate character set"
check_colours "$tmp/output" || fail "colours on an 8-colour terminal"

# A Latin-1 locale: its own bytes out and in, the file in code page 437.
mkdir -p "$tmp/locales"
if ! localedef -i de_DE -f ISO-8859-1 "$tmp/locales/de_DE.ISO-8859-1" >/dev/null 2>&1; then
  echo "localedef cannot make a Latin-1 locale: its part skipped"
  exit 0
fi
start "LOCPATH=$tmp/locales LC_ALL=de_DE.ISO-8859-1"
wait_for "neu.asm"
keys F3
poll env LC_ALL=C grep -qF $'\xd6ffnen' "$tmp/output" || fail "\"Öffnen\" not written in Latin-1"
keys Escape
sleep 0.1
t send-keys -t smoke -H 47 72 fc df 65
keys F2
wait_file "$tmp/neu.asm"
stop_output
LC_ALL=C grep -q $'\xc3' "$tmp/output" && fail "UTF-8 written in a Latin-1 locale"
[ "$(cat "$tmp/neu.asm")" = $'Gr\x81\xe1e' ] || fail "the typed text saved as '$(cat -v "$tmp/neu.asm")'"
echo "terminal locales smoke test passed"
