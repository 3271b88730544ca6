#include "lsp/analysis.h"

#include <algorithm>
#include <filesystem>

#include "asm/line_tokens.h"
#include "lsp/uri.h"
#include "platform/key_poll.h"
#include "tools/run_report.h"

namespace varnel::lsp {
namespace {

constexpr int SeverityError = 1;

bool IsAsmName(const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  return extension.size() == 4 && (extension[1] | 0x20) == 'a' && (extension[2] | 0x20) == 's' &&
         (extension[3] | 0x20) == 'm';
}

Json Location(const std::string& path, const Range& range) {
  return {{"uri", UriOfPath(path)}, {"range", range}};
}

}  // namespace

void EnterDirectoryOf(const std::string& path) {
  std::error_code ignored;
  std::filesystem::current_path(std::filesystem::path(path).parent_path(), ignored);
}

bool Analysis::IsMain(const std::string& path) const {
  if (!workspace_.IsOpen(path) || !IsAsmName(path)) return false;
  return std::none_of(includes_.begin(), includes_.end(), [&](const auto& entry) {
    return entry.first != path &&
           std::any_of(entry.second.begin(), entry.second.end(), [&](const IncludeLine& file) {
             return workspace_.PathOf(file.path) == path;
           });
  });
}

std::map<std::string, Json> Analysis::Refresh(const std::string& changed) {
  workspace_.Forget();
  if (const SourceText* text = workspace_.Document(changed)) {
    EnterDirectoryOf(changed);
    includes_[changed] = IncludedFiles(*text);
  } else {
    includes_.erase(changed);
  }
  // Runs of files that are no main file any more go; new main files and those that read the
  // changed file run again.
  for (auto it = runs_.begin(); it != runs_.end();) {
    it = IsMain(it->first) ? std::next(it) : runs_.erase(it);
  }
  for (const std::string& path : workspace_.OpenPaths()) {
    if (!IsMain(path)) continue;
    const auto& files = includes_[path];
    const bool reads = path == changed || std::any_of(files.begin(), files.end(), [&](auto& f) {
                         return workspace_.PathOf(f.path) == changed;
                       });
    if (reads || runs_.count(path) == 0) Run(path);
  }
  std::map<std::string, Json> now;
  for (auto& [path, run] : runs_) {
    for (const auto& [file, list] : run.diagnostics) {
      Json& all = now.try_emplace(file, Json::array()).first->second;
      all.insert(all.end(), list.begin(), list.end());
    }
  }
  std::map<std::string, Json> changes;
  for (const auto& [file, list] : published_) {
    if (now.count(file) == 0) changes[file] = Json::array();
  }
  for (const auto& [file, list] : now) {
    const auto old = published_.find(file);
    if (old == published_.end() || old->second != list) changes[file] = list;
  }
  published_ = std::move(now);
  return changes;
}

void Analysis::Run(const std::string& mainPath) {
  EnterDirectoryOf(mainPath);
  assembler::AsmOptions options;
  options.FileName = mainPath;
  options.Sources = &workspace_;
  options.OutputsWanted = false;
  options.SymbolsWanted = true;
  assembler::NullProgress progress;
  NoKeys keys;
  MainRun& run = runs_.insert_or_assign(mainPath, MainRun{mainPath, {}, {}, {}, {}}).first->second;
  run.outcome = assembler::Assemble(options, progress, keys);
  for (assembler::AsmSymbol& symbol : run.outcome.Symbols) {
    run.symbols.try_emplace(symbol.Name, std::move(symbol));
  }
  run.outcome.Symbols.clear();
  run.diagnostics[mainPath] = Json::array();
  for (const IncludeLine& include : includes_[mainPath]) {
    if (workspace_.Text(include.path)) {
      run.diagnostics[workspace_.PathOf(include.path)] = Json::array();
    }
  }
  if (run.outcome.ErrorCode != 0) AddDiagnostics(run);
}

// The macro called in the line at the offset, when it has one.
std::optional<std::string> Analysis::MacroCalledAt(const SourceText& text, std::size_t offset) {
  const std::string_view line = text.Line(text.LineOf(offset));
  std::optional<std::string> called;
  assembler::ForEachToken(line, [&](const assembler::LineToken& token) {
    if (token.Class == assembler::TokenClass::Call) {
      called = UpperName(line.substr(token.Start, token.End - token.Start));
    }
  });
  return called;
}

// An error in an expansion is reported at the calling line: the macro's definition is named.
Json Analysis::MacroDefinitionNote(MainRun& run, const SourceText& text, std::size_t offset) {
  const std::optional<std::string> called = MacroCalledAt(text, offset);
  if (!called) return Json::array();
  const SourceIndex& index = IndexOf(run);
  const Occurrence* macro = index.Definition(*called);
  if (!macro || macro->kind != NameKind::Macro) return Json::array();
  const std::string& file = index.Files()[macro->file];
  const SourceText* macroText = workspace_.Text(file);
  if (!macroText) return Json::array();
  return Json::array(
      {{{"location", Location(workspace_.PathOf(file),
                              macroText->RangeOf(macro->start, macro->end, encoding_))},
        {"message", "MACRO " + *called}}});
}

void Analysis::AddDiagnostics(MainRun& run) {
  const assembler::AsmOutcome& outcome = run.outcome;
  const std::string file = workspace_.PathOf(outcome.RangeFileName);
  const SourceText* text = workspace_.Text(outcome.RangeFileName);
  if (!text) return;
  const auto start = static_cast<std::size_t>(outcome.ErrorStart);
  const Range range = text->RangeOf(start, static_cast<std::size_t>(outcome.ErrorEnd), encoding_);
  Json diagnostic = {{"range", range},
                     {"severity", SeverityError},
                     {"source", "varnel"},
                     {"code", outcome.ErrorCode},
                     {"message", RunMessage(outcome)}};
  if (Json note = MacroDefinitionNote(run, *text, start); !note.empty()) {
    diagnostic["relatedInformation"] = std::move(note);
  }
  run.diagnostics[file].push_back(diagnostic);
  if (file == run.path) return;
  // An error inside the included file shows on the INCLUDE line of the main file as well.
  const SourceText* mainText = workspace_.Text(run.path);
  for (const IncludeLine& include : includes_[run.path]) {
    if (workspace_.PathOf(include.path) != file || !mainText) continue;
    Json onInclude = diagnostic;
    onInclude["range"] = mainText->RangeOf(include.start, include.end, encoding_);
    onInclude["relatedInformation"] =
        Json::array({{{"location", Location(file, range)}, {"message", RunMessage(outcome)}}});
    run.diagnostics[run.path].push_back(onInclude);
    break;
  }
}

MainRun* Analysis::RunOf(const std::string& path) {
  if (const auto found = runs_.find(path); found != runs_.end()) return &found->second;
  for (auto& [mainPath, run] : runs_) {
    if (run.diagnostics.count(path) != 0) return &run;
  }
  return nullptr;
}

std::vector<MainRun*> Analysis::Runs() {
  std::vector<MainRun*> runs;
  for (auto& entry : runs_) runs.push_back(&entry.second);
  return runs;
}

const SourceIndex& Analysis::IndexOf(MainRun& run) {
  if (!run.index) {
    EnterDirectoryOf(run.path);
    run.index.emplace(run.path, workspace_);
  }
  return *run.index;
}

}  // namespace varnel::lsp
