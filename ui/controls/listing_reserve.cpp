/*
 * Adds 4096 bytes to the application's low-memory mark, or returns those alone when there is no
 * application.
 */
#include "ui/controls/listing_reserve.h"

#include "ui/core/application.h"

namespace varnel {

namespace {

constexpr std::size_t kWarningRoom = 4096;

}  // namespace

std::size_t ListingReserve() {
  const Application* app = Application::instance();
  return kWarningRoom + (app ? app->lowMemoryBytes : 0);
}

}  // namespace varnel
