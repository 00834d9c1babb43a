#include "Zolva/Core/Serialization/Memory/CIncrementalDataBuffer.h"

#include "Zolva/Core/Serialization/Memory/CIncrementalMemDataObject.h"
#include "Zolva/Core/Serialization/ISerialize.h"

namespace Zolva {
namespace Serialization {

CIncrementalDataBuffer::CIncrementalDataBuffer(unsigned size, const Zolva::Containers::IConstNamedAttributes* context)
    : TDataValue(size, context)
{
}

CIncrementalDataBuffer::~CIncrementalDataBuffer() {}

bool CIncrementalDataBuffer::SetObject(const ISerialize& object, const CIncrementalDataBuffer* previous,
                                       bool& unchanged)
{
    const CIncrementalMemDataObject* previousNested = previous ? previous->GetNestedObject() : nullptr;
    // Serialise before freeing: the object may be this buffer's own nested state.
    CIncrementalMemDataObject* nested = new CIncrementalMemDataObject(previousNested, false, m_pContext);
    const bool result = object.Serialize(*nested);
    unchanged = nested->IsUnchanged();
    // The link served the comparisons only; the previous state may go before this one.
    nested->SetPrevious(nullptr);
    AdoptObject(nested);
    return result;
}

template class TDataValue<CIncrementalMemDataObject>;

} // namespace Serialization
} // namespace Zolva
