// A push button: a click, Space while focused, its hot letter, or Enter while it is the default
// button sends its command. It is disabled while its command is. A non-default button takes the
// default role while it has the focus.
#pragma once

#include <string>

#include "ui/core/view.h"

namespace varnel {

namespace ButtonFlag {
constexpr std::uint16_t Normal = 0;
constexpr std::uint16_t Default = 0x0001;
constexpr std::uint16_t Broadcast = 0x0004;  // sent as a broadcast to the owner, not a command
}  // namespace ButtonFlag

class Button : public View {
 public:
  Button(const Rect& bounds, std::string title, Command command, std::uint16_t flags);

  Command command() const { return command_; }
  bool isDefault() const { return amDefault_; }
  // Sends the command (after asking input lines to record their history).
  virtual void press();

  void draw(DrawContext& dc) override;
  void handleEvent(Event& event) override;
  void setState(std::uint16_t flags, bool on) override;

 private:
  void trackPress();
  void handleBroadcast(Event& event);
  void makeDefault(bool on);
  bool usable() const { return !hasState(State::Disabled); }

  std::string title_;
  Command command_;
  std::uint16_t flags_;
  bool amDefault_;
  bool down_ = false;
};

}  // namespace varnel
