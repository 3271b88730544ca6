// The one place where editors ask questions and report errors. The program installs its own
// function; the default answers Cancel to everything and shows nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/core/commands.h"
#include "ui/core/geometry.h"

namespace varnel {

// Dialog kinds and the argument each receives.
namespace EditorDialogKind {
constexpr int kOutOfMemory = 0;     // none
constexpr int kReadError = 1;       // const std::string* file name
constexpr int kWriteError = 2;      // const std::string* file name
constexpr int kCreateError = 3;     // const std::string* file name
constexpr int kSaveModified = 4;    // const std::string* file name
constexpr int kSaveUntitled = 5;    // none
constexpr int kSaveAs = 6;          // std::string* file name, in and out
constexpr int kFind = 7;            // FindDialogRecord*
constexpr int kSearchFailed = 8;    // none
constexpr int kReplace = 9;         // ReplaceDialogRecord*
constexpr int kReplacePrompt = 10;  // const Point* cursor position on screen
}  // namespace EditorDialogKind

struct FindDialogRecord {
  std::string find;
  std::uint16_t options = 0;
};

struct ReplaceDialogRecord {
  std::string find;
  std::string replace;
  std::uint16_t options = 0;
};

using EditorDialogFunction = std::function<Command(int kind, void* argument)>;

// Replaces the dialog function; an empty function restores the default.
void SetEditorDialog(EditorDialogFunction function);
Command EditorDialog(int kind, void* argument = nullptr);

}  // namespace varnel
