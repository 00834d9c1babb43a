#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Zolva {
namespace Graphics {

class CTextFormat;

// The lines a text is drawn in under a format, for the surfaces that lay out text themselves.
//
// - Single-line text without word break is one line, the whole text.
// - Multi-line text starts a new line after every line end ("\n", "\r\n" or "\r").
// - With word break and a positive width, each of those lines is wrapped: words (separated by spaces) are added to
//   a line while the line, measured with `measure`, stays within the width; the spaces at a wrap are dropped. A word
//   wider than the width alone is cut between characters (whole UTF-8 sequences), at least one character per line.
//   Without a width nothing is wrapped.
//
// `measure` gives the width of a piece of text in pixels; it is called about once per word and per cut character,
// on pieces no longer than a line. A null text is one empty line. Keeps nothing between calls.
std::vector<std::string> BreakTextLines(const char* text, const CTextFormat& format, int width,
                                        const std::function<double(const std::string&)>& measure);

} // namespace Graphics
} // namespace Zolva
