#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/ReadTextInto.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/Core/Serialization/Typed/TRuntimeDeSerializer.h"

#include <utility>

namespace Zolva {
namespace Serialization {

// A name and a run-time typed value held through the interface T (a type-serialisable interface with a const
// Clone giving a new T), stored as the two keys "name" (a string) and "value" (the value's class id and content,
// see CTypeSerializer; "isNull" true for no value). A new item has an empty name and no value.
//
// The item owns its value: it deletes it when the item goes or the value is replaced, and a copy clones it, so
// a list of items (the curves, surfaces and properties of a model state) that removes an item, or drops an item
// that it read but did not keep, frees that value, and two lists never share one. Moving hands the value over.
template <class T>
class TSerializableNamedTypedPointer : public virtual ISerializable
{
public:
    TSerializableNamedTypedPointer() : m_Name(), m_pValue(nullptr) {}
    // Takes over `value` (may be null).
    TSerializableNamedTypedPointer(const char* name, T* value) : m_Name(name), m_pValue(value) {}
    TSerializableNamedTypedPointer(const TSerializableNamedTypedPointer& other)
        : ISerialize(), IDeSerialize(), ISerializable(), m_Name(other.m_Name),
          m_pValue(other.m_pValue ? other.m_pValue->Clone() : nullptr)
    {
    }
    TSerializableNamedTypedPointer(TSerializableNamedTypedPointer&& other) noexcept
        : ISerialize(), IDeSerialize(), ISerializable(), m_Name(other.m_Name), m_pValue(other.m_pValue)
    {
        other.m_pValue = nullptr;
    }
    TSerializableNamedTypedPointer& operator=(const TSerializableNamedTypedPointer& other)
    {
        if (this != &other)
        {
            m_Name = other.m_Name;
            SetValue(other.m_pValue ? other.m_pValue->Clone() : nullptr);
        }
        return *this;
    }
    TSerializableNamedTypedPointer& operator=(TSerializableNamedTypedPointer&& other) noexcept
    {
        if (this != &other)
        {
            m_Name = other.m_Name;
            SetValue(other.m_pValue);
            other.m_pValue = nullptr;
        }
        return *this;
    }
    ~TSerializableNamedTypedPointer() override { delete m_pValue; }

    // Writes "name", then "value"; true when both writes succeeded.
    bool Serialize(IWriteDataStream& stream) const override
    {
        const bool nameWritten = stream.WriteString("name", m_Name.GetString());
        const CTypeSerializer value(m_pValue);
        const bool valueWritten = stream.WriteObject("value", value);
        return nameWritten && valueWritten;
    }

    // The name changes only when "name" was read. The value is read through the class registry: a value of the
    // stored class reads in place, another is replaced (the old one is deleted), "isNull" true leaves no value.
    // When the value cannot be read, a complete stream leaves no value (a class that cannot be created reads as
    // null) and an incremental one keeps the value it had. True when both keys were read, otherwise whether
    // the stream is incremental.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        const bool nameRead = Zolva::Serialization::ReadTextInto(stream, "name", m_Name);

        T* target = m_pValue;
        TRuntimeDeSerializer<T> reader(&target);
        const bool valueRead = stream.ReadObject("value", reader);
        // A failed read leaves the target on the old value or null (the reader deletes an object it made and could
        // not fill): an incremental stream keeps the old value, a complete one drops it.
        if (!valueRead)
            target = stream.IsIncremental() ? m_pValue : nullptr;
        SetValue(target);
        return (nameRead && valueRead) || stream.IsIncremental();
    }

    const Zolva::Core::CCharString& GetName() const { return m_Name; }
    Zolva::Core::CCharString& GetName() { return m_Name; }
    // The value, or null; owned by the item.
    T* GetValue() const { return m_pValue; }
    // Replaces the value by `value` (taken over, may be null); the previous value is deleted unless it is `value`.
    void SetValue(T* value)
    {
        if (value != m_pValue)
        {
            delete m_pValue;
            m_pValue = value;
        }
    }

private:
    Zolva::Core::CCharString m_Name;
    T* m_pValue;
};

} // namespace Serialization
} // namespace Zolva
