// An editor on a file: loading, saving with backups, save as, and the close check.
#pragma once

#include <string>

#include "ui/editor/editor.h"

namespace varnel {

class FileEditor : public Editor {
 public:
  // An empty name gives an empty untitled text; otherwise the name is expanded to a full
  // name and the file is loaded. A failed load has been reported and makes the editor invalid.
  FileEditor(const Rect& bounds, ScrollBar* hScrollBar, ScrollBar* vScrollBar,
             EditorIndicator* indicator, const std::string& fileName);

  const std::string& fileName() const { return fileName_; }

  // Reads the file into the text; a failure is reported and leaves the text empty.
  bool loadFile();
  // An untitled text asks for a name first.
  bool save();
  // Asks for a name through the editor dialog and writes the text under it.
  bool saveAs();
  // Writes the text to the file (with a backup when the editor flags ask for one).
  bool saveFile();

  // CmdValid: whether the file was loaded. Anything else (closing, quitting): a modified text
  // asks whether to save it first.
  bool valid(Command command) override;
  void handleEvent(Event& event) override;

 protected:
  void updateCommands() override;
  void disableCommands() override;
  // The name changed: the window's title follows.
  virtual void fileNameChanged();

 private:
  std::string fileName_;
  bool loaded_ = true;
};

}  // namespace varnel
