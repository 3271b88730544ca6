/*
 * Checks the lowest drawing layer: which cells a Screen reports as changed, how a DrawContext maps
 * and clips text onto it, and how hot letters are marked with tildes and found again. The tests
 * draw straight into a Screen without an application. Letters outside ASCII are given as single
 * bytes of the DOS code page.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/core/draw_context.h"
#include "ui/core/hot_text.h"
#include "ui/core/screen.h"

namespace varnel::test {
namespace {

// Keeps the positions in the order they are reported and drops the cell values.
std::vector<Point> Changes(const Screen& s) {
  std::vector<Point> out;
  s.forEachChange([&](int x, int y, Cell) { out.push_back({x, y}); });
  return out;
}

TEST(Screen, ReportsOnlyCellsThatDifferFromWhatWasPresented) {
  Screen s(4, 3);
  // Nothing has been presented yet, so each of the 4 x 3 = 12 cells counts as changed;
  // invalidate() below brings that state back.
  EXPECT_EQ(Changes(s).size(), 12u);
  s.markPresented();
  EXPECT_FALSE(s.hasChanges());
  s.put(1, 2, {'x', 0x1F});
  s.put(2, 0, {' ', 0x07});  // same as shown: no change
  EXPECT_EQ(Changes(s), (std::vector<Point>{{1, 2}}));
  s.markPresented();
  s.invalidate();
  EXPECT_EQ(Changes(s).size(), 12u);
}

TEST(Screen, IgnoresWritesOutsideAndClampsTinySizes) {
  // Both sizes are raised to 1, which leaves (0, 0) as the single cell; the three writes fall to
  // its left, to its right and below it.
  Screen s(0, -3);
  EXPECT_EQ(s.size(), (Point{1, 1}));
  s.put(-1, 0, {'a', 1});
  s.put(1, 0, {'a', 1});
  s.put(0, 1, {'a', 1});
  EXPECT_EQ(s.at(0, 0), Cell{});
  // Reading outside gives a default cell.
  EXPECT_EQ(s.at(5, 5), Cell{});
}

TEST(DrawContext, ClipsToItsRectangleAndSkipsCoveredCells) {
  Screen s(10, 3);
  auto covered = std::make_shared<std::vector<Rect>>(std::vector<Rect>{{4, 0, 6, 3}});
  // The origin is (2, 1) and the clip covers columns 2 to 7, as right edges are exclusive. The
  // text starts at local -1, screen column 1, so 'a' is cut off, 'b' and 'c' land on 2 and 3, 'd'
  // and 'e' fall on the covered columns 4 and 5, 'f' and 'g' show on 6 and 7, and 'h' is cut off.
  DrawContext dc(&s, {2, 1}, {2, 1, 8, 2}, covered);
  dc.text(-1, 0, "abcdefghij", 0x1E);
  EXPECT_EQ(s.at(1, 1).ch, ' ');  // left of the clip
  EXPECT_EQ(s.at(2, 1).ch, 'b');
  EXPECT_EQ(s.at(3, 1).ch, 'c');
  EXPECT_EQ(s.at(4, 1).ch, ' ');  // covered
  EXPECT_EQ(s.at(6, 1).ch, 'f');
  EXPECT_EQ(s.at(7, 1).ch, 'g');
  EXPECT_EQ(s.at(8, 1).ch, ' ');  // right of the clip
  EXPECT_EQ(s.at(2, 0).ch, ' ');
  // shows() takes local positions: (2, 0) is screen cell (4, 1), which is covered.
  EXPECT_FALSE(dc.shows(2, 0));
  EXPECT_TRUE(dc.shows(0, 0));
}

TEST(DrawContext, HotTextDrawsTheMarkedLetterInItsOwnColour) {
  Screen s(10, 1);
  DrawContext dc(&s, {0, 0}, s.extent(), nullptr);
  // The result is the width drawn, without the tildes: four cells.
  EXPECT_EQ(dc.hotText(0, 0, "O~K~ x", 1, 2), 4);
  EXPECT_EQ(s.at(0, 0), (Cell{'O', 1}));
  EXPECT_EQ(s.at(1, 0), (Cell{'K', 2}));
  EXPECT_EQ(s.at(2, 0), (Cell{' ', 1}));
}

TEST(HotText, FindsLettersWithoutCaseIncludingUmlauts) {
  EXPECT_EQ(HotLetter("~D~atei"), 'D');
  EXPECT_EQ(HotLetter("O~k~"), 'K');
  // The literal is split because 'b' and 'e' are hex digits and would be read as part of the \x7E
  // escape.
  EXPECT_EQ(HotLetter("\x7E\x9A\x7E"
                      "bereinander"),
            154);                             // ~Ü~
  EXPECT_EQ(HotLetter("\x7E\x81\x7E"), 154);  // ~ü~
  EXPECT_EQ(HotLetter("none"), 0);
  EXPECT_EQ(HotTextWidth("~A~lt-X"), 5);
  EXPECT_EQ(StripTildes("~F2~ Sichern"), "F2 Sichern");
  bool alt = false;
  EXPECT_EQ(HotLetterOfKey(Alt('D'), &alt), 'D');
  EXPECT_TRUE(alt);
  EXPECT_EQ(HotLetterOfKey('d', &alt), 'D');
  EXPECT_FALSE(alt);
  // A key that carries no letter, or a letter with Ctrl, gives 0.
  EXPECT_EQ(HotLetterOfKey(Key::F3), 0);
  EXPECT_EQ(HotLetterOfKey(Ctrl('D')), 0);
}

}  // namespace
}  // namespace varnel::test
