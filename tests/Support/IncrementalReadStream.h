#pragma once

// A read-only view that presents a complete stream as an incremental one (an undo state in which absent keys
// mean "unchanged"), at every nesting level, so readers can be tested on both kinds with the same stored data.
// Every read is forwarded to the viewed stream; nested objects are read through a view of the nested level.

#include "Zolva/Core/Serialization/IDeSerialize.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"

namespace ZolvaTest {

class IncrementalReadStream : public Zolva::Serialization::IReadDataStream
{
public:
    explicit IncrementalReadStream(const Zolva::Serialization::IReadDataStream& stream) : m_Stream(stream) {}

    bool IsIncremental() const override { return true; }
    bool ReadBool(const char* name, bool& value) const override { return m_Stream.ReadBool(name, value); }
    bool ReadInt(const char* name, int& value) const override { return m_Stream.ReadInt(name, value); }
    bool ReadInt64(const char* name, int64_t& value) const override { return m_Stream.ReadInt64(name, value); }
    bool ReadFloat(const char* name, float& value) const override { return m_Stream.ReadFloat(name, value); }
    bool ReadDouble(const char* name, double& value) const override { return m_Stream.ReadDouble(name, value); }
    bool ReadString(const char* name, std::unique_ptr<char[]>& text) const override
    {
        return m_Stream.ReadString(name, text);
    }
    bool ReadData(const char* name, void*& data, int& size) const override
    {
        return m_Stream.ReadData(name, data, size);
    }
    bool ReadData(const char* name, void*& data, unsigned& size) const override
    {
        return m_Stream.ReadData(name, data, size);
    }
    bool ReadData(const char* name, void* const& buffer, unsigned& size) const override
    {
        return m_Stream.ReadData(name, buffer, size);
    }
    bool ReadObject(const char* name, Zolva::Serialization::IDeSerialize& object) const override
    {
        NestedView nested(object);
        return m_Stream.ReadObject(name, nested);
    }
    const Zolva::Containers::IConstNamedAttributes* GetContext() const override { return m_Stream.GetContext(); }

private:
    // Hands the nested level to the object through an incremental view of it.
    class NestedView : public Zolva::Serialization::IDeSerialize
    {
    public:
        explicit NestedView(Zolva::Serialization::IDeSerialize& object) : m_Object(object) {}
        bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override
        {
            IncrementalReadStream view(stream);
            return m_Object.DeSerialize(view);
        }

    private:
        Zolva::Serialization::IDeSerialize& m_Object;
    };

    const Zolva::Serialization::IReadDataStream& m_Stream;
};

} // namespace ZolvaTest
