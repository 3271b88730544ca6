// Palettes: a view names its colours by index; the index goes through the view's palette,
// then its owner's, and so on up to the application's, whose entries are attributes.
// A view without a palette passes the index on unchanged. Index 0 and indices past a
// palette's end give ErrorAttribute.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnel {

// A palette: entry i (1-based) is the byte at position i - 1.
using Palette = std::string_view;

constexpr std::uint8_t ErrorAttribute = 0xCF;   // bright white on red
constexpr std::uint8_t ShadowAttribute = 0x08;  // dark grey on black: what lies in a shadow

// Indices into the application palette.
namespace AppColor {
constexpr std::uint8_t Background = 1;  // desktop
constexpr std::uint8_t MenuNormal = 2;  // menu bar, menus and status line
constexpr std::uint8_t MenuDisabled = 3;
constexpr std::uint8_t MenuShortcut = 4;  // hot letter
constexpr std::uint8_t MenuSelected = 5;
constexpr std::uint8_t MenuSelectedDisabled = 6;
constexpr std::uint8_t MenuSelectedShortcut = 7;
constexpr std::uint8_t BlueWindow = 8;  // 8 entries each: see WindowColor
constexpr std::uint8_t CyanWindow = 16;
constexpr std::uint8_t GrayWindow = 24;
constexpr std::uint8_t Dialog = 32;            // 32 entries: see DialogColor
constexpr std::uint8_t BlueWindowSyntax = 64;  // the blue window's source colours: see SyntaxColor
}  // namespace AppColor

// Indices into a window's palette (also the first entries of a dialog's).
namespace WindowColor {
constexpr std::uint8_t FramePassive = 1;
constexpr std::uint8_t FrameActive = 2;
constexpr std::uint8_t FrameIcon = 3;
constexpr std::uint8_t ScrollBarPage = 4;
constexpr std::uint8_t ScrollBarControls = 5;
constexpr std::uint8_t Text = 6;          // scroller and editor text
constexpr std::uint8_t TextSelected = 7;  // selected text
constexpr std::uint8_t Reserved = 8;
constexpr std::uint8_t Syntax = 9;  // the source colours, SyntaxColor order
}  // namespace WindowColor

// The classes of source text an editor can colour (see ui/editor/line_colourer.h); a window's
// palette holds one entry for each after WindowColor::Syntax, in this order.
enum class SyntaxColor : std::uint8_t {
  Plain,  // the editor's normal text colour; no entry of its own
  Comment,
  String,
  Number,
  Label,       // a label's definition
  LocalLabel,  // a local label, defined or used
  Keyword,     // an instruction
  Directive,
  Condition,  // conditions and flags
  Parameter,  // a macro's parameter
};
constexpr int SyntaxColorCount = 9;  // the classes after Plain

// Indices into a dialog's palette; controls in a dialog use these.
namespace DialogColor {
constexpr std::uint8_t FramePassive = 1;
constexpr std::uint8_t FrameActive = 2;
constexpr std::uint8_t FrameIcon = 3;
constexpr std::uint8_t ScrollBarPage = 4;
constexpr std::uint8_t ScrollBarControls = 5;
constexpr std::uint8_t StaticText = 6;
constexpr std::uint8_t LabelNormal = 7;
constexpr std::uint8_t LabelSelected = 8;  // its control has the focus
constexpr std::uint8_t LabelShortcut = 9;
constexpr std::uint8_t ButtonNormal = 10;
constexpr std::uint8_t ButtonDefault = 11;
constexpr std::uint8_t ButtonSelected = 12;
constexpr std::uint8_t ButtonDisabled = 13;
constexpr std::uint8_t ButtonShortcut = 14;
constexpr std::uint8_t ButtonShadow = 15;
constexpr std::uint8_t ClusterNormal = 16;  // check boxes and radio buttons
constexpr std::uint8_t ClusterSelected = 17;
constexpr std::uint8_t ClusterShortcut = 18;
constexpr std::uint8_t InputNormal = 19;
constexpr std::uint8_t InputSelected = 20;  // selected text in an input line
constexpr std::uint8_t InputArrow = 21;
constexpr std::uint8_t HistoryButton = 22;
constexpr std::uint8_t HistorySides = 23;
constexpr std::uint8_t HistoryBarPage = 24;
constexpr std::uint8_t HistoryBarControls = 25;
constexpr std::uint8_t ListNormal = 26;
constexpr std::uint8_t ListFocused = 27;   // focused item of the focused list
constexpr std::uint8_t ListSelected = 28;  // focused item of a list without the focus
constexpr std::uint8_t ListDivider = 29;
constexpr std::uint8_t InfoPane = 30;
constexpr std::uint8_t ClusterDisabled = 31;
constexpr std::uint8_t Reserved = 32;
}  // namespace DialogColor

// The application palette (72 entries, in AppColor order).
Palette ApplicationPalette();

}  // namespace varnel
