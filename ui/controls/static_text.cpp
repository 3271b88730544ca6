#include "ui/controls/static_text.h"

#include <sstream>

namespace varnel {

namespace {

constexpr char Centre = '\x03';

void WrapParagraph(std::string_view paragraph, std::size_t width, std::vector<std::string>& out) {
  const bool centred = !paragraph.empty() && paragraph.front() == Centre;
  if (centred) paragraph.remove_prefix(1);
  std::vector<std::string> lines(1);
  std::size_t pos = 0;
  while (pos < paragraph.size()) {
    const std::size_t start = paragraph.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) break;
    std::size_t end = paragraph.find(' ', start);
    if (end == std::string_view::npos) end = paragraph.size();
    std::string_view word = paragraph.substr(start, end - start);
    pos = end;
    while (!word.empty()) {
      std::string& line = lines.back();
      const std::size_t gap = line.empty() ? 0 : 1;
      if (line.size() + gap + word.size() <= width) {
        if (gap) line += ' ';
        line += word;
        word = {};
      } else if (line.empty()) {
        line = word.substr(0, width);
        word.remove_prefix(width);
        lines.emplace_back();
      } else {
        lines.emplace_back();
      }
    }
  }
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  for (std::string& line : lines) {
    if (centred) line.insert(0, (width - line.size()) / 2, ' ');
    out.push_back(std::move(line));
  }
}

}  // namespace

std::vector<std::string> WrapText(const std::string& text, int width) {
  std::vector<std::string> out;
  // A width of 0 would make the word-breaking loop above run forever, as it would remove nothing.
  if (width <= 0) return out;
  std::istringstream paragraphs(text);
  std::string paragraph;
  while (std::getline(paragraphs, paragraph)) {
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    WrapParagraph(paragraph, width, out);
  }
  return out;
}

StaticText::StaticText(const Rect& bounds, std::string text)
    : View(bounds), text_(std::move(text)) {}

void StaticText::setText(std::string text) {
  text_ = std::move(text);
  drawView();
}

void StaticText::draw(DrawContext& dc) {
  const std::uint8_t color = mapColor(DialogColor::StaticText);
  dc.fill(extent(), ' ', color);
  // Goes through the virtual text(), so a derived view can supply its text at drawing time.
  const std::vector<std::string> lines = WrapText(text(), width());
  for (int y = 0; y < height() && y < static_cast<int>(lines.size()); ++y)
    dc.text(0, y, lines[y], color);
}

}  // namespace varnel
