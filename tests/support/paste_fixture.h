// A large paste as a terminal sends it (UTF-8, LF and CR LF line ends, umlauts, tabs, an
// Escape sequence that is a function key elsewhere) and the code page 437 text it must become.
#pragma once

#include <string>

namespace varnel::test {

struct PasteFixture {
  std::string utf8;
  std::string cp437;
};

inline PasteFixture LargePaste(int lines) {
  PasteFixture paste;
  for (int i = 0; i < lines; ++i) {
    const std::string number = std::to_string(i);
    paste.utf8 += "L" + number + ":\tDW " + number + "\t; Grüße \x1B[20~";
    paste.cp437 += "L" + number + ":\tDW " + number +
                   "\t; Gr\x81\xE1"
                   "e \x1B[20~";
    paste.utf8 += i % 2 ? "\r\n" : "\n";
    paste.cp437 += "\r\n";
  }
  return paste;
}

}  // namespace varnel::test
