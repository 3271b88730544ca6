// Replacing all matches in one pass leaves the text, the cursor, the selection and every undo
// step as finding and replacing one match after another does.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ui/editor/text_model.h"
#include "ui/editor/text_search.h"

namespace varnel::test {
namespace {

// Checks TextModel's replaceAll against a plain loop of find, select and replace. Each table row
// is run on two models prepared alike, once with undo and once without; ReplaceOneByOne produces
// the reference, and ExpectSame compares the pair after replacing and again after each undo step.
// No expected text is written down, so a new case needs only its input.
struct ReplaceCase {
  // Becomes part of the test's name, so it must be unique and consist of letters, digits or
  // underscores.
  const char* name;
  std::string text;
  std::size_t cursor;
  std::string pattern;
  std::string replacement;
  bool caseSensitive;
  bool wholeWords;
};

// GoogleTest finds this by its name and parameter types and prints the short name, not the bytes
// of the struct.
void PrintTo(const ReplaceCase& c, std::ostream* out) {
  *out << c.name;
}

// One match after another, as the prompted replace-all does it.
bool ReplaceOneByOne(TextModel& model, const ReplaceCase& c) {
  for (;;) {
    // The search resumes at the cursor, which stands behind the last replacement. That is why "a"
    // to "aa" ends: inserted text is not searched again.
    const auto found =
        FindText(model.contiguous(), model.cursor(), c.pattern, c.caseSensitive, c.wholeWords);
    if (!found) return true;
    // The cursor comes first and the anchor second, so the cursor ends up behind the match. If the
    // replacement is refused, this selection is what remains.
    model.select(*found + c.pattern.size(), *found);
    if (!model.replaceSelection(c.replacement)) return false;
  }
}

void ExpectSame(const TextModel& a, const TextModel& b, const std::string& when) {
  EXPECT_EQ(a.text(), b.text()) << when;
  EXPECT_EQ(a.cursor(), b.cursor()) << when;
  EXPECT_EQ(a.anchor(), b.anchor()) << when;
  EXPECT_EQ(a.modified(), b.modified()) << when;
  // Also keeps the undo loop below honest: a model with more or fewer steps than the reference
  // shows up here.
  EXPECT_EQ(a.canUndo(), b.canUndo()) << when;
}

class ReplaceAllCases : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAllCases, LeaveTheTextTheCursorAndTheUndoStepsOfOneReplacementAfterAnother) {
  const ReplaceCase& c = GetParam();
  for (const bool undo : {true, false}) {  // an ordinary editor, the clipboard
    TextModel reference;
    TextModel model;
    for (TextModel* m : {&reference, &model}) {
      m->setText(c.text);
      m->setUndoEnabled(undo);
      m->moveTo(c.cursor, false);
    }
    // The two calls work on separate models, so their order does not matter. Both return false if
    // a replacement would pass the limit.
    EXPECT_EQ(model.replaceAll(c.pattern, c.replacement, c.caseSensitive, c.wholeWords),
              ReplaceOneByOne(reference, c));
    ExpectSame(model, reference, "after replacing");
    // With undo disabled the loop has no passes, and the comparison above has already required
    // canUndo() to agree.
    for (int step = 1; reference.canUndo(); ++step) {
      reference.undo();
      model.undo();
      ExpectSame(model, reference, "after undo " + std::to_string(step));
    }
  }
}

// "bb" plus this is 3 bytes short of the limit. Turning "a" into "aaa" adds 2, so the first
// replacement fits and the second fails.
const std::string Long(TextBuffer::MaxSize - 5, 'a');

// FromTheCursor starts on the second comma, so the first stays: "x, y; z; w". In
// WholeWordAfterAReplacement the second "-a" follows an "a" in the old text but a "." once the
// first is replaced, so replaceAll has to judge word borders by the new text.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceAllCases,
    testing::Values(
        ReplaceCase{"Commas", "ADD a, b, c\r\nSUB d, e\r\n", 0, ", ", ",_", false, false},
        ReplaceCase{"FromTheCursor", "x, y, z, w", 4, ", ", "; ", false, false},
        ReplaceCase{"NoMatch", "abc", 0, "q", "r", false, false},
        ReplaceCase{"CaseFoldsUmlauts",
                    "\x8E"
                    "pfel \x84PFEL",
                    0, "\x84pfel", "Obst", false, false},
        ReplaceCase{"CaseCounts", "Add add ADD", 0, "add", "sub", true, false},
        ReplaceCase{"Growing", "aaa", 0, "a", "aa", true, false},
        ReplaceCase{"Shrinking", "a\r\nb\r\nc\r\n", 0, "\r\n", "", true, false},
        ReplaceCase{"WholeWordsOnly", "ab abc ab_ ab", 0, "ab", "X", false, true},
        // After a replacement the character before the next match is the replacement's.
        ReplaceCase{"WholeWordAfterAReplacement", "-a-a-a", 0, "-a", ".", true, true},
        ReplaceCase{"WholeWordAfterAnEmptyReplacement", "-a-a", 0, "-a", "", true, true},
        ReplaceCase{"WordCharacterReplacementBeforeAMatch", "-.-.", 0, "-.", "w", true, true},
        ReplaceCase{"TooLongStopsWithTheMatchSelected", "bb" + Long, 0, "a", "aaa", true, false},
        ReplaceCase{"TooLongAtTheFirstMatch", Long + "bbb", 2, "b", "bbbbbbbbb", true, false}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace varnel::test
