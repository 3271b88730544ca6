// An input line for a file or directory name. Names are host bytes and the line shows code
// page 437: it remembers the name it was last filled with, so that an unchanged line gives
// that name back exactly (bytes with no code page 437 form included); typed text is taken as
// code page 437.
#pragma once

#include <string>

#include "ui/controls/input_line.h"

namespace varnel {

class FileNameLine : public InputLine {
 public:
  static constexpr std::size_t Length = 255;

  explicit FileNameLine(const Rect& bounds) : InputLine(bounds, Length) {}

  void setHostName(const std::string& name);
  std::string hostName() const;
  // The line still shows the name it was last filled with.
  bool unchanged() const { return text() == shownText_; }

 private:
  std::string hostName_;
  std::string shownText_;
};

}  // namespace varnel
