// The manual's text holds together: the short descriptions stand in the reference word for word,
// every topic they name and every link of docs/*.md leads to a heading, each message has its
// section, and the help's documents are code page 437 text that the help lays out in its width.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "asm/errors.h"
#include "platform/cp437.h"
#include "reference/embedded_texts.h"
#include "reference/help_document.h"
#include "reference/short_descriptions.h"
#include "tests/support/file_contents.h"

namespace varnel::test {

namespace {

namespace fs = std::filesystem;
using reference::HelpDocument;

std::string Document(const std::string& name) {
  return ReadFile(fs::path(VARNEL_SOURCE_DIR) / "docs" / name);
}

std::vector<std::string> Documents() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(VARNEL_SOURCE_DIR) / "docs")) {
    if (entry.path().extension() == ".md") names.push_back(entry.path().filename().string());
  }
  return names;
}

// Letters become small, umlauts too, punctuation is dropped and each blank becomes a hyphen. Where
// a sign between two blanks is dropped, both blanks remain: "Kein ~ oder" gives "kein--oder".
TEST(ManualText, AnchorsAreMadeAsMarkdownViewersMakeThem) {
  EXPECT_EQ(reference::Anchor("DB: Bytes"), "db-bytes");
  EXPECT_EQ(reference::Anchor("INCLUDE: Dateien einfügen"), "include-dateien-einfügen");
  EXPECT_EQ(reference::Anchor("Übersicht der Präfixe"), "übersicht-der-präfixe");
  EXPECT_EQ(reference::Anchor("3 Kein ~ oder @ erlaubt"), "3-kein--oder--erlaubt");
}

TEST(ManualText, EveryShortDescriptionStandsInTheReferenceAndItsTopicDescribesTheName) {
  const std::string reference = Document("sprache.md");
  // Built from this one document, so a topic that is a heading only elsewhere is not found.
  const HelpDocument help({reference});
  for (const reference::ShortEntry& entry : reference::ShortEntries()) {
    // The bars on both sides make the text a whole table cell; a description that is only part of
    // a longer one does not count.
    EXPECT_NE(reference.find("| " + std::string(entry.text) + " |"), std::string::npos)
        << entry.name;
    const auto topic = help.find(entry.topic);
    // Must stop the test: the topic is dereferenced below.
    ASSERT_TRUE(topic) << entry.name << ": no heading " << entry.topic;
    std::string text;
    for (const std::string& line : help.topics()[*topic].source) text += line + "\n";
    EXPECT_NE(text.find(std::string(entry.name)), std::string::npos) << entry.name;
  }
}

TEST(ManualText, TheHelpFindsTheTopicOfEveryNameAndNoneForOtherWords) {
  for (const reference::ShortEntry& entry : reference::ShortEntries()) {
    EXPECT_TRUE(reference::HelpTopicOfName(entry.name)) << entry.name;
  }
  // A word that is no name and a name in small letters: the lookup distinguishes case.
  EXPECT_FALSE(reference::HelpTopicOfName("LOOP"));
  EXPECT_FALSE(reference::HelpTopicOfName("add"));
}

TEST(ManualText, EveryLinkLeadsToAHeadingOfItsDocument) {
  // The first group is the document, if the link names one, the second the anchor.
  // "](language.md#db-bytes)" is looked up in language.md, "](#db-bytes)" in the document it
  // stands in. Links without "#" are not matched and so not checked.
  const std::regex link(R"(\]\(([a-z]*\.md)?#([^)]*)\))");
  for (const std::string& name : Documents()) {
    const std::string text = Document(name);
    for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
      const std::string target = (*it)[1].matched ? (*it)[1].str() : name;
      const HelpDocument document({Document(target)});
      EXPECT_TRUE(document.find((*it)[2].str())) << name << ": " << it->str();
    }
  }
}

TEST(ManualText, EveryMessageHasItsSectionInBothReferences) {
  for (const char* name : {"sprache.md", "language.md"}) {
    const HelpDocument document({Document(name)});
    for (int code = 0; code < assembler::ErrorCodeCount; ++code) {
      // The heading is the number and the assembler's own message, in both documents alike, so a
      // changed message needs both headings changed. Messages are code page 437 and the documents
      // UTF-8, hence the conversion.
      const std::string title =
          std::to_string(code) + " " + Cp437ToUtf8(assembler::ErrorMessage(code));
      EXPECT_TRUE(document.find(reference::Anchor(title))) << name << ": " << title;
    }
  }
}

TEST(ManualText, TheHelpIsCodePage437Text) {
  for (std::string_view text :
       {reference::LanguageReferenceText(), reference::EnvironmentGuideText()}) {
    // A character that code page 437 lacks does not survive the way there and back, and the texts
    // differ.
    EXPECT_EQ(Cp437ToUtf8(Utf8ToCp437(text, '\x01')), text);
  }
}

TEST(ManualText, EveryPageFitsItsWidthAndItsLinksLieOnItsLines) {
  const HelpDocument& help = reference::TheHelp();
  for (int width : {40, 78}) {
    for (std::size_t t = 0; t < help.topics().size(); ++t) {
      const reference::HelpPage page = help.page(t, width);
      for (const std::string& line : page.lines) {
        // Code stands as it is written; every other line keeps to the width.
        if (!line.starts_with("    ")) {
          // Lines of a page are code page 437, one byte for each character, so their size is their
          // width in columns.
          EXPECT_LE(static_cast<int>(line.size()), width) << line;
        }
      }
      for (const reference::HelpLink& l : page.links) {
        // Stops the test before the line number is used as an index below.
        ASSERT_LT(static_cast<std::size_t>(l.line), page.lines.size());
        EXPECT_LE(static_cast<std::size_t>(l.column + l.length), page.lines[l.line].size());
        EXPECT_LT(l.topic, help.topics().size());
      }
    }
  }
}

// Links find their topic by its anchor, so two topics with the same one could not be told apart.
TEST(ManualText, EveryTopicOfTheHelpHasAnAnchorOfItsOwn) {
  std::set<std::string> anchors;
  for (const reference::HelpTopic& topic : reference::TheHelp().topics()) {
    EXPECT_TRUE(anchors.insert(topic.anchor).second) << topic.title;
  }
}

// Topic 0 is the contents page itself, so the check begins with topic 1. A topic added to the help
// without a link from that page fails here.
TEST(ManualText, TheContentsLeadToEveryTopic) {
  const HelpDocument& help = reference::TheHelp();
  const reference::HelpPage contents = help.page(0, 78);
  std::vector<bool> reached(help.topics().size());
  for (const reference::HelpLink& l : contents.links) reached[l.topic] = true;
  for (std::size_t t = 1; t < help.topics().size(); ++t) {
    EXPECT_TRUE(reached[t]) << help.topics()[t].title;
  }
}

TEST(ManualText, AParagraphIsWrappedAtBlanksAndALinkKeepsItsPlace) {
  const HelpDocument document({"# Inhalt\n\neins zwei drei [vier fünf](#ziel) sechs\n\n## Ziel\n"});
  const reference::HelpPage page = document.page(0, 20);
  ASSERT_GE(page.lines.size(), 5u);
  // This line has 19 characters; with " fünf" it would have 24, more than the 20 allowed.
  EXPECT_EQ(page.lines[3], "eins zwei drei vier");
  EXPECT_EQ(page.lines[4], Utf8ToCp437("fünf sechs"));
  ASSERT_GE(page.links.size(), 2u);
  // The link is broken over two lines and so gives two entries, one for each part, both leading to
  // the same heading. "vier" begins after "eins zwei drei ", in column 15.
  EXPECT_EQ(page.links[0].line, 3);
  EXPECT_EQ(page.links[0].column, 15);
  EXPECT_EQ(page.links[0].length, 4);
  EXPECT_EQ(page.links[1].line, 4);
  // "fünf" counts 4 here, as in code page 437; in UTF-8 it would be 5 bytes.
  EXPECT_EQ(page.links[1].length, 4);
  EXPECT_EQ(page.links[1].topic, 1u);
}

}  // namespace

}  // namespace varnel::test
