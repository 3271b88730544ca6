// The capabilities as read from the terminfo entries installed with ncurses: padding left out,
// the colours each entry has, and the flags that decide how the last column is written.
#include <curses.h>
#include <gtest/gtest.h>
#include <term.h>
#include <unistd.h>

#include <string>

#include "ui/terminal/terminal_capabilities.h"

namespace varnel::test {
namespace {

// Sets the entry up for the test and drops it afterwards.
TerminalCapabilities Read(const char* name) {
  int status = 0;
  if (setupterm(name, STDOUT_FILENO, &status) != OK) {
    ADD_FAILURE() << "no terminfo entry " << name;
    return {};
  }
  TerminalCapabilities caps = TerminalCapabilities::fromTerminfo();
  del_curterm(cur_term);
  return caps;
}

TEST(TerminalCapabilities, TheEntriesAreReadWithoutTheirPadding) {
  const TerminalCapabilities vt100 = Read("vt100");
  EXPECT_EQ(vt100.moveTo(2, 4), "\033[3;5H");  // "$<5>" after it in the entry
  EXPECT_EQ(vt100.normal, "\033[m\017");
  EXPECT_EQ(vt100.bold, "\033[1m");
  EXPECT_EQ(vt100.alternateOn, "\016");
  EXPECT_EQ(vt100.alternateReady, "\033(B\033)0");
  EXPECT_EQ(vt100.colors, 0);
  EXPECT_TRUE(vt100.autoMargins && vt100.newlineGlitch);
}

TEST(TerminalCapabilities, ColoursAsTheEntryNamesThem) {
  struct Case {
    const char* name;
    int colors;
    int colour;
    std::string foreground, background;
  };
  const Case cases[] = {
      {"xterm", 8, 7, "\033[37m", "\033[47m"},
      {"xterm", 8, 9, "", ""},  // no bright colours: they are bold
      {"xterm-256color", 256, 9, "\033[91m", "\033[101m"},
      {"linux", 8, 4, "\033[34m", "\033[44m"},
  };
  for (const Case& c : cases) {
    const TerminalCapabilities caps = Read(c.name);
    EXPECT_EQ(caps.colors, c.colors) << c.name;
    EXPECT_EQ(caps.foreground[c.colour], c.foreground) << c.name << " " << c.colour;
    EXPECT_EQ(caps.background[c.colour], c.background) << c.name << " " << c.colour;
  }
}

// A terminal that wraps at once at the last column, and the sequence that opens one blank cell
// for writing the bottom right one: its own, else the one that opens as many as asked for (ansi).
TEST(TerminalCapabilities, AWrapAtTheLastColumnIsKnown) {
  struct Case {
    const char* name;
    std::string insertChar;
  };
  for (const Case& c : {Case{"sun", "\033[@"}, Case{"ansi", "\033[1@"}}) {
    const TerminalCapabilities caps = Read(c.name);
    EXPECT_TRUE(caps.autoMargins) << c.name;
    EXPECT_FALSE(caps.newlineGlitch) << c.name;
    EXPECT_EQ(caps.insertChar, c.insertChar) << c.name;
  }
}

}  // namespace
}  // namespace varnel::test
