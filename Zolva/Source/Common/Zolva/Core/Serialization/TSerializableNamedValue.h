#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/ReadTextInto.h"

namespace Zolva {
namespace Serialization {

// How a named value of type T is held and stored under "value". The general form holds a serialisable
// object by value and stores it as a nested object; a read succeeds when both keys were read.
template <class T>
struct TSerializableNamedValueTraits
{
    typedef T Storage;

    static bool Write(IWriteDataStream& stream, const char* key, const Storage& value)
    {
        return stream.WriteObject(key, value);
    }
    static bool Read(const IReadDataStream& stream, const char* key, Storage& value)
    {
        return stream.ReadObject(key, value);
    }
    static bool ReadResult(bool nameRead, bool valueRead, bool) { return nameRead && valueRead; }
};

// A text held as a string of its own. A read succeeds when both keys were read, and otherwise answers whether
// the stream is incremental (where absent keys mean "unchanged").
template <>
struct TSerializableNamedValueTraits<char*>
{
    typedef Zolva::Core::CCharString Storage;

    static bool Write(IWriteDataStream& stream, const char* key, const Storage& value)
    {
        return stream.WriteString(key, value.GetString());
    }
    static bool Read(const IReadDataStream& stream, const char* key, Storage& value)
    {
        return ReadTextInto(stream, key, value);
    }
    static bool ReadResult(bool nameRead, bool valueRead, bool incremental)
    {
        return (nameRead && valueRead) || incremental;
    }
};

template <>
struct TSerializableNamedValueTraits<int>
{
    typedef int Storage;

    static bool Write(IWriteDataStream& stream, const char* key, const Storage& value)
    {
        return stream.WriteInt(key, value);
    }
    static bool Read(const IReadDataStream& stream, const char* key, Storage& value)
    {
        return stream.ReadInt(key, value);
    }
    static bool ReadResult(bool nameRead, bool valueRead, bool) { return nameRead && valueRead; }
};

template <>
struct TSerializableNamedValueTraits<double>
{
    typedef double Storage;

    static bool Write(IWriteDataStream& stream, const char* key, const Storage& value)
    {
        return stream.WriteDouble(key, value);
    }
    static bool Read(const IReadDataStream& stream, const char* key, Storage& value)
    {
        return stream.ReadDouble(key, value);
    }
    static bool ReadResult(bool nameRead, bool valueRead, bool) { return nameRead && valueRead; }
};

// A name/value pair stored as the two keys "name" (a string) and "value" (written as its traits say). A new
// pair has an empty name and a zero value (the empty text for char*). Reading replaces each field whose key is
// present and keeps the others. A plain value, copied with its fields.
template <class T>
class TSerializableNamedValue : public virtual ISerializable
{
public:
    typedef TSerializableNamedValueTraits<T> Traits;
    typedef typename Traits::Storage Storage;

    TSerializableNamedValue() : m_Name(), m_Value() {}
    TSerializableNamedValue(const char* name, const Storage& value) : m_Name(name), m_Value(value) {}
    TSerializableNamedValue(const TSerializableNamedValue& other)
        : ISerialize(), IDeSerialize(), ISerializable(), m_Name(other.m_Name), m_Value(other.m_Value)
    {
    }
    TSerializableNamedValue& operator=(const TSerializableNamedValue& other)
    {
        m_Name = other.m_Name;
        m_Value = other.m_Value;
        return *this;
    }

    // Writes "name", then "value"; true when both writes succeeded.
    bool Serialize(IWriteDataStream& stream) const override
    {
        const bool nameWritten = stream.WriteString("name", m_Name.GetString());
        const bool valueWritten = Traits::Write(stream, "value", m_Value);
        return nameWritten && valueWritten;
    }

    bool DeSerialize(const IReadDataStream& stream) override
    {
        const bool nameRead = ReadTextInto(stream, "name", m_Name);
        const bool valueRead = Traits::Read(stream, "value", m_Value);
        return Traits::ReadResult(nameRead, valueRead, stream.IsIncremental());
    }

    const Zolva::Core::CCharString& GetName() const { return m_Name; }
    Zolva::Core::CCharString& GetName() { return m_Name; }
    const Storage& GetValue() const { return m_Value; }
    Storage& GetValue() { return m_Value; }

private:
    Zolva::Core::CCharString m_Name;
    Storage m_Value;
};

} // namespace Serialization
} // namespace Zolva
