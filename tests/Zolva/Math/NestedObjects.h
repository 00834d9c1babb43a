#pragma once

// Access to the nested levels of an in-memory stream for tests that inspect or edit stored data: reading a key's
// nested object as it is, and writing an in-memory object's items as the nested level of a key.

#include "Zolva/Core/Serialization/Memory/CDataBuffer.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/ISerialize.h"

namespace ZolvaTest {

// The nested object under the key, or null.
inline const Zolva::Serialization::CMemDataObject* GetNested(const Zolva::Serialization::CMemDataObject& stream,
                                                             const char* key)
{
    const Zolva::Serialization::CDataBuffer* item = stream.GetItem(key);
    return item ? item->GetNestedObject() : nullptr;
}

// Writes every item of `content` under its own name into the nested level of the key.
inline bool WriteNested(Zolva::Serialization::CMemDataObject& stream, const char* key,
                        const Zolva::Serialization::CMemDataObject& content)
{
    class CItemsWriter : public Zolva::Serialization::ISerialize
    {
    public:
        explicit CItemsWriter(const Zolva::Serialization::CMemDataObject& content) : m_Content(content) {}
        bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override
        {
            return m_Content.WriteTo(stream);
        }

    private:
        const Zolva::Serialization::CMemDataObject& m_Content;
    };
    return stream.WriteObject(key, CItemsWriter(content));
}

} // namespace ZolvaTest
