// Every example of docs/*.md is assembled, and its words, object file, message and listing are
// the ones the text states: a manual that disagrees with the assembler fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "asm/assemble.h"
#include "asm/progress.h"
#include "platform/cp437.h"
#include "platform/key_poll.h"
#include "tests/docs/manual_examples.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_directory.h"

namespace varnel::test {

namespace {

namespace fs = std::filesystem;

std::vector<ManualExample> AllExamples() {
  std::vector<ManualExample> all;
  for (const auto& entry : fs::directory_iterator(fs::path(VARNEL_SOURCE_DIR) / "docs")) {
    if (entry.path().extension() != ".md") continue;
    std::vector<ManualExample> examples =
        ExamplesOf(entry.path().filename().string(), ReadFile(entry.path()));
    all.insert(all.end(), examples.begin(), examples.end());
  }
  std::sort(all.begin(), all.end(),
            [](const ManualExample& a, const ManualExample& b) { return a.where < b.where; });
  return all;
}

// A source as the assembler reads it: code page 437, lines ending in CR LF.
std::string SourceFile(const std::string& utf8) {
  // The line ends are added after the conversion, one CR before each LF.
  std::string out;
  for (char c : Utf8ToCp437(utf8)) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Decides which of an example's files are converted to the assembler's text form. The others are
// written byte for byte, since a conversion would change the bytes of a hex block.
bool IsSource(const std::string& name) {
  return name.ends_with(".asm") || name.ends_with(".ASM");
}

// The cells of the listing's lines up to the symbol table, blank-separated, marks left out.
std::string ListedWords(const std::string& listing) {
  std::istringstream in(listing);
  std::string words;
  for (std::string line; std::getline(in, line) && !line.starts_with("-----");) {
    // A line with words has its address in columns 0 to 3, a colon in column 4, four cells of five
    // columns each and a bar in column 5 + 4 * 5 = 25. The size is tested first so that column 25
    // exists.
    if (line.size() < 26 || line[4] != ':' || line[25] != '|') continue;
    for (int cell = 0; cell < 4; ++cell) {
      // Takes the four digits and leaves the cell's fifth column, the mark: cell 2 is read from
      // columns 15 to 18.
      const std::string word = line.substr(5 + 5 * cell, 4);
      if (word != "    ") words += (words.empty() ? "" : " ") + word;
    }
  }
  return words;
}

// Joins two bytes to a word, the first as the high one: the bytes 09 00 give "0900". A single byte
// left at the end is not shown.
std::string ObjectWords(const std::string& bytes) {
  std::string words;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char word[6];
    // Without the casts a byte from $80 up would be negative where char is signed, and print as
    // more than two digits.
    std::snprintf(word, sizeof word, "%02X%02X", static_cast<unsigned char>(bytes[i]),
                  static_cast<unsigned char>(bytes[i + 1]));
    words += (words.empty() ? "" : " ") + std::string(word);
  }
  return words;
}

// Lines without their CR and trailing blanks, and without empty lines at the end.
std::string Trimmed(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    // For a line of blanks only, the search gives npos, and npos + 1 is 0: the whole line is
    // erased. The same holds for the line ends below.
    line.erase(line.find_last_not_of(" \r") + 1);
    out += line + "\n";
  }
  out.erase(out.find_last_not_of('\n') + 1);
  return out;
}

class ManualExamples : public ::testing::TestWithParam<ManualExample> {};

TEST_P(ManualExamples, AssembleAsTheTextStates) {
  const ManualExample& example = GetParam();
  ScratchDirectory dir;
  CurrentDirectory here(dir.path());
  for (const auto& [name, content] : example.files) {
    dir.file(name, IsSource(name) ? SourceFile(content) : content);
  }
  dir.file("beispiel.asm", SourceFile(example.source));
  assembler::NullProgress progress;
  NoKeys keys;
  const assembler::AsmOutcome outcome =
      assembler::Assemble({dir.at("beispiel.asm"), true, 0}, progress, keys);

  // An example that states no error must end with the message for success, so an unexpected error
  // fails here even if the text states nothing else.
  EXPECT_EQ(Cp437ToUtf8(outcome.Message + outcome.Detail), example.error.value_or("Kein Fehler"));
  const std::string listing = Cp437ToUtf8(dir.read("beispiel.lst"));
  if (example.words) {
    EXPECT_EQ(ListedWords(listing), *example.words);
  }
  if (example.objectWords) {
    // Ends the test here if the run wrote no object file, before it is read.
    ASSERT_TRUE(dir.exists("beispiel.obj"));
    EXPECT_EQ(ObjectWords(dir.read("beispiel.obj")), *example.objectWords);
  }
  if (example.listing) {
    EXPECT_EQ(Trimmed(listing), Trimmed(*example.listing));
  }
}

// GoogleTest takes only letters, digits and underscores in a test's name: "language.md:12" becomes
// "language_md_12". The line number keeps the names within a document apart.
std::string NameOf(const ::testing::TestParamInfo<ManualExample>& info) {
  std::string name = info.param.where;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
      '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Docs, ManualExamples, ::testing::ValuesIn(AllExamples()), NameOf);

TEST(ManualExamples, AreFoundInTheReferenceAndItsEnglishVersion) {
  // A document whose examples were no longer recognised would only make the suite above smaller,
  // without a failure; this test notices it.
  for (const char* document : {"sprache.md:", "language.md:"}) {
    const std::vector<ManualExample> all = AllExamples();
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const ManualExample& e) {
      return e.where.starts_with(document);
    })) << document;
  }
}

TEST(ManualExamples, AFailingExampleIsShownByItsPlaceInTheText) {
  const std::vector<ManualExample> read = ExamplesOf("x.md", "\n```varnel\n        DW 1\n```\n");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(::testing::PrintToString(read[0]), "x.md:2");
}

// A statement that the reader would pass over leaves its example unchecked: it stops the reading.
TEST(ManualExamples, AStatementNotWrittenAsTheReaderTakesItStopsTheReading) {
  const std::string block = "```varnel\n        ADD #1, #0\n```\n\n";
  // In turn: no backticks, a blank at the end, no blank after the colon, a capital in "File", and
  // a blank before the colon.
  for (const char* statement : {"Words: 0900", "Words: `0900` ", "Wörter:`0900`",
                                "Object File: `0000 0001 0900`", "Error : `Parameter erwartet`"}) {
    EXPECT_THROW(ExamplesOf("x.md", block + statement + "\n"), std::runtime_error) << statement;
  }
  const std::vector<ManualExample> read =
      ExamplesOf("x.md", block + "Words: `0900`\n\nWords are what the listing shows.\n");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].words, "0900");
}

}  // namespace

}  // namespace varnel::test
