#include "ui/controls/shortened_text.h"

namespace varnel {

std::string CutAtEnd(const std::string& text, std::size_t width) {
  if (text.size() <= width) return text;
  if (width == 0) return {};
  return text.substr(0, width - 1) + CutMarker;
}

std::string CutInMiddle(const std::string& text, std::size_t width) {
  if (text.size() <= width) return text;
  if (width == 0) return {};
  const std::size_t kept = width - 1;
  const std::size_t tail = kept / 2;
  return text.substr(0, kept - tail) + CutMarker + text.substr(text.size() - tail);
}

}  // namespace varnel
