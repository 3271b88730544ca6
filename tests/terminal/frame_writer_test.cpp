// The frame writer against a small model of a terminal that runs the bytes it writes: whatever the
// frames, the model shows the cells wanted in their colours; and the bytes of the frames a user
// waits for most (a key typed, nothing changed) are as few as they can be.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ui/terminal/color_map.h"
#include "ui/terminal/frame_writer.h"

namespace varnel::test {
namespace {

constexpr std::uint8_t Line = 0xCD;   // "═", drawn from the line-drawing set
constexpr std::uint8_t Text = 0x17;   // grey on blue
constexpr std::uint8_t Title = 0x1F;  // white on blue
constexpr std::uint8_t Menu = 0x70;   // black on grey

// An xterm-like terminal (as xterm-256color describes it) with `colors` colours.
TerminalCapabilities Xterm(int colors) {
  TerminalCapabilities caps;
  caps.moveTo = [](int row, int column) {
    return "\033[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  };
  caps.clear = "\033[H\033[2J";
  caps.normal = "\033(B\033[m";
  caps.bold = "\033[1m";
  caps.reverse = "\033[7m";
  caps.alternateOn = "\033(0";
  caps.alternateOff = "\033(B";
  caps.insertChar = "\033[@";
  caps.cursorHidden = "\033[?25l";
  caps.cursorNormal = "\033[?12l\033[?25h";
  caps.cursorLarge = "\033[?12;25h";
  caps.colors = colors;
  for (int colour = 0; colour < std::min(colors, 16); ++colour) {
    const bool bright = colour >= 8;
    caps.foreground[colour] = "\033[" + std::to_string((bright ? 90 : 30) + colour % 8) + "m";
    caps.background[colour] = "\033[" + std::to_string((bright ? 100 : 40) + colour % 8) + "m";
  }
  caps.autoMargins = true;
  caps.newlineGlitch = true;
  return caps;
}

// Every character as itself, the double line as "q" in the line-drawing set.
WrittenGlyphs AsciiGlyphs() {
  WrittenGlyphs glyphs;
  for (int code = 0; code < 256; ++code)
    glyphs[code] = {std::string(1, code < 0x20 || code >= 0x7F ? '?' : static_cast<char>(code)),
                    false};
  glyphs[Line] = {"q", true};
  return glyphs;
}

// A terminal as the capabilities above describe it, reduced to what frames use.
class ModelTerminal {
 public:
  struct Shown {
    char ch = ' ';
    int foreground = -1, background = -1;
    bool bold = false, reverse = false, alternate = false;
    friend bool operator==(const Shown&, const Shown&) = default;
  };

  ModelTerminal(int width, int height, const TerminalCapabilities& caps)
      : width_(width), height_(height), caps_(caps), cells_(width * height) {}

  void run(const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) at = step(bytes, at);
  }
  const Shown& at(int x, int y) const { return cells_[y * width_ + x]; }
  bool scrolled() const { return scrolled_; }
  bool cursorShown() const { return cursorShown_; }
  Point cursor() const { return {column_, row_}; }

 private:
  std::size_t step(const std::string& bytes, std::size_t at) {
    if (bytes[at] != '\033') {
      print(bytes[at]);
      return at + 1;
    }
    if (bytes[at + 1] == '(') {
      pen_.alternate = bytes[at + 2] == '0';
      return at + 3;
    }
    EXPECT_EQ(bytes[at + 1], '[') << "unknown sequence at " << at << " of " << bytes;
    std::size_t end = bytes.find_first_of("@ABCDEFGHJKSTXdfhlm", at + 2);
    const std::string numbers = bytes.substr(at + 2, end - at - 2);
    command(bytes[end], numbers);
    return end + 1;
  }

  static std::vector<int> numbersOf(const std::string& text) {
    std::vector<int> numbers;
    std::size_t at = 0;
    do {
      const std::size_t end = text.find(';', at);
      const std::string one = text.substr(at, end - at);
      numbers.push_back(one.empty() ? 0 : std::stoi(one));
      at = end == std::string::npos ? end : end + 1;
    } while (at != std::string::npos);
    return numbers;
  }

  void command(char final, const std::string& numbers) {
    if (final == 'h' || final == 'l') {
      // Of the modes only whether the cursor shows (?25, alone or among others).
      if (numbers.starts_with('?')) {
        for (int mode : numbersOf(numbers.substr(1)))
          if (mode == 25) cursorShown_ = final == 'h';
      }
      return;
    }
    const std::vector<int> n = numbersOf(numbers);
    if (final == 'H') {
      row_ = std::max(n[0], 1) - 1;
      column_ = (n.size() > 1 ? std::max(n[1], 1) : 1) - 1;
      pendingWrap_ = false;
    } else if (final == 'J') {
      for (Shown& cell : cells_) cell = {' ', pen_.foreground, pen_.background};
    } else if (final == '@') {
      for (int x = width_ - 1; x > column_; --x)
        cells_[row_ * width_ + x] = cells_[row_ * width_ + x - 1];
      cells_[row_ * width_ + column_] = {' ', pen_.foreground, pen_.background};
    } else if (final == 'm') {
      for (int p : n) sgr(p);
    } else {
      ADD_FAILURE() << "unexpected command " << final;
    }
  }

  void sgr(int p) {
    if (p == 0) pen_ = {' ', -1, -1, false, false, pen_.alternate};
    if (p == 1) pen_.bold = true;
    if (p == 7) pen_.reverse = true;
    if (p >= 30 && p <= 37) pen_.foreground = p - 30;
    if (p >= 90 && p <= 97) pen_.foreground = p - 90 + 8;
    if (p >= 40 && p <= 47) pen_.background = p - 40;
    if (p >= 100 && p <= 107) pen_.background = p - 100 + 8;
  }

  void print(char ch) {
    if (pendingWrap_) newLine();
    Shown cell = pen_;
    cell.ch = ch;
    cells_[row_ * width_ + column_] = cell;
    if (column_ + 1 < width_) {
      ++column_;
    } else if (caps_.autoMargins && caps_.newlineGlitch) {
      pendingWrap_ = true;
    } else if (caps_.autoMargins) {
      newLine();
    }
  }

  void newLine() {
    pendingWrap_ = false;
    column_ = 0;
    if (++row_ == height_) {
      scrolled_ = true;
      row_ = height_ - 1;
    }
  }

  int width_, height_;
  TerminalCapabilities caps_;
  std::vector<Shown> cells_;
  Shown pen_;
  int row_ = 0, column_ = 0;
  bool pendingWrap_ = false;
  bool scrolled_ = false;
  bool cursorShown_ = false;  // as a program before may have left it
};

// How a cell should look on the model terminal.
ModelTerminal::Shown Expected(const Cell& cell, const WrittenGlyphs& glyphs, int colors) {
  ModelTerminal::Shown shown;
  shown.ch = glyphs[cell.ch].bytes[0];
  shown.alternate = glyphs[cell.ch].alternate;
  if (colors == 0) {
    const MonoLook mono = MonoLookOf(cell.attribute);
    shown.bold = mono.bold;
    shown.reverse = mono.reverse;
    return shown;
  }
  const ColorLook look = LookOf(cell.attribute, colors);
  shown.foreground = look.foreground;
  shown.background = look.background;
  shown.bold = look.bold;
  return shown;
}

// A screen of cells, blank in the text's colours, brought to a terminal by a frame writer.
struct Screenful {
  FrameWriter writer;
  int width, height;
  std::vector<Cell> wanted;
  ShownCells shown;
  Screenful(const TerminalCapabilities& caps, int w, int h)
      : writer(caps, AsciiGlyphs()),
        width(w),
        height(h),
        wanted(w * h, Cell{' ', Text}),
        shown(w * h) {}
  void put(int x, int y, std::string_view text, std::uint8_t attribute) {
    for (char ch : text) wanted[y * width + x++] = {static_cast<std::uint8_t>(ch), attribute};
  }
  std::string frame(const CursorState& cursor) {
    return writer.frame(shown, wanted, width, cursor);
  }
};

CursorState At(int x, int y) {
  return {{x, y}, true, false};
}

// Random frames (a few cells changed, now and then the whole screen forgotten) on each kind of
// terminal: after every frame the model shows exactly the cells wanted.
TEST(FrameWriter, TheTerminalShowsTheWantedCellsAfterEveryFrame) {
  struct Kind {
    const char* name;
    int colors;
    bool newlineGlitch, moveInStandout;
  };
  const Kind kinds[] = {
      {"256 colours", 256, true, true},
      {"8 colours, bright as bold, no moves in standout", 8, true, false},
      {"16 colours, wrapping at once at the last column", 16, false, true},
      {"no colours", 0, true, false},
  };
  const std::uint8_t characters[] = {'a', 'b', ' ', Line, '#'};
  const std::uint8_t attributes[] = {Text, Title, Menu, 0x08, 0x87, 0x4E, 0x0F, 0x1E};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    TerminalCapabilities caps = Xterm(kind.colors);
    caps.newlineGlitch = kind.newlineGlitch;
    caps.moveInStandout = kind.moveInStandout;
    const WrittenGlyphs glyphs = AsciiGlyphs();
    Screenful screen(caps, 7, 4);
    ModelTerminal terminal(7, 4, caps);
    std::mt19937 random(17);
    for (int frame = 0; frame < 300; ++frame) {
      const int changes = static_cast<int>(random() % 9);
      for (int i = 0; i < changes; ++i)
        screen.wanted[random() % screen.wanted.size()] = {characters[random() % 5],
                                                          attributes[random() % 8]};
      if (random() % 40 == 0) screen.writer.forget();
      const CursorState cursor = {{static_cast<int>(random() % 7), static_cast<int>(random() % 4)},
                                  random() % 3 != 0,
                                  random() % 5 == 0};
      terminal.run(screen.frame(cursor));
      ASSERT_FALSE(terminal.scrolled()) << "frame " << frame;
      for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
          ASSERT_EQ(terminal.at(x, y), Expected(screen.wanted[y * 7 + x], glyphs, kind.colors))
              << "cell " << x << "," << y << " after frame " << frame;
    }
  }
}

// A key typed where the cursor is: its colour and the character, the changed digit of the column
// shown elsewhere, the cursor back after the character; nothing after that.
TEST(FrameWriter, AKeyTypedWritesOnlyWhatChanged) {
  Screenful screen(Xterm(256), 10, 3);
  screen.put(0, 2, " 61       ", Title);
  screen.frame(At(4, 0));
  screen.put(4, 0, "x", Text);
  screen.put(2, 2, "2", Title);
  EXPECT_EQ(screen.frame(At(5, 0)), "\033[37mx\033[3;3H\033[97m2\033[1;6H");
  EXPECT_EQ(screen.frame(At(5, 0)), "");
}

// Two changes a few cells apart in the colours in force: the cells between are written again,
// shorter than placing the cursor; in other colours or farther apart the cursor is placed.
TEST(FrameWriter, ShortGapsAreWrittenRatherThanJumped) {
  struct Case {
    std::uint8_t gapAttribute;
    int gap;
    std::string expected;
  };
  const Case cases[] = {
      {Text, 2, "yo.z"},
      {Title, 2, "y\033[1;5Hz"},
      {Text, 6, "y\033[1;9Hz"},
  };
  for (const Case& c : cases) {
    Screenful screen(Xterm(256), 12, 1);
    screen.put(0, 0, "x", Text);
    screen.put(2, 0, "o.....", c.gapAttribute);
    screen.frame(At(1, 0));
    screen.put(1, 0, "y", Text);
    screen.put(2 + c.gap, 0, "z", Text);
    EXPECT_EQ(screen.frame(At(1, 0)), c.expected + "\033[1;2H") << "gap of " << c.gap;
  }
}

// Attributes change as little as they can: a colour alone, both colours in one sequence, and bold
// or reverse switched off by switching everything off and the colours on again.
TEST(FrameWriter, AttributesChangeByTheShortestSequence) {
  struct Case {
    int colors;
    std::uint8_t from, to;
    std::string expected;
  };
  const Case cases[] = {
      {256, Text, Title, "\033[97m"},
      {256, Text, Menu, "\033[30;47m"},
      {8, 0x0F, Text, "\033(B\033[0;37;44m"},  // bold white to grey
      {8, Text, 0x1E, "\033[1;33m"},           // yellow is bold brown
      {0, Menu, Text, "\033(B\033[m"},         // reverse off
      {0, Text, Menu, "\033[7m"},
  };
  for (const Case& c : cases) {
    Screenful screen(Xterm(c.colors), 3, 1);
    screen.put(0, 0, "abd", c.from);
    screen.frame(At(1, 0));
    screen.put(1, 0, "c", c.to);
    EXPECT_EQ(screen.frame(At(2, 0)), c.expected + "c")
        << c.colors << " colours, " << int(c.from) << " to " << int(c.to);
  }
}

// The first frame and the first after forget() clear the screen in the colours of its first cell
// (never in the terminal's own) and write every cell.
TEST(FrameWriter, AFrameAfterForgettingClearsAndWritesEverything) {
  Screenful screen(Xterm(256), 3, 2);
  screen.put(0, 0, "ab", Menu);
  const std::string whole = "\033[?12l\033[?25h";
  const std::string first = screen.frame(At(0, 1));
  EXPECT_EQ(first, "\033(B\033[0;30;47m\033[H\033[2Jab\033[37;44m \033[2;1H   \033[2;1H" + whole);
  EXPECT_EQ(screen.frame(At(0, 1)), "");
  screen.writer.forget();
  EXPECT_EQ(screen.frame(At(0, 1)), first);
}

// The cursor: hidden before anything is drawn and then not placed; the large one where the
// terminal has it (shown as the normal one first), else the normal one.
TEST(FrameWriter, TheCursorIsHiddenFirstAndShownLast) {
  TerminalCapabilities withoutLarge = Xterm(256);
  withoutLarge.cursorLarge.clear();
  for (const TerminalCapabilities& caps : {Xterm(256), withoutLarge}) {
    Screenful screen(caps, 12, 1);
    screen.frame(At(0, 0));
    screen.put(11, 0, "x", Text);
    EXPECT_EQ(screen.frame({{1, 0}, false, false}), "\033[?25l\033[1;12Hx");
    EXPECT_EQ(screen.frame({{1, 0}, true, true}),
              "\033[1;2H" + caps.cursorNormal + caps.cursorLarge);
  }
}

// The large cursor shows after a hidden one and in the first frame, also where the terminal's
// sequence for it only changes its look (screen's and tmux's "\033[34l").
TEST(FrameWriter, TheLargeCursorShowsAfterAHiddenOne) {
  TerminalCapabilities screenLike = Xterm(256);
  screenLike.cursorNormal = "\033[34h\033[?25h";
  screenLike.cursorLarge = "\033[34l";
  for (const TerminalCapabilities& caps : {Xterm(256), screenLike}) {
    SCOPED_TRACE(caps.cursorLarge);
    Screenful screen(caps, 4, 1);
    ModelTerminal terminal(4, 1, caps);
    const CursorState large{{1, 0}, true, true};
    terminal.run(screen.frame(large));
    EXPECT_TRUE(terminal.cursorShown()) << "first frame";
    terminal.run(screen.frame({{1, 0}, false, false}));
    EXPECT_FALSE(terminal.cursorShown());
    terminal.run(screen.frame(large));
    EXPECT_TRUE(terminal.cursorShown()) << "after the hidden one";
  }
}

// A terminal that cannot hide the cursor has it where the screen puts it, hidden or not, so that it
// does not wander with the cells written.
TEST(FrameWriter, ACursorThatCannotBeHiddenStaysWhereTheScreenPutsIt) {
  TerminalCapabilities caps = Xterm(256);
  caps.cursorHidden.clear();
  Screenful screen(caps, 12, 2);
  ModelTerminal terminal(12, 2, caps);
  const CursorState hidden{{0, 0}, false, false};
  terminal.run(screen.frame(hidden));
  EXPECT_EQ(terminal.cursor(), (Point{0, 0}));
  screen.put(5, 1, "x", Title);
  terminal.run(screen.frame(hidden));
  EXPECT_EQ(terminal.cursor(), (Point{0, 0}));
}

// On a terminal that wraps as soon as the last column is written, the bottom right cell is pushed
// into place by inserting its neighbour; without a way to insert it is left alone.
TEST(FrameWriter, TheBottomRightCellNeverScrollsTheScreen) {
  TerminalCapabilities caps = Xterm(256);
  caps.newlineGlitch = false;
  TerminalCapabilities noInsert = caps;
  noInsert.insertChar.clear();
  Screenful screen(caps, 3, 1);
  Screenful other(noInsert, 3, 1);
  screen.frame(At(0, 0));
  other.frame(At(0, 0));
  screen.put(1, 0, "yz", Text);
  other.put(1, 0, "yz", Text);
  EXPECT_EQ(screen.frame(At(0, 0)), " y\033[1;2Hz\033[1;2H\033[@y\033[1;1H");
  EXPECT_EQ(other.frame(At(0, 0)), " y\033[1;1H");
}

}  // namespace
}  // namespace varnel::test
