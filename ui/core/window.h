// A window: a framed group with a title, an optional number (shown in the frame, selected with
// Alt and the digit), close, zoom, move and resize, a minimum size and a colour scheme.
#pragma once

#include <string>
#include <string_view>

#include "ui/core/group.h"

namespace varnel {

class Frame;

namespace WindowFlag {
constexpr std::uint8_t Move = 0x01;
constexpr std::uint8_t Grow = 0x02;
constexpr std::uint8_t Close = 0x04;
constexpr std::uint8_t Zoom = 0x08;
constexpr std::uint8_t All = Move | Grow | Close | Zoom;
}  // namespace WindowFlag

enum class WindowScheme : std::uint8_t { Blue, Cyan, Gray };

class Window : public Group {
 public:
  static constexpr int NoNumber = 0;

  Window(const Rect& bounds, std::string title, int number = NoNumber);

  const std::string& titleText() const { return title_; }
  void setTitle(std::string title);
  // The title as the frame shows it in at most maxWidth columns: a title too long keeps its
  // end, led by "...".
  virtual std::string title(int maxWidth) const;
  int number() const { return number_; }

  std::uint8_t flags = WindowFlag::All;
  WindowScheme scheme = WindowScheme::Blue;
  Point minSize{16, 6};

  Frame* frame() const { return frame_; }
  // Asks valid(CmdClose), then takes the window off its owner and deletes it (a modal window
  // ends with CmdCancel instead).
  virtual void close();
  // Toggles between the largest size and the size before.
  virtual void zoom();
  bool zoomed() const;

  // Moves (or with `grow` resizes) the window following the mouse until the button is
  // released; `start` is the press on the frame.
  void dragWithMouse(const Event& start, bool grow);
  // Moves with the arrows and resizes with Shift+arrows until Enter; Escape restores.
  void dragWithKeyboard();

  Palette palette() const override;
  void sizeLimits(Point& min, Point& max) const override;
  void setState(std::uint16_t flags, bool on) override;
  void handleEvent(Event& event) override;

 private:
  std::string title_;
  int number_;
  Frame* frame_ = nullptr;
  Rect zoomRect_;
};

}  // namespace varnel
