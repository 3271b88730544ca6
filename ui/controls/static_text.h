// A text shown in a dialog, wrapped at word boundaries to the view's width. "\n" (or "\r\n")
// starts a new line; a line that begins with "\x03" (Ctrl-C) is centred.
#pragma once

#include <string>
#include <vector>

#include "ui/core/view.h"

namespace varnel {

class StaticText : public View {
 public:
  StaticText(const Rect& bounds, std::string text);

  virtual std::string text() const { return text_; }
  void setText(std::string text);
  void draw(DrawContext& dc) override;

 private:
  std::string text_;
};

// The text cut into screen lines of at most `width` columns; centred lines are padded on the
// left. Words longer than a line are broken.
std::vector<std::string> WrapText(const std::string& text, int width);

}  // namespace varnel
