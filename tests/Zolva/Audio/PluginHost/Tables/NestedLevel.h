#pragma once

// Test helpers that write or read one nested level of a data stream through a function, so that a test can store
// exactly the keys it wants under a key (or look at what a table wrote there).

#include "Zolva/Core/Serialization/IDeSerialize.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/ISerialize.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

#include <functional>

namespace ZolvaTest {

class CNestedLevelWriter : public virtual Zolva::Serialization::ISerialize
{
public:
    explicit CNestedLevelWriter(std::function<void(Zolva::Serialization::IWriteDataStream&)> write)
        : m_Write(std::move(write))
    {
    }
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override
    {
        m_Write(stream);
        return true;
    }

private:
    std::function<void(Zolva::Serialization::IWriteDataStream&)> m_Write;
};

class CNestedLevelReader : public virtual Zolva::Serialization::IDeSerialize
{
public:
    explicit CNestedLevelReader(std::function<bool(const Zolva::Serialization::IReadDataStream&)> read)
        : m_Read(std::move(read))
    {
    }
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override { return m_Read(stream); }

private:
    std::function<bool(const Zolva::Serialization::IReadDataStream&)> m_Read;
};

} // namespace ZolvaTest
