// Settings shared by every editor: the option bits and the last search and replacement texts.
#pragma once

#include <cstdint>
#include <string>

namespace varnel {

namespace EditorFlags {
constexpr std::uint16_t kCaseSensitive = 0x0001;
constexpr std::uint16_t kWholeWordsOnly = 0x0002;
constexpr std::uint16_t kPromptOnReplace = 0x0004;
constexpr std::uint16_t kReplaceAll = 0x0008;
constexpr std::uint16_t kBackupFiles = 0x0100;
constexpr std::uint16_t kDefault = kPromptOnReplace | kBackupFiles;
}  // namespace EditorFlags

struct EditorSettings {
  static constexpr std::size_t kMaxSearchLength = 80;
  std::uint16_t flags = EditorFlags::kDefault;
  std::string findText;
  std::string replaceText;
  bool replacing = false;  // the last search was a replace: search again repeats it
};

// The one instance all editors and the find and replace dialogs share.
EditorSettings& SharedEditorSettings();

}  // namespace varnel
