// A horizontal (height 1) or vertical scroll bar: arrows step by the arrow step, the page areas
// by the page step, the thumb can be dragged. Every change of the value is broadcast to the
// owner as CmdScrollBarChanged; a click also broadcasts CmdScrollBarClicked.
#pragma once

#include "ui/controls/scroll_range.h"
#include "ui/core/view.h"

namespace varnel {

class ScrollBar : public View {
 public:
  explicit ScrollBar(const Rect& bounds);

  bool vertical() const { return width() == 1 && height() != 1; }
  int value() const { return range_.value; }
  int minValue() const { return range_.min; }
  int maxValue() const { return range_.max; }
  int pageStep() const { return range_.pageStep; }
  int arrowStep() const { return range_.arrowStep; }

  void setParams(int value, int min, int max, int pageStep, int arrowStep);
  void setValue(int value) { setParams(value, minValue(), maxValue(), pageStep(), arrowStep()); }
  void setRange(int min, int max) { setParams(value(), min, max, pageStep(), arrowStep()); }
  void setStep(int pageStep, int arrowStep) {
    setParams(value(), minValue(), maxValue(), pageStep, arrowStep);
  }
  // Moves the value by delta, stopping at the ends.
  void stepBy(long long delta);

  void draw(DrawContext& dc) override;
  void handleEvent(Event& event) override;

 private:
  int length() const { return vertical() ? height() : width(); }
  int track() const { return length() > 2 ? length() - 2 : 0; }
  int thumbCell() const { return 1 + range_.thumbAt(track()); }
  int cellOf(const Event& event) const;
  void clickAt(int cell);

  ScrollRange range_;
};

}  // namespace varnel
