// Texts (code page 437, one cell a character) that do not fit their place: the cut is marked
// with "»", so that a shortened name never looks like a whole one.
#pragma once

#include <cstddef>
#include <string>

namespace varnel {

// Code page 437 "»".
constexpr char CutMarker = '\xAF';

// The text when it fits `width` cells; else its first width - 1 characters and the marker.
std::string CutAtEnd(const std::string& text, std::size_t width);
// The text when it fits `width` cells; else its start and its end with the marker between
// them (the end keeps the extension of a file name in view).
std::string CutInMiddle(const std::string& text, std::size_t width);

}  // namespace varnel
