#include "ui/controls/file_info_pane.h"

#include <cstdio>

#include "ui/controls/file_list.h"

namespace varnel {

std::string FileInfoRow(const DirectoryEntry& entry, const FileInfoWords& words) {
  const std::string name = DisplayName(entry.name);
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
  std::string row = " " + name;
  if (name.size() < 12) row.append(12 - name.size(), ' ');
  return row + " " + size + date;
}

FileInfoPane::FileInfoPane(const Rect& bounds, FileInfoWords words)
    : View(bounds), words_(std::move(words)) {}

void FileInfoPane::show(std::string path, const DirectoryEntry* entry) {
  path_ = " " + std::move(path);
  entry_ = entry ? FileInfoRow(*entry, words_) : std::string();
  drawView();
}

void FileInfoPane::draw(DrawContext& dc) {
  const std::uint8_t color = mapColor(DialogColor::InfoPane);
  dc.fill(extent(), ' ', color);
  dc.text(0, 0, path_, color);
  if (height() > 1) dc.text(0, 1, entry_, color);
}

}  // namespace varnel
