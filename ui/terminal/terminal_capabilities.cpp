/*
 * Reads the terminfo entry of the terminal already set up into plain strings and flags. Raw makes
 * every missing string a null pointer, and WithoutPadding makes that an empty string, so callers
 * test for emptiness only. Colours are expanded in advance for each number, while moveTo expands
 * its sequence at each call.
 */
#include "ui/terminal/terminal_capabilities.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <regex>
#include <utility>

namespace varnel {
namespace {

constexpr int ColoursNamed = 16;

using Caps = TerminalCapabilities;
constexpr std::pair<std::string Caps::*, const char*> StringNames[] = {
    {&Caps::clear, "clear"},
    {&Caps::normal, "sgr0"},
    {&Caps::bold, "bold"},
    {&Caps::reverse, "rev"},
    {&Caps::alternateOn, "smacs"},
    {&Caps::alternateOff, "rmacs"},
    {&Caps::alternateReady, "enacs"},
    {&Caps::insertOn, "smir"},
    {&Caps::insertOff, "rmir"},
    {&Caps::insertChar, "ich1"},
    {&Caps::cursorHidden, "civis"},
    {&Caps::cursorNormal, "cnorm"},
    {&Caps::cursorLarge, "cvvis"},
};

// tigetstr returns -1 for a name that is no string capability and null for an absent one; both
// become null here.
const char* Raw(const char* name) {
  const char* text = tigetstr(name);
  return text == reinterpret_cast<const char*>(-1) ? nullptr : text;
}

// The copy also matters for tiparm results, whose buffer the next call reuses. ESC [J$<50/>
// becomes ESC [J.
std::string WithoutPadding(const char* text) {
  static const std::regex padding(R"(\$<[0-9.]*[*/]*>)");
  if (text == nullptr) return {};
  const std::string plain(text);
  return plain.find("$<") == std::string::npos ? plain : std::regex_replace(plain, padding, "");
}

// tigetflag gives -1 for a name that is no flag, which must not count as true.
bool Flag(const char* name) {
  return tigetflag(name) > 0;
}

// Old terminals' setf and setb number the colours blue first, as the PC does.
int PcOrder(int ansi) {
  // Swaps bits 0 and 2 and keeps the others: red 1 becomes 4, yellow 3 becomes 6, bright red 9
  // becomes 12.
  return (ansi & ~5) | ((ansi & 1) << 2) | ((ansi & 4) >> 2);
}

// The colour sequences of setaf and setab, else of setf and setb; the number of colours.
int ReadColours(TerminalCapabilities& caps) {
  // Foreground and background must come from the same pair, as the two pairs number colours
  // differently.
  const bool ansi = Raw("setaf") != nullptr && Raw("setab") != nullptr;
  const bool pc = Raw("setf") != nullptr && Raw("setb") != nullptr;
  const int colors = tigetnum("colors");
  if ((!ansi && !pc) || colors <= 0 || tigetnum("pairs") <= 0) return 0;
  const char* foreground = ansi ? Raw("setaf") : Raw("setf");
  const char* background = ansi ? Raw("setab") : Raw("setb");
  for (int colour = 0; colour < std::min(colors, ColoursNamed); ++colour) {
    const int number = ansi ? colour : PcOrder(colour);
    caps.foreground[colour] = WithoutPadding(tiparm(foreground, number));
    caps.background[colour] = WithoutPadding(tiparm(background, number));
  }
  // This may exceed the number of sequences filled: a terminal with 256 colours returns 256 but
  // has 16 strings.
  return colors;
}

}  // namespace

std::string TerminfoString(const char* name) {
  return WithoutPadding(Raw(name));
}

TerminalCapabilities TerminalCapabilities::fromTerminfo() {
  TerminalCapabilities caps;
  // The closure keeps its own copy, so it does not depend on terminfo's storage for the string.
  const std::string cup = Raw("cup") == nullptr ? std::string() : Raw("cup");
  caps.moveTo = [cup](int row, int column) {
    return WithoutPadding(tiparm(cup.c_str(), row, column));
  };
  for (const auto& [member, name] : StringNames) caps.*member = TerminfoString(name);
  // Without a sequence for one blank cell, the one that opens as many as it is told.
  if (caps.insertChar.empty() && Raw("ich") != nullptr)
    caps.insertChar = WithoutPadding(tiparm(Raw("ich"), 1));
  caps.colors = ReadColours(caps);
  caps.autoMargins = Flag("am");
  caps.newlineGlitch = Flag("xenl");
  caps.moveInStandout = Flag("msgr");
  return caps;
}

}  // namespace varnel
