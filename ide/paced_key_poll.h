// The keyboard as a long run sees it: the run asks every few dozen source lines, but the back
// end is asked only every few milliseconds, and the clock is read only every few asks. So
// polling costs next to nothing, and Escape still stops the run sooner than a user can tell.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "platform/key_poll.h"

namespace varnel {

class PacedKeyPoll : public KeyPoll {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto Interval = std::chrono::milliseconds(4);
  static constexpr int AsksPerClockRead = 4;

  explicit PacedKeyPoll(KeyPoll& keys, std::function<Clock::time_point()> now = Clock::now);

  // The first ask polls at once; then at most one poll per Interval.
  std::optional<int> pollKey() override;

 private:
  KeyPoll& keys_;
  std::function<Clock::time_point()> now_;
  Clock::time_point nextPoll_{};
  int asksBeforeClock_ = 0;
};

}  // namespace varnel
