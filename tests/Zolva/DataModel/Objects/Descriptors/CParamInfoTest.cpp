/*
 * Checks the parameter descriptor: its texts and numbers, when its setters notify, and who owns
 * the converter (value to text) and the position mapper (value to a position from 0 to 1). Without
 * a given converter or mapper the descriptor uses defaults; its embedded mapper follows later
 * changes of range and type, while a given or copied one keeps its own range. Counted test classes
 * show when owned objects are deleted or cloned. Most tests attach a listener after the setup and
 * compare its running total, so the order of the calls in a test matters.
 */
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"

#include "Zolva/DataModel/DataModelTestSupport.h"
#include "Zolva/DataModel/Objects/Mappers/CLinearPositionMapper.h"
#include "Zolva/DataModel/Objects/Mappers/CLogPositionMapper.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"
#include "Support/LiveCount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Zolva::DataModel::Objects;
using ZolvaTest::CCountingListener;
using ZolvaTest::ToText;

namespace {

// NaN is unequal to everything, itself included, so checks for it need isnan and not a comparison.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A converter and a mapper that count the live instances, to prove who deletes what.
class CTrackedConverter : public IParamValueToText, public ZolvaTest::TLiveCount<CTrackedConverter>
{
public:
    explicit CTrackedConverter(const char* text = "tracked") : m_Text(text) {}
    void ValueToText(double, char*& text) const override
    {
        // One more character for the terminating zero, which the copy below includes. The array is
        // left to the caller to free.
        text = new char[m_Text.size() + 1];
        std::copy(m_Text.c_str(), m_Text.c_str() + m_Text.size() + 1, text);
    }
    bool TextToValue(const char*, double&) const override { return false; }
    // The clone keeps the text, so a test can see which converter a copy came from.
    IParamValueToText* Clone() const override { return new CTrackedConverter(m_Text.c_str()); }
    std::string m_Text;
};

class CTrackedMapper : public CLinearPositionMapper, public ZolvaTest::TLiveCount<CTrackedMapper>
{
public:
    CTrackedMapper(double min, double max) : CLinearPositionMapper(2, min, max) {}
    // IParamPositionMapper is a virtual base, so this most derived class must initialise it
    // itself. Passing other to the live count as well keeps copies counted.
    CTrackedMapper(const CTrackedMapper& other)
        : IParamPositionMapper(), CLinearPositionMapper(other), ZolvaTest::TLiveCount<CTrackedMapper>(other)
    {
    }
    // Overridden so that a clone is a CTrackedMapper again and enters the count.
    IParamPositionMapper* Clone() const override { return new CTrackedMapper(*this); }
};

// A foreign descriptor (as a hosting adapter implements one) that offers neither converter nor mapper.
class CBareParamInfo : public virtual IConstParamInfo
{
public:
    const char* GetName() const override { return "Bare"; }
    const char* GetComment() const override { return nullptr; }
    Zolva::Core::IEventProvider& GetEventProvider() const override { return m_Event; }
    // One of the integer types, so a descriptor built from this one picks the format without
    // decimals.
    int GetType() const override { return 1; }
    const char* GetUnit() const override { return "Hz"; }
    const IParamValueToText* GetValueToText() const override { return nullptr; }
    const IParamPositionMapper* GetPositionMapper() const override { return nullptr; }
    double GetMin() const override { return 0; }
    double GetDefaultValue() const override { return 5; }
    double GetMax() const override { return 10; }

private:
    // Mutable because the const getter has to hand out a provider that can be changed.
    mutable Zolva::Core::CEventProvider m_Event;
};

class CParamInfoTest : public ZolvaTest::TNoInstanceLeftTest<CTrackedConverter, CTrackedMapper>
{
};

struct SDefaultFormatCase
{
    int m_Type;
    const char* m_Expected; // the text of 4.567
};

} // namespace

TEST_F(CParamInfoTest, EmptyDescriptorIsRealWithEmptyTexts)
{
    const CParamInfo info;
    // Type 2 is a real number, which is why 4.567 reads "4.57" below.
    EXPECT_EQ(2, info.GetType());
    EXPECT_STREQ("", info.GetName());
    EXPECT_STREQ("", info.GetUnit());
    EXPECT_STREQ("", info.GetComment());
    EXPECT_EQ(0, info.GetMin());
    EXPECT_EQ(0, info.GetMax());
    EXPECT_EQ(0, info.GetDefaultValue());
    // Even an empty descriptor has a converter and a mapper. The checks stop the test here, since
    // the last line dereferences the converter.
    ASSERT_NE(nullptr, info.GetValueToText());
    ASSERT_NE(nullptr, info.GetPositionMapper());
    EXPECT_EQ("4.57", ToText(*info.GetValueToText(), 4.567));
}

TEST_F(CParamInfoTest, DefaultConverterFollowsTheTypeAtConstruction)
{
    // Types 0, 1 and 3 round to a whole number, so 4.567 gives "5". Type 2 shows two decimals, and
    // so do the unknown types 7 and -1.
    const SDefaultFormatCase cases[] = {{0, "5"}, {1, "5"}, {3, "5"}, {2, "4.57"}, {7, "4.57"}, {-1, "4.57"}};
    for (const SDefaultFormatCase& c : cases)
    {
        const CParamInfo info(c.m_Type, 0, 10, 0, "P", nullptr, nullptr);
        EXPECT_EQ(c.m_Expected, ToText(*info.GetValueToText(), 4.567)) << "type " << c.m_Type;
        const CParamValueToText* converter = dynamic_cast<const CParamValueToText*>(info.GetValueToText());
        ASSERT_NE(nullptr, converter);
        EXPECT_STREQ("{value}", converter->GetTextTemplate());
        EXPECT_FALSE(converter->GetUseUnitPrefixes());
    }
}

TEST_F(CParamInfoTest, NullTextsStayNull)
{
    // Null texts are kept as null and are not turned into the "" that the default constructor
    // gives.
    CParamInfo info(2, 0, 1, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(nullptr, info.GetName());
    EXPECT_EQ(nullptr, info.GetUnit());
    EXPECT_EQ(nullptr, info.GetComment());

    info.SetName("Gain");
    info.SetUnit("dB");
    EXPECT_STREQ("Gain", info.GetName());
    EXPECT_STREQ("dB", info.GetUnit());
    // A null passed later replaces the text as well; it is not ignored.
    info.SetName(nullptr);
    info.SetUnit(nullptr);
    EXPECT_EQ(nullptr, info.GetName());
    EXPECT_EQ(nullptr, info.GetUnit());

    // Copying must cope with null texts and must not turn them into empty ones.
    const CParamInfo copy(info);
    EXPECT_EQ(nullptr, copy.GetName());
    EXPECT_EQ(nullptr, copy.GetComment());
}

TEST_F(CParamInfoTest, TextSettersAlwaysNotify)
{
    CParamInfo info(2, 0, 1, 0, "Gain", "dB", "Output gain");
    std::string seen;
    // The listener reads the name during the notification, which shows that the new text is
    // already stored by then. Null is replaced because a std::string cannot be built from a null
    // pointer.
    CCountingListener listener(info.GetEventProvider(), [&] { seen = info.GetName() ? info.GetName() : "<null>"; });
    // The same text again still notifies: the text setters do not compare.
    info.SetName("Gain");
    info.SetUnit("dB");
    info.SetComment("Output gain");
    EXPECT_EQ(3, listener.Count());
    info.SetName(info.GetName()); // its own text: copied before the old one is freed
    EXPECT_STREQ("Gain", info.GetName());
    info.SetName("Level");
    // Three equal texts, the descriptor's own name and the new name make 5.
    EXPECT_EQ(5, listener.Count());
    EXPECT_EQ("Level", seen);
}

TEST_F(CParamInfoTest, NumericSettersNotifyOnlyOnChange)
{
    CParamInfo info(2, 0, 1, 0.5, "Gain", nullptr, nullptr);
    // Starts as NaN, a value no listener call could leave here, so the later -1 must come from a
    // call.
    double seenMin = kNaN;
    CCountingListener listener(info.GetEventProvider(), [&] { seenMin = info.GetMin(); });

    info.SetMin(0);
    info.SetMax(1);
    info.SetDefaultValue(0.5);
    info.SetType(2);
    info.SetMin(-0.0); // equal to 0
    EXPECT_EQ(0, listener.Count());

    // A NaN is neither stored nor announced, and the old numbers stay.
    info.SetMin(kNaN);
    info.SetMax(kNaN);
    info.SetDefaultValue(kNaN);
    EXPECT_EQ(0, listener.Count());
    EXPECT_EQ(0, info.GetMin());
    EXPECT_EQ(1, info.GetMax());
    EXPECT_EQ(0.5, info.GetDefaultValue());

    info.SetMin(-1);
    EXPECT_EQ(1, listener.Count());
    EXPECT_EQ(-1, seenMin); // listeners read the new state
    info.SetMax(2);
    info.SetDefaultValue(0.25);
    info.SetType(1);
    // One each for minimum, maximum, default and type.
    EXPECT_EQ(4, listener.Count());
    EXPECT_EQ(2, info.GetMax());
    EXPECT_EQ(0.25, info.GetDefaultValue());
    EXPECT_EQ(1, info.GetType());
}

TEST_F(CParamInfoTest, StoresRangeWithoutOrdering)
{
    // The minimum is above the maximum and the default lies outside both. All three are stored as
    // given, so users of the descriptor cannot rely on an ordered range.
    CParamInfo info(2, 10, 0, 20, "Odd", nullptr, nullptr);
    EXPECT_EQ(10, info.GetMin());
    EXPECT_EQ(0, info.GetMax());
    EXPECT_EQ(20, info.GetDefaultValue());
    info.SetMin(50);
    EXPECT_EQ(50, info.GetMin());
}

TEST_F(CParamInfoTest, StoredNaNIsReplacedOnlyByCopyFrom)
{
    // The constructor does take a NaN, unlike the setters.
    CParamInfo info(2, kNaN, 1, 0, "Gain", nullptr, nullptr);
    CCountingListener listener(info.GetEventProvider());
    // A stored NaN also blocks the setter: a valid 0 is treated as no change, without a
    // notification.
    info.SetMin(0);
    EXPECT_TRUE(std::isnan(info.GetMin()));
    EXPECT_EQ(0, listener.Count());

    // CopyFrom stores the numbers without comparing them, so it gets past the NaN.
    info.CopyFrom(CParamInfo(2, 0, 1, 0, "Gain", nullptr, nullptr));
    EXPECT_EQ(0, info.GetMin());
    EXPECT_EQ(1, listener.Count());
}

TEST_F(CParamInfoTest, EmbeddedMapperFollowsTheRangeButCopiesAndGivenMappersDoNot)
{
    CParamInfo tracking(2, 0, 10, 0, "Freq", nullptr, nullptr);
    // This mapper is given with the range 0 to 10, and the descriptor owns it.
    CParamInfo ownMapper(2, 0, 10, 0, "Freq", nullptr, nullptr, nullptr, new CTrackedMapper(0, 10));
    const CParamInfo copy(tracking);
    CParamInfo assigned;
    assigned = tracking;

    // Both copies were made before this change, so they hold mappers for the range 0 to 10.
    tracking.SetMax(20);
    ownMapper.SetMax(20);
    // A copy of a copy, and not const, so that its range can be changed.
    CParamInfo copyAfter(copy);
    copyAfter.SetMax(20);
    assigned.SetMax(20);

    // The embedded mapper has followed the maximum: 5 / 20 = 0.25.
    EXPECT_DOUBLE_EQ(0.25, tracking.GetPositionMapper()->ValueToPosition(5));
    // The given mapper still divides by its own 10: 5 / 10 = 0.5.
    EXPECT_DOUBLE_EQ(0.5, ownMapper.GetPositionMapper()->ValueToPosition(5));
    // A copy holds a clone of the mapper, and that clone no longer follows the range, although
    // GetMax below returns the new 20.
    EXPECT_DOUBLE_EQ(0.5, copyAfter.GetPositionMapper()->ValueToPosition(5));
    EXPECT_DOUBLE_EQ(0.5, assigned.GetPositionMapper()->ValueToPosition(5));
    EXPECT_EQ(20, copyAfter.GetMax());

    // The type reaches the embedded mapper too.
    tracking.SetType(1);
    // 0.24 * 20 = 4.8, which the integer type rounds to 5.
    EXPECT_DOUBLE_EQ(5, tracking.GetPositionMapper()->PositionToValue(0.24));
    tracking.SetMin(10);
    // The range is now 10 to 20: (15 - 10) / 10 = 0.5.
    EXPECT_DOUBLE_EQ(0.5, tracking.GetPositionMapper()->ValueToPosition(15));
}

TEST_F(CParamInfoTest, GivenConverterAndMapperAreOwned)
{
    {
        // The constructor takes ownership of both pointers, so the end of this block must delete
        // them.
        CParamInfo info(2, 0, 1, 0, "Gain", nullptr, nullptr, new CTrackedConverter, new CTrackedMapper(0, 1));
        EXPECT_EQ(1, CTrackedConverter::s_Alive);
        EXPECT_EQ(1, CTrackedMapper::s_Alive);
        EXPECT_EQ("tracked", ToText(*info.GetValueToText(), 0.5));
    }
    EXPECT_EQ(0, CTrackedConverter::s_Alive);
    EXPECT_EQ(0, CTrackedMapper::s_Alive);
}

TEST_F(CParamInfoTest, SetValueToTextReplacesByTheOwnershipRule)
{
    CParamInfo info(2, 0, 1, 0, "Gain", nullptr, nullptr);
    CCountingListener listener(info.GetEventProvider());

    CTrackedConverter* owned = new CTrackedConverter("owned");
    info.SetValueToText(owned, true);
    EXPECT_EQ(1, listener.Count());
    // Deleting the old converter before storing the new one would leave a dangling pointer here,
    // as both are the same object.
    info.SetValueToText(owned, true); // the same object: kept alive, notified again
    EXPECT_EQ(1, CTrackedConverter::s_Alive);
    EXPECT_EQ(2, listener.Count());
    EXPECT_EQ("owned", ToText(*info.GetValueToText(), 0));

    // A local object, so it must be passed with false: the descriptor may not delete it.
    CTrackedConverter borrowed("borrowed");
    info.SetValueToText(&borrowed, false); // the owned one goes
    // The one left is the borrowed local; the owned converter was deleted when it was replaced.
    EXPECT_EQ(1, CTrackedConverter::s_Alive);
    EXPECT_EQ("borrowed", ToText(*info.GetValueToText(), 0));

    info.SetValueToText(nullptr, true); // ignored
    // Two calls with the owned converter and one with the borrowed one; the null added none.
    EXPECT_EQ(3, listener.Count());
    EXPECT_EQ(&borrowed, info.GetValueToText());

    // Replacing a borrowed converter only drops the pointer, so the count stays at 1.
    info.SetValueToText(new CParamValueToText("%.1f"), true); // the borrowed one stays alive
    EXPECT_EQ(1, CTrackedConverter::s_Alive);
    EXPECT_EQ("0.5", ToText(*info.GetValueToText(), 0.5));
}

TEST_F(CParamInfoTest, SetPositionMapperReplacesByTheOwnershipRule)
{
    CParamInfo info(2, 0, 10, 0, "Freq", nullptr, nullptr);
    CCountingListener listener(info.GetEventProvider());

    info.SetPositionMapper(new CTrackedMapper(0, 100), true);
    EXPECT_EQ(1, listener.Count());
    // The given mapper counts, not the descriptor's range of 0 to 10: 5 / 100 = 0.05.
    EXPECT_DOUBLE_EQ(0.05, info.GetPositionMapper()->ValueToPosition(5));

    CLogPositionMapper borrowed(2, 1, 100);
    info.SetPositionMapper(&borrowed, false);
    // Replacing the mapper deleted the owned one, just as with converters.
    EXPECT_EQ(0, CTrackedMapper::s_Alive);
    EXPECT_EQ(&borrowed, info.GetPositionMapper());

    info.SetPositionMapper(nullptr, true); // ignored
    EXPECT_EQ(2, listener.Count());
    EXPECT_EQ(&borrowed, info.GetPositionMapper());
}

TEST_F(CParamInfoTest, CopyFromCopiesEverythingAndNotifiesOnce)
{
    // Differs from the target in type, range, default and texts, so a field left out of the copy
    // shows up.
    CParamInfo source(1, -5, 5, 2, "Steps", "st", "Pitch steps", new CTrackedConverter("steps"),
                      new CTrackedMapper(-5, 5));
    CParamInfo target(2, 0, 1, 0, "Old", "old", "old", new CTrackedConverter("old"));

    int calls = 0;
    // The checks run inside the notification, so it must come after the last field is copied. The
    // separate counter proves that they ran.
    CCountingListener listener(target.GetEventProvider(), [&] {
        // Listeners see the whole copy.
        ++calls;
        EXPECT_EQ(1, target.GetType());
        EXPECT_STREQ("Steps", target.GetName());
        EXPECT_EQ("steps", ToText(*target.GetValueToText(), 0));
    });
    target.CopyFrom(source);
    EXPECT_EQ(1, listener.Count());
    EXPECT_EQ(1, calls);

    EXPECT_STREQ("st", target.GetUnit());
    EXPECT_STREQ("Pitch steps", target.GetComment());
    EXPECT_EQ(-5, target.GetMin());
    EXPECT_EQ(5, target.GetMax());
    EXPECT_EQ(2, target.GetDefaultValue());
    // Converter and mapper are owned clones; the old owned converter is gone.
    EXPECT_NE(source.GetValueToText(), target.GetValueToText());
    EXPECT_NE(source.GetPositionMapper(), target.GetPositionMapper());
    // One in the source and one clone in the target; a third would be the target's old converter
    // left behind.
    EXPECT_EQ(2, CTrackedConverter::s_Alive);
    EXPECT_EQ(2, CTrackedMapper::s_Alive);

    // Equal source, and the descriptor itself: still exactly one notification each.
    target.CopyFrom(source);
    // From itself the converter must be cloned before the held one is deleted. The notification
    // comes even though nothing changes.
    target.CopyFrom(target);
    EXPECT_EQ(3, listener.Count());
    EXPECT_STREQ("Steps", target.GetName());
    EXPECT_EQ("steps", ToText(*target.GetValueToText(), 0));
    EXPECT_EQ(2, CTrackedConverter::s_Alive);
}

TEST_F(CParamInfoTest, CopyConstructionClonesAndStartsWithoutListeners)
{
    CParamInfo source(2, 0, 1, 0.5, "Gain", "dB", "Output gain", new CTrackedConverter);
    CCountingListener listener(source.GetEventProvider());
    {
        CParamInfo copy(source);
        // The cast selects construction from the read-only interface, which has to clone just like
        // the copy constructor.
        const CParamInfo converted(static_cast<const IConstParamInfo&>(source));
        // The source's converter and one clone in each of the two copies.
        EXPECT_EQ(3, CTrackedConverter::s_Alive);
        EXPECT_STREQ("Output gain", converted.GetComment());
        EXPECT_EQ(0.5, converted.GetDefaultValue());
        // The copy notifies through its own provider, so the listener on the source hears nothing.
        copy.SetName("Other");
        EXPECT_EQ(0, listener.Count());
        EXPECT_STREQ("Gain", source.GetName());
    }
    EXPECT_EQ(1, CTrackedConverter::s_Alive);
}

TEST_F(CParamInfoTest, ForeignDescriptorWithoutConverterOrMapperGetsDefaults)
{
    const CBareParamInfo bare;
    // The foreign descriptor returns null for both converter and mapper, and the new one must fill
    // in its defaults.
    CParamInfo converted(bare);
    EXPECT_STREQ("Bare", converted.GetName());
    EXPECT_EQ(nullptr, converted.GetComment());
    EXPECT_STREQ("Hz", converted.GetUnit());
    ASSERT_NE(nullptr, converted.GetValueToText());
    ASSERT_NE(nullptr, converted.GetPositionMapper());
    EXPECT_EQ("5", ToText(*converted.GetValueToText(), 4.6)); // the integer default format
    converted.SetMax(20);                                     // the embedded mapper is in use and tracks
    // 5 / 20 = 0.25. Unlike the clone in a normal copy, this mapper follows the new maximum.
    EXPECT_DOUBLE_EQ(0.25, converted.GetPositionMapper()->ValueToPosition(5));

    CParamInfo target(2, 0, 1, 0, "Old", nullptr, nullptr, new CTrackedConverter, new CTrackedMapper(0, 1));
    CCountingListener listener(target.GetEventProvider());
    // The target owns a converter and a mapper. Copying from a source that has neither deletes
    // both and goes back to the defaults instead of keeping the old ones.
    target.CopyFrom(bare);
    EXPECT_EQ(1, listener.Count());
    EXPECT_EQ(0, CTrackedConverter::s_Alive);
    EXPECT_EQ(0, CTrackedMapper::s_Alive);
    EXPECT_EQ("5", ToText(*target.GetValueToText(), 4.6));
    // The default mapper uses the copied range of 0 to 10, not the target's former 0 to 1: 5 / 10
    // = 0.5.
    EXPECT_DOUBLE_EQ(0.5, target.GetPositionMapper()->ValueToPosition(5));
}

TEST_F(CParamInfoTest, InterfaceHasItsRegistryIdentity)
{
    const Zolva::Runtime::IRTTypeInfo& type = Zolva::Runtime::TTypeInfo<IConstParamInfo>::GetInstance();
    EXPECT_STREQ("IConstParamInfo", type.GetName());
    // The id is compared as exact text, including the mixed case.
    EXPECT_STREQ("{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}", type.GetId());
}
