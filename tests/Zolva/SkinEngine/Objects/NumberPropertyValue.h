/*
 * A small property value for tests that holds one int, which can be compared, cloned and streamed.
 * The class id ties this together: GetObject answers that id alone, and IsEqual relies on it to
 * recognise another value of the same class.
 */
#pragma once

#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/DataModel/Objects/Descriptors/IDynamicPropertyValue.h"

#include <cstring>

namespace ZolvaTest {

// A custom property value with one number, creatable by class id.
class CNumberPropertyValue : public virtual Zolva::DataModel::Objects::IDynamicPropertyValue
{
public:
    static constexpr const char* ClassId = "{C0C0C0C0-0000-4000-8000-0000000000B1}";

    explicit CNumberPropertyValue(int number = 0) : m_Number(number) {}

    Zolva::Runtime::IDynamicObject* GetObject(const char* id) override { return IsClassId(id) ? this : nullptr; }
    const Zolva::Runtime::IDynamicObject* GetObject(const char* id) const override
    {
        return IsClassId(id) ? this : nullptr;
    }
    IDynamicPropertyValue* Clone() const override { return new CNumberPropertyValue(m_Number); }
    bool IsEqual(const IDynamicPropertyValue& other) const override
    {
        // The way down from the returned interface crosses virtual inheritance, so static_cast
        // would not compile. Null from GetObject stays null through the cast and means not equal.
        const auto* number = dynamic_cast<const CNumberPropertyValue*>(other.GetObject(ClassId));
        return number && number->m_Number == m_Number;
    }
    const char* GetTypeId() const override { return ClassId; }
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override
    {
        // DeSerialize reads the same key, so change both together.
        return stream.WriteInt("number", m_Number);
    }
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override
    {
        return stream.ReadInt("number", m_Number);
    }

    int GetNumber() const { return m_Number; }

private:
    // Compares text, so a copy of the id matches too; null matches nothing.
    static bool IsClassId(const char* id) { return id && std::strcmp(id, ClassId) == 0; }
    int m_Number;
};

} // namespace ZolvaTest
