/*
 * Checks a wrapper that presents a value read through a source's member function as a capture
 * value with its own descriptor and events. The source's events are handed over at construction
 * and relayed to the wrapper's listeners, and the begin and end events also drive its captured
 * flag. After a disconnect the wrapper answers from its descriptor instead of the source.
 */
#include "Zolva/DataModel/TConstCaptureValueWrapper.h"

#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"

#include <gtest/gtest.h>

#include <string>

using Zolva::Core::CEventProvider;
using Zolva::Core::IEventProvider;
using Zolva::Core::TIConstValue;
using Zolva::DataModel::TConstCaptureValueWrapper;
using Zolva::DataModel::Objects::CParamInfo;
using Zolva::DataModel::Objects::IConstParamInfo;

namespace {

// A read-only source with its own gesture events.
struct SMeter
{
    double GetLevel() const { return m_Level; }
    // Writing the level notifies nobody, so the tests call Notify on the events themselves.
    double m_Level = 0;
    CEventProvider m_Changed;
    CEventProvider m_Begin;
    CEventProvider m_End;
};

typedef TConstCaptureValueWrapper<SMeter, IConstParamInfo, CParamInfo, double> CMeterWrapper;

// Listens to one event for as long as it lives and appends its name to a shared string, so several
// of them together record the order. It keeps references, so the event and the string must outlive
// it; the tests declare it after both.
class CLog : public Zolva::Core::ICommand
{
public:
    CLog(IEventProvider& event, std::string& log, const char* name) : m_Event(event), m_Log(log), m_Name(name)
    {
        m_Event.AddListener(this);
    }
    ~CLog() override { m_Event.RemoveListener(this); }
    void Execute() override { m_Log += m_Name; }

private:
    IEventProvider& m_Event;
    std::string& m_Log;
    const char* m_Name;
};

} // namespace

TEST(TConstCaptureValueWrapperTest, Construct_StartsWithAnEmptyRealDescriptor)
{
    SMeter meter;
    // The events may be left out. The descriptor is still complete enough to use, with a text
    // converter and a position mapper that are not null.
    CMeterWrapper wrapper(&meter, &SMeter::GetLevel);
    const IConstParamInfo& info = wrapper.GetInfo();
    EXPECT_EQ(2, info.GetType());
    EXPECT_EQ(0.0, info.GetMin());
    EXPECT_EQ(0.0, info.GetMax());
    EXPECT_EQ(0.0, info.GetDefaultValue());
    EXPECT_STREQ("", info.GetName());
    EXPECT_NE(nullptr, info.GetValueToText());
    EXPECT_NE(nullptr, info.GetPositionMapper());
    EXPECT_FALSE(wrapper.IsCaptured());
    EXPECT_EQ(&meter, wrapper.GetSource());
}

TEST(TConstCaptureValueWrapperTest, Relays_FollowTheSourcesEventsInOrder)
{
    SMeter meter;
    CMeterWrapper wrapper(&meter, &SMeter::GetLevel, &meter.m_Changed, &meter.m_Begin, &meter.m_End);
    std::string log;
    CLog value(wrapper.GetValueChangedEvent(), log, "value;");
    CLog begin(wrapper.GetBeginCaptureEvent(), log, "begin;");
    CLog end(wrapper.GetEndCaptureEvent(), log, "end;");

    meter.m_Begin.Notify();
    // The meter has no captured flag of its own, so the wrapper derives it from the begin and end
    // events.
    EXPECT_TRUE(wrapper.IsCaptured());
    meter.m_Level = 0.5;
    meter.m_Changed.Notify();
    EXPECT_EQ(0.5, wrapper.GetValue());
    meter.m_End.Notify();
    EXPECT_FALSE(wrapper.IsCaptured());
    EXPECT_EQ("begin;value;end;", log);
}

TEST(TConstCaptureValueWrapperTest, Disconnect_ReadsTheCopiedDefault)
{
    SMeter meter;
    meter.m_Level = 0.25;
    CMeterWrapper wrapper(&meter, &SMeter::GetLevel, &meter.m_Changed, &meter.m_Begin, &meter.m_End);
    // The default of 0.75 differs from the level of 0.25, so the value read after the disconnect
    // shows where it came from.
    wrapper.GetDescriptor().CopyFrom(CParamInfo(2, -1, 1, 0.75, "Level"));
    // Leaves a gesture open, which the disconnect has to clear, as no end event will arrive.
    meter.m_Begin.Notify();
    wrapper.Disconnect();
    EXPECT_EQ(0.75, wrapper.GetValue());
    EXPECT_FALSE(wrapper.IsCaptured());
    EXPECT_STREQ("Level", wrapper.GetInfo().GetName());
    EXPECT_FALSE(meter.m_Changed.HasListeners());
    EXPECT_FALSE(meter.m_Begin.HasListeners());
    EXPECT_FALSE(meter.m_End.HasListeners());
}

TEST(TConstCaptureValueWrapperTest, ObservableValue_IsPublishedThroughItsInterface)
{
    // The shape the plug-in core uses for its read-only values: the value interface is the source type.
    Zolva::Core::TValue<int> count(2);
    typedef TConstCaptureValueWrapper<TIConstValue<int>, IConstParamInfo, CParamInfo, int, IEventProvider>
        CCountWrapper;
    // Only the change event is passed; this source has no gestures to relay.
    CCountWrapper wrapper(&count, &TIConstValue<int>::GetValue, &count.GetValueChangedEvent());
    std::string log;
    CLog value(wrapper.GetValueChangedEvent(), log, "value;");
    count.SetValue(3);
    // Setting the same value again does not notify, so the log holds one entry for two calls.
    count.SetValue(3);
    // The source's int is handed out as a double.
    EXPECT_EQ(3.0, wrapper.GetValue());
    EXPECT_EQ("value;", log);
}
