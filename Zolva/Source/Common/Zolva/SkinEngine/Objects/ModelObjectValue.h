#pragma once

#include "Zolva/Core/Runtime/IDynamicObject.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

namespace Zolva {
namespace AppEngine {

// The value of one model object, whatever its kind, as one entry of a data stream: what object files, the object
// clipboard and objects groups store. The kind is found by asking the object for its value interfaces in the order
// parameter, string, curve, surface, custom property, objects group; the first one the object answers decides.
//
//   parameter        double                 the value
//   string           string                 the text
//   curve            typed object           the function (class id and content, see CTypeSerializer)
//   surface          typed object           the binary function
//   custom property  typed object           the property value
//   objects group    nested object          each member's value under its key, written by this same function
//
// Run on the thread of the object's model; setting a value notifies its listeners there. Nothing is logged: the
// callers report.

// Writes the value of `object` under `name` through its read-only interface. The stream's result for the entry;
// false, writing nothing, for an object of none of the six kinds. For a group, false when any member fails (the
// others are still written).
bool SerializeModelObjectValue(Serialization::IWriteDataStream& stream, const char* name,
                               const Runtime::IDynamicObject& object);

// Reads the value under `name` into `object` through its writable interface. A value that is absent, or a typed
// value stored as null or of a class that cannot be created, resets the object to its descriptor's default in a
// complete stream and leaves it unchanged in an incremental one; the result is true for these five kinds whatever
// the stream held. For a group, the result of reading its members (false when any member fails). False, changing
// nothing, for an object without a writable value interface (a read-only parameter, an action).
bool DeSerializeModelObjectValue(const Serialization::IReadDataStream& stream, const char* name,
                                 Runtime::IDynamicObject& object);

// The id of the object's read-only value interface (IConstCaptureParam, IConstCaptureString, IConstCaptureCurve,
// IConstCaptureSurface, IConstCaptureCustomProperty, IConstObjectsGroup), which object files keep as their data
// type; constant text. Null for objects of other kinds.
const char* GetModelObjectDataType(const Runtime::IDynamicObject& object);

} // namespace AppEngine
} // namespace Zolva
