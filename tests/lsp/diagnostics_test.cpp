// The diagnostics are the assembler's own outcome, on the text the client holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/lsp/session.h"
#include "tests/support/scratch_directory.h"

namespace varnel::test {
namespace {

// A zero-based range within one line, with the end column exclusive: in "  FOO 3" on the second
// line, RangeOn(1, 2, 5) covers just FOO.
Json RangeOn(int line, int from, int to) {
  return {{"start", {{"line", line}, {"character", from}}},
          {"end", {{"line", line}, {"character", to}}}};
}

// Passes the changes on as they are: an entry with a range replaces that stretch, one without a
// range replaces the whole text. Session::open() sends version 1, so a test's first change is
// version 2 and later ones count on from there.
void Change(Session& session, const std::string& path, int version, Json changes) {
  session.notify("textDocument/didChange",
                 {{"textDocument", {{"uri", "file://" + path}, {"version", version}}},
                  {"contentChanges", std::move(changes)}});
}

// Collects paths, not contents, so a file rewritten in place leaves the set equal; a test that
// cares about that has to read the file as well.
std::set<std::string> Entries(const std::string& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
    names.insert(entry.path().string());
  }
  return names;
}

// Each test gets its own directory and a session already initialized with UTF-16 columns. The
// session is declared after the directory and so is destroyed before it.
class Diagnostics : public ::testing::Test {
 protected:
  void SetUp() override { session.initialize(); }
  // The one diagnostic last published for the file; null (and a failure) unless just one was.
  Json onlyDiagnostic(const std::string& path) {
    const Json diagnostics = session.diagnostics(path);
    // Nothing published and an empty publication both fail here; the dump in the message tells
    // them apart.
    EXPECT_EQ(diagnostics.size(), 1u) << path << ": " << diagnostics.dump();
    // EXPECT_EQ lets the test run on, so the size is asked again before the first element is
    // touched. The caller's own checks then fail on a null value instead of reading past the end.
    return diagnostics.size() == 1 ? diagnostics[0] : Json();
  }

  ScratchDirectory dir;
  Session session;
};

// FOO stands in columns 2 to 5 of the second line. The edit replaces columns 2 to 7, "FOO 3", with
// "ADD 3, 4", which also exercises an edit by range rather than a whole new text.
TEST_F(Diagnostics, TheErrorOfTheRunLiesAtItsFieldAndGoesWhenTheTextIsMended) {
  const std::string path = dir.at("PROG.ASM");
  session.open(path, "START: ADD 1, 2\r\n  FOO 3\r\n");
  Json diagnostic = onlyDiagnostic(path);
  EXPECT_EQ(diagnostic["range"], RangeOn(1, 2, 5));
  EXPECT_EQ(diagnostic["message"], "Unbekannter Befehl");
  EXPECT_EQ(diagnostic["severity"], 1);
  EXPECT_EQ(diagnostic["source"], "varnel");
  // With the earlier publications dropped, the empty array below has to come from a new message.
  // If the server stayed silent, the lookup would give null, which is not equal to an empty array,
  // and the client would go on showing the old error.
  session.messages();
  Change(session, path, 2, Json::array({{{"range", RangeOn(1, 2, 7)}, {"text", "ADD 3, 4"}}}));
  EXPECT_EQ(session.diagnostics(path), Json::array());
  EXPECT_FALSE(std::filesystem::exists(path));  // never saved, never written
}

// The text goes one byte of semicolons over the limit and back again. The last edit fits only if
// the server kept the oversized text: it replaces exactly those semicolons and leaves " FOO"
// before the line feed, so the error lies in columns 1 to 4.
TEST_F(Diagnostics, ADocumentTooLargeToCheckIsCheckedAgainOnceItShrinks) {
  const std::string path = dir.at("PROG.ASM");
  session.open(path, " ADD 1, 2\n");
  const std::string huge(lsp::Workspace::MaxDocumentBytes + 1, ';');
  Change(session, path, 2, Json::array({{{"text", huge + "\n"}}}));
  // Whatever the oversized version led to is dropped, so the diagnostic checked below belongs to
  // version 3.
  session.messages();
  // Undoing the paste, as an edit of the range: the server still holds the client's text.
  Change(session, path, 3,
         Json::array({{{"range",
                        {{"start", {{"line", 0}, {"character", 0}}},
                         {"end", {{"line", 0}, {"character", huge.size()}}}}},
                       {"text", " FOO"}}}));
  EXPECT_EQ(onlyDiagnostic(path)["range"], RangeOn(0, 1, 4));
}

// In "ÜBER: FOO" the umlaut is one UTF-16 unit, so FOO starts at 5 + 1 = 6; in UTF-8 it is two
// bytes and every later column moves up by one, to 7. The umlaut in the comment line above must
// not shift anything, since columns start afresh on each line.
TEST(DiagnosticColumns, CountUmlautsInTheClientsEncoding) {
  struct Case {
    const char* encoding;
    int from, to;
  } cases[] = {{"utf-16", 6, 9}, {"utf-8", 7, 10}};
  // The encoding is settled by initialize, which a session accepts once, so every case needs a
  // session of its own and the shared fixture is not used.
  for (const Case& c : cases) {
    ScratchDirectory dir;
    Session session;
    session.initialize(c.encoding);
    const std::string path = dir.at("PROG.ASM");
    // "ÜBER: FOO" with LF line ends: Ü is one byte of code page 437, two of UTF-8.
    session.open(path,
                 "; \xC3\xA4\n\xC3\x9C"
                 "BER: FOO\n");
    const Json diagnostics = session.diagnostics(path);
    // Stops the test here, as the next line indexes the first element.
    ASSERT_EQ(diagnostics.size(), 1u) << c.encoding;
    EXPECT_EQ(diagnostics[0]["range"], RangeOn(1, c.from, c.to)) << c.encoding;
  }
}

// Neither file is written to the directory, so the INCLUDE has to be met from the open document.
// The main file's diagnostic covers the name PART, columns 9 to 13, and its related information
// points to BAD in the other file.
TEST_F(Diagnostics, AnErrorInAnIncludedFileShowsThereAndOnTheIncludeLine) {
  const std::string main = dir.at("MAIN.ASM");
  const std::string part = dir.at("PART.ASM");
  session.open(part, "P: ADD 1, 2\r\n BAD\r\n");
  session.open(main, "; Haupt\r\n INCLUDE PART\r\n");
  Json inPart = onlyDiagnostic(part);
  EXPECT_EQ(inPart["range"], RangeOn(1, 1, 4));
  Json inMain = onlyDiagnostic(main);
  EXPECT_EQ(inMain["range"], RangeOn(1, 9, 13));
  EXPECT_EQ(inMain["relatedInformation"][0]["location"],
            Json({{"uri", "file://" + part}, {"range", RangeOn(1, 1, 4)}}));
  // Both files must be published anew as empty after the mend, so the old messages are taken away
  // first.
  session.messages();
  // The included file is checked through its main file: mending it clears both.
  Change(session, part, 2, Json::array({{{"text", "P: ADD 1, 2\r\n"}}}));
  EXPECT_EQ(session.diagnostics(part), Json::array());
  EXPECT_EQ(session.diagnostics(main), Json::array());
}

// Both main files run into the same BAD line. The included file must still show one diagnostic,
// not one for each run that met it, while the INCLUDE line of the main file opened last carries
// its own.
TEST_F(Diagnostics, AnErrorInAFileTwoMainFilesIncludeShowsThereOnce) {
  const std::string part = dir.at("PART.ASM");
  session.open(part, " BAD\r\n");
  session.open(dir.at("EINS.ASM"), " INCLUDE PART\r\n");
  session.open(dir.at("ZWEI.ASM"), " INCLUDE PART\r\n");
  EXPECT_EQ(onlyDiagnostic(part)["range"], RangeOn(0, 1, 4));
  EXPECT_EQ(onlyDiagnostic(dir.at("ZWEI.ASM"))["range"], RangeOn(0, 9, 13));
}

// The range covers FEHLT as written, but the message gives the full path that was looked for: the
// main file's directory, with .ASM added to the name.
TEST_F(Diagnostics, AMissingIncludeIsShownAtItsNameAsTheBatchToolSaysIt) {
  const std::string main = dir.at("MAIN.ASM");
  session.open(main, " INCLUDE FEHLT\r\n");
  Json diagnostic = onlyDiagnostic(main);
  EXPECT_EQ(diagnostic["range"], RangeOn(0, 9, 14));
  EXPECT_EQ(diagnostic["message"], "Datei nicht gefunden: " + dir.at("FEHLT.ASM"));
}

TEST_F(Diagnostics, AnErrorInAnExpansionNamesTheMacrosDefinition) {
  const std::string path = dir.at("PROG.ASM");
  session.open(path, " MACRO TUE\r\n FALSCH\r\n ENDM\r\n TUE\r\n");
  Json diagnostic = onlyDiagnostic(path);
  EXPECT_EQ(diagnostic["range"]["start"]["line"], 3);
  EXPECT_EQ(diagnostic["relatedInformation"][0]["location"],
            Json({{"uri", "file://" + path}, {"range", RangeOn(0, 7, 10)}}));
  EXPECT_EQ(diagnostic["relatedInformation"][0]["message"], "MACRO TUE");
}

// An error in an included file shows there and on the INCLUDE line that led to it, so each of the
// two runs marks both files. That makes two diagnostics for each file.
TEST_F(Diagnostics, TwoOpenFilesThatIncludeEachOtherShowTheCycleAsTheBatchToolDoes) {
  const std::string one = dir.at("EINS.ASM");
  const std::string two = dir.at("ZWEI.ASM");
  session.open(one, " INCLUDE ZWEI\r\n");
  session.open(two, " INCLUDE EINS\r\n");
  // Assembled on its own, each file stops at the other's INCLUDE line.
  EXPECT_EQ(session.diagnostics(one).size(), 2u) << session.diagnostics(one).dump();
  EXPECT_EQ(session.diagnostics(two).size(), 2u) << session.diagnostics(two).dump();
  EXPECT_EQ(session.diagnostics(one)[0]["message"], "Zyklischer Includeaufruf");
}

// The label is defined in the main file and used in the included one, so the included file is
// without error as long as it is checked through the main file. The single diagnostic of the main
// file is its FOO line.
TEST_F(Diagnostics, ClosingAMainFileClearsWhatItShowedAndItsIncludeIsCheckedAlone) {
  const std::string main = dir.at("MAIN.ASM");
  const std::string part = dir.at("PART.ASM");
  session.open(part, " ADD UNBEKANNT, 1\r\n");
  session.open(main, "UNBEKANNT:\r\n INCLUDE PART\r\n FOO\r\n");
  EXPECT_EQ(session.diagnostics(main).size(), 1u);
  EXPECT_EQ(session.diagnostics(part), Json::array());
  // After this, the empty array for the main file can only stem from the close, which has to clear
  // what the client still shows.
  session.messages();
  session.notify("textDocument/didClose", {{"textDocument", {{"uri", "file://" + main}}}});
  EXPECT_EQ(session.diagnostics(main), Json::array());
  Json alone = onlyDiagnostic(part);
  EXPECT_EQ(alone["message"], "undefiniertes LabelUNBEKANNT");  // as the message line says it
}

// PROG.ASM exists just as an open document, while PROG.OBJ lies on disk under the same base name,
// where an object file written by a run would replace it.
TEST(DiagnosticRuns, WriteNothingInTheWorkspace) {
  ScratchDirectory dir;
  dir.file("PART.ASM", "P: ADD 1, 2\r\n");
  dir.file("PROG.OBJ", "alt");
  const std::set<std::string> before = Entries(dir.path());
  {
    // The inner block destroys the session before the directory is listed again, so anything
    // written on the way out would be noticed too.
    Session session;
    session.initialize();
    const std::string path = dir.at("PROG.ASM");
    session.open(path, " INCLUDE PART\r\nS: ADD P, 1\r\n");
    Change(session, path, 2, Json::array({{{"text", " INCLUDE PART\r\n X\r\n"}}}));
    Change(session, path, 3, Json::array({{{"text", " INCLUDE PART\r\n DW 1\r\n"}}}));
    session.request("textDocument/hover", {{"textDocument", {{"uri", "file://" + path}}},
                                           {"position", {{"line", 1}, {"character", 1}}}});
    session.request("shutdown");
    session.notify("exit");
  }
  EXPECT_EQ(Entries(dir.path()), before);
  // The set of names would not change if the object file were overwritten, hence the look at its
  // contents.
  EXPECT_EQ(dir.read("PROG.OBJ"), "alt");
}

}  // namespace
}  // namespace varnel::test
