/*
 * Maps a key code to an editor action through two letter tables, one for Ctrl with a letter and
 * one for the key after the quick prefix. The prefix state belongs to the caller, as nothing is
 * remembered here. LetterOf reduces the key to a capital letter, and ActionOf looks it up in the
 * chosen table.
 */
#include "ui/editor/editor_keys.h"

#include <array>
#include <span>

namespace varnel {

namespace {

struct LetterAction {
  KeyCode letter;
  EditorKeyAction action;
};

// With Ctrl alone.
constexpr std::array CtrlLetters{
    LetterAction{'Q', EditorKeyAction::QuickPrefix},
    LetterAction{'Y', EditorKeyAction::DeleteLine},
    LetterAction{'T', EditorKeyAction::DeleteWordRight},
    LetterAction{'L', EditorKeyAction::SearchAgain},
    LetterAction{'Z', EditorKeyAction::Undo},
    LetterAction{'O', EditorKeyAction::ToggleAutoIndent},
};

// After Ctrl-Q, with or without Ctrl.
constexpr std::array QuickPairLetters{
    LetterAction{'Y', EditorKeyAction::DeleteToLineEnd},
    LetterAction{'F', EditorKeyAction::Find},
    LetterAction{'A', EditorKeyAction::Replace},
};

// The letter of a plain or Ctrl key, in capitals; 0 for any other key.
KeyCode LetterOf(KeyCode code) {
  if (Modifiers(code) & ~Key::CtrlBit) return 0;
  const KeyCode base = BaseKey(code);
  if (base >= 'a' && base <= 'z') return base - 'a' + 'A';
  return base >= 'A' && base <= 'Z' ? base : 0;
}

// A letter of 0 matches no entry, so keys that LetterOf rejects give None.
EditorKeyAction ActionOf(std::span<const LetterAction> table, KeyCode letter) {
  for (const LetterAction& entry : table)
    if (letter != 0 && entry.letter == letter) return entry.action;
  return EditorKeyAction::None;
}

}  // namespace

EditorKeyAction EditorKeyActionOf(KeyCode code, bool afterQuickPrefix) {
  if (afterQuickPrefix) return ActionOf(QuickPairLetters, LetterOf(code));
  if (code == Alt(Key::Backspace)) return EditorKeyAction::Undo;
  // LetterOf also accepts letters without Ctrl, so without this test typing a plain y would delete
  // a line.
  if (Modifiers(code) != Key::CtrlBit) return EditorKeyAction::None;
  return ActionOf(CtrlLetters, LetterOf(code));
}

}  // namespace varnel
