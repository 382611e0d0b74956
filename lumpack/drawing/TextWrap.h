#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace lumpack {

// Breaks text into lines no wider than width, character by character: a character joins the
// line while the line with it measures strictly less than width, and otherwise starts the
// next line after a CR LF. Line breaks in the text are measured like any other character, so
// a line keeps growing across them. Raises Overflow (6) for more than 32767 characters.
QString WrapText(const QString& text, int32_t width, const std::function<int(const QString&)>& measure);

} // namespace lumpack
