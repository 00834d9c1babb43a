/*
 * Checks how a named item owns its polymorphic value, in memory and through serialization. Values
 * are constant functions, so evaluating one at 0.0 tells which constant an item holds, while
 * comparing addresses tells a clone from a handover. The last test writes its input key by key and
 * loads it through the list deserializer, because its broken values could not come from
 * serializing a real item.
 */
#include "Zolva/SkinEngine/State/TSerializableNamedTypedPointer.h"

#include "Zolva/Core/Serialization/Containers/TStdContainerDeSerializer.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Math/Functions/CConstantFunction.h"
#include "Zolva/SkinEngine/State/ModelStateTestSupport.h"

#include "Support/IncrementalReadStream.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <utility>

namespace {

using Zolva::Serialization::CXmlDataObject;
using Zolva::Serialization::IWriteDataStream;
using ZolvaTest::CWrittenBy;

typedef Zolva::Serialization::TSerializableNamedTypedPointer<Zolva::Math::IFunction> CurveItem;
typedef std::list<CurveItem> CurveList;

TEST(TSerializableNamedTypedPointer, OwnsItsValueClonesItOnCopyAndHandsItOverOnMove)
{
    CurveItem empty;
    EXPECT_STREQ("", empty.GetName().GetString() ? empty.GetName().GetString() : "");
    EXPECT_EQ(nullptr, empty.GetValue());

    CurveItem item("curve", new Zolva::Math::CConstantFunction(2.0));
    const CurveItem copy(item);
    ASSERT_NE(nullptr, copy.GetValue());
    // A different address with the same constant means a deep clone; two owning items sharing one
    // pointer would both delete it.
    EXPECT_NE(item.GetValue(), copy.GetValue());
    EXPECT_EQ(2.0, copy.GetValue()->GetValue(0.0));

    // Taken before the move, because afterwards item holds null and the handed-over address could
    // no longer be compared.
    Zolva::Math::IFunction* held = item.GetValue();
    CurveItem moved(std::move(item));
    EXPECT_EQ(held, moved.GetValue());
    EXPECT_EQ(nullptr, item.GetValue());

    moved = copy;
    EXPECT_NE(copy.GetValue(), moved.GetValue());
    moved.SetValue(new Zolva::Math::CConstantFunction(3.0)); // the clone goes
    // The const view selects copy assignment, making this a self-copy: freeing the old value
    // before cloning the source would destroy the very 3.0 expected below.
    moved = std::as_const(moved);
    EXPECT_EQ(3.0, moved.GetValue()->GetValue(0.0));
}

TEST(TSerializableNamedTypedPointer, WrittenWithItsClassAndReadBackAsAnotherObject)
{
    const CurveItem item("curve", new Zolva::Math::CConstantFunction(2.5));
    CXmlDataObject xml("item");
    ASSERT_TRUE(item.Serialize(xml));
    CurveItem read;
    EXPECT_TRUE(read.DeSerialize(xml));
    EXPECT_STREQ("curve", read.GetName().GetString());
    ASSERT_NE(nullptr, read.GetValue());
    EXPECT_EQ(2.5, read.GetValue()->GetValue(0.0));

    const CurveItem none("nothing", nullptr);
    CXmlDataObject nullXml("item");
    ASSERT_TRUE(none.Serialize(nullXml));
    // The target still holds the 2.5 function, so the null below shows that a stored null replaces
    // an existing value and counts as a successful read.
    EXPECT_TRUE(read.DeSerialize(nullXml));
    EXPECT_STREQ("nothing", read.GetName().GetString());
    EXPECT_EQ(nullptr, read.GetValue());
}

// Typed values: "isNull" true, a class nobody can create and an absent value read as no value from a complete
// stream; an incremental stream keeps the value the item had.
TEST(TSerializableNamedTypedPointer, ValuesThatCannotBeReadAreNullInACompleteStreamAndKeptInAnIncrementalOne)
{
    // Each value write stands left of "&& result", so it runs even if writing the name failed.
    // Kind 2 writes the name alone.
    const auto curveItem = [](IWriteDataStream& stream, int kind) {
        bool result = stream.WriteString("name", "curve");
        if (kind == 0)
            result = stream.WriteObject("value", CWrittenBy([](IWriteDataStream& value) {
                         return value.WriteBool("isNull", true);
                     })) && result;
        else if (kind == 1)
            result = stream.WriteObject("value", CWrittenBy([](IWriteDataStream& value) {
                         return value.WriteBool("isNull", false) &&
                                value.WriteString("type", "{00000000-0000-4000-8000-00000000DEAD}") &&
                                value.WriteObject("content", CWrittenBy([](IWriteDataStream&) { return true; }));
                     })) && result;
        return result;
    };
    struct Case
    {
        int kind; // 0 "isNull" true, 1 an unknown class, 2 no value
        bool incremental;
        bool kept;
        bool result;
    };
    // An explicit null is data, so it clears the value in both modes and succeeds. Kinds 1 and 2
    // fail only in a complete stream.
    const Case cases[] = {
        {0, false, false, true}, {1, false, false, false}, {2, false, false, false},
        {0, true, false, true},  {1, true, true, true},    {2, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.incremental ? " incremental" : ""));
        // Mirrors the container layout: a count, then elements numbered from 0, all under the
        // prefix "c" that the reader is given.
        const CWrittenBy stored([&](IWriteDataStream& stream) {
            const CWrittenBy item([&](IWriteDataStream& itemStream) { return curveItem(itemStream, c.kind); });
            return stream.WriteInt("cCount", 1) && stream.WriteObject("c0", item);
        });
        CXmlDataObject xml("curves");
        ASSERT_TRUE(stored.Serialize(xml));
        const ZolvaTest::IncrementalReadStream incremental(xml);

        CurveList curves;
        // Starting with a 6.0 item makes kept and cleared distinguishable; the list must still
        // have one element even when the read fails.
        curves.push_back(CurveItem("curve", new Zolva::Math::CConstantFunction(6.0)));
        Zolva::Serialization::TStdContainerDeSerializer<CurveList> reader(curves, "c");
        EXPECT_EQ(c.result, c.incremental ? reader.DeSerialize(incremental) : reader.DeSerialize(xml));
        ASSERT_EQ(1u, curves.size());
        EXPECT_EQ(c.kept, curves.front().GetValue() != nullptr);
    }
}

} // namespace
