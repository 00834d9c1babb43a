#pragma once

#include "Zolva/Core/Serialization/TDataValue.h"

namespace Zolva {
namespace Serialization {

class CIncrementalMemDataObject;
class ISerialize;

// One value of an undo state: a TDataValue whose nested object is a CIncrementalMemDataObject, with the getter,
// setter and comparison rules and the kind codes of CDataBuffer. Undo states share buffers whose values did not
// change, through a use count kept by the states (see CIncrementalMemDataObject); a shared buffer is never
// changed. The buffer owns its value; the context is not owned and is handed to the nested objects it creates.
// Not synchronised.
class CIncrementalDataBuffer : public TDataValue<CIncrementalMemDataObject>
{
public:
    // With a non-zero size a zeroed byte array of that size is allocated; the kind stays KindNone.
    explicit CIncrementalDataBuffer(unsigned size = 0,
                                    const Zolva::Containers::IConstNamedAttributes* context = nullptr);
    ~CIncrementalDataBuffer();

    // Serialises the object into a new nested state whose previous state is the nested state of `previous`
    // (when that buffer holds one), stores it and reports through `unchanged` whether every value written
    // equalled the previous nested state's (and no key went missing). The result is the object's Serialize.
    bool SetObject(const ISerialize& object, const CIncrementalDataBuffer* previous, bool& unchanged);
};

extern template class TDataValue<CIncrementalMemDataObject>;

} // namespace Serialization
} // namespace Zolva
