// The file dialog's list of a directory's entries in two columns: files, then directories
// (shown with a trailing "/"). Names are host bytes, shown in code page 437; a name longer than
// its column ends in "»".
#pragma once

#include <string>

#include "platform/directory_listing.h"
#include "ui/controls/list_viewer.h"

namespace varnel {

class FileList : public ListViewer {
 public:
  FileList(const Rect& bounds, ScrollBar* scrollBar);

  const DirectoryListing& listing() const { return listing_; }
  // Replaces the entries; the first one gets the focus.
  void setListing(DirectoryListing listing);
  // Drops the entries (and gives their memory back to the budget).
  void clear();
  // The focused entry, null for an empty list.
  const DirectoryEntry* focusedEntry() const;

  std::string getText(int item, int maxWidth) const override;
  void handleEvent(Event& event) override;

 private:
  // A letter typed: the focus goes to the next entry whose name starts with it.
  bool jumpToLetter(std::uint8_t letter);

  DirectoryListing listing_;
};

// A host name (UTF-8 where it decodes) as code page 437 text for the screen.
std::string DisplayName(const std::string& hostName);

}  // namespace varnel
