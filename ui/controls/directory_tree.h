// The directory dialog's tree: the drives entry, then each component of a directory's path one
// level deeper, then the directory's subdirectories. For the drives entry itself it shows the
// drives ("/", the one drive of this system).
#pragma once

#include <string>

#include "ui/controls/outline.h"

namespace varnel {

struct DirectoryNode : OutlineNode {
  DirectoryNode(std::string text, std::string path)
      : OutlineNode(std::move(text)), path(std::move(path)) {}
  std::string path;  // full, no trailing "/" but the root's; empty for the drives entry
};

class DirectoryTree : public Outline {
 public:
  DirectoryTree(const Rect& bounds, ScrollBar* scrollBar, std::string drivesText);

  // The tree of a full directory path; its entry gets the focus. Reading the subdirectories
  // stops before less than `reserve` bytes of the memory budget would stay free: false when
  // some were left out.
  bool showDirectory(const std::string& path, std::size_t reserve = 0);
  // The drives entry with the drives below it; the drives entry gets the focus.
  void showDrives();
  // The focused entry, null for an empty tree.
  const DirectoryNode* focusedDirectory() const;

 private:
  std::string drivesText_;
};

}  // namespace varnel
