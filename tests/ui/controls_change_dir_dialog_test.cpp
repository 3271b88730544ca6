// The directory dialog: its parts, the tree, change and revert, and OK changing the process's
// current directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/directory_listing.h"
#include "platform/heap_budget.h"
#include "platform/path_parts.h"
#include "tests/support/budget_scope.h"
#include "tests/ui/file_dialog_fixture.h"
#include "ui/controls/change_dir_dialog.h"
#include "ui/controls/directory_tree.h"
#include "ui/controls/file_name_line.h"
#include "ui/controls/scroll_bar.h"

namespace varnel::test {
namespace {

class ChangeDirDialogTest : public DialogRunTest<ChangeDirDialog> {
 protected:
  // Each test starts the dialog itself, after filling the directory or resizing the screen,
  // because the tree is read as the dialog is built.
  void start(std::uint16_t flags = 0) { run(std::make_unique<ChangeDirDialog>(flags, 3)); }
  // Each shown entry as its level and text.
  std::vector<std::pair<int, std::string>> entries() const {
    std::vector<std::pair<int, std::string>> out;
    for (const OutlineRow& row : VisibleRows(dialog->tree()->roots()))
      out.push_back({row.level, row.node->text});
    return out;
  }
  // Needs a tree with a focused entry, so it is no use after a start with NoLoadTree.
  std::string focused() const { return dialog->tree()->focusedDirectory()->path; }
  // Asks the process rather than the dialog, as this is what OK changes.
  std::string cwd() const { return std::filesystem::current_path().string(); }
};

TEST_F(ChangeDirDialogTest, PartsStandWhereTheyBelong) {
  start(ChangeDirFlag::Help);
  EXPECT_EQ(dialog->size(), (Point{48, 18}));
  EXPECT_EQ(dialog->nameLine()->bounds(), Rect(3, 3, 30, 4));
  EXPECT_EQ(dialog->tree()->bounds(), Rect(3, 6, 32, 16));
  EXPECT_EQ(dialog->tree()->scrollBar()->bounds(), Rect(32, 6, 33, 16));
  EXPECT_EQ(bytes(2, 2, 15), " Directory name");
  EXPECT_EQ(bytes(2, 5, 15), " Directory tree");
  EXPECT_EQ(bytes(30, 3, 3), "\xDE\x19\xDD");
  const std::vector<Button*> found = buttons();
  const std::vector<Command> commands = {CmdOk, CmdChangeDir, CmdDirRevert, CmdHelp};
  ASSERT_EQ(found.size(), commands.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    // Buttons are two rows high with a free row between them: tops at 6, 9, 12 and 15. The Help
    // flag adds the fourth.
    const int top = 6 + 3 * static_cast<int>(i);
    EXPECT_EQ(found[i]->bounds(), Rect(35, top, 45, top + 2));
    EXPECT_EQ(found[i]->command(), commands[i]);
    EXPECT_EQ(found[i]->isDefault(), i == 0);
  }
  EXPECT_EQ(dialog->nameLine()->text(), dir.path());
  EXPECT_TRUE(dialog->nameLine()->focused());
}

// 48 x 18 does not fit on 40 x 12. The corner must not go negative, or the title and the name line
// would be out of reach.
TEST_F(ChangeDirDialogTest, OpensWithItsCornerOnAScreenSmallerThanItself) {
  h.resize(40, 12);
  start();
  EXPECT_EQ(dialog->origin(), (Point{0, 0}));
  EXPECT_EQ(bytes(2, 2, 15), " Directory name");
}

TEST_F(ChangeDirDialogTest, AScreenShrinkingUnderTheDialogLeavesItsPartsInPlace) {
  start();
  h.resize(30, 8);
  // The same bounds as on a full screen, although column 32 is now beyond the screen's 30.
  EXPECT_EQ(dialog->tree()->scrollBar()->bounds(), Rect(32, 6, 33, 16));
}

TEST_F(ChangeDirDialogTest, TheTreeShowsDrivesThePathAndTheSubdirectories) {
  dir.directory("b");
  dir.directory("a");
  dir.directory(".hidden");
  dir.file("file.asm");
  start();
  std::vector<std::pair<int, std::string>> expected = {{0, "Drives"}, {1, "/"}};
  int level = 2;
  // Each path component is one level deeper, which leaves level one past the last for the
  // subdirectories. For /x/y that is x at 2, y at 3, "a" and "b" at 4. The two come sorted, and
  // the hidden directory and the file are left out.
  for (const std::string& part : PathComponents(dir.path())) expected.push_back({level++, part});
  expected.push_back({level, "a"});
  expected.push_back({level, "b"});
  EXPECT_EQ(entries(), expected);
  EXPECT_EQ(focused(), dir.path());
}

TEST_F(ChangeDirDialogTest, ChangeFollowsTheFocusedEntryAndRevertComesBack) {
  dir.directory("a/inner");
  start();
  dialog->tree()->select();
  h.key(Key::Down);  // "a"
  h.key(Alt('C'));
  EXPECT_EQ(dialog->nameLine()->text(), dir.at("a"));
  EXPECT_EQ(focused(), dir.at("a"));
  // The level is taken from the entry itself, as it depends on how deep the test directory lies;
  // the text is what counts.
  EXPECT_EQ(entries().back(), (std::pair<int, std::string>{entries().back().first, "inner"}));
  EXPECT_TRUE(dialog->tree()->focused());
  h.keys({Key::Down, Key::Enter});  // Enter in the tree changes too: into "inner"
  EXPECT_TRUE(open());
  EXPECT_EQ(focused(), dir.at("a/inner"));
  // Revert goes back to the directory the process is in, not one step back: from "a/inner"
  // straight to the start.
  h.key(Alt('R'));
  EXPECT_EQ(dialog->nameLine()->text(), dir.path());
  EXPECT_EQ(focused(), dir.path());
  EXPECT_EQ(cwd(), dir.path());  // nothing changed yet
}

TEST_F(ChangeDirDialogTest, TheDrivesEntryListsTheOneDriveAndTheRootHasNoSlashDropped) {
  start();
  dialog->tree()->select();
  h.key(Key::Home);
  h.key(Alt('C'));
  // Choosing "Drives" drops the path below the root, and the name line shows the entry's text,
  // which is no path.
  EXPECT_EQ(entries(), (std::vector<std::pair<int, std::string>>{{0, "Drives"}, {1, "/"}}));
  EXPECT_EQ(dialog->nameLine()->text(), "Drives");
  h.key(Key::Down);
  h.key(Alt('C'));
  EXPECT_EQ(dialog->nameLine()->text(), "/");
  EXPECT_EQ(focused(), "/");
}

TEST_F(ChangeDirDialogTest, OkChangesTheCurrentDirectory) {
  dir.directory("target");
  start();
  // Typing replaces the path the line starts with, so this is a relative name. The slash at its
  // end must not disturb the result.
  h.type("target/");
  h.key(Key::Enter);
  EXPECT_EQ(result, CmdOk);
  EXPECT_EQ(cwd(), dir.at("target"));
}

TEST_F(ChangeDirDialogTest, ABadDirectoryIsReportedAndTheDialogStays) {
  dir.file("plain");
  start();
  // A missing name, an ordinary file, a name of 255 bytes and the tree's top entry, which looks
  // valid there but is no directory.
  for (const std::string& typed : {std::string("nowhere"), std::string("plain"),
                                   std::string(255, '\x84'), std::string("Drives")}) {
    SCOPED_TRACE(typed);
    dialog->nameLine()->setText(typed);
    h.key(Key::Enter);
    EXPECT_TRUE(open());
    EXPECT_TRUE(boxShows("Invalid directory."));
    h.key(Key::Enter);
    EXPECT_TRUE(dialog->nameLine()->focused());
  }
  h.key(Key::Escape);
  EXPECT_EQ(result, CmdCancel);
  EXPECT_EQ(cwd(), dir.path());
}

TEST_F(ChangeDirDialogTest, TooManyDirectoriesWarnsAndKeepsWhatWasRead) {
  for (int i = 0; i < 40; ++i) dir.directory("d" + std::to_string(100 + i));
  const std::size_t dialogCost = [] {
    const std::size_t before = HeapFree();
    const auto probe = std::make_unique<ChangeDirDialog>(ChangeDirFlag::NoLoadTree, 3);
    // Worked out while the probe still exists, so the difference is what a dialog without its tree
    // takes from the heap.
    return before - HeapFree();
  }();
  const std::size_t perEntry = EntryCharge(DirectoryEntry{"d100", 0, 0, 0, 0, 0, 0, true});
  // Room for the dialog, the reserve and a little more, plus the charge of 12 entries with names
  // as long as the real ones: enough to start reading, too little for all 40.
  BudgetScope budget(dialogCost + app.lowMemoryBytes + 4096 + 12 * perEntry);
  start();
  EXPECT_TRUE(boxShows("Too many directories."));
  h.key(Key::Enter);
  EXPECT_FALSE(boxShows("Too many directories."));
  const std::size_t shown = entries().size();
  // More than "Drives", the root and the path, so some subdirectories were kept, but fewer than
  // all 40.
  EXPECT_GT(shown, 2 + PathComponents(dir.path()).size());
  EXPECT_LT(shown, 2 + PathComponents(dir.path()).size() + 40);
  h.call([&] { Message(dialog.get(), Ev::Command, {CmdDirRevert}); });
  EXPECT_TRUE(boxShows("Too many directories.")) << "read again while the dialog runs";
  h.key(Key::Enter);
}

TEST_F(ChangeDirDialogTest, TheTreeIsLeftEmptyOnItsFlag) {
  start(ChangeDirFlag::NoLoadTree);
  EXPECT_TRUE(entries().empty());
}

}  // namespace
}  // namespace varnel::test
