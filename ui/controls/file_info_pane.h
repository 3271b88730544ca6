// The file dialog's information pane: the directory and wildcard on its first row, the focused
// entry's name, size (or the directory text), date and time on the second.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/directory_listing.h"
#include "ui/core/view.h"

namespace varnel {

// The words of the entry row: the text in a directory's size column and the month names.
struct FileInfoWords {
  std::string directory;
  std::array<std::string, 12> months;
};

// " name size day.month year  hour:minute" for an entry; the name in code page 437, in 12
// columns or more. A name too long for the row to fit `width` is shortened in its middle, so
// that size, date and time stay in view.
std::string FileInfoRow(const DirectoryEntry& entry, const FileInfoWords& words, std::size_t width);

class FileInfoPane : public View {
 public:
  FileInfoPane(const Rect& bounds, FileInfoWords words);

  // Shows the path (code page 437; shortened in its middle when too long) and the entry (none:
  // a blank second row).
  void show(std::string path, const DirectoryEntry* entry);
  const std::string& pathRow() const { return path_; }
  const std::string& entryRow() const { return entry_; }

  void draw(DrawContext& dc) override;

 private:
  FileInfoWords words_;
  std::string path_;
  std::string entry_;
};

}  // namespace varnel
