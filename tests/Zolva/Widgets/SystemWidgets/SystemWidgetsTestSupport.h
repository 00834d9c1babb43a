#pragma once

// A headless window (the widget fixture's, made key) with a parameter and a string whose gestures, changes and
// writes are logged in one list, for the tests of the native parameter controls, the string edit box and the
// fine edit dialogs.

#include "Support/TestCommands.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CStringInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/GUI/Support/WidgetFixture.h"

#include <AppKit/NSTextField.h>
#include <CoreFoundation/CFRunLoop.h>

#include <string>
#include <vector>

namespace SystemWidgetsTest {

using Zolva::DataModel::Objects::CCaptureParam;
using Zolva::DataModel::Objects::CCaptureString;

// Trims the text of a number written with "%g", for log entries.
inline std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

class CSystemWidgetsFixture : public WidgetTest::CWidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetTest::CWidgetFixture::SetUp();
        ObjCSend<void>(m_Window, "makeKeyWindow");
        ConfigureParam(Zolva::DataModel::Objects::ParamTypeReal, 0.0, 10.0, 2.0);
        m_Param.GetParamInfo().SetName("Gain");
        m_Param.GetBeginCaptureEvent().AddListener(m_ParamBegin);
        m_Param.GetEndCaptureEvent().AddListener(m_ParamEnd);
        m_Param.GetValueSetEvent().AddListener(m_ParamSet);
        m_String.GetStringInfo().SetName("Label");
        m_String.SetValue("start");
        m_String.GetBeginCaptureEvent().AddListener(m_StringBegin);
        m_String.GetEndCaptureEvent().AddListener(m_StringEnd);
        m_String.GetValueChangedEvent().AddListener(m_StringWrite);
    }

    // The parameter's type and range, then its value; the log is emptied.
    void ConfigureParam(int type, double min, double max, double value)
    {
        Zolva::DataModel::Objects::CParamInfo& info = m_Param.GetParamInfo();
        info.SetType(type);
        info.SetMax(max);
        info.SetMin(min);
        m_Param.SetValue(value);
        m_Log.clear();
    }

    void Key(id window, unsigned long type, const char* characters, unsigned long flags = 0)
    {
        CocoaStandInPostEvent(CocoaStandInKeyEvent(type, window, characters, characters, flags));
    }
    // Runs the GUI thread's run loop once, so that posted calls run.
    static void PumpRunLoop() { CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.01, false); }

    CCaptureParam m_Param;
    CCaptureString m_String;
    std::vector<std::string> m_Log;
    ZolvaTest::CFunctionCommand m_ParamBegin{[this] { m_Log.push_back("begin"); }};
    ZolvaTest::CFunctionCommand m_ParamEnd{[this] { m_Log.push_back("end"); }};
    ZolvaTest::CFunctionCommand m_ParamSet{[this] { m_Log.push_back("set " + Number(m_Param.GetValue())); }};
    ZolvaTest::CFunctionCommand m_StringBegin{[this] { m_Log.push_back("begin"); }};
    ZolvaTest::CFunctionCommand m_StringEnd{[this] { m_Log.push_back("end"); }};
    ZolvaTest::CFunctionCommand m_StringWrite{[this] { m_Log.push_back(std::string("write ") + m_String.GetValue()); }};
};

} // namespace SystemWidgetsTest
