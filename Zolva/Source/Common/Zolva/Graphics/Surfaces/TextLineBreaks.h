#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Zolva {
namespace Graphics {

class CTextFormat;

// The most of a text that is laid out, measured or drawn: its first 65,536 bytes, and of those at most the first
// 16,384 lines (taller than the largest skin window at one pixel per line). What lies beyond does not show, so a
// text costs what can show, not what its value holds.
const std::size_t kMaxLaidOutTextBytes = 65536;
const std::size_t kMaxLaidOutTextLines = 16384;
// The largest size a drawer takes from its text, each way, in pixels (the largest skin window's side).
const int kMaxFittedTextSide = 16384;

// The length in bytes of the part of a text that is laid out: the whole text up to kMaxLaidOutTextBytes, cut back
// to the start of a UTF-8 sequence; 0 for a null text. Reads at most kMaxLaidOutTextBytes + 1 bytes.
std::size_t LaidOutTextLength(const char* text);

// The lines a text is drawn in under a format, for the surfaces that lay out text themselves. Only the laid-out
// part of the text (LaidOutTextLength) is read, and at most maxLines lines (1 to kMaxLaidOutTextLines) are made:
// a surface passes the lines that can show in kMaxFittedTextSide pixels at its line pitch.
//
// - Single-line text without word break is one line, the whole text.
// - Multi-line text starts a new line after every line end ("\n", "\r\n" or "\r").
// - With word break and a positive width, each of those lines is wrapped: words (separated by spaces) are added to
//   a line while the line, measured with `measure`, stays within the width; the spaces at a wrap are dropped. A word
//   wider than the width alone is cut between characters (whole UTF-8 sequences), at least one character per line,
//   each piece the longest that fits (widths are taken to grow with the piece). Without a width nothing is wrapped.
//
// `measure` gives the width of a piece of text in pixels; it is called about once per word and, for a cut word, a
// few times per piece (doubling, then halving, lengths), on pieces no longer than twice a line. A null text is one empty line. Keeps nothing between calls.
std::vector<std::string> BreakTextLines(const char* text, const CTextFormat& format, int width,
                                        const std::function<double(const std::string&)>& measure,
                                        std::size_t maxLines = kMaxLaidOutTextLines);

} // namespace Graphics
} // namespace Zolva
