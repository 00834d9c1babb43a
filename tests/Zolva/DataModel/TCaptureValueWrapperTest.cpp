/*
 * Checks how a wrapper turns the getter, setter, edit brackets and events of a source object into
 * one capture value, read and written as a double or as text. A write goes through the setter; the
 * change notification is relayed from the source's own event or, if none was given, raised by the
 * wrapper. Source capture events drive the captured flag; without them, or without edit brackets,
 * BeginCapture and EndCapture set it too. The wrapper stays subscribed until Disconnect or
 * destruction, so the source has to live that long. CSource counts its calls, and small listener
 * commands observe the notifications.
 */
#include "Zolva/DataModel/TCaptureValueWrapper.h"

#include "Zolva/Core/Core/Flags/CEnable.h"
#include "Zolva/Core/CoreUtilities/TDestroyAdapter.h"
#include "Zolva/Core/System/CMTEventProvider.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CStringInfo.h"

#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

using Zolva::Core::CEventProvider;
using Zolva::Core::IEventProvider;
using Zolva::DataModel::TCaptureValueWrapper;
using Zolva::DataModel::TConstCaptureValueWrapper;
using Zolva::DataModel::TICaptureObjectWrapper;
using Zolva::DataModel::TIConstCaptureObjectWrapper;
using Zolva::DataModel::Objects::CParamInfo;
using Zolva::DataModel::Objects::CStringInfo;
using Zolva::DataModel::Objects::ICaptureParam;
using Zolva::DataModel::Objects::IConstParamInfo;
using Zolva::DataModel::Objects::IConstStringInfo;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

enum EStyle
{
    StyleFirst = 0,
    StyleSecond = 1,
    StyleThird = 2
};

// An object with properties of every wrapped kind. Setters notify the value-changed event only when the value
// changes, as the MIDI settings do; the edit brackets count their calls and may announce a gesture.
class CSource
{
public:
    int GetInt() const { return m_Int; }
    void SetInt(int value) { Store(m_Int, value); }
    bool IsOn() const { return m_Bool; }
    // A setter with a result, which the wrapper ignores.
    bool SetOn(bool value)
    {
        Store(m_Bool, value);
        return true;
    }
    float GetFloat() const { return m_Float; }
    void SetFloat(float value) { Store(m_Float, value); }
    // A getter that is not const.
    double ReadDouble() { return m_Double; }
    void SetDouble(double value) { Store(m_Double, value); }
    EStyle GetStyle() const { return m_Style; }
    // Takes an int although the getter returns EStyle, so the wrapper must cope with a setter
    // whose parameter type differs from the getter's result.
    void SetStyle(int value) { Store(m_Style, static_cast<EStyle>(value)); }
    const char* GetText() const { return m_pText; }
    void SetText(const char* text) { Store(m_pText, text); }

    // Returns int while EndEdit returns void, so the wrapper has to accept brackets with either
    // kind of result. Unless m_AnnounceGestures is set, a call is only counted, which models a
    // source that stays silent about the gesture.
    int BeginEdit()
    {
        ++m_BeginEdits;
        if (m_AnnounceGestures)
            m_BeginCapture.Notify();
        return 0;
    }
    void EndEdit()
    {
        ++m_EndEdits;
        if (m_AnnounceGestures)
            m_EndCapture.Notify();
    }

    // Tests hand the addresses of these events to the wrapper. The source is declared before the
    // wrapper in each test, so the wrapper is destroyed first and can still unsubscribe.
    CEventProvider m_ValueChanged;
    CEventProvider m_BeginCapture;
    CEventProvider m_EndCapture;
    // Tests also write the value fields directly to prepare a state. That bypasses Store, so it
    // neither raises m_Sets nor notifies.
    int m_Int = 0;
    bool m_Bool = false;
    float m_Float = 0;
    double m_Double = 0;
    EStyle m_Style = StyleFirst;
    const char* m_pText = nullptr;
    int m_Sets = 0;
    int m_BeginEdits = 0;
    int m_EndEdits = 0;
    bool m_AnnounceGestures = false;

private:
    template <class T>
    void Store(T& member, T value)
    {
        // Counted before the comparison, so m_Sets shows that the setter was reached even when the
        // value stays the same and no event fires.
        ++m_Sets;
        if (member == value)
            return;
        // Stored before notifying, so a listener that reads the value back from the event already
        // gets the new one.
        member = value;
        m_ValueChanged.Notify();
    }
};

typedef TCaptureValueWrapper<CSource, IConstParamInfo, CParamInfo, int> CIntWrapper;
typedef TCaptureValueWrapper<CSource, IConstParamInfo, CParamInfo, bool> CBoolWrapper;
typedef TCaptureValueWrapper<CSource, IConstParamInfo, CParamInfo, float> CFloatWrapper;
typedef TCaptureValueWrapper<CSource, IConstParamInfo, CParamInfo, double> CDoubleWrapper;
typedef TCaptureValueWrapper<CSource, IConstParamInfo, CParamInfo, EStyle> CStyleWrapper;
typedef TCaptureValueWrapper<CSource, IConstStringInfo, CStringInfo, const char*> CTextWrapper;
typedef TConstCaptureValueWrapper<CSource, IConstParamInfo, CParamInfo, int> CConstIntWrapper;
// The numeric interfaces deal in double whatever type the source uses: a CIntWrapper is handled
// through IParamWrapper, with the conversion to and from int done inside the wrapper.
typedef TICaptureObjectWrapper<double, IConstParamInfo> IParamWrapper;
typedef TIConstCaptureObjectWrapper<double, IConstParamInfo> IConstParamWrapper;

// Counts the notifications of one event; removes itself when destroyed, so it must go before the event.
class CCounter : public Zolva::Core::ICommand
{
public:
    // The event keeps a raw pointer to this object. Tests declare the counter after the wrapper,
    // so it is destroyed first and the event is still there for RemoveListener.
    explicit CCounter(IEventProvider& event) : m_Event(event) { m_Event.AddListener(this); }
    ~CCounter() override { m_Event.RemoveListener(this); }
    void Execute() override { ++m_Count; }
    int m_Count = 0;

private:
    IEventProvider& m_Event;
};

// Records whether the watched wrapper was captured when its event ran.
class CCapturedProbe : public Zolva::Core::ICommand
{
public:
    CCapturedProbe(IEventProvider& event, const Zolva::Core::IConstCapture& capture)
        : m_Event(event), m_Capture(capture)
    {
        m_Event.AddListener(this);
    }
    ~CCapturedProbe() override { m_Event.RemoveListener(this); }
    // Appends one digit per notification, so the string gives both the number and the state: "11"
    // means two notifications, each with the wrapper already captured, and an empty string means
    // none.
    void Execute() override { m_Seen += m_Capture.IsCaptured() ? "1" : "0"; }
    std::string m_Seen;

private:
    IEventProvider& m_Event;
    const Zolva::Core::IConstCapture& m_Capture;
};

// Builds a wrapper with a chosen set of connections; an omitted event or bracket is passed as
// nullptr. The two capture events come as a pair, as do the two edit brackets. The caller owns the
// result and must destroy it before the source.
CIntWrapper* NewIntWrapper(CSource& source, bool withValueEvent, bool withCaptureEvents, bool withEdits)
{
    CIntWrapper* wrapper =
        withEdits ? new CIntWrapper(&source, &CSource::GetInt, &CSource::SetInt, &CSource::BeginEdit,
                                    &CSource::EndEdit, withValueEvent ? &source.m_ValueChanged : nullptr,
                                    withCaptureEvents ? &source.m_BeginCapture : nullptr,
                                    withCaptureEvents ? &source.m_EndCapture : nullptr)
                  : new CIntWrapper(&source, &CSource::GetInt, &CSource::SetInt, nullptr, nullptr,
                                    withValueEvent ? &source.m_ValueChanged : nullptr,
                                    withCaptureEvents ? &source.m_BeginCapture : nullptr,
                                    withCaptureEvents ? &source.m_EndCapture : nullptr);
    return wrapper;
}

} // namespace

TEST(TCaptureValueWrapperTest, SetValue_ConvertsToTheSettersType)
{
    CSource source;
    CIntWrapper intWrapper(&source, &CSource::GetInt, &CSource::SetInt, nullptr, nullptr);
    // Conversion truncates toward zero, so 15.9 gives 15 and -2.9 gives -2, not -3. NaN must give
    // 0 and 1e12 must stop at the largest int. A bare cast of either is undefined in C++, so the
    // wrapper has to deal with them before converting.
    const struct
    {
        double m_Value;
        int m_Expected;
    } ints[] = {{15.9, 15}, {-0.5, 0}, {-2.9, -2}, {kNaN, 0}, {1e12, 2147483647}};
    for (const auto& c : ints)
    {
        SCOPED_TRACE(c.m_Value);
        // 99 is none of the expected results, so a write that failed to reach the setter would be
        // noticed even in the cases that expect 0.
        source.m_Int = 99;
        intWrapper.SetValue(c.m_Value);
        EXPECT_EQ(c.m_Expected, source.m_Int);
    }

    CBoolWrapper boolWrapper(&source, &CSource::IsOn, &CSource::SetOn, nullptr, nullptr);
    // Anything but zero counts as true, including 0.2, which would be lost if the value went
    // through int first. NaN is expected to give false, although a plain C++ conversion of NaN to
    // bool gives true.
    const struct
    {
        double m_Value;
        bool m_Expected;
    } bools[] = {{0.0, false}, {0.2, true}, {-1.0, true}, {kNaN, false}};
    for (const auto& c : bools)
    {
        SCOPED_TRACE(c.m_Value);
        // Starts from the opposite value, so the expected result can only come from the write.
        source.m_Bool = !c.m_Expected;
        boolWrapper.SetValue(c.m_Value);
        EXPECT_EQ(c.m_Expected, source.m_Bool);
    }

    CStyleWrapper styleWrapper(&source, &CSource::GetStyle, &CSource::SetStyle, nullptr, nullptr);
    // The setter's int parameter cuts 2.9 to 2, which is StyleThird; rounding would give 3, which
    // is no enumerator.
    styleWrapper.SetValue(2.9);
    EXPECT_EQ(StyleThird, source.m_Style);

    CFloatWrapper floatWrapper(&source, &CSource::GetFloat, &CSource::SetFloat, nullptr, nullptr);
    floatWrapper.SetValue(0.1);
    EXPECT_EQ(0.1f, source.m_Float);

    CDoubleWrapper doubleWrapper(&source, &CSource::ReadDouble, &CSource::SetDouble, nullptr, nullptr);
    doubleWrapper.SetValue(0.1);
    EXPECT_EQ(0.1, source.m_Double);
}

TEST(TCaptureValueWrapperTest, GetValue_ConvertsTheGettersResult)
{
    CSource source;
    source.m_Int = -7;
    source.m_Bool = true;
    source.m_Float = 0.1f;
    source.m_Double = 2.25;
    source.m_Style = StyleThird;
    CIntWrapper intWrapper(&source, &CSource::GetInt, &CSource::SetInt, nullptr, nullptr);
    CBoolWrapper boolWrapper(&source, &CSource::IsOn, &CSource::SetOn, nullptr, nullptr);
    CFloatWrapper floatWrapper(&source, &CSource::GetFloat, &CSource::SetFloat, nullptr, nullptr);
    CDoubleWrapper doubleWrapper(&source, &CSource::ReadDouble, &CSource::SetDouble, nullptr, nullptr);
    CStyleWrapper styleWrapper(&source, &CSource::GetStyle, &CSource::SetStyle, nullptr, nullptr);
    EXPECT_EQ(-7.0, intWrapper.GetValue());
    EXPECT_EQ(1.0, boolWrapper.GetValue());
    // Widening 0.1f gives roughly 0.1000000015, not the double 0.1, so the expected value has to
    // take the same route through float.
    EXPECT_EQ(static_cast<double>(0.1f), floatWrapper.GetValue());
    EXPECT_EQ(2.25, doubleWrapper.GetValue());
    EXPECT_EQ(2.0, styleWrapper.GetValue());
    // Every read asks the source.
    source.m_Bool = false;
    EXPECT_EQ(0.0, boolWrapper.GetValue());
}

TEST(TCaptureValueWrapperTest, SetValue_NotifiesThroughTheSourceEventWhenThereIsOne)
{
    struct SCase
    {
        const char* m_What;
        bool m_WithValueEvent;
        double m_Value;
        int m_Expected;
    };
    // The source starts at 3. Writing 3 again makes Store return without notifying, so the relay
    // has nothing to pass on and the count is 0. With no source event the wrapper cannot learn
    // that nothing changed, and it notifies by itself, giving 1.
    const SCase cases[] = {
        {"source event, new value", true, 5, 1},
        {"source event, present value", true, 3, 0},
        {"no source event, new value", false, 5, 1},
        {"no source event, present value", false, 3, 1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_What);
        CSource source;
        source.m_Int = 3;
        std::unique_ptr<CIntWrapper> wrapper(NewIntWrapper(source, c.m_WithValueEvent, false, false));
        CCounter changes(wrapper->GetValueChangedEvent());
        wrapper->SetValue(c.m_Value);
        EXPECT_EQ(c.m_Expected, changes.m_Count);
        // The setter runs once even for the present value: the wrapper does not compare first but
        // leaves that to the source.
        EXPECT_EQ(1, source.m_Sets);
        EXPECT_EQ(static_cast<int>(c.m_Value), source.m_Int);
    }
}

TEST(TCaptureValueWrapperTest, SetValue_PassesValuesOutsideTheRangeUnclamped)
{
    CSource source;
    CDoubleWrapper wrapper(&source, &CSource::ReadDouble, &CSource::SetDouble, nullptr, nullptr,
                           &source.m_ValueChanged);
    wrapper.GetDescriptor().CopyFrom(CParamInfo(2, 0, 1, 0.5, "Gain"));
    // 5 and -3 lie outside the range set in the descriptor, yet both reach the source as written.
    // The descriptor informs callers and does not limit the value, so a caller that needs a
    // bounded value must clamp it beforehand.
    wrapper.SetValue(5);
    EXPECT_EQ(5.0, source.m_Double);
    EXPECT_EQ(5.0, wrapper.GetValue());
    wrapper.SetValue(-3);
    EXPECT_EQ(-3.0, source.m_Double);
}

TEST(TCaptureValueWrapperTest, SourceChange_IsRelayedWithoutComparison)
{
    CSource source;
    CIntWrapper wrapper(&source, &CSource::GetInt, &CSource::SetInt, nullptr, nullptr, &source.m_ValueChanged);
    CCounter changes(wrapper.GetValueChangedEvent());
    source.SetInt(4);
    // The value is still 4, but this second notification must be passed on as well. A wrapper that
    // compared with a remembered value would count 1 instead of 2.
    source.m_ValueChanged.Notify();
    EXPECT_EQ(2, changes.m_Count);
    EXPECT_EQ(4.0, wrapper.GetValue());
}

TEST(TCaptureValueWrapperTest, Disconnect_ReadsTheDefaultAndStopsReachingTheSource)
{
    CSource source;
    source.m_Int = 3;
    CIntWrapper wrapper(&source, &CSource::GetInt, &CSource::SetInt, &CSource::BeginEdit, &CSource::EndEdit,
                        &source.m_ValueChanged, &source.m_BeginCapture, &source.m_EndCapture);
    wrapper.GetDescriptor().CopyFrom(CParamInfo(1, 0, 16, 7, "Channel"));
    // The gesture begins before the counters are attached, so they start at 0 and a later count
    // can only come from Disconnect or the steps after it.
    source.m_BeginCapture.Notify();
    ASSERT_TRUE(wrapper.IsCaptured());
    CCounter changes(wrapper.GetValueChangedEvent());
    CCounter begins(wrapper.GetBeginCaptureEvent());
    CCounter ends(wrapper.GetEndCaptureEvent());

    wrapper.Disconnect();
    EXPECT_EQ(nullptr, wrapper.GetSource());
    EXPECT_FALSE(wrapper.IsCaptured());
    EXPECT_FALSE(source.m_ValueChanged.HasListeners());
    EXPECT_FALSE(source.m_BeginCapture.HasListeners());
    EXPECT_FALSE(source.m_EndCapture.HasListeners());
    // 7 is the descriptor's default. The source still holds 3, which shows that the read no longer
    // goes there.
    EXPECT_EQ(7.0, wrapper.GetValue());

    // The former source's changes are no longer relayed.
    source.SetInt(9);
    // A relay left behind would raise the begin count here and set the captured flag again.
    source.m_BeginCapture.Notify();
    EXPECT_EQ(0, changes.m_Count);
    EXPECT_EQ(0, begins.m_Count);

    // Writes reach nothing and notify once per call, equal value or not.
    wrapper.SetValue(2);
    wrapper.SetValue(2);
    EXPECT_EQ(2, changes.m_Count);
    // Both the 9 and the single setter call come from the direct SetInt(9) above; the two writes
    // through the wrapper added nothing.
    EXPECT_EQ(9, source.m_Int);
    EXPECT_EQ(1, source.m_Sets);

    // Gestures only toggle the flag.
    wrapper.BeginCapture();
    wrapper.BeginCapture();
    EXPECT_TRUE(wrapper.IsCaptured());
    wrapper.EndCapture();
    EXPECT_EQ(1, begins.m_Count);
    EXPECT_EQ(1, ends.m_Count);
    // The wrapper was built with BeginEdit, but two calls of BeginCapture left this at 0, so
    // Disconnect cuts off the edit brackets together with the setter.
    EXPECT_EQ(0, source.m_BeginEdits);

    // A second Disconnect only clears the flag again.
    wrapper.BeginCapture();
    wrapper.Disconnect();
    EXPECT_FALSE(wrapper.IsCaptured());
    EXPECT_EQ(7.0, wrapper.GetValue());
}

TEST(TCaptureValueWrapperTest, Capture_WithoutSourceCaptureEventsIsAFlag)
{
    // Edit brackets alone do not hand the flag over to the source. With no capture events to wait
    // for, the wrapper sets the flag and notifies in both rounds, and repeated calls notify only
    // once.
    for (bool withEdits : {false, true})
    {
        SCOPED_TRACE(withEdits ? "with edit brackets" : "without edit brackets");
        CSource source;
        std::unique_ptr<CIntWrapper> wrapper(NewIntWrapper(source, true, false, withEdits));
        CCapturedProbe begins(wrapper->GetBeginCaptureEvent(), *wrapper);
        CCapturedProbe ends(wrapper->GetEndCaptureEvent(), *wrapper);
        wrapper->BeginCapture();
        wrapper->BeginCapture();
        EXPECT_TRUE(wrapper->IsCaptured());
        wrapper->EndCapture();
        wrapper->EndCapture();
        EXPECT_FALSE(wrapper->IsCaptured());
        // One notification each, and the flag already changed when it ran.
        EXPECT_EQ("1", begins.m_Seen);
        EXPECT_EQ("0", ends.m_Seen);
        // The edit brackets run on every call.
        EXPECT_EQ(withEdits ? 2 : 0, source.m_BeginEdits);
        EXPECT_EQ(withEdits ? 2 : 0, source.m_EndEdits);
    }
}

TEST(TCaptureValueWrapperTest, Capture_WithSourceEventsAndEditsFollowsTheSource)
{
    for (bool announces : {false, true})
    {
        SCOPED_TRACE(announces ? "source announces the gesture" : "source stays silent");
        CSource source;
        source.m_AnnounceGestures = announces;
        std::unique_ptr<CIntWrapper> wrapper(NewIntWrapper(source, true, true, true));
        CCounter begins(wrapper->GetBeginCaptureEvent());
        CCounter ends(wrapper->GetEndCaptureEvent());
        // With both brackets and capture events, this only calls BeginEdit. If that fires
        // m_BeginCapture, the relay sets the flag before the call returns; if the source stays
        // silent, the wrapper remains uncaptured.
        wrapper->BeginCapture();
        EXPECT_EQ(announces, wrapper->IsCaptured());
        EXPECT_EQ(announces ? 1 : 0, begins.m_Count);
        wrapper->EndCapture();
        EXPECT_FALSE(wrapper->IsCaptured());
        EXPECT_EQ(announces ? 1 : 0, ends.m_Count);
        EXPECT_EQ(1, source.m_BeginEdits);
        EXPECT_EQ(1, source.m_EndEdits);
    }
}

TEST(TCaptureValueWrapperTest, Capture_WithSourceEventsButNoEditsKeepsItsOwnFlag)
{
    CSource source;
    std::unique_ptr<CIntWrapper> wrapper(NewIntWrapper(source, true, true, false));
    CCounter begins(wrapper->GetBeginCaptureEvent());
    // There is no edit member through which the source could be told of the gesture, so waiting
    // for its event would leave the wrapper uncaptured for good. It sets the flag and notifies by
    // itself instead.
    wrapper->BeginCapture();
    EXPECT_TRUE(wrapper->IsCaptured());
    EXPECT_EQ(1, begins.m_Count);
}

TEST(TCaptureValueWrapperTest, SourceCaptureEvents_NotifyEvenWithoutAStateChange)
{
    CSource source;
    std::unique_ptr<CIntWrapper> wrapper(NewIntWrapper(source, true, true, false));
    CCapturedProbe begins(wrapper->GetBeginCaptureEvent(), *wrapper);
    CCapturedProbe ends(wrapper->GetEndCaptureEvent(), *wrapper);
    // No gesture is open, yet the end is relayed, and so is the second begin below. The flag is
    // simply set to match the latest event, without checking that begins and ends pair up.
    source.m_EndCapture.Notify();
    source.m_BeginCapture.Notify();
    source.m_BeginCapture.Notify();
    EXPECT_EQ("0", ends.m_Seen);
    EXPECT_EQ("11", begins.m_Seen);
    EXPECT_TRUE(wrapper->IsCaptured());
}

TEST(TCaptureValueWrapperTest, DestroyAdapter_RemovesTheRelaysAndKeepsTheSource)
{
    CSource source;
    source.m_Int = 5;
    {
        // The adapter only holds the interface pointer, so destruction starts from IParamWrapper
        // and still has to reach the code that unsubscribes from all three events.
        IParamWrapper* wrapper = NewIntWrapper(source, true, true, true);
        Zolva::CoreUtilities::TDestroyAdapter<IParamWrapper> adapter(wrapper);
        EXPECT_TRUE(source.m_ValueChanged.HasListeners());
        EXPECT_TRUE(source.m_BeginCapture.HasListeners());
        EXPECT_TRUE(source.m_EndCapture.HasListeners());
    }
    EXPECT_FALSE(source.m_ValueChanged.HasListeners());
    EXPECT_FALSE(source.m_BeginCapture.HasListeners());
    EXPECT_FALSE(source.m_EndCapture.HasListeners());
    // The change from 5 to 6 makes Store notify, which would run a relay into the destroyed
    // wrapper if one were left.
    source.SetInt(6);
    EXPECT_EQ(6, source.m_Int);

    // A read-only wrapper through its own adapter instance.
    {
        Zolva::CoreUtilities::TDestroyAdapter<IConstParamWrapper> adapter(
            new CConstIntWrapper(&source, &CSource::GetInt, &source.m_ValueChanged));
        EXPECT_EQ(6.0, adapter.Get()->GetValue());
    }
    EXPECT_FALSE(source.m_ValueChanged.HasListeners());
}

TEST(TCaptureValueWrapperTest, InterfaceViews_ReachTheSameObject)
{
    CSource source;
    CIntWrapper wrapper(&source, &CSource::GetInt, &CSource::SetInt, nullptr, nullptr, &source.m_ValueChanged);
    wrapper.GetDescriptor().SetName("Channel");
    ICaptureParam& param = wrapper;
    CCounter changes(param.GetValueChangedEvent());
    param.SetValue(3);
    EXPECT_EQ(3.0, param.GetValue());
    EXPECT_EQ(1, changes.m_Count);
    EXPECT_STREQ("Channel", param.GetInfo().GetName());
    const ICaptureParam& constParam = wrapper;
    // Compares addresses, not contents: const and non-const access must lead to the same
    // descriptor, or a name set through one would be missing in the other.
    EXPECT_EQ(&param.GetInfo(), &constParam.GetInfo());
    Zolva::Core::IDisconnect& disconnect = wrapper;
    disconnect.Disconnect();
    // The source still holds 3, so this 0 is the descriptor's default, of which the test has set
    // only the name.
    EXPECT_EQ(0.0, param.GetValue());
}

TEST(TCaptureValueWrapperTest, BaseClassMembers_AndInterfaceEventsAreAccepted)
{
    // The getter and setter are declared in virtual bases of the source type; the event is declared as
    // IEventProvider.
    typedef TCaptureValueWrapper<Zolva::Core::IEnable, IConstParamInfo, CParamInfo, bool, bool, IEventProvider>
        CEnableWrapper;
    Zolva::Core::CEnable enable(true);
    CEnableWrapper wrapper(&enable, &Zolva::Core::IEnable::IsEnabled, &Zolva::Core::IEnable::SetEnabled, nullptr,
                           nullptr, &enable.GetEnabledChangedEvent());
    CCounter changes(wrapper.GetValueChangedEvent());
    EXPECT_EQ(1.0, wrapper.GetValue());
    wrapper.SetValue(0);
    EXPECT_FALSE(enable.IsEnabled());
    EXPECT_EQ(1, changes.m_Count);
    // The first write turned the enable state from true to false and fired its event once. This
    // one changes nothing, so the source stays silent and the count remains 1.
    wrapper.SetValue(0);
    EXPECT_EQ(1, changes.m_Count);
}

TEST(TCaptureValueWrapperTest, ThreadSafeSourceEvents_AreSubscribedAndRemoved)
{
    struct SSource
    {
        int GetInt() const { return m_Value; }
        void SetInt(int value)
        {
            m_Value = value;
            // Notifies on each write without comparing, unlike CSource, so the relay has something
            // to pass on whatever value is written.
            m_Changed.Notify();
        }
        int m_Value = 0;
        Zolva::System::CMTEventProvider m_Changed;
    } source;
    typedef TCaptureValueWrapper<SSource, IConstParamInfo, CParamInfo, int, int, Zolva::System::CMTEventProvider>
        CMTWrapper;
    {
        // The inner scope ends the counter and then the wrapper while the source lives on, so the
        // check after it sees whether the wrapper left a listener on the source's event.
        CMTWrapper wrapper(&source, &SSource::GetInt, &SSource::SetInt, nullptr, nullptr, &source.m_Changed);
        CCounter changes(wrapper.GetValueChangedEvent());
        wrapper.SetValue(4);
        EXPECT_EQ(1, changes.m_Count);
        EXPECT_TRUE(source.m_Changed.HasListeners());
    }
    EXPECT_FALSE(source.m_Changed.HasListeners());
}

TEST(TCaptureValueWrapperTest, TextForm_PassesThePointerAndReadsTheDefaultString)
{
    CSource source;
    const char* text = "Hello";
    source.m_pText = text;
    CTextWrapper wrapper(&source, &CSource::GetText, &CSource::SetText, nullptr, nullptr, &source.m_ValueChanged);
    // EXPECT_EQ on two char pointers compares addresses, so this requires the very pointer the
    // source holds, not a copy with equal text. The check after the write below works the same
    // way.
    EXPECT_EQ(text, wrapper.GetValue());
    CCounter changes(wrapper.GetValueChangedEvent());
    const char* other = "World";
    wrapper.SetValue(other);
    EXPECT_EQ(other, source.m_pText);
    EXPECT_EQ(1, changes.m_Count);

    wrapper.Disconnect();
    EXPECT_STREQ("", wrapper.GetValue());
    // Set after Disconnect and still returned by the next read, so the default is fetched from the
    // descriptor each time and not remembered when the source goes.
    wrapper.GetDescriptor().SetDefaultValue("Preset");
    EXPECT_STREQ("Preset", wrapper.GetValue());
    Zolva::DataModel::TICaptureObjectWrapper<const char*, IConstStringInfo>& asInterface = wrapper;
    EXPECT_STREQ("Preset", asInterface.GetInfo().GetDefaultValue());
}

TEST(TCaptureValueWrapperTest, NullSourceAndGetter_AreLegal)
{
    // A wrapper without a source behaves like a disconnected one from the start: it reads the
    // descriptor's default, notifies once per write, and keeps the captured flag itself without
    // calling the edit members.
    CIntWrapper noSource(nullptr, &CSource::GetInt, &CSource::SetInt, &CSource::BeginEdit, &CSource::EndEdit);
    noSource.GetDescriptor().SetDefaultValue(4);
    CCounter changes(noSource.GetValueChangedEvent());
    EXPECT_EQ(4.0, noSource.GetValue());
    noSource.SetValue(1);
    EXPECT_EQ(1, changes.m_Count);
    noSource.BeginCapture();
    EXPECT_TRUE(noSource.IsCaptured());

    CSource source;
    typedef int (CSource::*IntGetter)() const;
    typedef void (CSource::*IntSetter)(int);
    // The casts give the null getter and setter a definite member type for the constructor. The
    // source itself is valid here, so the wrapper has to check the member pointers separately from
    // the source pointer.
    CIntWrapper nullMembers(&source, IntGetter(nullptr), IntSetter(nullptr), nullptr, nullptr);
    nullMembers.GetDescriptor().SetDefaultValue(2);
    EXPECT_EQ(2.0, nullMembers.GetValue());
    nullMembers.SetValue(8);
    // The write of 8 is dropped because there is no setter to call, and the read above falls back
    // to the default 2 for want of a getter.
    EXPECT_EQ(0, source.m_Sets);
}

TEST(TCaptureValueWrapperTest, Operations_AllocateNothingAfterConstruction)
{
    CSource source;
    CIntWrapper wrapper(&source, &CSource::GetInt, &CSource::SetInt, &CSource::BeginEdit, &CSource::EndEdit,
                        &source.m_ValueChanged, &source.m_BeginCapture, &source.m_EndCapture);
    source.m_AnnounceGestures = true;
    // Created only after the wrapper has subscribed to its source, so the cost of construction
    // stays out of the count.
    ZolvaTest::CAllocationCounter allocations;
    for (int i = 0; i < 10; ++i)
    {
        // The first pass writes 0, which the source already holds, and the other nine change the
        // value, so both the silent path and the relayed one are covered.
        wrapper.SetValue(i);
        wrapper.GetValue();
        wrapper.BeginCapture();
        wrapper.EndCapture();
    }
    EXPECT_EQ(0, allocations.GetCount());
}

// A source that runs its own gestures: the begin-edit member is called by BeginCapture, the wrapper notifies only
// when the source's begin-capture event fires (later, here), and every source notification is passed on once,
// captured or not.
TEST(TCaptureValueWrapperTest, EditMemberWithASourceEvent_NotifiesOncePerSourceNotification)
{
    CSource source;
    std::unique_ptr<CIntWrapper> wrapper(NewIntWrapper(source, true, true, true));
    CCapturedProbe begins(wrapper->GetBeginCaptureEvent(), *wrapper);
    CCapturedProbe ends(wrapper->GetEndCaptureEvent(), *wrapper);

    wrapper->BeginCapture();
    EXPECT_EQ(1, source.m_BeginEdits);
    EXPECT_EQ("", begins.m_Seen);
    // BeginEdit only counted the call, as m_AnnounceGestures is off here. No event came back, so
    // the flag is still clear after BeginCapture.
    EXPECT_FALSE(wrapper->IsCaptured());

    // The source's own events, in an order no gesture would produce: each gives one notification.
    source.m_BeginCapture.Notify();
    source.m_BeginCapture.Notify();
    source.m_EndCapture.Notify();
    source.m_EndCapture.Notify();
    source.m_BeginCapture.Notify();
    // Three begins and two ends were fired, and repeats are passed on like the rest. The last
    // event was a begin, which leaves the flag set.
    EXPECT_EQ("111", begins.m_Seen);
    EXPECT_EQ("00", ends.m_Seen);
    EXPECT_TRUE(wrapper->IsCaptured());

    // EndCapture calls the end-edit member and leaves the notification to the source.
    wrapper->EndCapture();
    EXPECT_EQ(1, source.m_EndEdits);
    EXPECT_EQ("00", ends.m_Seen);
    EXPECT_TRUE(wrapper->IsCaptured());
}

// Neither Disconnect nor the destructor notifies, even in the middle of a gesture or with a value relay set.
TEST(TCaptureValueWrapperTest, DisconnectAndDestruction_NotifyNothing)
{
    for (bool destroy : {false, true})
    {
        SCOPED_TRACE(destroy ? "destroyed" : "disconnected");
        CSource source;
        // Built without edit brackets, so the BeginCapture below sets the flag by itself and an
        // open gesture exists without help from the source. The source events are still given, so
        // there are relays to remove.
        std::unique_ptr<CIntWrapper> wrapper(NewIntWrapper(source, true, true, false));
        wrapper->BeginCapture();
        ASSERT_TRUE(wrapper->IsCaptured());
        // Listeners that do not remove themselves: a destroyed wrapper's events forget them.
        int changes = 0;
        int begins = 0;
        int ends = 0;
        struct SCount : Zolva::Core::ICommand
        {
            explicit SCount(int& count) : m_Count(count) {}
            void Execute() override { ++m_Count; }
            int& m_Count;
        } onChange(changes), onBegin(begins), onEnd(ends);
        wrapper->GetValueChangedEvent().AddListener(&onChange);
        wrapper->GetBeginCaptureEvent().AddListener(&onBegin);
        wrapper->GetEndCaptureEvent().AddListener(&onEnd);
        if (destroy)
            wrapper.reset();
        else
            wrapper->Disconnect();
        EXPECT_EQ(0, changes);
        EXPECT_EQ(0, begins);
        EXPECT_EQ(0, ends);
        EXPECT_FALSE(source.m_ValueChanged.HasListeners());
        EXPECT_FALSE(source.m_BeginCapture.HasListeners());
        EXPECT_FALSE(source.m_EndCapture.HasListeners());
        // Only the disconnected wrapper is left at this point. The listeners were declared after
        // it and are destroyed first, so they are taken off its events here; otherwise those would
        // keep pointers to dead objects.
        if (wrapper)
        {
            EXPECT_FALSE(wrapper->IsCaptured());
            wrapper->GetValueChangedEvent().RemoveListener(&onChange);
            wrapper->GetBeginCaptureEvent().RemoveListener(&onBegin);
            wrapper->GetEndCaptureEvent().RemoveListener(&onEnd);
        }
    }
}
