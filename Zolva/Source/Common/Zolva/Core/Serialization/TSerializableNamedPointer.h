#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/ReadTextInto.h"

namespace Zolva {
namespace Serialization {

// A name and a serialisable object it does not own, stored as the two keys "name" (a string) and "value" (the
// object, nested). The pair of a stored list whose items are objects held elsewhere (templates by name,
// element definitions). Reading replaces the name when its key is present and reads the object in place; it
// succeeds when both keys were read, and otherwise answers whether the stream is incremental (where absent keys
// mean "unchanged"). Without an object, "value" is neither written nor read.
template <class T>
class TSerializableNamedPointer : public virtual ISerializable
{
public:
    TSerializableNamedPointer() : m_Name(), m_pValue(nullptr) {}
    TSerializableNamedPointer(const char* name, T* value) : m_Name(name), m_pValue(value) {}

    // Writes "name", then "value"; true when both writes succeeded (false without an object).
    bool Serialize(IWriteDataStream& stream) const override
    {
        const bool nameWritten = stream.WriteString("name", m_Name.GetString());
        const bool valueWritten = m_pValue && stream.WriteObject("value", *m_pValue);
        return nameWritten && valueWritten;
    }

    bool DeSerialize(const IReadDataStream& stream) override
    {
        const bool nameRead = ReadTextInto(stream, "name", m_Name);
        const bool valueRead = m_pValue && stream.ReadObject("value", *m_pValue);
        return (nameRead && valueRead) || stream.IsIncremental();
    }

    const Zolva::Core::CCharString& GetName() const { return m_Name; }
    void SetName(const char* name) { m_Name.Assign(name ? name : ""); }
    T* GetValue() const { return m_pValue; }
    void SetValue(T* value) { m_pValue = value; }

private:
    Zolva::Core::CCharString m_Name;
    T* m_pValue;
};

} // namespace Serialization
} // namespace Zolva
