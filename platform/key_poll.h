// A direct poll of the keyboard, bypassing any event queue.
#pragma once

#include <deque>
#include <optional>

namespace varnel {

constexpr int KeyEscape = 27;

struct KeyPoll {
  virtual ~KeyPoll() = default;
  // The waiting key, taken out of the buffer, or nothing when no key waits.
  virtual std::optional<int> PollKey() = 0;
};

struct NoKeys : KeyPoll {
  std::optional<int> PollKey() override { return std::nullopt; }
};

// Delivers one scripted answer per poll, then nothing.
struct ScriptedKeys : KeyPoll {
  std::deque<std::optional<int>> Answers;
  int Polls = 0;

  std::optional<int> PollKey() override {
    ++Polls;
    if (Answers.empty()) return std::nullopt;
    const std::optional<int> key = Answers.front();
    Answers.pop_front();
    return key;
  }
};

}  // namespace varnel
