#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"

namespace Zolva {
namespace CoreUtilities {

// Fits `text` towards `maxLength` by taking spaces out from its end: with excess = length - maxLength, the last
// `excess` spaces go and the words on both sides of each are joined ('Low Band Gain' with 12 gives 'Low BandGain',
// with 11 'LowBandGain'). Consecutive spaces count one by one. A text that fits is returned as it is; with fewer
// spaces than the excess every space goes and the result is still too long. The first step of AbbreviateText.
Zolva::Core::CCharString SqueezeSpaces(const Zolva::Core::CCharString& text, int maxLength);

} // namespace CoreUtilities
} // namespace Zolva
