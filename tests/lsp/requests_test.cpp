// A table of requests on a small project and the answers they get: a main file that includes a
// file on disk with a constant and a macro with a local label, and local labels of its own.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/lsp/session.h"
#include "tests/support/scratch_directory.h"

namespace varnel::test {
namespace {

// The tests address this text by zero-based line and column, so any change here moves their
// numbers. The first line has two characters of two bytes each, which keeps bytes and UTF-16
// columns apart.
constexpr const char* MainText =
    "; Gr\xC3\xB6\xC3\x9F"
    "e: Hauptdatei\r\n"
    " INCLUDE TEIL\r\n"
    "START: ADD EQ N, 1, -\r\n"
    ".L: ADD .L, #1, -\r\n"
    " LADE START\r\n";

// The macro's label .W and the main file's .L are both local, which lets the tests check that
// neither scope leaks into the other. ZIEL is the one line here that puts code before START.
constexpr const char* PartText =
    " EQU N $12\r\n"
    " MACRO LADE\r\n"
    ".W: ADD %1, .W\r\n"
    " ENDM\r\n"
    "ZIEL: ADD 1, 2\r\n";

// The included file is on disk and never opened, while the main file is open and never written, so
// every answer across the two joins both sources. The main file is opened in SetUp, so its
// diagnostics are already waiting when a test starts.
class Requests : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.file("TEIL.ASM", PartText);
    session.initialize();
    session.open(mainPath, MainText);
  }
  // Request parameters for a position in the main file; other files need their own.
  Json at(int line, int character) const {
    return {{"textDocument", {{"uri", "file://" + mainPath}}},
            {"position", {{"line", line}, {"character", character}}}};
  }
  Json location(const std::string& file, int line, int from, int to) const {
    return {{"uri", "file://" + dir.at(file)},
            {"range",
             {{"start", {{"line", line}, {"character", from}}},
              {"end", {{"line", line}, {"character", to}}}}}};
  }

  ScratchDirectory dir;
  // Initialized from dir, so it has to stay declared after it.
  std::string mainPath = dir.at("MAIN.ASM");
  Session session;
};

// An empty array, unlike null, means that a publication was sent, here also for TEIL.ASM, which
// the client never opened.
TEST_F(Requests, AProjectWithoutFaultsPublishesEmptyDiagnosticsForBothFiles) {
  EXPECT_EQ(session.diagnostics(mainPath), Json::array());
  EXPECT_EQ(session.diagnostics(dir.at("TEIL.ASM")), Json::array());
}

TEST_F(Requests, HoversTellTheFactsOfTheTablesAndTheRun) {
  struct Case {
    int line, character;
    const char* shows;  // nullptr: no hover
  } cases[] = {
      {2, 14, "Konstante N = $0012 (18)\nDefiniert in TEIL.ASM, Zeile 1"},
      {2, 2, "Label START, Adresse $0003\nDefiniert in MAIN.ASM, Zeile 3"},
      {3, 9, "Lokales Label .L, Adresse $0006"},
      {2, 8, "ADD – Operation, Code 0 (Bits 0–3 des Befehlsworts), Operandengruppe 1"},
      {2, 11, "EQ – Bedingung, Code 7 in Bits 12–15 des Befehlsworts"},
      {3, 12, "Operand B: unmittelbar, Modus 1 in Bits 6–7, mit Wertwort"},
      {3, 16, "Operand D: kein Operand, Modus 0 in Bits 8–9, ohne Wertwort"},
      {4, 2, "Makro LADE\nMACRO LADE\nDefiniert in TEIL.ASM, Zeile 2"},
      {1, 3, "INCLUDE – Direktive"},
      {0, 4, nullptr},
      {2, 17, "Zahl $0001 = 1"},
  };
  for (const Case& c : cases) {
    const Json answer = session.request("textDocument/hover", at(c.line, c.character));
    const std::string where = std::to_string(c.line) + ":" + std::to_string(c.character);
    // Within a comment the answer must be a null result, and there is no text to look into.
    if (!c.shows) {
      EXPECT_EQ(answer["result"], nullptr) << where;
      continue;
    }
    const std::string text = answer["result"]["contents"]["value"];
    // The expected text may be any part of the hover, so a case names just the facts it is about.
    EXPECT_NE(text.find(c.shows), std::string::npos) << where << ": " << text;
  }
}

TEST_F(Requests, InTheIncludedFileAMacroParameterAndAMacrosLocalLabelAreExplained) {
  const auto hover = [&](int line, int character) {
    return session
        .request("textDocument/hover",
                 {{"textDocument", {{"uri", "file://" + dir.at("TEIL.ASM")}}},
                  {"position",
                   {{"line", line}, {"character", character}}}})["result"]["contents"]["value"]
        .get<std::string>();
  };
  EXPECT_EQ(hover(2, 9), "%1 – 1. Parameter des Aufrufs");
  // Compares the first 50 bytes, enough to tell the label of a macro from an ordinary local one
  // without fixing the rest of the sentence.
  EXPECT_EQ(hover(2, 13).substr(0, 50), "Lokales Label .W im MACRO LADE: jeder Aufruf hat s");
}

TEST_F(Requests, DefinitionsLeadAcrossTheIncludeToLabelsConstantsMacrosAndTheFile) {
  struct Case {
    int line, character;
    Json location;
  } cases[] = {
      {2, 14, location("TEIL.ASM", 0, 5, 6)}, {4, 2, location("TEIL.ASM", 1, 7, 11)},
      {1, 10, location("TEIL.ASM", 0, 0, 0)}, {3, 9, location("MAIN.ASM", 3, 0, 2)},
      {4, 8, location("MAIN.ASM", 2, 0, 5)},  {2, 18, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(session.request("textDocument/definition", at(c.line, c.character))["result"],
              c.location)
        << c.line << ":" << c.character;
  }
}

// Starts from the use of START as the macro's argument. With the declaration asked for, the label
// at columns 0 to 5 comes first, then the use at 6 to 11; without it, just the use is left.
TEST_F(Requests, ReferencesListTheUsesAndWhenAskedTheDefinition) {
  Json params = at(4, 8);
  params["context"] = {{"includeDeclaration", true}};
  EXPECT_EQ(session.request("textDocument/references", params)["result"],
            Json::array({location("MAIN.ASM", 2, 0, 5), location("MAIN.ASM", 4, 6, 11)}));
  params["context"] = {{"includeDeclaration", false}};
  EXPECT_EQ(session.request("textDocument/references", params)["result"],
            Json::array({location("MAIN.ASM", 4, 6, 11)}));
}

// The document's list holds its own labels and nothing from the include; kind 12 is a function and
// 8 a field in the protocol, and a local label names the label it belongs to. The workspace search
// ignores case, as "zi" finds ZIEL, and reaches into macros, where "W" finds .W.
TEST_F(Requests, SymbolsOfTheDocumentAndOfTheWorkspace) {
  const Json document = session.request("textDocument/documentSymbol",
                                        {{"textDocument", {{"uri", "file://" + mainPath}}}});
  EXPECT_EQ(
      document["result"],
      Json::array({{{"name", "START"}, {"kind", 12}, {"location", location("MAIN.ASM", 2, 0, 5)}},
                   {{"name", ".L"},
                    {"kind", 8},
                    {"location", location("MAIN.ASM", 3, 0, 2)},
                    {"containerName", "START"}}}));
  const Json workspace = session.request("workspace/symbol", {{"query", "zi"}});
  EXPECT_EQ(
      workspace["result"],
      Json::array({{{"name", "ZIEL"}, {"kind", 12}, {"location", location("TEIL.ASM", 4, 0, 4)}}}));
  const Json macros = session.request("workspace/symbol", {{"query", "W"}});
  ASSERT_EQ(macros["result"].size(), 1u);
  EXPECT_EQ(macros["result"][0]["containerName"], "MACRO LADE");
}

TEST_F(Requests, CompletionOffersWhatTheFieldTakes) {
  const auto labels = [&](int line, int character) {
    std::set<std::string> found;
    const Json answer = session.request("textDocument/completion", at(line, character));
    // An error answer would otherwise look like an empty set, and the check for the comment would
    // pass on it.
    EXPECT_TRUE(answer.contains("result")) << answer.dump();
    for (const Json& item : answer["result"]) {
      found.insert(item["label"].get<std::string>());
    }
    return found;
  };
  // Column 1 of the macro call is the command field: operations, directives and macros fit there,
  // labels do not.
  const std::set<std::string> command = labels(4, 1);
  for (const char* name : {"ADD", "BSWP", "EQU", "INCLUDE", "LADE"}) {
    EXPECT_TRUE(command.count(name)) << name;
  }
  EXPECT_FALSE(command.count("START"));
  // Right after the operation either a condition or the first operand may follow, so both kinds
  // are offered together.
  const std::set<std::string> afterOperation = labels(2, 11);
  for (const char* name : {"EQ", "TR", "HF", "SF", "N", "START", "ZIEL", ".L"}) {
    EXPECT_TRUE(afterOperation.count(name)) << name;
  }
  EXPECT_FALSE(afterOperation.count("ADD"));
  // In the second operand a condition can no longer come, so EQ is gone while the labels remain.
  const std::set<std::string> operand = labels(3, 13);
  EXPECT_TRUE(operand.count(".L"));
  EXPECT_FALSE(operand.count("EQ"));
  EXPECT_FALSE(operand.count(".W"));  // the macro's own
  EXPECT_TRUE(labels(0, 5).empty());  // in a comment
}

// Each token is five numbers: lines down from the previous token, start column, length, type and
// modifiers. The comment's length is 19 UTF-16 units, not its 21 bytes. START: is 6 long because
// the colon belongs to it, and it comes directly after INCLUDE, so the file name between them gets
// no token.
TEST_F(Requests, SemanticTokensGiveTheColoursClasses) {
  const Json answer = session.request("textDocument/semanticTokens/full",
                                      {{"textDocument", {{"uri", "file://" + mainPath}}}});
  const Json data = answer["result"]["data"];
  // The comment, then INCLUDE (macro, 7) on the next line, then START: (function, declared).
  ASSERT_GE(data.size(), 15u);
  EXPECT_EQ(Json(std::vector<Json>(data.begin(), data.begin() + 15)),
            Json::array({0, 0, 19, 0, 0, 1, 1, 7, 7, 0, 1, 0, 6, 3, 1}));
}

}  // namespace
}  // namespace varnel::test
