/*
 * Supplies the stored data and the class registrations that the tests of typed reading rely on.
 * WriteTypedParts writes a typed object key by key, so that a test can leave out a part or break
 * the content, which the real serializer would not do. The definitions at the end give the test
 * interfaces and classes their names and ids, and register the classes so that they can be created
 * from an id found in a stream.
 */
#include "TypedTestObjects.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"

#include <memory>

namespace ZolvaTest {

namespace {

class CValueWriter : public Zolva::Serialization::ISerialize
{
public:
    CValueWriter(int value, bool write) : m_Value(value), m_Write(write) {}
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override
    {
        // Leaving the value out still counts as success, so the content object is stored but
        // empty.
        return !m_Write || stream.WriteInt("value", m_Value);
    }

private:
    int m_Value;
    bool m_Write;
};

} // namespace

bool WriteTypedParts(Zolva::Serialization::IWriteDataStream& stream, const char* typeId, int value,
                     const TypedParts& parts)
{
    bool result = true;
    // Always written as false here; a stream that says null has to be made in another way.
    if (parts.isNull)
        result = stream.WriteBool("isNull", false) && result;
    // The write stands before "&& result" so that it runs even after an earlier failure; the other
    // way round, one failed part would skip the rest.
    if (parts.type)
        result = stream.WriteString("type", typeId) && result;
    if (parts.content)
    {
        // MakeContentKey returns an array that the caller has to delete.
        std::unique_ptr<char[]> key(Zolva::Serialization::CTypeSerializer::MakeContentKey(typeId));
        CValueWriter content(value, parts.value);
        result = stream.WriteObject(parts.plainContentKey ? "content" : key.get(), content) && result;
    }
    return result;
}

} // namespace ZolvaTest

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<ZolvaTest::ITestShape>::s_pName = "ITestShape";
template <> const char* TTypeInfo<ZolvaTest::ITestShape>::s_pId = "{0A6C2C52-7B51-4E0B-9D5A-3E1F2A7C1001}";
template <> const char* TTypeInfo<ZolvaTest::ITestLabel>::s_pName = "ITestLabel";
template <> const char* TTypeInfo<ZolvaTest::ITestLabel>::s_pId = "{0A6C2C52-7B51-4E0B-9D5A-3E1F2A7C1002}";
template <> const char* TTypeInfo<ZolvaTest::CTestSquare>::s_pName = "CTestSquare";
// The same constant that tests pass as the stored "type", so a stored id leads to this class.
template <> const char* TTypeInfo<ZolvaTest::CTestSquare>::s_pId = ZolvaTest::kSquareId;
template <> const char* TTypeInfo<ZolvaTest::CTestCircle>::s_pName = "CTestCircle";
template <> const char* TTypeInfo<ZolvaTest::CTestCircle>::s_pId = ZolvaTest::kCircleId;
template <> const char* TTypeInfo<ZolvaTest::CTestLabel>::s_pName = "CTestLabel";
template <> const char* TTypeInfo<ZolvaTest::CTestLabel>::s_pId = ZolvaTest::kLabelId;

// Register runs during static initialization, before any test starts. The names and ids are
// defined above it because statics in one file are initialized in order.
template <> bool TStaticFactory<ZolvaTest::CTestSquare, ZolvaTest::ITestShape>::registered =
    TStaticFactory<ZolvaTest::CTestSquare, ZolvaTest::ITestShape>::Register();
template <> bool TStaticFactory<ZolvaTest::CTestCircle, ZolvaTest::ITestShape>::registered =
    TStaticFactory<ZolvaTest::CTestCircle, ZolvaTest::ITestShape>::Register();
// Registered for ITestLabel and not for ITestShape, so a shape reader that meets this id must fail
// although the class exists.
template <> bool TStaticFactory<ZolvaTest::CTestLabel, ZolvaTest::ITestLabel>::registered =
    TStaticFactory<ZolvaTest::CTestLabel, ZolvaTest::ITestLabel>::Register();

} // namespace Runtime
} // namespace Zolva
