#pragma once

// Parameters, MIDI CC settings and a last CC message for the tests of the control setup panel, the CC settings
// pane and the setup command.

#include "Support/TestCommands.h"
#include "Zolva/Audio/Plugin/MIDIControl/CConstMIDICCMessageTimerProxy.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCMessage.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCSetting.h"
#include "Zolva/Core/Core/Capture/ICapture.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/GUI/Support/WidgetFixture.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCSettings.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/TIConstCaptureObject.h"

#include <memory>
#include <string>
#include <vector>

namespace MIDISetupTest {

using Zolva::DataModel::Objects::CCaptureParam;
typedef Zolva::DataModel::TIConstCaptureObject<double, Zolva::DataModel::Objects::IConstParamInfo> ConstParam;

// Real parameters with a name, a range and a unit ("" for none), seen as the read-only list the pane shows.
class CParamList : public Zolva::Containers::IVector<ConstParam>
{
public:
    CCaptureParam& Add(const char* name, double min, double max, const char* unit)
    {
        m_Params.emplace_back(new CCaptureParam());
        CCaptureParam& param = *m_Params.back();
        Zolva::DataModel::Objects::CParamInfo& info = param.GetParamInfo();
        info.SetType(Zolva::DataModel::Objects::ParamTypeReal);
        info.SetName(name);
        info.SetMax(max);
        info.SetMin(min);
        info.SetUnit(unit);
        param.SetValue(min);
        return param;
    }
    int GetCount() const override { return static_cast<int>(m_Params.size()); }
    const ConstParam& GetItem(int index) const override { return *m_Params[index]; }
    ConstParam& GetItem(int index) override { return *m_Params[index]; }
    CCaptureParam& Param(int index) { return *m_Params[index]; }

private:
    std::vector<std::unique_ptr<CCaptureParam>> m_Params;
};

// The editor's capture as the skin has it: gestures nest, and only the outermost begin and end notify. Each call is
// logged ("begin", "end").
class CCountingCapture : public Zolva::Core::ICapture
{
public:
    explicit CCountingCapture(std::vector<std::string>& log) : m_Log(log) {}
    Zolva::Core::IEventProvider& GetBeginCaptureEvent() override { return m_BeginEvent; }
    Zolva::Core::IEventProvider& GetEndCaptureEvent() override { return m_EndEvent; }
    bool IsCaptured() const override { return m_Count > 0; }
    void BeginCapture() override
    {
        m_Log.push_back("begin");
        if (m_Count++ == 0)
            m_BeginEvent.Notify();
    }
    void EndCapture() override
    {
        m_Log.push_back("end");
        if (m_Count > 0 && --m_Count == 0)
            m_EndEvent.Notify();
    }

private:
    std::vector<std::string>& m_Log;
    int m_Count = 0;
    Zolva::Core::CEventProvider m_BeginEvent;
    Zolva::Core::CEventProvider m_EndEvent;
};

// The two parameters the setup tests share: "Gain" (-12 to 12 dB) and "Q" (0.1 to 10).
inline void AddGainAndQ(CParamList& params)
{
    params.Add("Gain", -12.0, 12.0, "dB");
    params.Add("Q", 0.1, 10.0, "");
}

// One parameter's setting with what its setup needs: the last message as the editor has it (a timer-refreshed copy
// of the plug-in's message, ticked by hand), the editor's capture and use-global flag, and a log of the gestures,
// the use-global changes and the editor listener's runs.
class CSetupFixture : public WidgetTest::CWidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetTest::CWidgetFixture::SetUp();
        AddGainAndQ(m_Params);
        m_UseGlobal.GetValueChangedEvent().AddListener(m_UseGlobalLog);
    }
    void TearDown() override
    {
        m_UseGlobal.GetValueChangedEvent().RemoveListener(&m_UseGlobalLog);
        WidgetTest::CWidgetFixture::TearDown();
    }
    // A CC message reaches the plug-in; the editor's copy shows it at its next timer tick.
    void ReceiveMessage(int channel, int number)
    {
        m_Source.SetChannel(channel);
        m_Source.SetNumber(number);
        m_Source.SetValue(m_Source.GetValue() == 1 ? 2 : 1);
        ASSERT_TRUE(m_Timers.Tick());
    }
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log;
        log.swap(m_Log);
        return log;
    }

    CParamList m_Params;
    Zolva::Audio::Plugin::CMIDICCSetting m_Setting;
    Zolva::Audio::Plugin::CMIDICCMessage m_Source;
    ZolvaTest::Threading::CRecordingTimerProvider m_Timers;
    Zolva::Audio::Plugin::CConstMIDICCMessageTimerProxy m_Message{m_Source, m_Timers};
    std::vector<std::string> m_Log;
    CCountingCapture m_EditorCapture{m_Log};
    Zolva::Core::TValue<bool> m_UseGlobal{true};
    ZolvaTest::CFunctionCommand m_UseGlobalLog{
        [this] { m_Log.push_back(m_UseGlobal.GetValue() ? "use global" : "own settings"); }};
};

} // namespace MIDISetupTest
