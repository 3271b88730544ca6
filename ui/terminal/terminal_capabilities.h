// What a terminal can do and the control sequences that do it, read from its terminfo entry once,
// so that writing a frame needs neither terminfo nor a terminal.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace varnel {

struct TerminalCapabilities {
  // The sequence that places the cursor at a row and column counted from 0 (cup).
  std::function<std::string(int row, int column)> moveTo;
  std::string clear;           // clear: clears the screen in the current background
  std::string normal;          // sgr0: every attribute off, the terminal's own colours
  std::string bold;            // bold
  std::string reverse;         // rev
  std::string alternateOn;     // smacs: the line-drawing set
  std::string alternateOff;    // rmacs
  std::string alternateReady;  // enacs: makes the line-drawing set usable, where needed
  std::string insertOn;        // smir
  std::string insertOff;       // rmir
  std::string insertChar;      // ich1 (or ich of 1): opens a blank cell at the cursor
  std::string cursorHidden;    // civis
  std::string cursorNormal;    // cnorm
  std::string cursorLarge;     // cvvis: the large cursor; empty where there is none
  // The colours 0-15 in ANSI order (0 black, 1 red ... 7 grey, 8-15 the bright ones) as
  // foreground and background; only the first `colors` (at most 16) are filled.
  std::array<std::string, 16> foreground;
  std::array<std::string, 16> background;
  int colors = 0;              // 0 on a terminal without colours
  bool autoMargins = false;    // am: writing the last column moves to the next line
  bool newlineGlitch = false;  // xenl: ...only at the next character
  bool moveInStandout = true;  // msgr: the cursor may move while bold or reverse is on

  // The entry of the terminal set up with setupterm or newterm.
  static TerminalCapabilities fromTerminfo();
};

// A string capability of the terminal set up, without its padding ("$<5>", a delay no terminal
// emulator needs); empty where the entry lacks it.
std::string TerminfoString(const char* name);

}  // namespace varnel
