// Reading a directory for a file dialog: the files that match a wildcard, then the
// subdirectories, each group sorted by name. Names beginning with "." are hidden and skipped;
// outside the root a parent entry ".." leads the subdirectories. Every entry kept is charged to
// the heap budget while the listing lives; when the budget runs out, reading stops and the
// listing keeps what it has.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/heap_budget.h"

namespace varnel {

struct DirectoryEntry {
  std::string name;  // host bytes, no directory part
  std::uint64_t size = 0;
  // Modification time, local time.
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;  // month 1-12
  bool isDirectory = false;
};

// '*' matches any run of characters, '?' any one; letters compare without case (ASCII).
bool WildcardMatch(std::string_view pattern, std::string_view name);
bool HasWildcard(std::string_view text);

// Sort order of a listing: without case (ASCII letters), ties in byte order.
bool NameBefore(std::string_view a, std::string_view b);

class DirectoryListing {
 public:
  DirectoryListing() = default;
  DirectoryListing(DirectoryListing&& other) noexcept;
  DirectoryListing& operator=(DirectoryListing&& other) noexcept;

  const std::vector<DirectoryEntry>& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // The budget ran out while reading: the listing holds only part of the directory.
  bool truncated() const { return truncated_; }
  // errno of opening the directory; 0 when it could be read.
  int error() const { return error_; }

  // One pass over `directory` (a full path); files whose names match `wildcard`, then the
  // subdirectories (".." first outside "/"). Reading stops before less than `reserve` bytes of
  // the budget would stay free.
  static DirectoryListing read(const std::string& directory, std::string_view wildcard,
                               std::size_t reserve = 0);

 private:
  bool keep(DirectoryEntry entry, std::size_t reserve);
  void release();

  std::vector<DirectoryEntry> entries_;
  BudgetCharge charge_;  // for the entries kept
  bool truncated_ = false;
  int error_ = 0;
};

// The bytes an entry is charged.
std::size_t EntryCharge(const DirectoryEntry& entry);

// The directory exists (following links).
bool IsDirectory(const std::string& path);

}  // namespace varnel
