// What the screen shows at a dialog's own coordinates, for the fixtures that put a dialog on
// the harness's desktop; colours are compared with the attribute a palette entry of the dialog
// maps to.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ui/core/view.h"
#include "ui/testing/harness.h"

namespace varnel::test {

class DialogScreenTest : public ::testing::Test {
 protected:
  Point screenAt(int x, int y) const { return shownDialog().makeGlobal({x, y}); }
  std::string bytes(int x, int y, int length) const {
    const Point p = screenAt(x, y);
    return screen().bytes(p.x, p.y, length);
  }
  std::uint8_t attribute(int x, int y) const {
    const Point p = screenAt(x, y);
    return screen().attribute(p.x, p.y);
  }
  std::uint8_t color(std::uint8_t dialogColor) const { return shownDialog().mapColor(dialogColor); }

 private:
  virtual const Harness& screen() const = 0;
  virtual const View& shownDialog() const = 0;
};

}  // namespace varnel::test
