/*
 * Checks that a custom property descriptor holds its own clones of the default value and the
 * auxiliary object, whichever way they come in: constructor, setter, copy, CopyFrom or assignment.
 * Two small classes carry a number as content and count their live instances, so a test can tell a
 * clone from the original and notice a missed or doubled deletion. An event log records the change
 * notifications, and each Take returns what has come in since the one before.
 */
#include "Zolva/DataModel/Objects/Descriptors/CCustomPropertyInfo.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/Objects/Descriptors/CEmptyDynamicPropertyValue.h"
#include "Support/LiveCount.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Zolva::DataModel::Objects;
using namespace Zolva::Serialization;
using ZolvaTest::CEventLog;

namespace {

// A property value with content and an instance count, to prove clones and deletions.
class CCountedValue : public IDynamicPropertyValue, public ZolvaTest::TLiveCount<CCountedValue>
{
public:
    explicit CCountedValue(int content) : m_Content(content) {}
    Zolva::Runtime::IDynamicObject* GetObject(const char* id) override
    {
        // Answers only its own id, as IsEqual below relies on this to recognise the class.
        if (!Is(id))
            return nullptr;
        return this;
    }
    const Zolva::Runtime::IDynamicObject* GetObject(const char* id) const override
    {
        if (!Is(id))
            return nullptr;
        return this;
    }
    IDynamicPropertyValue* Clone() const override { return new CCountedValue(m_Content); }
    bool IsEqual(const IDynamicPropertyValue& other) const override
    {
        // A value of another class returns null for this id. The cast then gives null as well, and
        // the result is false instead of a failure.
        const CCountedValue* same = dynamic_cast<const CCountedValue*>(other.GetObject("{counted}"));
        return same && same->m_Content == m_Content;
    }
    const char* GetTypeId() const override { return "{counted}"; }
    // Nothing is stored and success is reported; these tests do not save the value.
    bool Serialize(IWriteDataStream&) const override { return true; }
    bool DeSerialize(const IReadDataStream&) override { return true; }

    int m_Content;

private:
    // Null is ruled out before strcmp, which must not be given a null pointer.
    static bool Is(const char* id) { return id && std::strcmp(id, "{counted}") == 0; }
};

class CCountedAuxiliary : public IAuxiliaryObject, public ZolvaTest::TLiveCount<CCountedAuxiliary>
{
public:
    explicit CCountedAuxiliary(int tag) : m_Tag(tag) {}
    IAuxiliaryObject* Clone() const override { return new CCountedAuxiliary(m_Tag); }
    int m_Tag;
};

class CCustomPropertyInfoTest : public ZolvaTest::TNoInstanceLeftTest<CCountedValue, CCountedAuxiliary>
{
protected:
    static int Tag(const CCustomPropertyInfo& info)
    {
        // The cast gives null both for a missing object and for one of another class. Both end as
        // -1, so tags used in the tests should not be negative.
        const CCountedAuxiliary* auxiliary = dynamic_cast<const CCountedAuxiliary*>(info.GetAuxiliaryObject());
        return auxiliary ? auxiliary->m_Tag : -1;
    }
    static int Content(const CCustomPropertyInfo& info)
    {
        // The address is cast, not the reference, so an empty value of another class gives null
        // and then -1 instead of an exception.
        const CCountedValue* value = dynamic_cast<const CCountedValue*>(&info.GetDefaultValue());
        return value ? value->m_Content : -1;
    }
};

} // namespace

TEST_F(CCustomPropertyInfoTest, NewDescriptor_HoldsAnEmptyValueAndACloneOfTheAuxiliaryObject)
{
    CCustomPropertyInfo plain;
    EXPECT_STREQ("", plain.GetName());
    EXPECT_STREQ("", plain.GetComment());
    EXPECT_NE(nullptr, plain.GetDefaultValue().GetObject(CEmptyDynamicPropertyValue::ClassId));
    EXPECT_EQ(nullptr, plain.GetAuxiliaryObject());

    CCountedAuxiliary given(7);
    CCustomPropertyInfo withAuxiliary(&given);
    EXPECT_EQ(7, Tag(withAuxiliary));
    // The content matches but the address differs: the descriptor cloned the object, and the
    // caller keeps its own.
    EXPECT_NE(static_cast<const IAuxiliaryObject*>(&given), withAuxiliary.GetAuxiliaryObject());
}

TEST_F(CCustomPropertyInfoTest, Setters_HoldClonesAndNotifyUnlessQuiet)
{
    CCustomPropertyInfo info;
    CEventLog log;
    log.Watch(info.GetEventProvider(), "changed");

    CCountedValue value(3);
    info.SetDefaultValue(value);
    EXPECT_EQ(3, Content(info));
    EXPECT_NE(static_cast<const IDynamicPropertyValue*>(&value), &info.GetDefaultValue());
    info.SetDefaultValue(info.GetDefaultValue()); // its own value: cloned before the old one goes
    EXPECT_EQ(3, Content(info));
    // The temporary is gone at the end of this statement, so reading 4 below proves that a clone
    // is held. The false keeps the change quiet.
    info.SetDefaultValue(CCountedValue(4), false);
    EXPECT_EQ(4, Content(info));
    EXPECT_EQ(2, CCountedValue::s_Alive); // the local one and the held clone
    // Three calls but two notifications: the first value and the descriptor's own value count, the
    // quiet one does not.
    EXPECT_EQ("changed changed ", log.Take());

    CCountedAuxiliary auxiliary(9);
    info.SetAuxiliaryObject(&auxiliary);
    EXPECT_EQ(9, Tag(info));
    // The object passed in is the one held, so it has to be cloned before the old one is deleted.
    info.SetAuxiliaryObject(info.GetAuxiliaryObject(), false);
    EXPECT_EQ(9, Tag(info));
    info.SetAuxiliaryObject(nullptr);
    EXPECT_EQ(nullptr, info.GetAuxiliaryObject());
    // Null removes the held clone, which leaves only the local object alive.
    EXPECT_EQ(1, CCountedAuxiliary::s_Alive);
    EXPECT_EQ("changed changed ", log.Take());
}

TEST_F(CCustomPropertyInfoTest, Copies_CloneValueAndAuxiliaryObject)
{
    CCustomPropertyInfo source;
    source.SetName("Routing");
    source.SetComment("MIDI routing table");

    // A copy of a named descriptor with an empty value holds a new, equal empty value.
    CCustomPropertyInfo copy(source);
    EXPECT_STREQ("Routing", copy.GetName());
    EXPECT_STREQ("MIDI routing table", copy.GetComment());
    // Equal but not shared, so either descriptor can replace or delete its value without touching
    // the other.
    EXPECT_NE(&source.GetDefaultValue(), &copy.GetDefaultValue());
    EXPECT_TRUE(copy.GetDefaultValue().IsEqual(source.GetDefaultValue()));

    CCountedAuxiliary auxiliary(5);
    source.SetDefaultValue(CCountedValue(8));
    source.SetAuxiliaryObject(&auxiliary);
    // The cast selects construction from the read-only interface instead of the plain copy
    // constructor, and the clones must come through that path as well.
    const CCustomPropertyInfo viaInterface(static_cast<const IConstCustomPropertyInfo&>(source));
    EXPECT_EQ(8, Content(viaInterface));
    EXPECT_EQ(5, Tag(viaInterface));

    CEventLog log;
    log.Watch(copy.GetEventProvider(), "changed");
    copy.CopyFrom(source);
    EXPECT_EQ(8, Content(copy));
    EXPECT_EQ(5, Tag(copy));
    // Copying from itself must not delete the value before it is cloned, and it still notifies.
    copy.CopyFrom(copy); // from itself
    EXPECT_EQ(8, Content(copy));
    EXPECT_EQ(5, Tag(copy));
    copy = CCustomPropertyInfo();
    EXPECT_STREQ("", copy.GetName());
    EXPECT_EQ(nullptr, copy.GetAuxiliaryObject());
    EXPECT_NE(nullptr, copy.GetDefaultValue().GetObject(CEmptyDynamicPropertyValue::ClassId));
    // CopyFrom, the copy from itself and the assignment notify once each. The last one shows that
    // assignment keeps the target's own listeners.
    EXPECT_EQ("changed changed changed ", log.Take());
}
