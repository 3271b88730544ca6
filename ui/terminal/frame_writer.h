// The bytes that bring a terminal from the cells it shows to the cells wanted: only the cells that
// changed, the cursor placed only where it is not already, colours and attributes set only when
// they change, and nothing put back at the end of a frame (the terminal's attributes are reset
// when the program leaves it).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/core/screen.h"
#include "ui/terminal/terminal_capabilities.h"

namespace varnel {

// A code page 437 character as the terminal is sent it.
struct WrittenGlyph {
  std::string bytes;
  bool alternate = false;  // written in the line-drawing set
};
using WrittenGlyphs = std::array<WrittenGlyph, 256>;

// What the terminal shows, cell by cell, row by row; nothing where it is not known.
using ShownCells = std::vector<std::optional<Cell>>;

class FrameWriter {
 public:
  FrameWriter(TerminalCapabilities caps, WrittenGlyphs glyphs);

  // The bytes that make the terminal show `wanted` (rows of `width` cells, as many as `shown`
  // has) and the cursor; `shown` then holds `wanted`. The first frame, and the first after
  // forget(), clears the screen and writes every cell.
  std::string frame(ShownCells& shown, const std::vector<Cell>& wanted, int width,
                    const CursorState& cursor);

  // The terminal's state is no longer known (it was resized, or given to another program).
  void forget();

 private:
  struct Pen {
    short foreground = -1;  // -1: the terminal's own colour
    short background = -1;
    bool bold = false;
    bool reverse = false;
    friend bool operator==(const Pen&, const Pen&) = default;
  };
  enum class Shape { Hidden, Normal, Large };

  Pen penOf(std::uint8_t attribute) const;
  void clearScreen(const Cell& first);
  void writeCell(ShownCells& shown, const std::vector<Cell>& wanted, int width, std::size_t at);
  void writeLastCell(ShownCells& shown, const std::vector<Cell>& wanted, int width, std::size_t at);
  void draw(const Cell& cell);
  void place(int row, int column, const Cell* line);
  bool rewriteGap(int column, const Cell* line);
  void setPen(const Pen& pen, bool reset = false);
  void setAlternate(bool on);
  void resetAttributes();
  void setShape(Shape shape);

  TerminalCapabilities caps_;
  WrittenGlyphs glyphs_;
  std::string out_;
  bool clearFirst_ = true;
  Pen pen_;                        // the attributes in force
  std::optional<bool> alternate_;  // nothing: not known
  int row_ = -1;                   // the cursor; -1 where it is not known
  int column_ = -1;
  std::optional<Shape> shape_;
};

}  // namespace varnel
