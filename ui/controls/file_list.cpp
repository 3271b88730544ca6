/*
 * Shows a directory listing through a list viewer that works with item numbers, which index
 * listing_. setListing() is the one place that replaces the entries, clear() included, and it
 * keeps range and focus in step with them. A typed character that matches no entry goes on to the
 * base class.
 */
#include "ui/controls/file_list.h"

#include "platform/cp437.h"
#include "ui/controls/shortened_text.h"
#include "ui/core/group.h"
#include "ui/core/hot_text.h"

namespace varnel {

std::string DisplayName(const std::string& hostName) {
  return Utf8ToCp437(hostName, '?');
}

FileList::FileList(const Rect& bounds, ScrollBar* scrollBar) : ListViewer(bounds, 2, scrollBar) {}

void FileList::setListing(DirectoryListing listing) {
  listing_ = std::move(listing);
  setRange(static_cast<int>(listing_.size()));
  focusItem(0);
  drawView();
  // Sent last, so that a receiver asking for focusedEntry() gets one from the new listing.
  Message(owner(), Ev::Broadcast, {CmdListFocusChanged, this});
}

void FileList::clear() {
  setListing(DirectoryListing());
}

const DirectoryEntry* FileList::focusedEntry() const {
  const int item = focusedItem();
  if (item < 0 || item >= static_cast<int>(listing_.size())) return nullptr;
  return &listing_.entries()[item];
}

std::string FileList::getText(int item, int maxWidth) const {
  if (item < 0 || item >= static_cast<int>(listing_.size()) || maxWidth <= 0) return {};
  const DirectoryEntry& entry = listing_.entries()[item];
  const std::string name = DisplayName(entry.name);
  const auto width = static_cast<std::size_t>(maxWidth);
  if (!entry.isDirectory) return CutAtEnd(name, width);
  // One column is held back for the slash, so a cut directory name keeps it: a maxWidth of 12
  // leaves 11 for the name.
  return CutAtEnd(name, width - 1) + '/';
}

bool FileList::jumpToLetter(std::uint8_t letter) {
  const int n = range();
  for (int step = 1; step <= n; ++step) {
    // The search starts after the focus and wraps round to it: with 5 items and the focus on 3 it
    // tries 4, 0, 1, 2, 3. An empty list never gets here, so there is no modulo by zero.
    const int item = (focusedItem() + step) % n;
    const std::string shown = DisplayName(listing_.entries()[item].name);
    if (!shown.empty() && UpperCp437(static_cast<std::uint8_t>(shown[0])) == letter) {
      focusItem(item);
      return true;
    }
  }
  return false;
}

void FileList::handleEvent(Event& event) {
  if (event.what == Ev::KeyDown && focused() && Modifiers(event.key.code) == 0 &&
      event.key.ch > ' ' && jumpToLetter(UpperCp437(event.key.ch))) {
    event.clear();
    return;
  }
  ListViewer::handleEvent(event);
}

}  // namespace varnel
