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

void Workspace::Open(const std::string& path, SourceText text) {
  open_.insert_or_assign(path, std::move(text));
}

void Workspace::Close(const std::string& path) {
  open_.erase(path);
}

SourceText* Workspace::Document(const std::string& path) {
  const auto found = open_.find(path);
  return found == open_.end() ? nullptr : &found->second;
}

std::vector<std::string> Workspace::OpenPaths() const {
  std::vector<std::string> paths;
  for (const auto& entry : open_) paths.push_back(entry.first);
  return paths;
}

std::map<std::string, SourceText>::const_iterator Workspace::Find(
    const std::string& fullName) const {
  if (const auto found = open_.find(fullName); found != open_.end()) return found;
  if (Exists(fullName)) return open_.end();
  const std::filesystem::path wanted(fullName);
  const std::string name = Lower(wanted.filename().string());
  return std::find_if(open_.begin(), open_.end(), [&](const auto& entry) {
    const std::filesystem::path held(entry.first);
    return held.parent_path() == wanted.parent_path() && Lower(held.filename().string()) == name;
  });
}

const SourceText* Workspace::Held(const std::string& fullName) const {
  const auto found = Find(fullName);
  return found == open_.end() ? nullptr : &found->second;
}

std::string Workspace::PathOf(const std::string& fullName) const {
  const auto found = Find(fullName);
  return found == open_.end() ? fullName : found->first;
}

const std::string* Workspace::textOf(const std::string& fullName) const {
  const SourceText* held = Held(fullName);
  return held ? &held->Cp437() : nullptr;
}

const SourceText* Workspace::Text(const std::string& path) {
  if (const SourceText* held = Held(path)) return held;
  if (const auto found = disk_.find(path); found != disk_.end()) return &found->second;
  std::string bytes;
  if (!ReadRegularFile(path, bytes)) return nullptr;
  return &disk_.emplace(path, SourceText::FromCp437(std::move(bytes))).first->second;
}

std::string AssemblerFileName(std::string_view field, const std::string& extension) {
  std::string name(field);
  bool quoted = false;
  for (char& ch : name) {
    if (ch == '"' || ch == '\'') quoted = !quoted;
    if (!quoted && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return assembler::ForceExtension(name, extension);
}

}  // namespace varnel::lsp
