// What the find and replace dialogs share: a text field with its label and history button,
// the OK and "Abbruch" buttons.
#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/dialog.h"

namespace varnel {

class InputLine;

constexpr std::uint8_t SearchTextHistory = 10;
constexpr std::uint8_t ReplaceTextHistory = 11;
constexpr std::size_t SearchTextLength = 80;

// An input line at `field` for up to `length` characters holding `text`, its label at
// `label`, and the history button in the three cells right of the field.
InputLine* InsertTextField(Dialog& dialog, const Rect& field, const Rect& label,
                           const char* labelText, std::uint8_t history, const std::string& text,
                           std::size_t length = SearchTextLength);
// "O~K~" (the default) at column x, "Abbruch" beside it, both two rows high from row y.
void InsertOkAndCancel(Dialog& dialog, int x, int y);

}  // namespace varnel
