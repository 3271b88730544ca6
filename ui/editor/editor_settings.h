// Settings shared by every editor: the option bits and the last search and replacement texts.
#pragma once

#include <cstdint>
#include <string>

namespace varnel {

namespace EditorFlags {
constexpr std::uint16_t CaseSensitive = 0x0001;
constexpr std::uint16_t WholeWordsOnly = 0x0002;
constexpr std::uint16_t PromptOnReplace = 0x0004;
constexpr std::uint16_t ReplaceAll = 0x0008;
constexpr std::uint16_t BackupFiles = 0x0100;
constexpr std::uint16_t Default = PromptOnReplace | BackupFiles;
}  // namespace EditorFlags

struct EditorSettings {
  static constexpr std::size_t MaxSearchLength = 80;
  std::uint16_t flags = EditorFlags::Default;
  std::string findText;
  std::string replaceText;
  bool replacing = false;  // the last search was a replace: search again repeats it
};

// The one instance all editors and the find and replace dialogs share.
EditorSettings& SharedEditorSettings();

}  // namespace varnel
