// How much of the memory budget a directory reading for a dialog leaves free.
#pragma once

#include <cstddef>

namespace varnel {

// The application's low-memory mark and room beyond it for the warning box that says the
// reading is incomplete, which must still be made.
std::size_t ListingReserve();

}  // namespace varnel
