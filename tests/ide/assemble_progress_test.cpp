// The progress window: its texts and fields, the bars, that reports reach the terminal at
// most one frame a sixtieth of a second apart, the end of each phase and the last report
// always, clipped by what lies in front of it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "ide/progress_window.h"
#include "ui/core/window.h"
#include "ui/testing/harness.h"

using namespace varnel::assembler;

namespace varnel::test {
namespace {

class ProgressWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = h.show(std::make_unique<ProgressWindow>([this] { return now; }));
  }

  // Screen cells of the window's row, from its column, as code page 437 bytes.
  std::string at(int column, int row, int length) {
    const Point g = window->makeGlobal({column, row});
    return h.bytes(g.x, g.y, length);
  }
  std::uint8_t attributeAt(int column, int row) {
    const Point g = window->makeGlobal({column, row});
    return h.attribute(g.x, g.y);
  }
  // Runs a report on the loop's thread, as a run does, and returns what the terminal showed
  // before the loop got control back.
  std::string reportAndRead(const std::function<void()>& report, int column, int row, int length) {
    std::string shown;
    h.call([&] {
      report();
      const Point g = window->makeGlobal({column, row});
      for (int i = 0; i < length; ++i) shown += char(h.backend().shown().at(g.x + i, g.y).ch);
    });
    return shown;
  }

  Harness h{80, 25};
  ProgressWindow* window = nullptr;
  ProgressWindow::Clock::time_point now = ProgressWindow::Clock::time_point(std::chrono::hours(1));
};

TEST_F(ProgressWindowTest, CentredWithItsTitleAndTexts) {
  EXPECT_EQ(window->size(), (Point{60, 8}));
  EXPECT_EQ(window->origin(), (Point{10, 7}));  // in the desktop's rows 1 to 23
  EXPECT_TRUE(h.contains("Assembliere"));
  EXPECT_EQ(at(2, 1, 11), "HauptDatei:");
  EXPECT_EQ(at(2, 2, 11), "akt. Datei:");
  EXPECT_EQ(at(2, 5, 20), "Memory    :       Kb");
}

TEST_F(ProgressWindowTest, AReportAfterAFrameIntervalIsOnTheTerminalBeforeTheLoopRunsAgain) {
  EXPECT_EQ(reportAndRead([&] { window->mainFile("/src/prog.asm"); }, 13, 1, 14), "/src/prog.asm ");
  now += ProgressWindow::FrameInterval;
  EXPECT_EQ(reportAndRead([&] { window->currentFile("/src/defs.asm"); }, 13, 2, 13),
            "/src/defs.asm");
  now += ProgressWindow::FrameInterval;
  EXPECT_EQ(reportAndRead([&] { window->freeMemory(1234); }, 2, 5, 20), "Memory    : 1234  Kb");
}

TEST_F(ProgressWindowTest, ReportsWithinAFrameIntervalWaitForTheNextFrame) {
  h.call([&] { window->mainProgress(ProgressPhase::Lines, 10); });  // a frame now
  const std::string bar = std::string(5, '\xB1') + std::string(50, '\xB0');
  now += ProgressWindow::FrameInterval / 2;
  EXPECT_EQ(reportAndRead([&] { window->mainProgress(ProgressPhase::Lines, 50); }, 1, 3, 55), bar);
  EXPECT_EQ(reportAndRead([&] { window->freeMemory(77); }, 2, 5, 20), "Memory    :       Kb");
  now += ProgressWindow::FrameInterval / 2;
  EXPECT_EQ(reportAndRead([&] { window->mainProgress(ProgressPhase::Lines, 60); }, 1, 3, 55),
            std::string(33, '\xB1') + std::string(22, '\xB0'));
  EXPECT_EQ(at(13, 5, 5), "   77");  // the report held back came with that frame
}

TEST_F(ProgressWindowTest, TheEndOfAPhaseIsShownBeforeTheNextBegins) {
  h.call([&] { window->mainProgress(ProgressPhase::Lines, 10); });
  // All within one frame interval: lines end, fixups begin.
  EXPECT_EQ(reportAndRead(
                [&] {
                  window->mainProgress(ProgressPhase::Lines, 100);
                  window->mainProgress(ProgressPhase::Fixups, 0);
                },
                1, 3, 55),
            std::string(55, '\xB1'));
}

TEST_F(ProgressWindowTest, TheLastReportReachesTheTerminalWhenAskedFor) {
  h.call([&] { window->mainProgress(ProgressPhase::Listing, 10); });
  EXPECT_EQ(reportAndRead(
                [&] {
                  window->mainProgress(ProgressPhase::Listing, 100);
                  window->showReports();
                },
                1, 3, 55),
            std::string(55, '\xB1'));
}

TEST_F(ProgressWindowTest, FieldsAreWrittenInTheFramesColour) {
  h.call([&] {
    window->mainFile("/a.asm");
    window->includeProgress(10);
  });
  const std::uint8_t frame = window->mapColor(1);
  EXPECT_EQ(attributeAt(13, 1), frame);
  EXPECT_EQ(attributeAt(57, 1), frame);
  EXPECT_EQ(attributeAt(1, 4), frame);
}

TEST_F(ProgressWindowTest, NamesArePaddedOrCutTo45Cells) {
  const std::string longName = "/" + std::string(60, 'x') + ".asm";
  const std::string edge = at(58, 2, 2);
  h.call([&] { window->currentFile(longName); });
  EXPECT_EQ(at(13, 2, 45), longName.substr(0, 45));
  EXPECT_EQ(at(58, 2, 2), edge);  // the blank before the frame and the frame are untouched
  h.call([&] { window->currentFile("/k.asm"); });
  EXPECT_EQ(at(13, 2, 45), "/k.asm" + std::string(39, ' '));
}

TEST_F(ProgressWindowTest, HostNamesAreShownInTheCodePage) {
  h.call([&] { window->mainFile("/src/m\xC3\xBCll.asm"); });  // "müll" in UTF-8
  EXPECT_EQ(at(13, 1, 14), "/src/m\x81ll.asm ");
}

TEST_F(ProgressWindowTest, BarsCountMediumShadesFromTheLeft) {
  struct Case {
    int percent;
    int medium;
  };
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{50, 27}, Case{99, 54},
                       Case{100, 55}, Case{130, 55}}) {
    h.call([&] { window->mainProgress(ProgressPhase::Fixups, c.percent); });
    EXPECT_EQ(at(1, 3, 55), std::string(c.medium, '\xB1') + std::string(55 - c.medium, '\xB0'))
        << c.percent;
  }
}

TEST_F(ProgressWindowTest, IncludeBarIsBlankedWhenTheFileEnds) {
  const std::string before = at(1, 4, 55);
  h.call([&] { window->includeProgress(40); });
  EXPECT_EQ(at(1, 4, 55), std::string(22, '\xB1') + std::string(33, '\xB0'));
  h.call([&] { window->includeEnded(); });
  EXPECT_EQ(at(1, 4, 55), std::string(55, ' '));
  EXPECT_EQ(before, std::string(55, ' '));
}

TEST_F(ProgressWindowTest, MemoryKeepsKbVisibleAndStaysInFiveColumns) {
  h.call([&] { window->freeMemory(7); });
  EXPECT_EQ(at(13, 5, 9), "    7  Kb");
  h.call([&] { window->freeMemory(32768); });
  EXPECT_EQ(at(13, 5, 9), "32768  Kb");
  h.call([&] { window->freeMemory(1u << 20); });
  EXPECT_EQ(at(13, 5, 9), "99999  Kb");
}

TEST_F(ProgressWindowTest, WritesAreClippedByAWindowInFront) {
  // A window over the left half of the bars' rows.
  const Point g = window->makeGlobal({0, 3});
  h.show(std::make_unique<Window>(Rect(g.x - 1, g.y - 1, g.x + 20, g.y + 3), "front"));
  const std::string covered = h.bytes(g.x + 5, g.y, 10);
  h.call([&] { window->mainProgress(ProgressPhase::Lines, 100); });
  EXPECT_EQ(h.bytes(g.x + 5, g.y, 10), covered);
  EXPECT_EQ(at(30, 3, 10), std::string(10, '\xB1'));
}

TEST_F(ProgressWindowTest, AnUpdateSendsOnlyTheCellsThatChanged) {
  h.call([&] {
    window->currentFile("/src/prog.asm");
    window->mainProgress(ProgressPhase::Lines, 10);
    window->freeMemory(30000);
  });
  const long before = h.backend().cellsPresented();
  h.call([&] {
    window->currentFile("/src/prog.asm");
    window->mainProgress(ProgressPhase::Lines, 12);
    window->freeMemory(29999);
  });
  // One more bar cell and five changed digits; the unchanged name sends nothing.
  EXPECT_EQ(h.backend().cellsPresented() - before, 6);
}

TEST_F(ProgressWindowTest, ARedrawKeepsWhatWasReported) {
  h.call([&] {
    window->currentFile("/src/defs.asm");
    window->includeProgress(100);
  });
  h.call([&] { h.app().redraw(); });
  EXPECT_EQ(at(13, 2, 13), "/src/defs.asm");
  EXPECT_EQ(at(1, 4, 55), std::string(55, '\xB1'));
}

TEST_F(ProgressWindowTest, NotShownUntilOnAScreen) {
  ProgressWindow alone;
  EXPECT_FALSE(alone.shown());
  alone.mainProgress(ProgressPhase::Lines, 50);  // harmless
  EXPECT_TRUE(window->shown());
}

}  // namespace
}  // namespace varnel::test
