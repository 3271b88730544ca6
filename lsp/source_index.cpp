/*
 * Records where names occur in a main file and the files it includes, then answers lookups by
 * position or by name. IndexWalk goes through the lines once and appends to the index's
 * occurrences; an occurrence's number is its place in that walk, and the lists per name and per
 * file hold these numbers in rising order. Included files are walked at the point of their
 * INCLUDE, so their numbers fall between those of the main file. Local names are stored with the
 * prefix of the scope they stand in. IncludedFiles works without an index and scans a single text
 * for its INCLUDE lines.
 */
#include "lsp/source_index.h"

#include <algorithm>
#include <optional>

#include "asm/line_tokens.h"
#include "asm/text.h"

namespace varnel::lsp {

using assembler::LineToken;
using assembler::TokenClass;

namespace {

bool StartsWithDigit(std::string_view text) {
  return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

// Prefix of the local names inside a macro body: no label the assembler knows begins so.
constexpr char MacroScopeMark = '\x01';

}  // namespace

// One walk over the lines, with the state that names the locals.
class IndexWalk {
 public:
  IndexWalk(SourceIndex& index, Workspace& workspace) : index_(index), workspace_(workspace) {}

  void file(const std::string& path, bool included);

 private:
  void line(std::string_view line, std::uint32_t lineStart);
  // The field a directive names: EQU's and MACRO's name, INCLUDE's and BLOAD's file.
  void namedField(std::string_view directive, std::string_view field, std::uint32_t start,
                  std::uint32_t end);
  void add(std::string name, std::uint32_t start, std::uint32_t end, NameKind kind);
  std::uint32_t scopeNamed(const std::string& prefix);
  // With scope prefix `START`, the local `.loop` is stored as `START.LOOP`, so equal locals under
  // different labels stay apart.
  std::string qualified(std::string_view local) const {
    return index_.scopes_[scope_] + UpperName(local);
  }

  SourceIndex& index_;
  Workspace& workspace_;
  // From prefix to its index in the index's `scopes_`. Number 0 is the empty prefix, in force
  // until the first label or macro.
  std::unordered_map<std::string, std::uint32_t> scopeNumbers_{{"", 0}};
  std::uint32_t file_ = 0;
  std::uint32_t scope_ = 0;
  // The scope that ENDM brings back.
  std::uint32_t scopeBeforeMacro_ = 0;
  bool inMacro_ = false;
  // Set by DATA and cleared by CODE; labels in data open no scope.
  bool inData_ = false;
  // True while an included file is walked: an INCLUDE inside it is not followed.
  bool included_ = false;
};

void IndexWalk::file(const std::string& path, bool included) {
  const SourceText* text = workspace_.text(path);
  const std::string shownPath = workspace_.pathOf(path);
  // A file without text is left out, and one already indexed is not walked again, so including it
  // twice records its names once.
  if (!text || index_.fileNumber(shownPath) >= 0) return;
  const std::uint32_t outerFile = file_;
  // A file's number is its index in both `files_` and `byFile_`, which therefore grow together.
  file_ = static_cast<std::uint32_t>(index_.files_.size());
  index_.files_.push_back(shownPath);
  index_.byFile_.emplace_back();
  included_ = included;
  for (std::size_t line = 0; line < text->lineCount(); ++line) {
    this->line(text->line(line), static_cast<std::uint32_t>(text->lineStart(line)));
  }
  file_ = outerFile;
  included_ = false;
}

// A prefix seen before gives its old number, so a label defined twice shares one scope. A new one
// gets the size of `scopes_` before the push, which is its index there.
std::uint32_t IndexWalk::scopeNamed(const std::string& prefix) {
  const auto [found, added] =
      scopeNumbers_.try_emplace(prefix, static_cast<std::uint32_t>(index_.scopes_.size()));
  if (added) index_.scopes_.push_back(prefix);
  return found->second;
}

void IndexWalk::add(std::string name, std::uint32_t start, std::uint32_t end, NameKind kind) {
  // Taken before the push, so it is the index the new occurrence will have. The name is moved
  // last, after it has served as key.
  const auto number = static_cast<std::uint32_t>(index_.occurrences_.size());
  index_.byName_[name].push_back(number);
  index_.byFile_[file_].push_back(number);
  index_.occurrences_.push_back({std::move(name), file_, start, end, kind, inData_, scope_});
}

// BLOAD matches no branch: its file name is neither recorded nor, since the caller skips the
// field, taken for a reference.
void IndexWalk::namedField(std::string_view directive, std::string_view field, std::uint32_t start,
                           std::uint32_t end) {
  if (directive == "EQU") {
    add(UpperName(field), start, end, NameKind::Constant);
  } else if (directive == "MACRO" && !inMacro_) {
    const std::string name = UpperName(field);
    // Added before the scope changes, so the macro's own name carries the outer scope. For WAIT
    // the body's prefix is the mark followed by `WAIT`, which keeps its locals apart from those of
    // a label WAIT.
    add(name, start, end, NameKind::Macro);
    inMacro_ = true;
    scopeBeforeMacro_ = scope_;
    scope_ = scopeNamed(std::string(1, MacroScopeMark) + name);
  } else if (directive == "INCLUDE" && !included_ && file_ == 0) {
    const std::string path = AssemblerFileName(field, ".ASM");
    // Recorded before the walk, so the line is known even when the file has no text. The offsets
    // belong to the main file, as the condition lets in no other.
    index_.includes_.push_back({workspace_.pathOf(path), start, end});
    const std::uint32_t mainFile = file_;
    file(path, true);
    file_ = mainFile;
    // Lines after the INCLUDE count as code until the next DATA, whatever was in force before.
    inData_ = false;
  }
}

void IndexWalk::line(std::string_view line, std::uint32_t lineStart) {
  // A line of its own: an INCLUDE walks the included file's lines before this one is done.
  std::vector<LineToken> tokens;
  assembler::ForEachToken(line, [&tokens](const LineToken& token) { tokens.push_back(token); });
  if (tokens.empty()) return;
  const auto textOf = [&](std::size_t from, std::size_t to) {
    return line.substr(from, to - from);
  };
  // An ENDM line closes the body and leaves no occurrence.
  if (inMacro_) {
    const LineToken& first = tokens.front();
    if (first.Field == 0 && UpperName(textOf(first.FieldStart, first.FieldEnd)) == "ENDM") {
      inMacro_ = false;
      scope_ = scopeBeforeMacro_;
      return;
    }
  }
  std::string directive;
  // SIZE_MAX stands for no field.
  std::size_t nameField = SIZE_MAX;  // the field the directive names
  std::size_t skippedField = SIZE_MAX;
  for (const LineToken& token : tokens) {
    const std::string_view text = textOf(token.Start, token.End);
    const auto start = static_cast<std::uint32_t>(lineStart + token.Start);
    const auto end = static_cast<std::uint32_t>(lineStart + token.End);
    if (token.Field == nameField) {
      // The field is one name, whatever tokens it holds; MACRO's further fields are its own.
      if (directive == "MACRO" && inMacro_) return;
      namedField(directive, textOf(token.FieldStart, token.FieldEnd),
                 static_cast<std::uint32_t>(lineStart + token.FieldStart),
                 static_cast<std::uint32_t>(lineStart + token.FieldEnd));
      if (directive == "MACRO") return;
      nameField = SIZE_MAX;
      // The field was handled whole at its first token; the rest of its tokens are passed over.
      // With EQU the fields after it are still scanned, so names in the value become references.
      skippedField = token.Field;
      continue;
    }
    if (token.Field == skippedField) continue;
    switch (token.Class) {
      case TokenClass::Label: {
        // The last character of the token is the label's mark, not part of the name; `end - 1`
        // leaves it out of the range too.
        std::string name = UpperName(text.substr(0, text.size() - 1));
        // Set before the add, so a label's occurrence carries the scope it opens. Labels in data
        // or in a macro body leave the current scope alone.
        if (!inData_ && !inMacro_) scope_ = scopeNamed(name);
        add(std::move(name), start, end - 1, NameKind::Label);
        break;
      }
      case TokenClass::LocalLabel:
        add(qualified(text.substr(0, text.size() - 1)), start, end - 1, NameKind::LocalLabel);
        break;
      case TokenClass::Directive:
        directive = UpperName(text);
        if (directive == "DATA") inData_ = true;
        if (directive == "CODE") inData_ = false;
        if (directive == "EQU" || directive == "MACRO" || directive == "INCLUDE" ||
            directive == "BLOAD") {
          nameField = token.Field + 1;
        }
        break;
      case TokenClass::Call:
        add(UpperName(text), start, end, NameKind::MacroCall);
        break;
      case TokenClass::Name:
        // Tokens of this class that begin with a digit or `$` are not recorded.
        if (!StartsWithDigit(text) && text.front() != '$') {
          add(UpperName(text), start, end, NameKind::Reference);
        }
        break;
      case TokenClass::LocalName:
        add(qualified(text), start, end, NameKind::LocalReference);
        break;
      default:
        break;
    }
  }
}

SourceIndex::SourceIndex(const std::string& mainPath, Workspace& workspace) {
  // The main file is walked first and so gets number 0, which includeAt and walkPosition count on.
  IndexWalk(*this, workspace).file(mainPath, false);
}

// Gives -1 for an unknown path, which the lookups below accept and treat as not found.
int SourceIndex::fileNumber(const std::string& path) const {
  const auto found = std::find(files_.begin(), files_.end(), path);
  return found == files_.end() ? -1 : static_cast<int>(found - files_.begin());
}

const Occurrence* SourceIndex::at(int file, std::uint32_t offset) const {
  if (file < 0 || static_cast<std::size_t>(file) >= byFile_.size()) return nullptr;
  const std::vector<std::uint32_t>& numbers = byFile_[static_cast<std::size_t>(file)];
  // Finds the first name that starts after the offset; the one before it is the candidate. This
  // needs the file's numbers in order of start.
  auto after = std::upper_bound(
      numbers.begin(), numbers.end(), offset,
      [this](std::uint32_t at, std::uint32_t number) { return at < occurrences_[number].start; });
  if (after == numbers.begin()) return nullptr;
  const Occurrence& found = occurrences_[*(after - 1)];
  // The end counts as inside, so a cursor right behind a name still finds it. With names at 0 to 3
  // and 3 to 6, offset 3 gives the second.
  return offset <= found.end ? &found : nullptr;
}

const IncludeLine* SourceIndex::includeAt(int file, std::uint32_t offset) const {
  if (file != 0) return nullptr;
  for (const IncludeLine& include : includes_) {
    if (include.start <= offset && offset <= include.end) return &include;
  }
  return nullptr;
}

// Counts how many occurrences the walk had recorded on reaching the offset. If the main file holds
// numbers 0, 1 and 5, an offset between the names 1 and 5 gives 2, and one past the start of 5
// gives 6. An unknown file gives the end of the walk.
std::size_t SourceIndex::walkPosition(int file, std::uint32_t offset) const {
  if (file < 0 || static_cast<std::size_t>(file) >= byFile_.size()) return occurrences_.size();
  std::size_t position = 0;
  for (const std::uint32_t number : byFile_[static_cast<std::size_t>(file)]) {
    if (occurrences_[number].start >= offset) break;
    position = number + 1;
  }
  if (position == 0 && file > 0) {
    // Before the first name of the included file: where the main file includes it.
    for (const IncludeLine& include : includes_) {
      if (include.path == files_[static_cast<std::size_t>(file)]) {
        // Recurses once at most, since file 0 never enters this branch.
        return walkPosition(0, include.end);
      }
    }
  }
  return position;
}

// The first definition in walk order wins. The name must be given as stored: upper case, and with
// its scope prefix for a local.
const Occurrence* SourceIndex::definition(std::string_view name) const {
  const auto found = byName_.find(std::string(name));
  if (found == byName_.end()) return nullptr;
  for (const std::uint32_t number : found->second) {
    if (IsDefinition(occurrences_[number].kind)) return &occurrences_[number];
  }
  return nullptr;
}

// Definitions are in the list too, in walk order. The pointers lead into the index and last no
// longer than it does.
std::vector<const Occurrence*> SourceIndex::uses(std::string_view name) const {
  std::vector<const Occurrence*> uses;
  const auto found = byName_.find(std::string(name));
  if (found == byName_.end()) return uses;
  for (const std::uint32_t number : found->second) uses.push_back(&occurrences_[number]);
  return uses;
}

std::string UpperName(std::string_view text) {
  // Cut to MaxName, so longer names that agree up to there count as one.
  std::string upper(text.substr(0, assembler::MaxName));
  for (char& ch : upper) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return upper;
}

bool IsDefinition(NameKind kind) {
  return kind == NameKind::Label || kind == NameKind::LocalLabel || kind == NameKind::Constant ||
         kind == NameKind::Macro;
}

std::string_view ShownName(const Occurrence& occurrence, const SourceIndex& index) {
  const std::string_view name = occurrence.name;
  if (occurrence.kind != NameKind::LocalLabel && occurrence.kind != NameKind::LocalReference) {
    return name;
  }
  // Takes the scope prefix off again: `START.LOOP` in scope `START` shows as `.LOOP`, and a
  // macro's mark stays hidden. The minimum keeps `substr` from throwing.
  return name.substr(std::min(name.size(), index.scope(occurrence.scope).size()));
}

}  // namespace varnel::lsp

namespace varnel::lsp {

std::vector<IncludeLine> IncludedFiles(const SourceText& text) {
  static constexpr std::string_view word = "include";
  std::vector<IncludeLine> files;
  const std::string& bytes = text.cp437();
  // Setting bit 0x20 turns `I` (0x49) into `i` (0x69), so both cases match the lower-case word.
  const auto sameLetter = [](char a, char b) { return a == (b | 0x20); };
  for (auto at = bytes.begin();;) {
    // A cheap search for the word comes first, so that only lines containing it are split into
    // tokens.
    at = std::search(at, bytes.end(), word.begin(), word.end(),
                     [&](char b, char w) { return sameLetter(w, b); });
    if (at == bytes.end()) return files;
    const std::size_t lineNumber = text.lineOf(static_cast<std::size_t>(at - bytes.begin()));
    const std::string_view line = text.line(lineNumber);
    std::size_t includeField = SIZE_MAX;
    assembler::ForEachToken(line, [&](const LineToken& token) {
      const std::string_view field =
          line.substr(token.FieldStart, token.FieldEnd - token.FieldStart);
      // The word may also stand in a comment or a longer name; the token's class decides.
      if (token.Class == TokenClass::Directive && UpperName(field) == "INCLUDE") {
        // The test on the token's start adds the file name once, even when its field holds several
        // tokens.
        includeField = token.Field + 1;
      } else if (token.Field == includeField && token.Start == token.FieldStart) {
        const auto start =
            static_cast<std::uint32_t>(text.lineStart(lineNumber) + token.FieldStart);
        files.push_back({AssemblerFileName(field, ".ASM"), start,
                         start + static_cast<std::uint32_t>(field.size())});
      }
    });
    // Goes on at the end of the line, so a line with the word in it twice is not read twice.
    at = bytes.begin() + static_cast<std::ptrdiff_t>(text.lineStart(lineNumber) + line.size());
  }
}

}  // namespace varnel::lsp
