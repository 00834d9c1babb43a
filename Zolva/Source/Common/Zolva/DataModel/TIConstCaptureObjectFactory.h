#pragma once

#include "Zolva/DataModel/TIConstCaptureValueFactory.h"

namespace Zolva {
namespace DataModel {

// A read-only capture value factory bound to the descriptor Info of its value: what other threads see of an
// output string, curve, surface or custom property of a DSP core.
template <class T, class Info>
class TIConstCaptureObjectFactory : public virtual TIConstCaptureValueFactory<T>
{
public:
    // The descriptor, held by the factory and living as long as it; both forms return the same object.
    virtual const Info& GetInfo() const = 0;
    virtual const Info& GetInfo() = 0;
};

} // namespace DataModel
} // namespace Zolva
