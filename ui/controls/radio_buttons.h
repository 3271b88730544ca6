// Radio buttons: the value is the number of the one item pressed; moving the cursor presses.
#pragma once

#include "ui/controls/cluster.h"

namespace varnel {

class RadioButtons : public Cluster {
 public:
  using Cluster::Cluster;

 protected:
  const char* icon() const override { return " ( ) "; }
  std::uint8_t markChar() const override { return 0x07; }  // bullet
  bool marked(int item) const override { return item == value_; }
  void press(int item) override { value_ = static_cast<std::uint16_t>(item); }
  void movedTo(int item) override { press(item); }
};

}  // namespace varnel
