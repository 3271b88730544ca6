// Pasting into an environment's editor window: a paste too large for the text shows the German
// memory box and leaves the text as it was.
#include <gtest/gtest.h>

#include <string>

#include "tests/ide/editor_fixture.h"
#include "ui/editor/text_buffer.h"

namespace varnel::test {
namespace {

using PasteTest = EditorAppTest;

TEST_F(PasteTest, APasteTooLargeForTheTextShowsTheMemoryBox) {
  write("demo.asm", "L: ADD #1, A, A\r\n");
  EditorWindow* window = open(path("demo.asm"));
  ASSERT_NE(window, nullptr);
  h.send(Event::pasted(std::string(TextBuffer::MaxSize, 'x')));
  EXPECT_TRUE(h.contains("Nicht gen\xC3\xBCgend Speicher f\xC3\xBCr diese"));
  EXPECT_TRUE(h.contains("Operation."));
  h.key(Key::Enter);
  EXPECT_EQ(editorOf(window).text(), "L: ADD #1, A, A\r\n");
  h.send(Event::pasted("; gut\r\n"));
  EXPECT_EQ(editorOf(window).text(), "; gut\r\nL: ADD #1, A, A\r\n");
}

}  // namespace
}  // namespace varnel::test
