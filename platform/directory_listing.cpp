/*
 * Reads a directory in one pass into a sorted list whose memory is charged to a budget. The read
 * loop filters names cheaply first, then asks the system about the remaining candidates, and
 * passes each accepted entry to keep, which charges before it stores. A refused charge or a failed
 * allocation marks the listing truncated and ends the loop, and what was gathered is still sorted
 * and returned. Moving a listing hands over its entries together with their charge.
 */
#include "platform/directory_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "platform/heap_budget.h"

namespace varnel {

namespace {

// Folds A-Z only, whatever the locale; bytes from 0x80 up, such as those of UTF-8 names, compare
// as they are.
unsigned char Lower(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? u - 'A' + 'a' : u;
}

void SetTime(DirectoryEntry& entry, const struct stat& info) {
  std::tm local{};
  const std::time_t t = info.st_mtime;
  // On failure the date fields keep their zeros, so a month of 0 means that no time is known.
  if (!localtime_r(&t, &local)) return;
  entry.year = local.tm_year + 1900;
  entry.month = local.tm_mon + 1;
  entry.day = local.tm_mday;
  entry.hour = local.tm_hour;
  entry.minute = local.tm_min;
}

// Files sort before directories, and ".." before other directories. Two ".." entries compare as
// not before each other, which std::sort needs of its ordering.
bool EntryBefore(const DirectoryEntry& a, const DirectoryEntry& b) {
  if (a.isDirectory != b.isDirectory) return b.isDirectory;
  if (a.isDirectory && (a.name == ".." || b.name == "..")) return a.name == ".." && b.name != "..";
  return NameBefore(a.name, b.name);
}

}  // namespace

// Iterative match with one backtrack point: linear in practice, never exponential.
bool WildcardMatch(std::string_view p, std::string_view s) {
  std::size_t pi = 0, si = 0;
  std::size_t starP = std::string_view::npos, starS = 0;
  while (si < s.size()) {
    // A '*' in the pattern is kept out of the literal comparison, so it acts as a wildcard even
    // when the name holds a '*' at that place.
    if (pi < p.size() && (p[pi] == '?' || (p[pi] != '*' && Lower(p[pi]) == Lower(s[si])))) {
      ++pi;
      ++si;
    } else if (pi < p.size() && p[pi] == '*') {
      starP = pi++;
      starS = si;
    } else if (starP != std::string_view::npos) {
      // Lets the latest '*' swallow one more character and retries after it. With "*ab" and "aab",
      // the mismatch at the second "a" moves the retry to index 1, where "ab" fits.
      pi = starP + 1;
      si = ++starS;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

bool NameBefore(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = Lower(a[i]), y = Lower(b[i]);
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  // Names equal but for case still get a fixed order: "README" comes before "readme".
  return a < b;
}

std::size_t EntryCharge(const DirectoryEntry& entry) {
  return sizeof(DirectoryEntry) + entry.name.size() + 1;
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

DirectoryListing::DirectoryListing(DirectoryListing&& other) noexcept
    : entries_(std::move(other.entries_)),
      charge_(std::move(other.charge_)),
      truncated_(other.truncated_),
      error_(other.error_) {
  other.entries_.clear();
}

DirectoryListing& DirectoryListing::operator=(DirectoryListing&& other) noexcept {
  if (this == &other) return *this;
  // Gives up the old charge and entries before taking over the new ones.
  release();
  entries_ = std::move(other.entries_);
  other.entries_.clear();
  charge_ = std::move(other.charge_);
  truncated_ = other.truncated_;
  error_ = other.error_;
  return *this;
}

void DirectoryListing::release() {
  charge_.reset();
  entries_.clear();
}

bool DirectoryListing::keep(DirectoryEntry entry, std::size_t reserve) {
  // Charged before the entry is stored, and measured while entry still owns its name, as the move
  // below empties it.
  std::optional<BudgetCharge> charge = TryCharge(EntryCharge(entry), reserve);
  if (!charge) {
    truncated_ = true;
    return false;
  }
  try {
    entries_.push_back(std::move(entry));
  } catch (const std::bad_alloc&) {
    truncated_ = true;
    return false;
  }
  // Joined to charge_ only once the entry is stored, so a failed push_back leaves the total
  // matching the entries held.
  charge_.add(std::move(*charge));
  return true;
}

DirectoryListing DirectoryListing::read(const std::string& directory, std::string_view wildcard,
                                        std::size_t reserve) {
  DirectoryListing listing;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), closedir);
  if (!dir) {
    // Guarantees a nonzero error, since 0 tells the caller that the directory could be read.
    listing.error_ = errno ? errno : ENOENT;
    return listing;
  }
  const int fd = dirfd(dir.get());
  // A directory is listed whatever its name; a regular file when its name matches.
  auto add = [&](const char* name, bool matches) {
    struct stat info {};
    // Flag 0 follows links, so a link to a directory is listed as a directory.
    if (fstatat(fd, name, &info, 0) != 0) return true;  // a dangling link: not listed
    const bool isDirectory = S_ISDIR(info.st_mode);
    if (!isDirectory && !(matches && S_ISREG(info.st_mode))) return true;
    DirectoryEntry entry;
    entry.name = name;
    entry.size = isDirectory ? 0 : static_cast<std::uint64_t>(info.st_size);
    entry.isDirectory = isDirectory;
    SetTime(entry, info);
    // The lambda's result means "go on reading": skipped entries return true, and only a refused
    // entry returns false.
    return listing.keep(std::move(entry), reserve);
  };
  bool room = true;
  while (room) {
    const dirent* e = readdir(dir.get());
    if (!e) break;
    const char* name = e->d_name;
    if (name[0] == '.') continue;
    const bool matches = WildcardMatch(wildcard, name);
    // A link may lead to a directory, and some file systems report no type, so both need a stat
    // even when the name does not match.
    const bool maybeDirectory =
        e->d_type == DT_DIR || e->d_type == DT_LNK || e->d_type == DT_UNKNOWN;
    if (matches || maybeDirectory) room = add(name, matches);
  }
  // The loop skips names starting with ".", so the parent is added here, unless the listing was
  // already cut short.
  if (room && directory != "/") add("..", false);
  std::sort(listing.entries_.begin(), listing.entries_.end(), EntryBefore);
  return listing;
}

}  // namespace varnel
