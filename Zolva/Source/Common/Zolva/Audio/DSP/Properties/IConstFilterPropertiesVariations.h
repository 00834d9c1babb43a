#pragma once

#include "Zolva/Audio/DSP/Properties/IConstFilterProperties.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The input values of one audio block: those in force at its first sample (start), those to reach at its end
// (end, whose dirty flags tell which inputs changed) and per kind a list of change vectors, one double per input:
// for parameters the per-sample increment (start + s * increment reaches the end at s = block length), for the
// other kinds 1/length for an input that changed and 0 for one that did not. A kind's list is empty when none of
// its inputs changed. Read on the audio thread; no operation allocates.
class IConstFilterPropertiesVariations
{
public:
    virtual const IConstFilterProperties& GetStartProperties() const = 0;
    virtual const IConstFilterProperties& GetEndProperties() const = 0;
    // The change list of a kind (EFilterInputKind).
    virtual const Zolva::Containers::IConstVector<Zolva::Containers::IConstValueVector<double>>&
    GetChanges(int kind) const = 0;
    virtual ~IConstFilterPropertiesVariations() {}
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
