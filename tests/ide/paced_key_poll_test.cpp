// The run's keyboard checks: the back end is asked at once, then at most every few
// milliseconds, and an Escape waiting there is seen within one interval and a few asks.
#include <gtest/gtest.h>

#include "ide/paced_key_poll.h"

namespace varnel::test {
namespace {

class PacedKeyPollTest : public ::testing::Test {
 protected:
  // Asks `count` times; the answers that were Escape.
  int ask(int count) {
    int escapes = 0;
    for (int i = 0; i < count; ++i)
      if (paced.pollKey() == KeyEscape) ++escapes;
    return escapes;
  }

  ScriptedKeys keys;
  PacedKeyPoll::Clock::time_point now{std::chrono::hours(1)};
  PacedKeyPoll paced{keys, [this] { return now; }};
};

TEST_F(PacedKeyPollTest, TheFirstAskPollsAndTheNextWithinTheIntervalDoNot) {
  ask(1);
  EXPECT_EQ(keys.polls, 1);
  ask(10 * PacedKeyPoll::AsksPerClockRead);
  EXPECT_EQ(keys.polls, 1);
}

TEST_F(PacedKeyPollTest, AfterTheIntervalTheNextClockReadPollsOnce) {
  ask(1);
  now += PacedKeyPoll::Interval;
  ask(PacedKeyPoll::AsksPerClockRead);
  EXPECT_EQ(keys.polls, 2);
  ask(PacedKeyPoll::AsksPerClockRead);
  EXPECT_EQ(keys.polls, 2);  // the clock stood still
}

TEST_F(PacedKeyPollTest, EscapeIsSeenWithinOneIntervalAndOneRoundOfAsks) {
  ask(1);
  keys.answers = {KeyEscape};
  now += PacedKeyPoll::Interval;
  EXPECT_EQ(ask(PacedKeyPoll::AsksPerClockRead), 1);
  EXPECT_TRUE(keys.answers.empty());
}

}  // namespace
}  // namespace varnel::test
