/*
 * Checks how the value of a single model object is written under a name and read back, whichever
 * kind of object its wrapper holds. The fixture gives each of five kinds a value that differs from
 * its default, so a test can tell apart a value that was read, one that was kept and one that fell
 * back to the default. Parameters and strings are stored as plain values, the other three as
 * nested objects that name their class. When no usable value is found, a complete stream resets
 * the object to its default and an incremental one leaves it alone, and both count as success.
 * Reading fails for an object that can't be written to or has no value.
 */
#include "Zolva/SkinEngine/Objects/ModelObjectValue.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CConstCaptureString.h"
#include "Zolva/Math/Functions/CConstantBinaryFunction.h"
#include "Zolva/Math/Functions/CConstantFunction.h"
#include "Zolva/SkinEngine/Objects/ModelObjectTestSupport.h"
#include "Zolva/SkinEngine/Objects/NumberPropertyValue.h"

#include "Support/IncrementalReadStream.h"
#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using Zolva::AppEngine::DeSerializeModelObjectValue;
using Zolva::AppEngine::GetModelObjectDataType;
using Zolva::AppEngine::SerializeModelObjectValue;
using Zolva::Serialization::CMemDataObject;
namespace Objects = Zolva::DataModel::Objects;


namespace {

using ZolvaTest::CNumberPropertyValue;

// One object of each kind with a descriptor default that differs from the value it is given.
class ModelObjectValueTest : public ::testing::Test
{
protected:
    ModelObjectValueTest()
    {
        // 7 is the value and 2.5 the default, both inside the range of -10 to 10 that is set
        // first.
        param.GetParamInfo().SetMin(-10.0);
        param.GetParamInfo().SetMax(10.0);
        param.GetParamInfo().SetDefaultValue(2.5);
        param.SetValue(7.0);
        text.GetStringInfo().SetDefaultValue("default");
        text.SetValue("hello");
        // Constant functions give the same result at any point, so one sample tells which is held:
        // -1 for the default, 3 for the value. The surface works the same way with -2 and 4.
        curve.GetCurveInfo().SetDefaultCurve(Zolva::Math::CConstantFunction(-1.0));
        curve.SetValue(Zolva::Math::CConstantFunction(3.0));
        surface.GetSurfaceInfo().SetDefaultSurface(Zolva::Math::CConstantBinaryFunction(-2.0));
        surface.SetValue(Zolva::Math::CConstantBinaryFunction(4.0));
        property.GetCustomPropertyInfo().SetDefaultValue(CNumberPropertyValue(-3));
        property.SetValue(CNumberPropertyValue(5));
        paramObject = ZolvaTest::WrapParam(param);
        textObject = ZolvaTest::WrapString(text);
        curveObject = ZolvaTest::WrapCurve(curve);
        surfaceObject = ZolvaTest::WrapSurface(surface);
        propertyObject = ZolvaTest::WrapCustomProperty(property);
    }

    // Gives the number inside a custom property, or -1000 when the value held is of another class.
    // No test uses -1000 as a value, so a wrong class can't pass for 5 or -3.
    static int NumberOf(const Objects::CCaptureCustomProperty& object)
    {
        // The pointer form of the cast gives null on a mismatch, where the reference form would
        // throw.
        const auto* number = dynamic_cast<const CNumberPropertyValue*>(&object.GetValue());
        return number ? number->GetNumber() : -1000;
    }

    Objects::CCaptureParam param;
    Objects::CCaptureString text;
    Objects::CCaptureCurve curve;
    Objects::CCaptureSurface surface;
    Objects::CCaptureCustomProperty property;
    // These hold plain pointers to the objects above and are declared after them, so they are
    // destroyed first.
    std::unique_ptr<Zolva::Runtime::CDynamicObject> paramObject;
    std::unique_ptr<Zolva::Runtime::CDynamicObject> textObject;
    std::unique_ptr<Zolva::Runtime::CDynamicObject> curveObject;
    std::unique_ptr<Zolva::Runtime::CDynamicObject> surfaceObject;
    std::unique_ptr<Zolva::Runtime::CDynamicObject> propertyObject;
};

TEST_F(ModelObjectValueTest, EachKind_WrittenAndReadBackIntoAnotherObjectOfTheKind)
{
    CMemDataObject stream;
    ASSERT_TRUE(SerializeModelObjectValue(stream, "p", *paramObject));
    ASSERT_TRUE(SerializeModelObjectValue(stream, "s", *textObject));
    ASSERT_TRUE(SerializeModelObjectValue(stream, "c", *curveObject));
    ASSERT_TRUE(SerializeModelObjectValue(stream, "f", *surfaceObject));
    ASSERT_TRUE(SerializeModelObjectValue(stream, "x", *propertyObject));
    double value = 0.0;
    // A parameter is stored as a bare number under its name, so it can be read without a wrapper.
    EXPECT_TRUE(stream.ReadDouble("p", value));
    EXPECT_EQ(7.0, value);

    Objects::CCaptureParam otherParam;
    // Raised first so that the 7 from the stream lies within the range of the new parameter.
    otherParam.GetParamInfo().SetMax(10.0);
    Objects::CCaptureString otherText;
    Objects::CCaptureCurve otherCurve;
    Objects::CCaptureSurface otherSurface;
    Objects::CCaptureCustomProperty otherProperty;
    // The temporary wrapper lives until the end of the full expression and so covers the call; the
    // value stays behind in otherParam, which the wrapper doesn't own.
    EXPECT_TRUE(DeSerializeModelObjectValue(stream, "p", *ZolvaTest::WrapParam(otherParam)));
    EXPECT_TRUE(DeSerializeModelObjectValue(stream, "s", *ZolvaTest::WrapString(otherText)));
    EXPECT_TRUE(DeSerializeModelObjectValue(stream, "c", *ZolvaTest::WrapCurve(otherCurve)));
    EXPECT_TRUE(DeSerializeModelObjectValue(stream, "f", *ZolvaTest::WrapSurface(otherSurface)));
    EXPECT_TRUE(DeSerializeModelObjectValue(stream, "x", *ZolvaTest::WrapCustomProperty(otherProperty)));

    EXPECT_EQ(7.0, otherParam.GetValue());
    EXPECT_STREQ("hello", otherText.GetValue());
    EXPECT_EQ(3.0, otherCurve.GetValue().GetValue(0.25));
    // Equal results at one point could come from different functions, so the class is compared as
    // well.
    EXPECT_STREQ(curve.GetValue().GetTypeId(), otherCurve.GetValue().GetTypeId());
    EXPECT_EQ(4.0, otherSurface.GetValue().GetValue(0.25, 0.5));
    EXPECT_EQ(5, NumberOf(otherProperty));
}

TEST_F(ModelObjectValueTest, TypedValue_IsStoredWithNullFlagTypeAndContent)
{
    CMemDataObject stream;
    ASSERT_TRUE(SerializeModelObjectValue(stream, "content", *propertyObject));
    CMemDataObject inner;
    struct CCopy : Zolva::Serialization::IDeSerialize
    {
        // The nested level is available only as the argument of the callback, so the fields to
        // check are copied into a stream that belongs to the test.
        explicit CCopy(CMemDataObject& target) : m_Target(target) {}
        bool DeSerialize(const Zolva::Serialization::IReadDataStream& from) override
        {
            bool isNull = true;
            std::unique_ptr<char[]> type;
            const bool read = from.ReadBool("isNull", isNull) && from.ReadString("type", type);
            m_Target.WriteBool("isNull", isNull);
            m_Target.WriteString("type", type.get());
            return read;
        }
        CMemDataObject& m_Target;
    } copy(inner);
    ASSERT_TRUE(stream.ReadObject("content", copy));
    // Starts as true so that the false expected below must come from the stream.
    bool isNull = true;
    std::unique_ptr<char[]> type;
    EXPECT_TRUE(inner.ReadBool("isNull", isNull));
    EXPECT_FALSE(isNull);
    ASSERT_TRUE(inner.ReadString("type", type));
    EXPECT_STREQ(CNumberPropertyValue::ClassId, type.get());
}

TEST_F(ModelObjectValueTest, AbsentValue_CompleteStreamGivesTheDefaultsIncrementalKeepsTheValues)
{
    const CMemDataObject empty;
    const ZolvaTest::IncrementalReadStream incremental(empty);
    // The incremental read has to come first. After the complete one the objects would already
    // hold their defaults, and keeping those would prove nothing.
    for (Zolva::Runtime::CDynamicObject* object :
         {paramObject.get(), textObject.get(), curveObject.get(), surfaceObject.get(), propertyObject.get()})
        EXPECT_TRUE(DeSerializeModelObjectValue(incremental, "value", *object));
    EXPECT_EQ(7.0, param.GetValue());
    EXPECT_STREQ("hello", text.GetValue());
    EXPECT_EQ(3.0, curve.GetValue().GetValue(0.0));
    EXPECT_EQ(4.0, surface.GetValue().GetValue(0.0, 0.0));
    EXPECT_EQ(5, NumberOf(property));

    // Nothing is found here either and the result is still true, but now each object goes back to
    // the default of its descriptor.
    for (Zolva::Runtime::CDynamicObject* object :
         {paramObject.get(), textObject.get(), curveObject.get(), surfaceObject.get(), propertyObject.get()})
        EXPECT_TRUE(DeSerializeModelObjectValue(empty, "value", *object));
    EXPECT_EQ(2.5, param.GetValue());
    EXPECT_STREQ("default", text.GetValue());
    EXPECT_EQ(-1.0, curve.GetValue().GetValue(0.0));
    EXPECT_EQ(-2.0, surface.GetValue().GetValue(0.0, 0.0));
    EXPECT_EQ(-3, NumberOf(property));
}

TEST_F(ModelObjectValueTest, TypedValueStoredAsNull_CompleteStreamGivesTheDefaultIncrementalKeepsTheValue)
{
    CMemDataObject stream;
    // A serializer without an object writes an entry that says it is null. The name is therefore
    // present in the stream, unlike in the test for an absent value, and the outcome must be the
    // same.
    const Zolva::Serialization::CTypeSerializer none(nullptr);
    ASSERT_TRUE(stream.WriteObject("curve", none));
    ASSERT_TRUE(stream.WriteObject("property", none));

    // Incremental first again, while the curve still holds 3 and not yet its default of -1.
    EXPECT_TRUE(DeSerializeModelObjectValue(ZolvaTest::IncrementalReadStream(stream), "curve", *curveObject));
    EXPECT_EQ(3.0, curve.GetValue().GetValue(0.0));
    EXPECT_TRUE(DeSerializeModelObjectValue(stream, "curve", *curveObject));
    EXPECT_EQ(-1.0, curve.GetValue().GetValue(0.0));
    EXPECT_TRUE(DeSerializeModelObjectValue(stream, "property", *propertyObject));
    EXPECT_EQ(-3, NumberOf(property));
}

TEST_F(ModelObjectValueTest, TypedValueOfAnUnknownClass_CountsAsNotRead)
{
    CMemDataObject stream;
    // Writes the fields of a typed value by hand: not null, but with a class id for which nothing
    // can be created.
    struct CUnknownClass : Zolva::Serialization::ISerialize
    {
        bool Serialize(Zolva::Serialization::IWriteDataStream& to) const override
        {
            return to.WriteBool("isNull", false) && to.WriteString("type", "{00000000-0000-4000-8000-00000000DEAD}");
        }
    } unknown;
    ASSERT_TRUE(stream.WriteObject("surface", unknown));
    ASSERT_TRUE(stream.WriteObject("curve", unknown));
    // A curve function is not a surface function: the class exists but not under that interface.
    const Zolva::Math::CConstantFunction line(9.0);
    // Stores a class that does exist, so reading it into a surface fails on the interface and not
    // on the class id.
    const Zolva::Serialization::CTypeSerializer lineWriter(&line);
    ASSERT_TRUE(stream.WriteObject("line", lineWriter));

    // Reports success although no object could be created, and the surface keeps 4 because the
    // stream is incremental.
    EXPECT_TRUE(DeSerializeModelObjectValue(ZolvaTest::IncrementalReadStream(stream), "surface", *surfaceObject));
    EXPECT_EQ(4.0, surface.GetValue().GetValue(0.0, 0.0));
    EXPECT_TRUE(DeSerializeModelObjectValue(stream, "surface", *surfaceObject));
    EXPECT_EQ(-2.0, surface.GetValue().GetValue(0.0, 0.0));
    EXPECT_TRUE(DeSerializeModelObjectValue(stream, "curve", *curveObject));
    EXPECT_EQ(-1.0, curve.GetValue().GetValue(0.0));
    // The read above left the surface at -2. Without setting it back to 4, the last check would
    // pass even if the read did nothing.
    surface.SetValue(Zolva::Math::CConstantBinaryFunction(4.0));
    EXPECT_TRUE(DeSerializeModelObjectValue(stream, "line", *surfaceObject));
    EXPECT_EQ(-2.0, surface.GetValue().GetValue(0.0, 0.0));
}

TEST_F(ModelObjectValueTest, ValueOfAnotherKindUnderTheName_CountsAsNotRead)
{
    CMemDataObject stream;
    // The kinds are swapped on purpose: text under the name of the parameter and a number under
    // that of the string. Neither is converted; both objects end at their defaults.
    ASSERT_TRUE(stream.WriteString("p", "seven"));
    ASSERT_TRUE(stream.WriteDouble("s", 1.0));
    EXPECT_TRUE(DeSerializeModelObjectValue(stream, "p", *paramObject));
    EXPECT_TRUE(DeSerializeModelObjectValue(stream, "s", *textObject));
    EXPECT_EQ(2.5, param.GetValue());
    EXPECT_STREQ("default", text.GetValue());
}

TEST_F(ModelObjectValueTest, ReadingSetsTheValueAndNotifiesItsListeners)
{
    int notified = 0;
    ZolvaTest::CFunctionCommand listener([&] { ++notified; });
    param.GetValueChangedEvent().AddListener(listener);
    CMemDataObject stream;
    // -4 lies in the range and differs from the 7 held, so reading it is a real change and must be
    // reported exactly once.
    ASSERT_TRUE(stream.WriteDouble("p", -4.0));
    EXPECT_TRUE(DeSerializeModelObjectValue(stream, "p", *paramObject));
    EXPECT_EQ(-4.0, param.GetValue());
    EXPECT_EQ(1, notified);
    // The listener is a local of this test while param belongs to the fixture and lives on, so it
    // has to be taken off before the test ends.
    param.GetValueChangedEvent().RemoveListener(&listener);
}

TEST(ModelObjectValue, ReadOnlyParameter_IsWrittenButNotRead)
{
    Objects::CConstantToCaptureParamAdapter output;
    // The default of 1 differs from the current value of 0, so the checks below can tell which of
    // the two was written or kept.
    output.GetParamInfo().SetDefaultValue(1.0);
    const auto object = ZolvaTest::WrapConstParam(output);
    CMemDataObject stream;
    EXPECT_TRUE(SerializeModelObjectValue(stream, "out", *object));
    // Starts at -1, so the 0 checked below must have come from the stream.
    double value = -1.0;
    EXPECT_TRUE(stream.ReadDouble("out", value));
    EXPECT_EQ(0.0, value);

    CMemDataObject other;
    ASSERT_TRUE(other.WriteDouble("out", 3.0));
    // The wrapper has no writable face, so the 3 in the stream is not taken over.
    EXPECT_FALSE(DeSerializeModelObjectValue(other, "out", *object));
    // An absent value fails too and doesn't bring in the default: the output stays at 0 and
    // doesn't go to 1.
    EXPECT_FALSE(DeSerializeModelObjectValue(CMemDataObject(), "out", *object));
    EXPECT_EQ(0.0, output.GetValue());
}

TEST(ModelObjectValue, Action_HasNoValueAndNoDataType)
{
    Objects::CAction action;
    const auto object = ZolvaTest::WrapAction(action);
    CMemDataObject stream;
    EXPECT_FALSE(SerializeModelObjectValue(stream, "run", *object));
    // The failed write leaves no entry behind under the name.
    EXPECT_EQ(0, stream.GetCount());
    // Puts a number under the name, so the read can't be failing for want of a value.
    stream.WriteDouble("run", 1.0);
    EXPECT_FALSE(DeSerializeModelObjectValue(stream, "run", *object));
    EXPECT_EQ(nullptr, GetModelObjectDataType(*object));
    // A wrapper without a single interface is treated like the action: it has no data type, and
    // null is returned for it.
    const Zolva::Runtime::CDynamicObject nothing;
    EXPECT_EQ(nullptr, GetModelObjectDataType(nothing));
}

TEST_F(ModelObjectValueTest, DataType_IsTheIdOfTheReadOnlyInterface)
{
    Objects::CConstantToCaptureParamAdapter output;
    const auto outputObject = ZolvaTest::WrapConstParam(output);
    // A string with no writable face, to compare with the writable one of the fixture.
    Objects::CConstCaptureString fixed("fixed");
    const auto fixedObject = ZolvaTest::WrapReadOnly<Objects::IConstCaptureString>(fixed);
    // The parameter and the read-only output give the same id, as do the two strings, so the data
    // type tells the kind of an object but not whether it can be written to.
    EXPECT_STREQ("{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}", GetModelObjectDataType(*paramObject));
    EXPECT_STREQ("{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}", GetModelObjectDataType(*outputObject));
    EXPECT_STREQ("{30196F3F-B5D5-4571-930A-83D3F0E32D16}", GetModelObjectDataType(*textObject));
    EXPECT_STREQ("{30196F3F-B5D5-4571-930A-83D3F0E32D16}", GetModelObjectDataType(*fixedObject));
    EXPECT_STREQ("{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}", GetModelObjectDataType(*curveObject));
    EXPECT_STREQ("{72BCFC64-1048-4321-BA13-3A56808BD2F3}", GetModelObjectDataType(*surfaceObject));
    EXPECT_STREQ("{3DBC9638-F75F-40c4-866D-74377031ECC8}", GetModelObjectDataType(*propertyObject));
}

TEST_F(ModelObjectValueTest, ObjectOfTwoKinds_IsHandledAsTheFirstInOrder)
{
    // A wrapper that answers both a string and a parameter is a parameter.
    Zolva::Runtime::CDynamicObject both;
    // The faces of the string go in first, so if the parameter still wins, the order of adding
    // didn't decide it.
    ZolvaTest::AddModelFace<Objects::IConstCaptureString>(both, &text);
    ZolvaTest::AddModelFace<Objects::ICaptureString>(both, &text);
    ZolvaTest::AddModelFace<Objects::IConstCaptureParam>(both, &param);
    ZolvaTest::AddModelFace<Objects::ICaptureParam>(both, &param);
    EXPECT_STREQ("{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}", GetModelObjectDataType(both));
    CMemDataObject stream;
    ASSERT_TRUE(SerializeModelObjectValue(stream, "v", both));
    double value = 0.0;
    EXPECT_TRUE(stream.ReadDouble("v", value));
    EXPECT_EQ(7.0, value);
    // With an empty stream just the parameter falls back to its default, 2.5. The string keeps
    // "hello" although its own default is "default", so its faces were not used.
    EXPECT_TRUE(DeSerializeModelObjectValue(CMemDataObject(), "v", both));
    EXPECT_EQ(2.5, param.GetValue());
    EXPECT_STREQ("hello", text.GetValue());
}

} // namespace
