// The one place where editors ask questions and report errors. Each question is a request of
// its own type carrying what it needs (a file name, a find or replace record, a screen
// position); the program installs one function that answers them all. The default answers
// Cancel to everything and shows nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "ui/core/commands.h"
#include "ui/core/geometry.h"

namespace varnel {

struct FindDialogRecord {
  std::string find;
  std::uint16_t options = 0;
};

struct ReplaceDialogRecord {
  std::string find;
  std::string replace;
  std::uint16_t options = 0;
};

namespace EditorAsk {
struct OutOfMemory {};
struct ReadError {
  const std::string& fileName;
};
struct WriteError {
  const std::string& fileName;
};
struct CreateError {
  const std::string& fileName;
};
struct SaveModified {
  const std::string& fileName;
};
struct SaveUntitled {};
// The name, in and out: the dialog starts with it and leaves the chosen one.
struct SaveAs {
  std::string& fileName;
};
struct Find {
  FindDialogRecord& record;
};
struct SearchFailed {};
struct Replace {
  ReplaceDialogRecord& record;
};
// Where the cursor is on the screen, so that the question does not hide it.
struct ReplacePrompt {
  Point cursor;
};
}  // namespace EditorAsk

// The order of the alternatives gives each kind its number (index()): 0 out of memory to
// 10 replace prompt.
using EditorDialogRequest =
    std::variant<EditorAsk::OutOfMemory, EditorAsk::ReadError, EditorAsk::WriteError,
                 EditorAsk::CreateError, EditorAsk::SaveModified, EditorAsk::SaveUntitled,
                 EditorAsk::SaveAs, EditorAsk::Find, EditorAsk::SearchFailed, EditorAsk::Replace,
                 EditorAsk::ReplacePrompt>;

using EditorDialogFunction = std::function<Command(const EditorDialogRequest& request)>;

// Replaces the dialog function; an empty function restores the default.
void SetEditorDialog(EditorDialogFunction function);
Command EditorDialog(const EditorDialogRequest& request);

// The file name a request carries, or null for the kinds without one.
const std::string* RequestFileName(const EditorDialogRequest& request);

}  // namespace varnel
