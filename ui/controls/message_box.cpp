#include "ui/controls/message_box.h"

#include <memory>
#include <string>
#include <vector>

#include "ui/controls/button.h"
#include "ui/controls/dialog.h"
#include "ui/controls/static_text.h"
#include "ui/core/application.h"

namespace varnel {

namespace {

constexpr int ButtonWidth = 10;
constexpr int ButtonGap = 2;

const char* Title(std::uint16_t flags) {
  // The low two bits are a number for the kind of box, not separate flags; the button bits lie
  // above them.
  switch (flags & 0x0003) {
    case MessageBoxFlag::Error:
      return "Error";
    case MessageBoxFlag::Information:
      return "Information";
    case MessageBoxFlag::Confirmation:
      return "Confirm";
    default:
      return "Warning";
  }
}

struct ButtonSpec {
  std::uint16_t flag;
  const char* text;
  Command command;
};

constexpr ButtonSpec Buttons[] = {
    {MessageBoxFlag::YesButton, "~Y~es", CmdYes},
    {MessageBoxFlag::NoButton, "~N~o", CmdNo},
    {MessageBoxFlag::OkButton, "O~K~", CmdOk},
    {MessageBoxFlag::CancelButton, "Cancel", CmdCancel},
};

std::unique_ptr<Dialog> BuildBox(const Rect& bounds, std::string_view text, std::uint16_t flags) {
  auto box = std::make_unique<Dialog>(bounds, Title(flags));
  const int w = box->width();
  const int h = box->height();
  box->insert(std::make_unique<StaticText>(Rect(3, 2, w - 2, h - 3), std::string(text)));
  std::vector<const ButtonSpec*> wanted;
  for (const ButtonSpec& b : Buttons)
    if (flags & b.flag) wanted.push_back(&b);
  const int n = static_cast<int>(wanted.size());
  int x = (w - (n * ButtonWidth + (n - 1) * ButtonGap)) / 2;
  for (int i = 0; i < n; ++i) {
    box->insert(std::make_unique<Button>(Rect(x, h - 3, x + ButtonWidth, h - 1), wanted[i]->text,
                                         wanted[i]->command,
                                         i == 0 ? ButtonFlag::Default : ButtonFlag::Normal));
    x += ButtonWidth + ButtonGap;
  }
  return box;
}

}  // namespace

Command MessageBoxRect(const Rect& bounds, std::string_view text, std::uint16_t flags) {
  Application* app = Application::instance();
  if (!app) return CmdCancel;
  std::unique_ptr<Dialog> box = BuildBox(bounds, text, flags);
  return app->executeDialog(*box);
}

Command MessageBox(std::string_view text, std::uint16_t flags) {
  Application* app = Application::instance();
  if (!app) return CmdCancel;
  std::unique_ptr<Dialog> box = BuildBox({0, 0, 40, 9}, text, flags);
  box->options |= Option::Centered;
  return app->executeDialog(*box);
}

}  // namespace varnel
