#include "ide/named_box.h"

#include <algorithm>

#include "platform/cp437.h"
#include "ui/controls/message_box.h"
#include "ui/controls/static_text.h"
#include "ui/core/application.h"

namespace varnel {

namespace {

constexpr int BoxWidth = 40;
constexpr int BoxHeight = 9;
constexpr int TextWidth = BoxWidth - 5;  // the box's text area
constexpr int TextRows = BoxHeight - 5;

}  // namespace

std::string NamedText(const char* text, const std::string& fileName) {
  std::string out = text;
  out.replace(out.find("%s"), 2, Utf8ToCp437(fileName));
  return out;
}

Command FittingBox(const std::string& text, std::uint16_t flags) {
  const int rows = static_cast<int>(WrapText(text, TextWidth).size());
  Application* app = Application::instance();
  if (rows <= TextRows || !app) return MessageBox(text, flags);
  const Rect desktop = app->desktop()->extent();
  const int height = std::min(rows + BoxHeight - TextRows, desktop.height());
  const Point at{(desktop.width() - BoxWidth) / 2, (desktop.height() - height) / 2};
  return MessageBoxRect(Rect(at.x, at.y, at.x + BoxWidth, at.y + height), text, flags);
}

}  // namespace varnel
