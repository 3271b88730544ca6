/*
 * Parses an embedded tab-separated table on first use and then answers lookups by name from
 * memory. The entries and the index keys are views, so the table's text has to outlive them.
 */
#include "reference/short_descriptions.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "reference/embedded_texts.h"
#include "reference/table_lines.h"

namespace varnel::reference {

namespace {

// An unknown word throws, so a mistyped table fails at its first use.
NameKind KindNamed(std::string_view kind) {
  if (kind == "Operation") return NameKind::Operation;
  if (kind == "Bedingung") return NameKind::Condition;
  if (kind == "Flag") return NameKind::Flag;
  if (kind == "Direktive") return NameKind::Directive;
  throw std::logic_error("docs/short_descriptions.tsv: unknown kind " + std::string(kind));
}

struct Table {
  std::vector<ShortEntry> entries;
  std::unordered_map<std::string_view, std::size_t> byName;
};

Table ReadTable() {
  Table table;
  for (const std::vector<std::string_view>& cells : TableLines(ShortDescriptionTable())) {
    if (cells.size() != 4) {
      throw std::logic_error("docs/short_descriptions.tsv: a line without four cells");
    }
    // The index is taken before the entry is appended, so it is that entry's position. Of a
    // duplicate name, the first line is the one found.
    table.byName.emplace(cells[0], table.entries.size());
    table.entries.push_back({cells[0], KindNamed(cells[1]), cells[2], cells[3]});
  }
  return table;
}

// A throw in ReadTable leaves the table uninitialised, and the next call reads it again.
const Table& TheTable() {
  static const Table table = ReadTable();
  return table;
}

}  // namespace

const ShortEntry* FindShortEntry(std::string_view name) {
  const Table& table = TheTable();
  auto found = table.byName.find(name);
  return found == table.byName.end() ? nullptr : &table.entries[found->second];
}

std::string_view ShortDescription(std::string_view name) {
  const ShortEntry* entry = FindShortEntry(name);
  return entry ? entry->text : std::string_view();
}

const std::vector<ShortEntry>& ShortEntries() {
  return TheTable().entries;
}

}  // namespace varnel::reference
