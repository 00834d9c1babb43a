// The host parameter that every host adapter builds on: the 32-bit host control grid, the host side of the three
// kinds of change (a gesture for the plug-in's own changes, a plain update for the filter's, a touch around a
// capture), and the host's writes taken without echo.

#include "Zolva/Audio/Plugin/HostControls/CHostParamAdapter.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Zolva::Audio::Plugin::CHostParamAdapter;
using Zolva::DataModel::Objects::CParamInfo;

// Records what reaches the host and what the listeners hear, in order.
class CRecordingAdapter : public CHostParamAdapter
{
public:
    CRecordingAdapter()
        : m_Listener(this, &CRecordingAdapter::OnChanged), m_BeginListener(this, &CRecordingAdapter::OnBegin)
    {
        SetParamInfo(CParamInfo(2, -40.0, 40.0, 0.0, "Gain", "dB"));
        GetValueChangedEvent().AddListener(m_Listener);
        GetBeginCaptureEvent().AddListener(m_BeginListener);
    }
    ~CRecordingAdapter() override
    {
        GetValueChangedEvent().RemoveListener(&m_Listener);
        GetBeginCaptureEvent().RemoveListener(&m_BeginListener);
    }

    std::vector<std::string> m_Calls;

protected:
    void SendToHost(int32_t hostValue, bool gesture) override
    {
        m_Calls.push_back(std::string(gesture ? "gesture " : "update ") + std::to_string(hostValue));
    }
    void TouchHost() override { m_Calls.push_back("touch"); }
    void ReleaseHost() override { m_Calls.push_back("release"); }

private:
    void OnChanged() { m_Calls.push_back("notified"); }
    void OnBegin() { m_Calls.push_back("begin heard"); }

    Zolva::Core::TCommand<CRecordingAdapter> m_Listener;
    Zolva::Core::TCommand<CRecordingAdapter> m_BeginListener;
};

TEST(CHostParamAdapter, HostValueGrid_ClampsAndRoundTrips)
{
    const struct
    {
        double position;
        int32_t hostValue;
    } cases[] = {{0.0, 0},
                 {1.0, CHostParamAdapter::kMaximumHostValue},
                 {0.5, 1073741824},
                 {-1.0, 0},
                 {2.0, CHostParamAdapter::kMaximumHostValue},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.hostValue, CHostParamAdapter::PositionToHostValue(c.position)) << c.position;
        EXPECT_EQ(c.hostValue,
                  CHostParamAdapter::PositionToHostValue(CHostParamAdapter::HostValueToPosition(c.hostValue)));
    }
}

TEST(CHostParamAdapter, OwnChangesGoToTheHost_FilterUpdatesWithoutGesture_CaptureTouchesFirst)
{
    CRecordingAdapter adapter;
    adapter.SetValue(20.0);
    adapter.SetValueFromDSP(-20.0);
    adapter.SetValue(-20.0); // unchanged: nothing
    adapter.BeginCapture();
    adapter.EndCapture();
    const std::vector<std::string> expected = {"gesture " + std::to_string(adapter.ToHostValue(20.0)), "notified",
                                               "update " + std::to_string(adapter.ToHostValue(-20.0)), "notified",
                                               "touch", "begin heard", "release"};
    EXPECT_EQ(expected, adapter.m_Calls);
    // Held to the range.
    adapter.SetValue(90.0);
    EXPECT_EQ(40.0, adapter.GetValue());
}

TEST(CHostParamAdapter, HostWrites_AreTakenWithoutEcho)
{
    for (const bool wait : {true, false})
    {
        CRecordingAdapter adapter;
        adapter.SetValue(-9.0);
        adapter.m_Calls.clear();
        // The host's echo of the value just sent changes nothing, not even the value's last bits.
        adapter.SetFromHost(adapter.ToHostValue(-9.0), wait);
        EXPECT_EQ(-9.0, adapter.GetValue());
        EXPECT_TRUE(adapter.m_Calls.empty());
        // A new value is stored and heard, and never sent back to the host.
        adapter.SetFromHost(adapter.ToHostValue(10.0), wait);
        EXPECT_NEAR(10.0, adapter.GetValue(), 1e-7);
        EXPECT_EQ(std::vector<std::string>{"notified"}, adapter.m_Calls);
        adapter.RetryNotification(); // nothing waits
        EXPECT_EQ(1u, adapter.m_Calls.size());
    }
}

} // namespace
