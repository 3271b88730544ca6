#include "ui/editor/editor_settings.h"

namespace varnel {

EditorSettings& SharedEditorSettings() {
  static EditorSettings settings;
  return settings;
}

}  // namespace varnel
