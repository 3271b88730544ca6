// The clock view: the local time of day as hh:mm:ss on one row.
#pragma once

#include <string>

#include "ui/core/view.h"

namespace varnel {

class ClockView : public View {
 public:
  static constexpr std::uint8_t Color = 2;  // the menu bar's normal text
  static constexpr std::size_t MaxText = 10;
  struct TimeOfDay {
    int hours, minutes, seconds;
  };

  explicit ClockView(const Rect& bounds);
  ~ClockView() override = default;

  const std::string& text() const { return text_; }
  // Reads the time, formats it and redraws.
  void update();

  void draw(DrawContext& dc) override;

 protected:
  virtual std::string formatTime(int hours, int minutes, int seconds) const;
  // The local time of day.
  virtual TimeOfDay now() const;

 private:
  std::string text_;
};

}  // namespace varnel
