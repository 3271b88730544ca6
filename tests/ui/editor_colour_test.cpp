// The editor's line colouring: each class in its palette colour, the selection over it, the
// colours staying with their characters across tabs and horizontal scrolling.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/ui/editor_host.h"
#include "ui/core/window.h"
#include "ui/editor/editor.h"
#include "ui/editor/line_colourer.h"

namespace varnel::test {
namespace {

// Digits are numbers, "#" comments out the rest, "k" is a keyword; the rest is plain.
class FixtureColourer : public LineColourer {
 public:
  void colourLine(std::string_view line, std::span<SyntaxColor> colours) const override {
    ++lines;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '#') {
        std::fill(colours.begin() + i, colours.end(), SyntaxColor::Comment);
        return;
      }
      if (line[i] >= '0' && line[i] <= '9') colours[i] = SyntaxColor::Number;
      if (line[i] == 'k') colours[i] = SyntaxColor::Keyword;
    }
  }
  mutable int lines = 0;
};

// The application palette's attribute for a class in a blue window.
std::uint8_t BlueAttribute(SyntaxColor colour) {
  return static_cast<std::uint8_t>(
      ApplicationPalette()[AppColor::BlueWindowSyntax - 1 + static_cast<int>(colour) - 1]);
}

class EditorColourTest : public testing::Test {
 protected:
  void SetUp() override {
    auto window = std::make_unique<Window>(Rect(0, 0, 22, 6), "t");
    editor = window->insert(std::make_unique<Editor>(Rect(1, 1, 21, 5), nullptr, nullptr, nullptr));
    this->window = host.insert(std::move(window));
  }
  // The attributes of row y of the editor, columns 0 to count - 1.
  std::vector<std::uint8_t> attributes(int y, int count) {
    std::vector<std::uint8_t> out;
    for (int x = 0; x < count; ++x) out.push_back(host.attribute(1 + x, 1 + y));
    return out;
  }

  EditorHost host{30, 8};
  Window* window = nullptr;
  Editor* editor = nullptr;
  FixtureColourer colourer;
};

TEST_F(EditorColourTest, ClassesTakeTheirPaletteColoursAndTheSelectionStaysOverThem) {
  editor->setText("k 12\t#c\r\nplain 3");
  editor->setColourer(&colourer);
  const std::uint8_t text = 0x1E;
  const std::uint8_t keyword = BlueAttribute(SyntaxColor::Keyword);
  const std::uint8_t number = BlueAttribute(SyntaxColor::Number);
  const std::uint8_t comment = BlueAttribute(SyntaxColor::Comment);
  EXPECT_NE(number, text);
  EXPECT_NE(comment, text);
  // The tab's cells take its colour (plain), the comment follows at column 8.
  EXPECT_EQ(attributes(0, 11), (std::vector<std::uint8_t>{keyword, text, number, number, text, text,
                                                          text, text, comment, comment, text}));
  EXPECT_EQ(attributes(1, 8),
            (std::vector<std::uint8_t>{text, text, text, text, text, text, number, text}));

  editor->selectAndCenter(1, 3);  // " 1"
  const std::uint8_t selected = 0x71;
  EXPECT_EQ(attributes(0, 4), (std::vector<std::uint8_t>{keyword, selected, selected, number}));

  editor->setColourer(nullptr);
  EXPECT_EQ(attributes(0, 4), (std::vector<std::uint8_t>{text, selected, selected, text}));
}

TEST_F(EditorColourTest, ColoursFollowTheirCharactersWhenScrolledSideways) {
  editor->setText("\tab12#x");
  editor->setColourer(&colourer);
  editor->scrollTo(10, 0);  // the tab reaches column 8: column 10 shows "1"
  EXPECT_EQ(host.row(1, 1, 4), "12#x");
  EXPECT_EQ(attributes(0, 4),
            (std::vector<std::uint8_t>{
                BlueAttribute(SyntaxColor::Number), BlueAttribute(SyntaxColor::Number),
                BlueAttribute(SyntaxColor::Comment), BlueAttribute(SyntaxColor::Comment)}));
}

TEST_F(EditorColourTest, ARedrawColoursOnlyTheLinesShown) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "k " + std::to_string(i) + "\r\n";
  editor->setText(text);
  editor->setColourer(&colourer);
  colourer.lines = 0;
  editor->drawView();
  EXPECT_EQ(colourer.lines, editor->size().y);
}

TEST_F(EditorColourTest, EveryWindowSchemeHasAnEntryForEachClass) {
  editor->setText("k 1 #");
  editor->setColourer(&colourer);
  for (WindowScheme scheme : {WindowScheme::Blue, WindowScheme::Cyan, WindowScheme::Gray}) {
    window->scheme = scheme;
    window->drawView();
    for (int x = 0; x < 5; ++x) EXPECT_NE(host.attribute(1 + x, 1), ErrorAttribute) << x;
  }
}

}  // namespace
}  // namespace varnel::test
