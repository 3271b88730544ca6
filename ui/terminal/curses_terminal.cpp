#include "ui/terminal/curses_terminal.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ui/terminal/glyph_map.h"
#include "ui/terminal/osc52.h"
#include "ui/terminal/terminal_capabilities.h"
#include "ui/terminal/terminal_restore.h"
#include "ui/terminal/terminal_stop.h"

namespace varnel {
namespace {

constexpr int EscapeDelayMs = 25;
constexpr std::size_t ChunkBytes = 65536;
constexpr const char* MouseOff = "\033[?1000l\033[?1002l\033[?1003l\033[?1006l";
// Motion with a button held, which ncurses asks only some terminals for, in the
// SGR form, which reaches beyond column 223; the key decoder reads it where the
// terminfo expects another form.
constexpr const char* DragReportsOn = "\033[?1002h\033[?1006h";
constexpr const char* DragReportsOff = "\033[?1002l\033[?1006l";
// Pasted text comes between ESC [200~ and ESC [201~ instead of as typing.
constexpr const char* BracketedPasteOn = "\033[?2004h";
constexpr const char* BracketedPasteOff = "\033[?2004l";
// Alt with a key sends Escape and the key, not the key's code with its top bit set (xterm's own
// default, which types "ä" for Alt-D); the user's own setting is saved first and put back after.
constexpr const char* AltSendsEscapeOn = "\033[?1036s\033[?1036h";
constexpr const char* AltSendsEscapeOff = "\033[?1036r";

SCREEN* screen = nullptr;
// Keys are read through a window that is never drawn on, so that reading never makes ncurses
// write to the screen, which the frame writer alone draws.
WINDOW* input = nullptr;

long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool HasXtermMouse() {
  return !TerminfoString("kmous").empty();
}

// The terminal's normal attributes and cursor, which frames leave as they are, for leaving it; the
// cursor in the bottom left corner, on a row cleared in the terminal's own colours: on a terminal
// without a screen of its own for the program, what the shell writes next starts there.
std::string LeaveSequence() {
  const std::string cup = TerminfoString("cup");
  return TerminfoString("sgr0") + TerminfoString("rmacs") + TerminfoString("cnorm") +
         tiparm(cup.c_str(), LINES - 1, 0) + TerminfoString("el");
}

// What leaving the terminal sends, for a signal handler that may not call endwin(); it follows the
// terminal's height.
std::string ResetSequence() {
  std::string reset = LeaveSequence() + TerminfoString("rmkx");
  if (HasXtermMouse()) reset = reset + MouseOff + BracketedPasteOff + AltSendsEscapeOff;
  return reset + TerminfoString("rmcup");
}

// All of the bytes, after what ncurses has written through standard output, also when the
// terminal was left non-blocking; nothing more once it is gone.
void WriteAll(std::string_view bytes) {
  std::fflush(stdout);
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd output{STDOUT_FILENO, POLLOUT, 0};
      poll(&output, 1, -1);
      continue;
    }
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// A command processor killed before it gave the terminal back leaves the program in a
// background process group, where reading the terminal would stop it.
void TakeForeground() {
  const pid_t group = getpgrp();
  if (tcgetpgrp(STDIN_FILENO) == group) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction previous {};
  sigaction(SIGTTOU, &ignore, &previous);
  tcsetpgrp(STDIN_FILENO, group);
  sigaction(SIGTTOU, &previous, nullptr);
}

// The bytes waiting on standard input, read past ncurses for speed. ncurses reads a byte at a
// time and holds only the bytes of a key sequence it is still matching; the "~" that opens a
// paste begins no key, so it holds none when a paste is read this way.
std::string ReadWaitingBytes(int timeoutMs) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  int ready = 0;
  while ((ready = poll(&input, 1, timeoutMs)) < 0 && errno == EINTR) {
  }
  if (ready <= 0) return {};
  std::string bytes(ChunkBytes, '\0');
  ssize_t got = 0;
  while ((got = ::read(STDIN_FILENO, bytes.data(), bytes.size())) < 0 && errno == EINTR) {
  }
  bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return bytes;
}

// The terminal's other side has gone (its window closed): every read fails at once.
bool InputHungUp() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL));
}

// A terminal gone without a SIGHUP for this process (not in the terminal's foreground process
// group) is a hang-up all the same; the wait is spent without input so as not to spin.
void OnHangUp(int timeoutMs) {
  std::raise(SIGHUP);
  if (timeoutMs > 0) poll(nullptr, 0, timeoutMs);
}

// Tells ncurses the terminal's size when it differs from what ncurses knows; true then.
bool FollowTerminalSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
    return false;
  if (size.ws_row == LINES && size.ws_col == COLS) return false;
  resize_term(size.ws_row, size.ws_col);
  return true;
}

// Drag reports, bracketed paste and Alt as Escape, on the terminals that speak xterm's mouse
// protocol.
void SetXtermModes(bool on) {
  if (!HasXtermMouse()) return;
  WriteAll(std::string(on ? DragReportsOn : DragReportsOff) +
           (on ? BracketedPasteOn : BracketedPasteOff) +
           (on ? AltSendsEscapeOn : AltSendsEscapeOff));
}

// The locale name the environment gives for the character set.
std::string_view RequestedCtype() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

bool NamesUtf8(std::string_view locale) {
  std::string lower(locale);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

// The locale the environment names, for the terminal's character set. A UTF-8 locale that is
// not installed (common in small containers) is still a UTF-8 terminal.
TerminalCharset FollowLocale() {
  std::setlocale(LC_ALL, "");
  if (std::setlocale(LC_CTYPE, "") == nullptr && NamesUtf8(RequestedCtype()))
    std::setlocale(LC_CTYPE, "C.UTF-8");
  return TerminalCharset::ofLocale();
}

// The character that stands for each line-drawing letter in the terminal's alternate set, as its
// terminfo entry lists them in pairs (acsc: "qqxx" for a VT100); nothing where the entry lacks it
// or gives a byte beyond ASCII (a PC console's own code page, which the locale may not allow).
AlternateOf AlternatesInTerminfo() {
  return [pairs = TerminfoString("acsc")](char letter) -> std::optional<wchar_t> {
    for (std::size_t at = 0; at + 1 < pairs.size(); at += 2) {
      const auto shown = static_cast<unsigned char>(pairs[at + 1]);
      if (pairs[at] == letter && shown > ' ' && shown < 0x7F) return shown;
    }
    return std::nullopt;
  };
}

GlyphMap GlyphsFor(const TerminalCharset& charset) {
  if (charset.isUtf8()) return GlyphMap();
  return GlyphMap([&charset](char32_t ch) { return charset.canShow(ch); }, AlternatesInTerminfo());
}

// Each code page 437 character as the terminal is sent it.
WrittenGlyphs WrittenGlyphsFor(const TerminalCharset& charset) {
  const GlyphMap glyphs = GlyphsFor(charset);
  WrittenGlyphs written;
  for (int code = 0; code < 256; ++code) {
    const TermGlyph& glyph = glyphs[static_cast<std::uint8_t>(code)];
    written[code] = {
        glyph.alternate ? std::string(1, static_cast<char>(glyph.ch)) : charset.encode(glyph.ch),
        glyph.alternate};
  }
  return written;
}

// Refuses what ncurses does not know and what cannot place the cursor (TERM=dumb, a printing
// terminal): the screen would be garbage.
void RequireCursorAddressing() {
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK)
    throw std::runtime_error("unknown terminal");
  const bool addressable = !TerminfoString("cup").empty() && tigetflag("hc") <= 0;
  del_curterm(cur_term);
  if (addressable) return;
  const char* name = std::getenv("TERM");
  throw std::runtime_error(std::string("the terminal \"") + (name ? name : "") +
                           "\" cannot place the cursor");
}

// ncurses has never changed the attributes or the cursor and so would not put them back. Nor does
// it know where frames left the cursor: it is told of the move to the bottom left corner, where
// endwin() leaves it, so that endwin() moves it no further.
void LeaveCurses() {
  WriteAll(LeaveSequence());
  mvcur(-1, -1, LINES - 1, 0);
  SetXtermModes(false);
  endwin();
}

// Also run at exit(), which skips the destructor of a terminal still open.
void EndCurses() {
  if (screen == nullptr) return;
  RemoveStopHandler();
  RemoveTerminalRestore();
  if (!isendwin()) LeaveCurses();
  delwin(input);
  input = nullptr;
  delscreen(screen);
  screen = nullptr;
}

}  // namespace

CursesTerminal::CursesTerminal()
    : charset_(FollowLocale()),
      decoder_([this] { return read(0); }, [](int code) { return std::string(keyname(code)); },
               [](int timeoutMs) { return ReadWaitingBytes(timeoutMs); }, charset_) {
  if (screen != nullptr) throw std::logic_error("terminal already open");
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) ||
      tcgetattr(STDIN_FILENO, &normalModes_) != 0) {
    throw std::runtime_error("not a terminal");
  }
  RequireCursorAddressing();
  set_escdelay(EscapeDelayMs);
  screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) throw std::runtime_error("unknown terminal");
  writer_.emplace(TerminalCapabilities::fromTerminfo(), WrittenGlyphsFor(charset_));
  input = newpad(1, 1);
  raw();
  noecho();
  nonl();
  keypad(input, TRUE);
  meta(input, TRUE);
  intrflush(input, FALSE);
  mouseinterval(0);
  mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
  SetXtermModes(true);
  InstallStopHandler();
  static const bool atExitRegistered = std::atexit(EndCurses) == 0;
  (void)atExitRegistered;
  takeSize();
}

CursesTerminal::~CursesTerminal() {
  EndCurses();
}

void CursesTerminal::arm() {
  InstallTerminalRestore(STDOUT_FILENO, normalModes_, ResetSequence());
}

void CursesTerminal::takeSize() {
  arm();
  getmaxyx(stdscr, height_, width_);
  const auto cells = static_cast<std::size_t>(width_) * height_;
  wanted_.assign(cells, Cell{});
  shown_.assign(cells, std::nullopt);
  writer_->forget();
}

void CursesTerminal::put(int x, int y, std::uint8_t ch, std::uint8_t attribute) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  wanted_[static_cast<std::size_t>(y) * width_ + x] = {ch, attribute};
}

void CursesTerminal::setCursor(int x, int y, bool visible, bool block) {
  cursor_ = {{x, y}, visible, block};
}

void CursesTerminal::flush() {
  WriteAll(writer_->frame(shown_, wanted_, width_, cursor_));
}

int CursesTerminal::read(int timeoutMs) {
  if (auto code = decoder_.takePending()) return *code;
  wtimeout(input, timeoutMs);
  const int code = wgetch(input);
  return code == ERR ? NoInput : code;
}

void CursesTerminal::copyToClipboard(std::string_view cp437Text) {
  const std::optional<std::string> sequence = Osc52Sequence(cp437Text);
  if (sequence) WriteAll(*sequence);
}

std::vector<TermMouse> CursesTerminal::readMouse() {
  MEVENT event;
  if (getmouse(&event) != OK) return {};
  return mouse_.decode(event.x, event.y, event.bstate, NowMs());
}

std::vector<TermMouse> CursesTerminal::decodedMouse() {
  std::vector<TermMouse> events;
  while (const auto report = decoder_.takeMouseReport()) {
    const auto more = mouse_.decode(*report, NowMs());
    events.insert(events.end(), more.begin(), more.end());
  }
  return events;
}

void CursesTerminal::enqueue(const std::vector<TermMouse>& events) {
  queued_.insert(queued_.end(), events.begin(), events.end());
}

std::optional<TermInput> CursesTerminal::takeQueued() {
  if (queued_.empty()) return std::nullopt;
  const TermInput input = queued_.front();
  queued_.pop_front();
  return input;
}

std::optional<TermInput> CursesTerminal::translate(int code) {
  if (code == KEY_RESIZE) {
    takeSize();
    return TermResize{width_, height_};
  }
  if (code == KEY_MOUSE) {
    enqueue(readMouse());
    return takeQueued();
  }
  const auto key = decoder_.decode(code);
  enqueue(decodedMouse());
  if (key) return *key;
  if (auto paste = decoder_.takePaste()) return TermPaste{std::move(*paste)};
  return takeQueued();
}

std::optional<TermInput> CursesTerminal::wait(int timeoutMs) {
  followStop();
  if (auto input = takeQueued()) return input;
  if (resizePending_) {
    resizePending_ = false;
    takeSize();
    return TermResize{width_, height_};
  }
  const int code = read(timeoutMs);
  if (code == NoInput) {
    if (InputHungUp()) OnHangUp(timeoutMs);
    return std::nullopt;
  }
  return translate(code);
}

bool CursesTerminal::inputWaiting() const {
  if (!queued_.empty() || resizePending_ || decoder_.hasPending()) return true;
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, 0) > 0 && (input.revents & POLLIN);
}

std::optional<int> CursesTerminal::pollKey() {
  followStop();
  for (int code; (code = read(0)) != NoInput;) {
    if (code == KEY_RESIZE) {
      resizePending_ = true;
      continue;
    }
    if (code == KEY_MOUSE) {
      readMouse();
      continue;
    }
    const auto key = decoder_.decode(code);
    decodedMouse();
    if (auto paste = decoder_.takePaste()) queued_.emplace_back(TermPaste{std::move(*paste)});
    if (!key) continue;
    if (key->code == TermKeyCode::Escape) return KeyEscape;
    queued_.emplace_back(std::in_place_type<TermKey>, *key);
    return key->code == TermKeyCode::Char && key->modifiers == 0 ? key->ch : 0;
  }
  return std::nullopt;
}

void CursesTerminal::suspend() {
  RemoveTerminalRestore();
  LeaveCurses();
}

void CursesTerminal::resume() {
  TakeForeground();
  takeTerminal();
}

// A stop asked for is taken now; after any stop the terminal is taken again with the screen it
// showed, as the shell has had it meanwhile. Continued in the background, the program stops again
// as it takes the terminal's modes, until the shell brings it to the foreground: the terminal is
// not taken from the shell.
void CursesTerminal::followStop() {
  const bool stop = TakeStopRequest();
  if (!stop && !TakeContinued()) return;
  const std::vector<Cell> screen = wanted_;
  suspend();
  if (stop) StopUntilContinued();
  takeTerminal();
  if (resizePending_ || screen.size() != wanted_.size()) return;
  wanted_ = screen;
  flush();
}

void CursesTerminal::takeTerminal() {
  arm();
  // A resize while suspended arrives as KEY_RESIZE when ncurses' SIGWINCH handler saw it; a
  // command processor that made its own process group the terminal's took the signal instead.
  const bool resized = FollowTerminalSize();
  // Takes the terminal's modes and screen again; ncurses has nothing to draw.
  doupdate();
  SetXtermModes(true);
  takeSize();
  if (resized) resizePending_ = true;
}

}  // namespace varnel
