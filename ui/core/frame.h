// The frame of a window: border, title, close and zoom icons, window number; mouse on the
// frame closes, zooms, moves and resizes the window.
#pragma once

#include "ui/core/view.h"

namespace varnel {

class Window;

class Frame : public View {
 public:
  explicit Frame(const Rect& bounds);

  void draw(DrawContext& dc) override;
  void handleEvent(Event& event) override;

 private:
  Window* window() const;
  void drawTop(DrawContext& dc, const Window& w, std::uint8_t line, std::uint8_t icon, bool active);
};

}  // namespace varnel
