/*
 * Checks the property value that stands for no content: its identity, its cloning and comparing,
 * its creation through the registry and its saved form. As it has no state, its class id carries
 * everything, and the same id links the parts: GetObject answers to it, the registry creates by
 * it, and the XML stores it as the type. The last test runs the whole path, writing a value to
 * text, parsing the text and letting the reader create a new object from the stored type.
 */
#include "Zolva/DataModel/Objects/Descriptors/CEmptyDynamicPropertyValue.h"

#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/Typed/TRuntimeDeSerializer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using namespace Zolva::DataModel::Objects;
using namespace Zolva::Serialization;

namespace {

// Written out again here rather than taken from the class, so a changed id fails the test. Saved
// states name the class by this text, and the comparison is exact, including the mixed case.
const char* const kClassId = "{161949FE-1A10-44e5-80F6-0B946CA65F5B}";
const char* const kInterfaceId = "{DED55871-A4C3-4ccf-856E-9EBFB0637FD9}";

// A property value of another class, which answers only its own class id.
class COtherValue : public IDynamicPropertyValue
{
public:
    Zolva::Runtime::IDynamicObject* GetObject(const char* id) override
    {
        // The null test must come first, as strcmp may not be given a null pointer.
        if (!id || std::strcmp(id, "{other}") != 0)
            return nullptr;
        return this;
    }
    const Zolva::Runtime::IDynamicObject* GetObject(const char* id) const override
    {
        if (!id || std::strcmp(id, "{other}") != 0)
            return nullptr;
        return this;
    }
    IDynamicPropertyValue* Clone() const override { return new COtherValue(); }
    // Recognises its class through GetObject and needs no cast; any object that does not know the
    // id is unequal.
    bool IsEqual(const IDynamicPropertyValue& other) const override { return other.GetObject("{other}") != nullptr; }
    const char* GetTypeId() const override { return "{other}"; }
    bool Serialize(IWriteDataStream&) const override { return true; }
    bool DeSerialize(const IReadDataStream&) override { return true; }
};

// Writes the object under the key "property", which is the key the reading side asks for. The
// serializer member adds the type information around the object's own content.
class CObjectWriter : public ISerialize
{
public:
    explicit CObjectWriter(const ITypeSerializable* object) : m_Serializer(object) {}
    bool Serialize(IWriteDataStream& stream) const override { return stream.WriteObject("property", m_Serializer); }

private:
    CTypeSerializer m_Serializer;
};

} // namespace

TEST(CEmptyDynamicPropertyValue, TypeInfo_MatchesTheSavedIds)
{
    EXPECT_STREQ("IDynamicPropertyValue", Zolva::Runtime::TTypeInfo<IDynamicPropertyValue>::GetInstance().GetName());
    EXPECT_STREQ(kInterfaceId, Zolva::Runtime::TTypeInfo<IDynamicPropertyValue>::GetInstance().GetId());
    EXPECT_STREQ("CEmptyDynamicPropertyValue",
                 Zolva::Runtime::TTypeInfo<CEmptyDynamicPropertyValue>::GetInstance().GetName());
    EXPECT_STREQ(kClassId, Zolva::Runtime::TTypeInfo<CEmptyDynamicPropertyValue>::GetInstance().GetId());
    EXPECT_STREQ(kClassId, CEmptyDynamicPropertyValue::ClassId);
    EXPECT_STREQ(kClassId, CEmptyDynamicPropertyValue().GetTypeId());
}

TEST(CEmptyDynamicPropertyValue, GetObject_AnswersOnlyItsClassId)
{
    CEmptyDynamicPropertyValue value;
    const CEmptyDynamicPropertyValue& constValue = value;
    // The interface id is refused as well, although the class implements the interface, and so is
    // the right id in lower case.
    const char* const ids[] = {kInterfaceId, nullptr, "", "{161949fe-1a10-44e5-80f6-0b946ca65f5b}", "{other}"};
    for (const char* id : ids)
    {
        // A null id is replaced in the message, because streaming a null character pointer is
        // undefined.
        EXPECT_EQ(nullptr, value.GetObject(id)) << (id ? id : "null");
        EXPECT_EQ(nullptr, constValue.GetObject(id)) << (id ? id : "null");
    }
    // The casts make both sides pointers to the same base, so the addresses can be compared.
    EXPECT_EQ(static_cast<Zolva::Runtime::IDynamicObject*>(&value), value.GetObject(kClassId));
    EXPECT_EQ(static_cast<const Zolva::Runtime::IDynamicObject*>(&value), constValue.GetObject(kClassId));
}

TEST(CEmptyDynamicPropertyValue, CloneAndIsEqual_CompareTheClassOnly)
{
    CEmptyDynamicPropertyValue value;
    // Clone hands over a new object that the caller must delete.
    std::unique_ptr<IDynamicPropertyValue> clone(value.Clone());
    ASSERT_NE(nullptr, clone);
    EXPECT_NE(static_cast<IDynamicPropertyValue*>(&value), clone.get());
    EXPECT_NE(nullptr, dynamic_cast<CEmptyDynamicPropertyValue*>(clone.get()));
    EXPECT_TRUE(value.IsEqual(*clone));
    EXPECT_TRUE(clone->IsEqual(value));

    COtherValue other;
    // Both directions are tried because each class has its own IsEqual.
    EXPECT_FALSE(value.IsEqual(other));
    EXPECT_FALSE(other.IsEqual(value));
}

TEST(CEmptyDynamicPropertyValue, Registry_CreatesItOnlyForItsExactIds)
{
    EXPECT_TRUE(Zolva::Runtime::ImplementsInterface(kClassId, kInterfaceId));
    // The typed call needs only the class id and returns an object that the caller owns.
    std::unique_ptr<IDynamicPropertyValue> created(Zolva::Runtime::CreateObject<IDynamicPropertyValue>(kClassId));
    ASSERT_NE(nullptr, created);
    EXPECT_NE(nullptr, created->GetObject(kClassId));

    // A known class with an interface it does not have gives null, and so does the class id in the
    // wrong case. With nothing created, there is nothing to delete.
    EXPECT_EQ(nullptr, Zolva::Runtime::CreateObject(kClassId, "{other}"));
    EXPECT_EQ(nullptr, Zolva::Runtime::CreateObject("{161949fe-1a10-44e5-80f6-0b946ca65f5b}", kInterfaceId));
}

TEST(CEmptyDynamicPropertyValue, Serialization_WritesAndReadsNothing)
{
    CEmptyDynamicPropertyValue value;
    CMemDataObject mem;
    EXPECT_TRUE(value.Serialize(mem));
    // Success with no entry written: true does not mean that something was stored.
    EXPECT_EQ(0, mem.GetCount());
    // Reading from the same empty store must succeed too, as there is nothing the value could
    // miss.
    EXPECT_TRUE(value.DeSerialize(mem));
}

TEST(CEmptyDynamicPropertyValue, XmlRoundTripThroughTheRegistry_GivesANewEmptyValue)
{
    CEmptyDynamicPropertyValue value;
    CXmlDataObject written("state");
    ASSERT_TRUE(CObjectWriter(&value).Serialize(written));
    char* text = nullptr;
    ASSERT_TRUE(written.SaveToString(&text));
    // The text comes back as an array the caller must free, so the holder uses delete[].
    std::unique_ptr<char[]> textHolder(text);

    // Only what every typed object gets: the null flag, the type and an empty content element.
    std::unique_ptr<char[]> key(CTypeSerializer::MakeContentKey(kClassId));
    const std::string expected = std::string("<property isNull=\"0\" type=\"") + kClassId + "\"><" + key.get() +
                                 "/></property>";
    // The text is searched, not compared as a whole, so the root element around the property does
    // not matter.
    EXPECT_NE(std::string::npos, std::string(text).find(expected)) << text;

    // Starts with another root name than the writer used; the property must still be found after
    // the parse.
    CXmlDataObject read("any");
    ASSERT_TRUE(read.Parse(text, std::strlen(text)));
    // Starts as null and is filled by the reader, which creates the object from the stored type.
    // The caller then owns it.
    IDynamicPropertyValue* target = nullptr;
    TRuntimeDeSerializer<IDynamicPropertyValue> reader(&target);
    EXPECT_TRUE(read.ReadObject("property", reader));
    std::unique_ptr<IDynamicPropertyValue> result(target);
    ASSERT_NE(nullptr, result);
    EXPECT_NE(static_cast<IDynamicPropertyValue*>(&value), result.get());
    EXPECT_NE(nullptr, dynamic_cast<CEmptyDynamicPropertyValue*>(result.get()));
    EXPECT_TRUE(value.IsEqual(*result));
}
