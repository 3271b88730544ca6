// Message boxes: a text with a standard title ("Warning", "Error", "Information", "Confirm")
// and a row of standard buttons ("~Y~es", "~N~o", "O~K~", "Cancel"), run modally on the
// desktop; the first button is the default. They return the command that ended them.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/core/commands.h"
#include "ui/core/geometry.h"

namespace varnel {

namespace MessageBoxFlag {
constexpr std::uint16_t Warning = 0x0000;
constexpr std::uint16_t Error = 0x0001;
constexpr std::uint16_t Information = 0x0002;
constexpr std::uint16_t Confirmation = 0x0003;
constexpr std::uint16_t YesButton = 0x0100;
constexpr std::uint16_t NoButton = 0x0200;
constexpr std::uint16_t OkButton = 0x0400;
constexpr std::uint16_t CancelButton = 0x0800;
constexpr std::uint16_t YesNoCancel = YesButton | NoButton | CancelButton;
constexpr std::uint16_t OkCancel = OkButton | CancelButton;
}  // namespace MessageBoxFlag

// A box of 40 x 9 cells centred on the desktop.
Command MessageBox(std::string_view text, std::uint16_t flags);
// A box at the given desktop rectangle.
Command MessageBoxRect(const Rect& bounds, std::string_view text, std::uint16_t flags);

}  // namespace varnel
