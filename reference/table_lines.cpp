/*
 * Cuts the text from the front, line by line, without copying characters.
 */
#include "reference/table_lines.h"

namespace varnel::reference {

namespace {

// Gives one cell more than the line has tabs, so empty cells count: two tabs in a row make an
// empty cell.
std::vector<std::string_view> Cells(std::string_view line) {
  std::vector<std::string_view> cells;
  for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos;) {
    cells.push_back(line.substr(0, tab));
    line.remove_prefix(tab + 1);
  }
  cells.push_back(line);
  return cells;
}

}  // namespace

std::vector<std::vector<std::string_view>> TableLines(std::string_view text) {
  std::vector<std::vector<std::string_view>> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a final line end, end is npos, and end + 1 would wrap to 0 and remove nothing.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() != '#') lines.push_back(Cells(line));
  }
  return lines;
}

}  // namespace varnel::reference
