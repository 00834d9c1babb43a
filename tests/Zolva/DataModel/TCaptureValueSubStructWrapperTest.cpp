/*
 * Exercises wrappers that present one member of a structure, such as the width within a box's
 * size, as a capture value of type double. A write fetches the whole structure from the source,
 * changes the one member and hands the structure back through the setter, so the other member
 * survives. CBox is the source in most tests and counts setter calls and edit brackets. Its size
 * event, when given to a wrapper, takes the place of the wrapper's own notification after a write.
 * The last test uses the plain value wrapper on an enumeration.
 */
#include "Zolva/DataModel/TCaptureValueSubStructWrapper.h"
#include "Zolva/DataModel/TConstCaptureValueSubStructWrapper.h"

#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <limits>

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;
using Zolva::Core::CEventProvider;
using Zolva::DataModel::TCaptureValueSubStructWrapper;
using Zolva::DataModel::TCaptureValueWrapper;
using Zolva::DataModel::TConstCaptureValueSubStructWrapper;
using Zolva::DataModel::TICaptureObjectWrapper;
using Zolva::DataModel::TIConstCaptureObjectWrapper;
using Zolva::DataModel::Objects::CParamInfo;
using Zolva::DataModel::Objects::IConstParamInfo;
using ZolvaTest::CEventLog;

namespace {

// A box with a size it takes whole and a position it reports; the size setter counts its calls and notifies
// only a change, as a layout cell does; the edit brackets count theirs.
class CBox
{
public:
    C2DSize GetSize() const { return m_Size; }
    void SetSize(const C2DSize& size)
    {
        // Counted before the comparison, so a write of an equal size still counts. The tests can
        // thus tell a setter that was not called from one that changed nothing.
        ++m_SizeSets;
        if (size == m_Size)
            return;
        // Stored before the notification, so a listener that reads the size back gets the new one.
        m_Size = size;
        m_SizeChanged.Notify();
    }
    C2DPoint GetPosition() const { return m_Position; }
    void BeginEdit() { ++m_BeginEdits; }
    void EndEdit() { ++m_EndEdits; }

    // The four initial numbers all differ, so a wrapper that reads the wrong member shows up at
    // once.
    C2DSize m_Size{40, 30};
    C2DPoint m_Position{7, 9};
    int m_SizeSets = 0;
    int m_BeginEdits = 0;
    int m_EndEdits = 0;
    CEventProvider m_SizeChanged;
};

// The last two arguments are the structure and the type of its member: values are double outside
// and int inside, so a write converts.
typedef TCaptureValueSubStructWrapper<CBox, IConstParamInfo, CParamInfo, C2DSize, int> CSizeMember;
typedef TConstCaptureValueSubStructWrapper<CBox, IConstParamInfo, CParamInfo, C2DPoint, int> CPositionMember;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(TCaptureValueSubStructWrapper, AreTheCaptureObjectsOfTheirFamily)
{
    CBox box;
    CSizeMember width(&box, &CBox::GetSize, &CBox::SetSize, &C2DSize::GetWidth, &C2DSize::SetWidth, nullptr, nullptr);
    CPositionMember x(&box, &CBox::GetPosition, &C2DPoint::GetX);
    typedef TICaptureObjectWrapper<double, IConstParamInfo> Writable;
    typedef TIConstCaptureObjectWrapper<double, IConstParamInfo> ReadOnly;
    EXPECT_NE(nullptr, dynamic_cast<Writable*>(&width));
    // Seen through the read-only base, the cast is decided by the object's real type, which has no
    // writable side.
    ReadOnly* seen = &x;
    EXPECT_EQ(nullptr, dynamic_cast<Writable*>(seen)) << "read-only";
}

TEST(TCaptureValueSubStructWrapper, ReadsOneMemberOfTheStructureEveryTime)
{
    CBox box;
    CSizeMember width(&box, &CBox::GetSize, &CBox::SetSize, &C2DSize::GetWidth, &C2DSize::SetWidth, nullptr, nullptr);
    CSizeMember height(&box, &CBox::GetSize, &CBox::SetSize, &C2DSize::GetHeight, &C2DSize::SetHeight, nullptr,
                       nullptr);
    CPositionMember y(&box, &CBox::GetPosition, &C2DPoint::GetY);
    EXPECT_EQ(40.0, width.GetValue());
    EXPECT_EQ(30.0, height.GetValue());
    EXPECT_EQ(9.0, y.GetValue());
    // The fields are set directly, past the setter and its event, so the new numbers can come just
    // from a fresh read of the box.
    box.m_Size = C2DSize(-5, 12);
    box.m_Position = C2DPoint(1, -3);
    EXPECT_EQ(-5.0, width.GetValue()) << "nothing cached";
    EXPECT_EQ(-3.0, y.GetValue());
}

TEST(TCaptureValueSubStructWrapper, WritesTheMemberTruncatedAndHandsBackTheOtherUnchanged)
{
    struct Case
    {
        double written;
        int width;
    };
    // The fraction is cut towards zero, so 12.9 gives 12 and -3.7 gives -3. NaN becomes 0 and
    // values beyond the int range stop at its ends; a bare cast from double to int would be
    // undefined for these.
    const Case cases[] = {{12.9, 12}, {-3.7, -3}, {0.0, 0}, {kNaN, 0}, {1e12, 2147483647}, {-1e12, -2147483647 - 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.written);
        CBox box;
        CSizeMember width(&box, &CBox::GetSize, &CBox::SetSize, &C2DSize::GetWidth, &C2DSize::SetWidth, nullptr,
                          nullptr);
        width.SetValue(c.written);
        // The height of 30 was never written by the wrapper: it has to come back from the size
        // that was read first.
        EXPECT_EQ(C2DSize(c.width, 30), box.m_Size);
        EXPECT_EQ(1, box.m_SizeSets);
    }
}

TEST(TCaptureValueSubStructWrapper, NotifiesAfterEveryWriteUnlessTheSourceHasAnEvent)
{
    CBox box;
    // This wrapper gets no source event and so notifies by itself; the next one is given the box's
    // event and relies on it.
    CSizeMember own(&box, &CBox::GetSize, &CBox::SetSize, &C2DSize::GetWidth, &C2DSize::SetWidth, nullptr, nullptr);
    CSizeMember followed(&box, &CBox::GetSize, &CBox::SetSize, &C2DSize::GetHeight, &C2DSize::SetHeight, nullptr,
                         nullptr, &box.m_SizeChanged);
    CEventLog log;
    log.Watch(own.GetValueChangedEvent(), "own");
    log.Watch(followed.GetValueChangedEvent(), "followed");

    own.SetValue(40); // unchanged: still notifies
    EXPECT_EQ("own ", log.Take());
    own.SetValue(41); // the box notifies a change: the other property follows it
    // The box notifies from inside its setter, before control returns to the wrapper that wrote,
    // so "followed" comes ahead of "own".
    EXPECT_EQ("followed own ", log.Take());
    followed.SetValue(30); // unchanged: the box does not notify
    EXPECT_EQ("", log.Take());
    followed.SetValue(31);
    EXPECT_EQ("followed ", log.Take());
    box.SetSize(C2DSize(1, 2)); // another road
    // The first wrapper stays silent although its width changed to 1, because it does not listen
    // to the box.
    EXPECT_EQ("followed ", log.Take());
}

TEST(TCaptureValueSubStructWrapper, WithoutSourceReadsTheDefaultAndWritesOnlyNotify)
{
    CBox box;
    CSizeMember width(&box, &CBox::GetSize, &CBox::SetSize, &C2DSize::GetWidth, &C2DSize::SetWidth, nullptr, nullptr,
                      &box.m_SizeChanged);
    CPositionMember x(&box, &CBox::GetPosition, &C2DPoint::GetX);
    width.GetDescriptor().SetDefaultValue(40);
    x.GetDescriptor().SetDefaultValue(7);
    width.Disconnect();
    x.Disconnect();
    // Changed after disconnecting, so the 40 and 7 read below are the descriptors' defaults and
    // not the box's current values.
    box.m_Size = C2DSize(1, 1);
    box.m_Position = C2DPoint(2, 2);
    EXPECT_EQ(40.0, width.GetValue());
    EXPECT_EQ(7.0, x.GetValue());

    CEventLog log;
    log.Watch(width.GetValueChangedEvent(), "width");
    // Disconnecting also dropped the box's event, so the wrapper goes back to notifying by itself,
    // even though there is nothing to write to.
    width.SetValue(99);
    EXPECT_EQ(0, box.m_SizeSets);
    EXPECT_EQ("width ", log.Take()) << "no source event any more";
    box.SetSize(C2DSize(5, 5));
    EXPECT_EQ("", log.Take()) << "no longer listening";

    CSizeMember none(nullptr, &CBox::GetSize, &CBox::SetSize, &C2DSize::GetWidth, &C2DSize::SetWidth, nullptr,
                     nullptr);
    // With a null source the value is the default of an untouched descriptor, 0.
    EXPECT_EQ(0.0, none.GetValue());
    CSizeMember unset(&box, &CBox::GetSize, nullptr, &C2DSize::GetWidth, &C2DSize::SetWidth, nullptr, nullptr);
    const int sets = box.m_SizeSets;
    unset.SetValue(3);
    EXPECT_EQ(sets, box.m_SizeSets) << "no structure setter: nothing written";
}

TEST(TCaptureValueSubStructWrapper, GesturesFollowTheFamilysRules)
{
    CBox box;
    CSizeMember plain(&box, &CBox::GetSize, &CBox::SetSize, &C2DSize::GetWidth, &C2DSize::SetWidth, nullptr, nullptr);
    CEventLog log;
    log.Watch(plain.GetBeginCaptureEvent(), "begin");
    log.Watch(plain.GetEndCaptureEvent(), "end");
    // An end without a begin is ignored, and so is the second begin. Gestures do not nest: one end
    // closes the capture, which leaves a single "begin end" in the log.
    plain.EndCapture();
    plain.BeginCapture();
    plain.BeginCapture();
    EXPECT_TRUE(plain.IsCaptured());
    plain.EndCapture();
    EXPECT_EQ("begin end ", log.Take());
    EXPECT_FALSE(plain.IsCaptured());

    // The optional edit functions of the source are called along with the gesture, once for its
    // begin and once for its end.
    CSizeMember edited(&box, &CBox::GetSize, &CBox::SetSize, &C2DSize::GetWidth, &C2DSize::SetWidth, &CBox::BeginEdit,
                       &CBox::EndEdit);
    edited.BeginCapture();
    edited.EndCapture();
    EXPECT_EQ(1, box.m_BeginEdits);
    EXPECT_EQ(1, box.m_EndEdits);
}

TEST(TCaptureValueSubStructWrapper, Operations_AllocateNothingAfterConstruction)
{
    CBox box;
    CSizeMember width(&box, &CBox::GetSize, &CBox::SetSize, &C2DSize::GetWidth, &C2DSize::SetWidth, nullptr, nullptr,
                      &box.m_SizeChanged);
    CPositionMember x(&box, &CBox::GetPosition, &C2DPoint::GetX);
    // Created after the wrappers, so that allocations made while constructing them are not
    // counted.
    ZolvaTest::CAllocationCounter allocations;
    for (int i = 0; i < 10; ++i)
    {
        // The box starts at width 40 and i runs from 0 to 9, so each round is a real change and
        // the path through the box's event is covered too.
        width.SetValue(i);
        width.GetValue();
        x.GetValue();
        width.BeginCapture();
        width.EndCapture();
    }
    EXPECT_EQ(0, allocations.GetCount());
}

namespace {

// A setting stored as an enumeration that holds any int, with a setter that takes the enumeration.
enum EWrappedMode : int
{
    // With int as the fixed underlying type, a value without a name, such as the 5 written below,
    // is still valid to hold.
    WrappedModeA = 0,
    WrappedModeB = 1
};

class CModal
{
public:
    EWrappedMode GetMode() const { return m_Mode; }
    void SetMode(EWrappedMode mode) { m_Mode = mode; }
    EWrappedMode m_Mode = WrappedModeA;
};

} // namespace

TEST(TCaptureValueSubStructWrapper, AnIntReachesASetterThatTakesAnEnumeration)
{
    CModal modal;
    // There is no structure in between here: the wrapper reads and writes the enumeration directly
    // through the getter and setter.
    TCaptureValueWrapper<CModal, IConstParamInfo, CParamInfo, EWrappedMode> mode(&modal, &CModal::GetMode,
                                                                                 &CModal::SetMode, nullptr, nullptr);
    // 1.9 is cut to 1 before it is converted to the enumeration, which gives WrappedModeB.
    mode.SetValue(1.9);
    EXPECT_EQ(WrappedModeB, modal.m_Mode);
    mode.SetValue(5);
    EXPECT_EQ(5, static_cast<int>(modal.m_Mode)) << "stored as written";
    EXPECT_EQ(5.0, mode.GetValue());
}
