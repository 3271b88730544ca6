/*
 * Builds the full set by setting all 65536 bits, one for each 16-bit command.
 */
#include "ui/core/command_set.h"

namespace varnel {

CommandSet CommandSet::all() {
  CommandSet set;
  set.bits_.set();
  return set;
}

}  // namespace varnel
