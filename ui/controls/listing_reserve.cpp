#include "ui/controls/listing_reserve.h"

#include "ui/core/application.h"

namespace varnel {

namespace {

constexpr std::size_t WarningRoom = 4096;

}  // namespace

std::size_t ListingReserve() {
  const Application* app = Application::instance();
  return WarningRoom + (app ? app->lowMemoryBytes : 0);
}

}  // namespace varnel
