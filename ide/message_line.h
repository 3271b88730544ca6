// The message line: one row showing the result of the last assembly run.
#pragma once

#include <string>
#include <string_view>

#include "ui/core/view.h"

namespace varnel {

class MessageLine : public View {
 public:
  static constexpr std::size_t MaxText = 80;
  static constexpr std::uint8_t Color = 7;  // the hot letter of a selected menu item

  explicit MessageLine(const Rect& bounds);

  const std::string& text() const { return text_; }
  // Keeps at most MaxText characters and shows them at once.
  void setText(std::string_view text);

  void draw(DrawContext& dc) override;

 private:
  std::string text_;
};

}  // namespace varnel
