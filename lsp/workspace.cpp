/*
 * Finds the text that a file name stands for, with the client's open documents ahead of the files
 * on disk. The lookups by a run's file name go through find, where the end of open_ means that no
 * document fits; text then falls back on disk_, which it fills as files are asked for. Opening or
 * closing a document leaves disk_ as it is until forget clears it.
 */
#include "lsp/workspace.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "asm/text.h"

namespace varnel::lsp {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char ch) { return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch; });
  return lower;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

// A regular file's bytes, or false.
bool ReadRegularFile(const std::string& path, std::string& bytes) {
  // The type is tested before the stream is opened, since opening a FIFO would wait for a writer.
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::size_t>(info.st_size) > Workspace::MaxDocumentBytes) {
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

}  // namespace

void Workspace::open(const std::string& path, SourceText text) {
  open_.insert_or_assign(path, std::move(text));
}

void Workspace::close(const std::string& path) {
  open_.erase(path);
}

// Map entries do not move, so the pointer holds until this document is closed.
SourceText* Workspace::document(const std::string& path) {
  const auto found = open_.find(path);
  return found == open_.end() ? nullptr : &found->second;
}

std::vector<std::string> Workspace::openPaths() const {
  std::vector<std::string> paths;
  for (const auto& entry : open_) paths.push_back(entry.first);
  return paths;
}

std::map<std::string, SourceText>::const_iterator Workspace::find(
    const std::string& fullName) const {
  if (const auto found = open_.find(fullName); found != open_.end()) return found;
  // A file spelt exactly so on disk wins over an open document in other case: with "/p/a.inc"
  // open, "/p/A.INC" finds it only while no "/p/A.INC" exists.
  if (Exists(fullName)) return open_.end();
  const std::filesystem::path wanted(fullName);
  const std::string name = Lower(wanted.filename().string());
  // The directory must match exactly; of several names that fit, the first in map order is taken.
  return std::find_if(open_.begin(), open_.end(), [&](const auto& entry) {
    const std::filesystem::path held(entry.first);
    return held.parent_path() == wanted.parent_path() && Lower(held.filename().string()) == name;
  });
}

const SourceText* Workspace::held(const std::string& fullName) const {
  const auto found = find(fullName);
  return found == open_.end() ? nullptr : &found->second;
}

std::string Workspace::pathOf(const std::string& fullName) const {
  const auto found = find(fullName);
  return found == open_.end() ? fullName : found->first;
}

const std::string* Workspace::textOf(const std::string& fullName) const {
  const SourceText* found = held(fullName);
  return found ? &found->cp437() : nullptr;
}

const SourceText* Workspace::text(const std::string& path) {
  if (const SourceText* found = held(path)) return found;
  if (const auto found = disk_.find(path); found != disk_.end()) return &found->second;
  std::string bytes;
  // A failure is not kept, so the file is tried again at the next call.
  if (!ReadRegularFile(path, bytes)) return nullptr;
  return &disk_.emplace(path, SourceText::fromCp437(std::move(bytes))).first->second;
}

std::string AssemblerFileName(std::string_view field, const std::string& extension) {
  std::string name(field);
  bool quoted = false;
  for (char& ch : name) {
    if (ch == '"' || ch == '\'') quoted = !quoted;
    // Either quote mark turns quoting on or off, and the marks stay in the name: ab"cd"ef becomes
    // AB"cd"EF.
    if (!quoted && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return assembler::ForceExtension(name, extension);
}

}  // namespace varnel::lsp
