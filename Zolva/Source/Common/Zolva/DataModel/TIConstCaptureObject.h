#pragma once

#include "Zolva/DataModel/TIConstCaptureValue.h"

namespace Zolva {
namespace DataModel {

// The read-only face of a capture object: a live value of type T with the capture protocol, bound to the
// read-only descriptor Info that says what the value is. What viewers and the sources of links hold. The five
// instantiations, with their run-time type names and ids, are IConstCaptureParam, IConstCaptureString,
// IConstCaptureCurve, IConstCaptureSurface and IConstCaptureCustomProperty (Objects namespace).
template <class T, class Info>
class TIConstCaptureObject : public virtual TIConstCaptureValue<T>
{
public:
    // The descriptor of the value, held by the object: the reference lives as long as the object. Both forms
    // return the same descriptor.
    virtual const Info& GetInfo() const = 0;
    virtual const Info& GetInfo() = 0;
};

} // namespace DataModel
} // namespace Zolva
