// A one-line text input of a fixed maximum length that scrolls sideways, with arrows at its
// ends showing hidden text.
#pragma once

#include <string>
#include <string_view>

#include "ui/controls/line_edit.h"
#include "ui/core/view.h"

namespace varnel {

class InputLine : public View {
 public:
  InputLine(const Rect& bounds, std::size_t maxLength);

  const std::string& text() const { return edit_.text(); }
  // Replaces the text, selects all of it and redraws.
  void setText(std::string_view text);
  std::size_t maxLength() const { return edit_.maxLength(); }
  const LineEdit& edit() const { return edit_; }

  void draw(DrawContext& dc) override;
  void handleEvent(Event& event) override;
  void setState(std::uint16_t flags, bool on) override;

 private:
  bool handleKey(KeyCode code, std::uint8_t ch);
  void handleMouse(const Event& press);
  void dragTo(const Event& event, bool extend);
  int textWidth() const { return width() > 2 ? width() - 2 : 0; }
  bool hiddenRight() const { return text().size() > edit_.firstVisible() + textWidth(); }
  void changed();

  LineEdit edit_;
};

}  // namespace varnel
