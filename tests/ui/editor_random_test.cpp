// Seeded random keys, mouse events, commands and resizes on an editor window: nothing may
// crash, and cursor, selection, line index and screen cursor stay consistent.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "tests/ui/editor_dialog_script.h"
#include "tests/ui/editor_host.h"
#include "ui/editor/edit_window.h"
#include "ui/editor/file_editor.h"

namespace varnel::test {
namespace {

// Feeds reproducible random input to editors and checks after each step that text model, line
// index and screen cursor agree. The first test draws from the key and command tables, lets the
// scripted dialogs answer at random too, and plays against a text window and a clipboard window;
// the second sends the whole key table to views with little or no room. CheckConsistent is the
// common yardstick for both. Since all choices of a run come from one seeded generator, changing a
// table or adding a draw changes the sequence that a seed stands for.
const KeyCode Keys[] = {'a',
                        'Z',
                        ' ',
                        0x84,
                        Key::Enter,
                        Key::Tab,
                        Key::Backspace,
                        Key::Delete,
                        Key::Insert,
                        Key::Left,
                        Key::Right,
                        Key::Up,
                        Key::Down,
                        Key::Home,
                        Key::End,
                        Key::PageUp,
                        Key::PageDown,
                        Shift(Key::Left),
                        Shift(Key::Right),
                        Shift(Key::Up),
                        Shift(Key::Down),
                        Shift(Key::End),
                        Shift(Key::PageDown),
                        Ctrl(Key::Left),
                        Ctrl(Key::Right),
                        Ctrl(Key::Home),
                        Ctrl(Key::End),
                        Shift(Ctrl(Key::End)),
                        Shift(Ctrl(Key::Home)),
                        Shift(Key::Delete),
                        Ctrl(Key::Insert),
                        Shift(Key::Insert),
                        Ctrl(Key::Delete)};

// Find, replace and save open dialogs, which the handlers set up in the test below answer.
const Command Commands[] = {CmdCut,  CmdCopy,    CmdPaste, CmdUndo,       CmdClear,
                            CmdFind, CmdReplace, CmdSave,  CmdSearchAgain};

// A text near the size limit, so that pasting runs into it.
std::string NearlyFullText() {
  // Each piece is 12 bytes, so the loop may overshoot its mark by up to 11. With MaxSize at 65,520
  // it stops at 65,328 and leaves 192 bytes free.
  std::string text;
  while (text.size() < TextBuffer::MaxSize - 200) text += "aa Z\tZZ a\x84\r\n";
  return text;
}

// The cursor's column counted afresh from the start of its line.
std::size_t ColumnFromLineStart(const std::string& text, std::size_t pos) {
  // The search starts at pos - 1 so that a newline at pos itself is not taken for the line's
  // start. For pos 0 it can still find one at index 0, which the test newline >= pos below
  // rejects.
  const std::size_t newline = text.rfind('\n', pos == 0 ? 0 : pos - 1);
  std::size_t p = newline == std::string::npos || newline >= pos ? 0 : newline + 1;
  std::size_t column = 0;
  for (; p < pos; ++p)
    column =
        text[p] == '\t' ? (column / TextModel::TabWidth + 1) * TextModel::TabWidth : column + 1;
  return column;
}

// An ASSERT here leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
// as well. The checkLines part copies and scans the whole text, which is costly near the size
// limit.
void CheckConsistent(const Editor& editor, bool checkLines) {
  const TextModel& model = editor.model();
  ASSERT_LE(model.cursor(), model.size());
  ASSERT_LE(model.anchor(), model.size());
  ASSERT_LE(model.size(), TextBuffer::MaxSize);
  if (checkLines) {
    const std::string text = model.text();
    // Starts at one because a text without a newline, even an empty one, is still one line.
    std::size_t lines = 1;
    for (char ch : text) lines += ch == '\n';
    ASSERT_EQ(model.buffer().lineCount(), lines);
    ASSERT_EQ(model.cursorColumn(), ColumnFromLineStart(text, model.cursor()));
  }
  const Point cursor = editor.cursor();
  // The view's cursor is relative to the scroll offset, so the sum must give the model's line and
  // column even where the cursor lies outside the visible part.
  ASSERT_EQ(cursor.y + editor.delta().y, static_cast<int>(model.cursorLine()));
  ASSERT_EQ(cursor.x + editor.delta().x, static_cast<int>(model.cursorColumn()));
}

TEST(EditorRandom, RandomEventsKeepTheEditorConsistent) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    DialogScript dialog;
    const Command answers[] = {CmdOk, CmdYes, CmdNo, CmdCancel};
    const char* patterns[] = {"a", "Z", "aa", " ", "\x84"};
    // Yields 0 to 15, every combination of the four low bits.
    const auto options = [&] { return static_cast<std::uint16_t>(random() & 0x0F); };
    dialog.find = [&](FindDialogRecord& record) {
      // A braced list is evaluated from left to right, so the draws keep their order and a seed
      // gives the same run everywhere.
      record = {patterns[random() % 5], options()};
      // Replaces the list instead of appending, so no stale answer waits for a later dialog.
      dialog.answers = {answers[random() % 4]};
    };
    dialog.replace = [&](ReplaceDialogRecord& record) {
      record = {patterns[random() % 5], patterns[random() % 5], options()};
      dialog.answers = {answers[random() % 4]};
    };
    dialog.prompt = [&](Point) { dialog.answers = {answers[random() % 4]}; };
    // Always cancels, so no random save gets a file name.
    dialog.saveAs = [&](std::string&) { dialog.answers = {CmdCancel}; };
    EditorHost host(50, 16);
    EditWindow* clip = host.insert(std::make_unique<EditWindow>(Rect(0, 0, 30, 8), ""));
    Editor::setClipboard(clip->editor());
    EditWindow* w = host.insert(std::make_unique<EditWindow>(Rect(2, 2, 40, 14), ""));
    // Seeds 1 and 3 start close to the limit, 2 and 4 with an empty text.
    if (seed % 2) w->editor()->setText(NearlyFullText());
    for (int step = 0; step < 4000; ++step) {
      // Out of 100: 70 keys, 10 commands, 12 mouse presses, 5 wheel turns and 3 resizes.
      const unsigned choice = random() % 100;
      Event event;
      if (choice < 70) {
        event = Event::keyDown(Keys[random() % std::size(Keys)]);
      } else if (choice < 80) {
        event = Event::command(Commands[random() % std::size(Commands)]);
      } else if (choice < 92) {
        // Ranges from -5 to 54 across and -2 to 17 down, so some points lie off the 50 by 16
        // screen.
        const Point at{static_cast<int>(random() % 60) - 5, static_cast<int>(random() % 20) - 2};
        const Point to{static_cast<int>(random() % 60) - 5, static_cast<int>(random() % 20) - 2};
        // Queued before the press is handled, because a view that tracks the drag fetches the
        // following events through the host's getEvent and needs the release to finish.
        host.queue = {Event::mouseEvent(Ev::MouseMove, to), Event::mouseEvent(Ev::MouseUp, to)};
        event = Event::mouseEvent(Ev::MouseDown, at, MouseButton::Left, random() % 4 == 0);
      } else if (choice < 97) {
        event = Event::wheel({10, 8}, static_cast<int>(random() % 5) - 2);
      } else {
        const int width = 1 + static_cast<int>(random() % 50);
        const int height = 1 + static_cast<int>(random() % 16);
        w->locate({0, 0, width, height});
        ASSERT_NO_FATAL_FAILURE(CheckConsistent(*w->editor(), true));
        // A resize has no event to dispatch, so the rest of the step is skipped.
        continue;
      }
      host.handleEvent(event);
      // A press that no view tracks leaves its move and release behind; they must not leak into a
      // later step.
      host.queue.clear();
      // The full check runs on every 64th step only; the cheap ones run each time.
      ASSERT_NO_FATAL_FAILURE(CheckConsistent(*w->editor(), step % 64 == 0));
      ASSERT_NO_FATAL_FAILURE(CheckConsistent(*clip->editor(), step % 64 == 0));
    }
    // The host and its windows die at the end of this pass, so the static pointer has to be
    // cleared first.
    Editor::setClipboard(nullptr);
  }
}

TEST(EditorRandom, TinyAndEmptyViewsTakeEveryKey) {
  DialogScript dialog;
  // No area at all, a single cell, one row of two cells, and a column one cell wide away from the
  // origin.
  for (const Rect& bounds :
       {Rect(0, 0, 0, 0), Rect(0, 0, 1, 1), Rect(0, 0, 2, 1), Rect(3, 3, 4, 9)}) {
    EditorHost host(8, 8);
    Editor* editor = host.insert(std::make_unique<Editor>(bounds, nullptr, nullptr, nullptr));
    editor->setText("one\r\ntwo\r\n\tthree");
    // Later rounds begin with whatever text and insert mode the keys before them left.
    for (int round = 0; round < 3; ++round) {
      for (KeyCode code : Keys) {
        Event key = Event::keyDown(code);
        host.handleEvent(key);
        ASSERT_NO_FATAL_FAILURE(CheckConsistent(*editor, true));
      }
    }
    Event wheel = Event::wheel(bounds.a, 2);
    host.handleEvent(wheel);
    editor->selectAndCenter(4, 7);
    ASSERT_NO_FATAL_FAILURE(CheckConsistent(*editor, true));
  }
}

}  // namespace
}  // namespace varnel::test
