#include "ui/terminal/frame_writer.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "ui/terminal/color_map.h"

namespace varnel {
namespace {

// Where `text` ends in a select-graphic-rendition sequence of numbers only (ESC [ 1 ; 37 m), the
// offset it starts at.
std::optional<std::size_t> TrailingSgr(std::string_view text) {
  if (text.empty() || text.back() != 'm') return std::nullopt;
  std::size_t at = text.size() - 1;
  while (at > 0 && (std::isdigit(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == ';'))
    --at;
  if (at < 2 || text.substr(at - 2, 2) != "\033[") return std::nullopt;
  return at - 2;
}

// The numbers of a select-graphic-rendition sequence; its empty list means 0.
std::string_view SgrNumbers(std::string_view sgr) {
  const std::string_view numbers = sgr.substr(2, sgr.size() - 3);
  return numbers.empty() ? "0" : numbers;
}

// The attribute sequences one after the other, where two follow each other as one
// (ESC [ 1 m ESC [ 37 m as ESC [ 1 ; 37 m).
std::string Combined(const std::vector<std::string_view>& pieces) {
  std::string out;
  std::optional<std::size_t> open;
  for (std::string_view piece : pieces) {
    if (piece.empty()) continue;
    if (open && TrailingSgr(piece) == 0) {
      const std::string before(SgrNumbers(std::string_view(out).substr(*open)));
      out.resize(*open);
      out += "\033[" + before + ";" + std::string(SgrNumbers(piece)) + "m";
      continue;
    }
    out += piece;
    open = TrailingSgr(out);
  }
  return out;
}

}  // namespace

FrameWriter::FrameWriter(TerminalCapabilities caps, WrittenGlyphs glyphs)
    : caps_(std::move(caps)), glyphs_(std::move(glyphs)) {}

FrameWriter::Pen FrameWriter::penOf(std::uint8_t attribute) const {
  Pen pen;
  if (caps_.colors == 0) {
    const MonoLook mono = MonoLookOf(attribute);
    pen.bold = mono.bold;
    pen.reverse = mono.reverse;
    return pen;
  }
  const ColorLook look = LookOf(attribute, caps_.colors);
  pen.foreground = look.foreground;
  pen.background = look.background;
  pen.bold = look.bold;
  return pen;
}

void FrameWriter::forget() {
  clearFirst_ = true;
  shape_.reset();
}

std::string FrameWriter::frame(ShownCells& shown, const std::vector<Cell>& wanted, int width,
                               const CursorState& cursor) {
  out_.clear();
  const bool large = cursor.block && !caps_.cursorLarge.empty();
  const Shape shape = !cursor.visible ? Shape::Hidden : large ? Shape::Large : Shape::Normal;
  if (shape == Shape::Hidden) setShape(shape);
  if (clearFirst_ && !wanted.empty()) {
    shown.assign(wanted.size(), std::nullopt);
    clearScreen(wanted.front());
  }
  for (std::size_t at = 0; at < wanted.size(); ++at)
    if (shown[at] != wanted[at]) writeCell(shown, wanted, width, at);
  const int height = width > 0 ? static_cast<int>(wanted.size()) / width : 0;
  // A terminal that cannot hide the cursor has it where the screen puts it all the same, so that
  // it does not wander with the cells written.
  const bool placed = shape != Shape::Hidden || caps_.cursorHidden.empty();
  const Point position = cursor.position;
  if (placed && position.x >= 0 && position.y >= 0 && position.x < width && position.y < height) {
    place(position.y, position.x, &wanted[static_cast<std::size_t>(position.y) * width]);
    setShape(shape);
  }
  return std::move(out_);
}

void FrameWriter::clearScreen(const Cell& first) {
  out_ += caps_.alternateReady;
  // The screen is cleared in the first cell's colours: nothing is ever shown in the terminal's own.
  setPen(penOf(first.attribute), true);
  out_ += caps_.clear;
  // Clearing puts the cursor in the top left corner.
  row_ = column_ = caps_.clear.empty() ? -1 : 0;
  clearFirst_ = false;
}

void FrameWriter::writeCell(ShownCells& shown, const std::vector<Cell>& wanted, int width,
                            std::size_t at) {
  const int row = static_cast<int>(at) / width;
  const int column = static_cast<int>(at) % width;
  const bool last = at + 1 == wanted.size() && column == width - 1;
  if (last && caps_.autoMargins && !caps_.newlineGlitch) {
    writeLastCell(shown, wanted, width, at);
    return;
  }
  place(row, column, &wanted[at - column]);
  draw(wanted[at]);
  shown[at] = wanted[at];
  // Past the last column the cursor has wrapped, or waits to, or stays: it is not known.
  column_ = column + 1 < width ? column + 1 : -1;
  if (column_ < 0) row_ = -1;
}

// Writing the bottom right cell of a terminal that wraps at once would scroll the screen: the cell
// is written one to the left and pushed into place by inserting its left neighbour before it.
// Without a way to insert it stays as it is.
void FrameWriter::writeLastCell(ShownCells& shown, const std::vector<Cell>& wanted, int width,
                                std::size_t at) {
  shown[at] = wanted[at];
  const bool canInsert =
      !caps_.insertChar.empty() || (!caps_.insertOn.empty() && !caps_.insertOff.empty());
  if (width < 2 || !canInsert) return;
  const int row = static_cast<int>(at) / width;
  const Cell* line = &wanted[at - (width - 1)];
  place(row, width - 2, line);
  draw(wanted[at]);
  row_ = column_ = -1;
  place(row, width - 2, line);
  const bool oneChar = !caps_.insertChar.empty();
  out_ += oneChar ? caps_.insertChar : caps_.insertOn;
  draw(wanted[at - 1]);
  if (!oneChar) out_ += caps_.insertOff;
  shown[at - 1] = wanted[at - 1];
  row_ = column_ = -1;
}

void FrameWriter::draw(const Cell& cell) {
  const WrittenGlyph& glyph = glyphs_[cell.ch];
  setPen(penOf(cell.attribute));
  setAlternate(glyph.alternate);
  out_ += glyph.bytes;
}

// Puts the cursor at the row and column: nothing when it is there, the cells between rewritten
// when that is shorter than placing it (they show what they show, in the attributes in force).
void FrameWriter::place(int row, int column, const Cell* line) {
  if (row == row_ && column == column_) return;
  if (row == row_ && column_ >= 0 && column > column_ && rewriteGap(column, line)) return;
  if (!caps_.moveInStandout && (pen_.bold || pen_.reverse)) resetAttributes();
  out_ += caps_.moveTo(row, column);
  row_ = row;
  column_ = column;
}

bool FrameWriter::rewriteGap(int column, const Cell* line) {
  const std::size_t placing = caps_.moveTo(row_, column).size();
  std::string gap;
  for (int x = column_; x < column; ++x) {
    const WrittenGlyph& glyph = glyphs_[line[x].ch];
    if (penOf(line[x].attribute) != pen_ || alternate_ != glyph.alternate) return false;
    gap += glyph.bytes;
    if (gap.size() >= placing) return false;
  }
  out_ += gap;
  column_ = column;
  return true;
}

void FrameWriter::setPen(const Pen& pen, bool reset) {
  if (pen == pen_ && !reset) return;
  std::vector<std::string_view> pieces;
  // Bold and reverse are switched off only by switching every attribute off.
  if (reset || (pen_.bold && !pen.bold) || (pen_.reverse && !pen.reverse)) {
    pieces.emplace_back(caps_.normal);
    pen_ = Pen{};
    if (caps_.normal.find(caps_.alternateOff) == std::string::npos) {
      alternate_.reset();
    } else {
      alternate_ = false;
    }
  }
  if (pen.bold && !pen_.bold) pieces.emplace_back(caps_.bold);
  if (pen.reverse && !pen_.reverse) pieces.emplace_back(caps_.reverse);
  if (pen.foreground != pen_.foreground) pieces.emplace_back(caps_.foreground[pen.foreground]);
  if (pen.background != pen_.background) pieces.emplace_back(caps_.background[pen.background]);
  out_ += Combined(pieces);
  pen_ = pen;
}

void FrameWriter::resetAttributes() {
  setPen(Pen{}, true);
}

void FrameWriter::setAlternate(bool on) {
  if (alternate_ == on) return;
  out_ += on ? caps_.alternateOn : caps_.alternateOff;
  alternate_ = on;
}

void FrameWriter::setShape(Shape shape) {
  if (shape_ == shape) return;
  // Some terminals' large cursor only changes its look (screen's "\033[34l"): a cursor hidden, or
  // not known to show, is first shown as the normal one.
  if (shape == Shape::Large && shape_ != Shape::Normal) out_ += caps_.cursorNormal;
  out_ += shape == Shape::Hidden  ? caps_.cursorHidden
          : shape == Shape::Large ? caps_.cursorLarge
                                  : caps_.cursorNormal;
  shape_ = shape;
}

}  // namespace varnel
