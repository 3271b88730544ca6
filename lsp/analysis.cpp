/*
 * Assembles the open main files and turns each outcome into diagnostics per file. After a change,
 * refresh updates the include lists, drops and repeats runs, merges their diagnostics and returns
 * the lists to publish. isMain decides from the include lists which documents are assembled on
 * their own. The process's working directory is shared state: it is set before includes are
 * scanned, a file is assembled or an index is built, so that relative file names are looked up
 * beside the source.
 */
#include "lsp/analysis.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "asm/line_tokens.h"
#include "lsp/uri.h"
#include "platform/key_poll.h"
#include "tools/run_report.h"

namespace varnel::lsp {
namespace {

constexpr int SeverityError = 1;

bool IsAsmName(const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  // Setting bit 0x20 lowers a letter, so ".ASM" and ".asm" both match; the length of 4 counts the
  // dot.
  return extension.size() == 4 && (extension[1] | 0x20) == 'a' && (extension[2] | 0x20) == 's' &&
         (extension[3] | 0x20) == 'm';
}

Json Location(const std::string& path, const Range& range) {
  return {{"uri", UriOfPath(path)}, {"range", range}};
}

}  // namespace

void EnterDirectoryOf(const std::string& path) {
  std::error_code ignored;
  // With an error code passed, a missing directory does not throw; the working directory then
  // stays as it was.
  std::filesystem::current_path(std::filesystem::path(path).parent_path(), ignored);
}

// Looks at direct includes only. Names are resolved by pathOf before the comparison, and a file
// without an entry includes nothing.
bool Analysis::includes(const std::string& from, const std::string& path) const {
  const auto files = includes_.find(from);
  return files != includes_.end() &&
         std::any_of(files->second.begin(), files->second.end(),
                     [&](const IncludeLine& file) { return workspace_.pathOf(file.path) == path; });
}

// Two documents that include each other are both main files: each run shows the cycle.
bool Analysis::isMain(const std::string& path) const {
  if (!workspace_.isOpen(path) || !IsAsmName(path)) return false;
  return std::none_of(includes_.begin(), includes_.end(), [&](const auto& entry) {
    return entry.first != path && includes(entry.first, path) && !includes(path, entry.first);
  });
}

std::map<std::string, Json> Analysis::refresh(const std::string& changed) {
  workspace_.forget();
  // The include lists must be current before the loops below, because isMain and includes answer
  // from them.
  if (const SourceText* text = workspace_.document(changed)) {
    EnterDirectoryOf(changed);
    includes_[changed] = IncludedFiles(*text);
  } else {
    includes_.erase(changed);
  }
  // Runs of files that are no main file any more go; new main files and those that read the
  // changed file run again.
  std::set<std::string> ran;
  for (auto it = runs_.begin(); it != runs_.end();) {
    // erase returns the iterator after the removed run; advancing the erased one would be invalid.
    it = isMain(it->first) ? std::next(it) : runs_.erase(it);
  }
  for (const std::string& path : workspace_.openPaths()) {
    if (!isMain(path)) continue;
    // The last test catches files that have just become main, for example because the changed file
    // no longer includes them.
    if (path == changed || includes(path, changed) || runs_.count(path) == 0) {
      run(path);
      ran.insert(path);
    }
  }
  std::map<std::string, Json> now;
  std::set<std::string> checked;  // the files of the runs made now: published whatever they show
  for (auto& [path, run] : runs_) {
    for (const auto& [file, list] : run.diagnostics) {
      // Files with an empty list get an entry too, so that a file whose error is gone still counts
      // as covered by a run.
      Json& all = now.try_emplace(file, Json::array()).first->second;
      for (const Json& diagnostic : list) {  // a file two main files include shows its error once
        if (std::find(all.begin(), all.end(), diagnostic) == all.end()) all.push_back(diagnostic);
      }
      if (ran.count(path) != 0) checked.insert(file);
    }
  }
  std::map<std::string, Json> changes;
  for (const auto& [file, list] : published_) {
    // A file published earlier that no run covers now gets an empty list, which clears its old
    // diagnostics in the client.
    if (now.count(file) == 0) changes[file] = Json::array();
  }
  for (const auto& [file, list] : now) {
    const auto old = published_.find(file);
    if (old == published_.end() || old->second != list || checked.count(file) != 0) {
      changes[file] = list;
    }
  }
  // Moved only now, after the lists to publish have been copied out.
  published_ = std::move(now);
  return changes;
}

void Analysis::run(const std::string& mainPath) {
  EnterDirectoryOf(mainPath);
  assembler::AsmOptions options;
  options.FileName = mainPath;
  options.Sources = &workspace_;
  options.OutputsWanted = false;
  options.SymbolsWanted = true;
  assembler::NullProgress progress;
  NoKeys keys;
  // Replaces an earlier run whole, so its symbols, diagnostics and cached index cannot outlive the
  // text they came from.
  MainRun& run = runs_.insert_or_assign(mainPath, MainRun{mainPath, {}, {}, {}, {}}).first->second;
  run.outcome = assembler::Assemble(options, progress, keys);
  for (assembler::AsmSymbol& symbol : run.outcome.Symbols) {
    // When a name occurs twice, the first symbol stays.
    run.symbols.try_emplace(symbol.Name, std::move(symbol));
  }
  // What is left here are moved-from symbols and duplicates.
  run.outcome.Symbols.clear();
  // The main file and its readable includes start with empty lists. These let a run without errors
  // clear old ones, and let runOf find the run an included file belongs to.
  run.diagnostics[mainPath] = Json::array();
  for (const IncludeLine& include : includes_[mainPath]) {
    if (workspace_.text(include.path)) {
      run.diagnostics[workspace_.pathOf(include.path)] = Json::array();
    }
  }
  if (run.outcome.ErrorCode != 0) addDiagnostics(run);
}

// The macro called in the line at the offset, when it has one.
std::optional<std::string> Analysis::macroCalledAt(const SourceText& text, std::size_t offset) {
  const std::string_view line = text.line(text.lineOf(offset));
  std::optional<std::string> called;
  // Token positions count from the start of the line, not of the text. If the line has several
  // calls, the last one wins.
  assembler::ForEachToken(line, [&](const assembler::LineToken& token) {
    if (token.Class == assembler::TokenClass::Call) {
      called = UpperName(line.substr(token.Start, token.End - token.Start));
    }
  });
  return called;
}

// An error in an expansion is reported at the calling line: the macro's definition is named.
Json Analysis::macroDefinitionNote(MainRun& run, const SourceText& text, std::size_t offset) {
  // Every step that fails returns an empty array, and addDiagnostics then leaves out the related
  // information.
  const std::optional<std::string> called = macroCalledAt(text, offset);
  if (!called) return Json::array();
  const SourceIndex& index = indexOf(run);
  const Occurrence* macro = index.definition(*called);
  if (!macro || macro->kind != NameKind::Macro) return Json::array();
  const std::string& file = index.files()[macro->file];
  const SourceText* macroText = workspace_.text(file);
  if (!macroText) return Json::array();
  return Json::array(
      {{{"location", Location(workspace_.pathOf(file),
                              macroText->rangeOf(macro->start, macro->end, encoding_))},
        {"message", "MACRO " + *called}}});
}

void Analysis::addDiagnostics(MainRun& run) {
  const assembler::AsmOutcome& outcome = run.outcome;
  const std::string file = workspace_.pathOf(outcome.RangeFileName);
  const SourceText* text = workspace_.text(outcome.RangeFileName);
  // Without the text the offsets cannot be turned into a range, so nothing is reported.
  if (!text) return;
  const auto start = static_cast<std::size_t>(outcome.ErrorStart);
  const Range range = text->rangeOf(start, static_cast<std::size_t>(outcome.ErrorEnd), encoding_);
  Json diagnostic = {{"range", range},
                     {"severity", SeverityError},
                     {"source", "varnel"},
                     {"code", outcome.ErrorCode},
                     {"message", RunMessage(outcome)}};
  if (Json note = macroDefinitionNote(run, *text, start); !note.empty()) {
    diagnostic["relatedInformation"] = std::move(note);
  }
  run.diagnostics[file].push_back(diagnostic);
  if (file == run.path) return;
  // An error inside the included file shows on the INCLUDE line of the main file as well.
  const SourceText* mainText = workspace_.text(run.path);
  for (const IncludeLine& include : includes_[run.path]) {
    // Resolved paths are compared, since the INCLUDE line may spell the name differently from the
    // outcome.
    if (workspace_.pathOf(include.path) != file || !mainText) continue;
    Json onInclude = diagnostic;
    onInclude["range"] = mainText->rangeOf(include.start, include.end, encoding_);
    // This replaces a macro note in the copy: from the INCLUDE line the reader is led to the
    // error's own place. An error in an included file thus appears twice, once in each file.
    onInclude["relatedInformation"] =
        Json::array({{{"location", Location(file, range)}, {"message", RunMessage(outcome)}}});
    run.diagnostics[run.path].push_back(onInclude);
    // Only the first INCLUDE line that names the file is marked.
    break;
  }
}

MainRun* Analysis::runOf(const std::string& path) {
  // A file's own run takes precedence; an included file gets the first run found that lists it.
  if (const auto found = runs_.find(path); found != runs_.end()) return &found->second;
  for (auto& [mainPath, run] : runs_) {
    if (run.diagnostics.count(path) != 0) return &run;
  }
  return nullptr;
}

std::vector<MainRun*> Analysis::runs() {
  std::vector<MainRun*> runs;
  // The pointers lead into runs_ and dangle once refresh erases the run.
  for (auto& entry : runs_) runs.push_back(&entry.second);
  return runs;
}

const SourceIndex& Analysis::indexOf(MainRun& run) {
  // Built on first use and kept until the run is replaced, so repeated queries do not scan the
  // sources again.
  if (!run.index) {
    EnterDirectoryOf(run.path);
    run.index.emplace(run.path, workspace_);
  }
  return *run.index;
}

}  // namespace varnel::lsp
