#include "ui/editor/editor_keys.h"

namespace varnel {

namespace {

// The letter of a plain or Ctrl key, in capitals; 0 for any other key.
KeyCode LetterOf(KeyCode code) {
  if (Modifiers(code) & ~Key::CtrlBit) return 0;
  const KeyCode base = BaseKey(code);
  if (base >= 'a' && base <= 'z') return base - 'a' + 'A';
  return base >= 'A' && base <= 'Z' ? base : 0;
}

EditorKeyAction QuickPairAction(KeyCode code) {
  switch (LetterOf(code)) {
    case 'Y':
      return EditorKeyAction::DeleteToLineEnd;
    case 'F':
      return EditorKeyAction::Find;
    case 'A':
      return EditorKeyAction::Replace;
    default:
      return EditorKeyAction::None;
  }
}

}  // namespace

EditorKeyAction EditorKeyActionOf(KeyCode code, bool afterQuickPrefix) {
  if (afterQuickPrefix) return QuickPairAction(code);
  if (code == Alt(Key::Backspace)) return EditorKeyAction::Undo;
  if (Modifiers(code) != Key::CtrlBit) return EditorKeyAction::None;
  switch (LetterOf(code)) {
    case 'Q':
      return EditorKeyAction::QuickPrefix;
    case 'Y':
      return EditorKeyAction::DeleteLine;
    case 'T':
      return EditorKeyAction::DeleteWordRight;
    case 'L':
      return EditorKeyAction::SearchAgain;
    case 'Z':
      return EditorKeyAction::Undo;
    case 'O':
      return EditorKeyAction::ToggleAutoIndent;
    default:
      return EditorKeyAction::None;
  }
}

}  // namespace varnel
