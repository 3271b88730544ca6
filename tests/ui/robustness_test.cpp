/*
 * Drives a whole application with seeded random input and with screens from 1x1 to 300x100, to
 * show that it keeps running. BusyApp adds a dialog of mixed controls to the test application and
 * answers the editor's questions by itself, so no run stops at one. OpenWindows fills the desktop
 * first, inside h.call; after that the tests act through the harness. The random test checks the
 * screen size after each resize, and the size test also that the program can still be ended.
 */
#include <gtest/gtest.h>

#include <random>

#include "tests/support/random_events.h"
#include "tests/support/ui_app_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/check_boxes.h"
#include "ui/controls/dialog.h"
#include "ui/controls/input_line.h"
#include "ui/controls/label.h"
#include "ui/controls/list_box.h"
#include "ui/controls/scroll_bar.h"
#include "ui/editor/edit_window.h"
#include "ui/editor/editor_dialog.h"

namespace varnel::test {
namespace {

constexpr Command CmdOpenDialog = 1001;

class BusyApp : public TestApp {
 public:
  explicit BusyApp(Backend& b) : TestApp(b) {
    init();
    shell = [] {};
    // Changed texts are dropped on closing; every other question is cancelled.
    SetEditorDialog([](const EditorDialogRequest& request) {
      // Closing a changed text needs a definite answer: CmdNo lets the window go without saving,
      // where CmdCancel would keep it open.
      const bool discard = std::holds_alternative<EditorAsk::SaveModified>(request) ||
                           std::holds_alternative<EditorAsk::SaveUntitled>(request);
      return discard ? CmdNo : CmdCancel;
    });
  }
  // The handler is program-wide, not part of the app, so it is taken out here; otherwise it would
  // go on answering for later tests.
  ~BusyApp() override { SetEditorDialog({}); }
  void handleEvent(Event& e) override {
    if (e.isCommand(CmdOpenDialog)) {
      // Cleared before the dialog runs, so the command counts as handled when control returns from
      // the modal call.
      e.clear();
      auto d = std::make_unique<Dialog>(Rect(0, 0, 40, 14), "Controls");
      d->options |= Option::Centered;
      auto* input = d->insert(std::make_unique<InputLine>(Rect(3, 2, 30, 3), 20));
      d->insert(std::make_unique<Label>(Rect(2, 1, 10, 2), "~N~ame", input));
      d->insert(std::make_unique<CheckBoxes>(Rect(3, 4, 30, 6),
                                             std::vector<std::string>{"~O~ne", "~T~wo"}));
      // The bar is inserted before the list because the list's constructor takes a pointer to it,
      // as the label does with the input line.
      auto* bar = d->insert(std::make_unique<ScrollBar>(Rect(36, 7, 37, 11)));
      auto* list = d->insert(std::make_unique<ListBox>(Rect(3, 7, 36, 11), 2, bar));
      // Eleven entries for a list four rows high (7 to 11).
      list->newList({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"});
      d->insert(std::make_unique<Button>(Rect(3, 11, 13, 13), "O~K~", CmdOk, ButtonFlag::Default));
      // The dialog is passed by reference and stays owned by d, which destroys it once the modal
      // run is over.
      executeDialog(*d);
      return;
    }
    TestApp::handleEvent(e);
  }
};

const RandomInput Input{
    .keys = AroundEditingKeys(
        {'a', 'Z', ' ', 132},
        {Key::F2, Key::F3, Key::F5, Key::F6, Shift(Key::F6), Ctrl(Key::F5), Ctrl(Key::F9), Alt('F'),
         Alt('W'), Alt('1'), Alt(Key::F3), Shift(Key::Delete), Shift(Key::Insert),
         Ctrl(Key::Insert), Ctrl(Key::Delete), Ctrl('Y'), Ctrl('Z')}),
    .commands = {CmdTile, CmdCascade, CmdNext, CmdPrev, CmdZoom, CmdResize, CmdClose, CmdOpenDialog,
                 CmdNew, CmdCut, CmdCopy, CmdPaste, CmdUndo, CmdClear, CmdOk, CmdCancel,
                 CmdDefault},
    .keyTenths = 4,
    .broadcasts = true};

void OpenWindows(BusyApp& app) {
  app.insertWindow(std::make_unique<Window>(Rect(0, 0, 30, 10), "Plain", 1));
  app.insertWindow(std::make_unique<EditWindow>(Rect(5, 2, 60, 18), ""));
  auto hidden = std::make_unique<Window>(Rect(2, 2, 20, 8), "Hidden");
  // Hidden before it is inserted, so window commands such as CmdNext and CmdTile also meet a
  // window that is not on the screen.
  hidden->hide();
  app.insertWindow(std::move(hidden));
}

TEST(Robustness, SeededRandomEventsCrashNothing) {
  for (unsigned seed : {1u, 2u, 3u}) {
    Harness h(70, 22);
    BusyApp& app = h.launch<BusyApp>();
    h.call([&] { OpenWindows(app); });
    // A fixed seed lets a failing run be repeated, though the distributions may give other numbers
    // with another standard library.
    std::mt19937 rng(seed);
    for (int i = 0; i < 1500 && !h.ended(); ++i) {
      // The size is read anew for each event because the resizes below change it.
      h.send(RandomEvent(rng, {h.width(), h.height()}, Input));
      // True at i = 299, 599, 899, 1199 and 1499: five resizes in a full run.
      if (i % 300 == 299) {
        const int w = std::uniform_int_distribution<int>(1, 120)(rng);
        const int ht = std::uniform_int_distribution<int>(1, 40)(rng);
        h.resize(w, ht);
        EXPECT_EQ(h.width(), w);
        EXPECT_EQ(h.height(), ht);
      }
    }
  }
}

TEST(Robustness, TinyAndHugeScreensWork) {
  const Point sizes[] = {{1, 1}, {2, 1}, {1, 3}, {5, 2}, {12, 4}, {300, 100}};
  for (Point s : sizes) {
    Harness h(s.x, s.y);
    BusyApp& app = h.launch<BusyApp>();
    h.call([&] { OpenWindows(app); });
    // CmdCancel comes right after CmdOpenDialog, so it reaches the dialog that has just been
    // opened.
    for (Command c : {CmdTile, CmdCascade, CmdZoom, CmdNext, CmdPrev, CmdOpenDialog, CmdCancel})
      h.command(c);
    for (KeyCode k : {Alt('F'), Key::Down, Key::Right, Key::Escape, Ctrl(Key::F5), Key::Left,
                      Shift(Key::Down), Key::Enter, static_cast<KeyCode>('x')})
      h.key(k);
    h.click(0, 0);
    h.click(s.x - 1, s.y - 1);
    // Width and height change places, so 300x100 becomes 100x300 and 1x3 becomes 3x1.
    h.resize(s.y, s.x);
    EXPECT_EQ(h.width(), s.y);
    EXPECT_EQ(h.height(), s.x);
    h.key(Alt('X'));
    EXPECT_TRUE(h.ended()) << s.x << "x" << s.y;
  }
}

}  // namespace
}  // namespace varnel::test
