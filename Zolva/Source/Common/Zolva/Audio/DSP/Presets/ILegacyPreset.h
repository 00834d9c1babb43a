#pragma once

#include "Zolva/Core/Containers/IConstValueVector.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// A preset in the older, purely numeric form a filter may offer: a type, a name, a comment and one value per
// input parameter of the filter, in order. Type 0 sets input parameter i to value i; type 1 gives every input
// parameter whose value is not 0 a random value within its range (the plug-in core applies them).
class ILegacyPreset
{
public:
    enum
    {
        kValuesPreset = 0,
        kRandomizePreset = 1
    };

    virtual int GetType() const = 0;
    // Null when there is none.
    virtual const char* GetName() const = 0;
    // Null when there is none.
    virtual const char* GetComment() const = 0;
    virtual const Zolva::Containers::IConstValueVector<double>& GetValues() const = 0;
    virtual ~ILegacyPreset() {}
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
