// A group of marked items laid out in columns (check boxes, radio buttons). The arrows move
// among the items, Space or a click presses one, an item's hot letter focuses and presses it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/view.h"

namespace varnel {

class Cluster : public View {
 public:
  Cluster(const Rect& bounds, std::vector<std::string> items);

  std::uint16_t value() const { return value_; }
  void setValue(std::uint16_t value);
  int focusedItem() const { return sel_; }
  int itemCount() const { return static_cast<int>(items_.size()); }

  void draw(DrawContext& dc) override;
  void handleEvent(Event& event) override;
  void setState(std::uint16_t flags, bool on) override;

 protected:
  // The box drawn before an item's text ("[ ]", "( )") and the mark put in its middle.
  virtual const char* icon() const = 0;
  virtual std::uint8_t markChar() const = 0;
  virtual bool marked(int item) const = 0;
  virtual void press(int item) = 0;
  // Radio buttons press the item the cursor moves to.
  virtual void movedTo(int item) { (void)item; }

  std::uint16_t value_ = 0;

 private:
  int rows() const;
  std::vector<int> columnStarts() const;  // left edge of each column
  int itemAt(Point local) const;
  void moveTo(int item);
  bool handleKey(Event& event);

  std::vector<std::string> items_;
  int sel_ = 0;
};

}  // namespace varnel
