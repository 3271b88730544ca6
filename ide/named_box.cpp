#include "ide/named_box.h"

#include <algorithm>

#include "platform/cp437.h"
#include "ui/controls/message_box.h"
#include "ui/controls/shortened_text.h"
#include "ui/controls/static_text.h"
#include "ui/core/application.h"

namespace varnel {

namespace {

constexpr int BoxWidth = 40;
constexpr int BoxHeight = 9;
constexpr int TextWidth = BoxWidth - 5;  // the box's text area
constexpr int TextRows = BoxHeight - 5;

int RowsOf(const std::string& text) {
  return static_cast<int>(WrapText(text, TextWidth).size());
}

// The text, losing as much of its middle (where a long name lies) as it must to take at most
// `rows` rows, so that the question at its end stays in view.
std::string FittedText(const std::string& text, int rows) {
  std::string fitted = text;
  for (std::size_t room = text.size(); RowsOf(fitted) > rows && room > TextWidth; room -= TextWidth)
    fitted = CutInMiddle(text, room - TextWidth);
  return fitted;
}

}  // namespace

std::string NamedText(const char* text, const std::string& fileName) {
  std::string out = text;
  out.replace(out.find("%s"), 2, Utf8ToCp437(fileName));
  return out;
}

Command FittingBox(const std::string& text, std::uint16_t flags) {
  Application* app = Application::instance();
  if (RowsOf(text) <= TextRows || !app) return MessageBox(text, flags);
  const Rect desktop = app->desktop()->extent();
  const int rows = std::max(TextRows, desktop.height() - (BoxHeight - TextRows));
  const std::string fitted = FittedText(text, rows);
  const int height = std::min(RowsOf(fitted) + BoxHeight - TextRows, desktop.height());
  const Point at{(desktop.width() - BoxWidth) / 2, (desktop.height() - height) / 2};
  return MessageBoxRect(Rect(at.x, at.y, at.x + BoxWidth, at.y + height), fitted, flags);
}

}  // namespace varnel
