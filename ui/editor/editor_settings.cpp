/*
 * Creates the settings on first use and puts the defaults back on a framework reset.
 */
#include "ui/editor/editor_settings.h"

#include "ui/core/framework_state.h"

namespace varnel {

EditorSettings& SharedEditorSettings() {
  static EditorSettings settings;
  [[maybe_unused]] static const bool registered =
      (OnFrameworkReset([] { settings = EditorSettings{}; }), true);
  return settings;
}

}  // namespace varnel
