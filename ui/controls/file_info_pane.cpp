/*
 * Formats a directory entry as one text row and paints it below a path row. show() does the
 * shortening and formatting and keeps two finished strings, which draw() only puts on the screen.
 * Both are cut for the width at that moment, so a resized pane needs another show().
 */
#include "ui/controls/file_info_pane.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ui/controls/file_list.h"
#include "ui/controls/shortened_text.h"

namespace varnel {

namespace {

constexpr std::size_t NameColumns = 12;

}  // namespace

std::string FileInfoRow(const DirectoryEntry& entry, const FileInfoWords& words,
                        std::size_t width) {
  // A month outside 1 to 12 takes the first month's word, which keeps the index inside the array.
  const std::string& month =
      entry.month >= 1 && entry.month <= 12 ? words.months[entry.month - 1] : words.months[0];
  char size[24];
  if (entry.isDirectory)
    std::snprintf(size, sizeof size, "%-9s", words.directory.c_str());
  else
    std::snprintf(size, sizeof size, "%-9llu", static_cast<unsigned long long>(entry.size));
  char date[48];
  std::snprintf(date, sizeof date, " %2d.%3s %4d  %2d:%02d", entry.day, month.c_str(), entry.year,
                entry.hour, entry.minute);
  // The 2 is for the blanks around the name. A 9-character size and a 19-character date make 30,
  // so a width of 48 leaves 18 columns for the name.
  const std::size_t others = 2 + std::strlen(size) + std::strlen(date);
  // The comparison keeps the unsigned subtraction from wrapping in a narrow pane, where the row
  // then runs past the width.
  const std::size_t room = std::max(NameColumns, width > others ? width - others : 0);
  std::string name = CutInMiddle(DisplayName(entry.name), room);
  name.resize(std::max(name.size(), NameColumns), ' ');
  return " " + name + " " + size + date;
}

FileInfoPane::FileInfoPane(const Rect& bounds, FileInfoWords words)
    : View(bounds), words_(std::move(words)) {}

void FileInfoPane::show(std::string path, const DirectoryEntry* entry) {
  // A long path loses its middle, so that the wildcard at its end stays in view.
  path_ = " " + CutInMiddle(path, width() > 1 ? static_cast<std::size_t>(width() - 1) : 0);
  entry_ = entry ? FileInfoRow(*entry, words_, static_cast<std::size_t>(width())) : std::string();
  drawView();
}

void FileInfoPane::draw(DrawContext& dc) {
  const std::uint8_t color = mapColor(DialogColor::InfoPane);
  dc.fill(extent(), ' ', color);
  dc.text(0, 0, path_, color);
  if (height() > 1) dc.text(0, 1, entry_, color);
}

}  // namespace varnel
