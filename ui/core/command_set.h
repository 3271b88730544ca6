// A set of 16-bit commands, used for the program-wide set of enabled commands.
#pragma once

#include <bitset>
#include <initializer_list>

#include "ui/core/commands.h"

namespace varnel {

class CommandSet {
 public:
  // Every command enabled.
  static CommandSet all();

  bool has(Command c) const { return bits_[c]; }
  void add(Command c) { bits_.set(c); }
  void remove(Command c) { bits_.reset(c); }
  void add(std::initializer_list<Command> cs) {
    for (Command c : cs) add(c);
  }
  void remove(std::initializer_list<Command> cs) {
    for (Command c : cs) remove(c);
  }
  friend bool operator==(const CommandSet&, const CommandSet&) = default;

 private:
  std::bitset<65536> bits_;
};

}  // namespace varnel
