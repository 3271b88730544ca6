// Check boxes: item i is bit i of the value; pressing an item toggles its bit.
#pragma once

#include "ui/controls/cluster.h"

namespace varnel {

class CheckBoxes : public Cluster {
 public:
  using Cluster::Cluster;

 protected:
  const char* icon() const override { return " [ ] "; }
  std::uint8_t markChar() const override { return 'X'; }
  bool marked(int item) const override { return item < 16 && (value_ >> item) & 1; }
  void press(int item) override {
    if (item < 16) value_ ^= static_cast<std::uint16_t>(1u << item);
  }
};

}  // namespace varnel
