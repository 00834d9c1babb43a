#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"

namespace Zolva {
namespace CoreUtilities {

// Shortens `text` to at most `maxLength` characters: spaces go first, then (with dropPunctuation)
// punctuation other than parentheses, then inner lowercase vowels, doubled letters and finally other inner
// lowercase letters; a word's first character is kept. Used for host names of effect types and parameters and
// for text that does not fit its box.
Zolva::Core::CCharString AbbreviateText(const Zolva::Core::CCharString& text, int maxLength, bool dropPunctuation);

// A copy of `text` without its last (length - maxLength) spaces, counted from the end: SqueezeSpaces.
Zolva::Core::CCharString DropSpacesFromEnd(const Zolva::Core::CCharString& text, int maxLength);

} // namespace CoreUtilities
} // namespace Zolva
