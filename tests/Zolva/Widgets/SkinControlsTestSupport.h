#pragma once

// Skin controls hosted in the light-widget fixture's key window, with a gesture-counting parameter whose
// gestures and value changes are logged in one list, and the input a person gives them: presses, drags,
// releases, wheel notches and keys, injected as the window server delivers them.

#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/GUI/Support/LightWidgetFixture.h"
#include "Zolva/Graphics/GUIWidgets/PushableWidget.h"
#include "Zolva/Widgets/WidgetsForward.h"

#include "Support/TestCommands.h"

#include <CoreFoundation/CFRunLoop.h>

#include <cstdio>
#include <string>
#include <vector>

namespace SkinControlsTest {

// The names every skin control test uses, brought in once for them all.
using namespace Zolva::DataModel::GUIWidgets;
using Zolva::Core::C2DPoint;
using Zolva::Core::C2DRectangle;
using Zolva::Core::C2DSize;
using Zolva::Core::CRGBColor;
using Zolva::DataModel::Objects::ParamTypeBoolean;
using Zolva::DataModel::Objects::ParamTypeInteger;
using Zolva::DataModel::Objects::ParamTypeReal;

// The characters of the keys, as the platform gives them.
const char* const kUp = "\xef\x9c\x80";       // U+F700
const char* const kDown = "\xef\x9c\x81";     // U+F701
const char* const kLeft = "\xef\x9c\x82";     // U+F702
const char* const kRight = "\xef\x9c\x83";    // U+F703
const char* const kPageUp = "\xef\x9c\xac";   // U+F72C
const char* const kPageDown = "\xef\x9c\xad"; // U+F72D
const char* const kReturn = "\r";

class CSkinControlsFixture : public WidgetTest::CLightWidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetTest::CLightWidgetFixture::SetUp();
        ObjCSend<void>(m_Window, "makeKeyWindow");
        ConfigureParam(Zolva::DataModel::Objects::ParamTypeReal, 0.0, 1.0, 0.0);
        m_Param.GetBeginCaptureEvent().AddListener(m_OnBegin);
        m_Param.GetEndCaptureEvent().AddListener(m_OnEnd);
        m_Param.GetValueSetEvent().AddListener(m_OnSet);
    }
    void TearDown() override
    {
        m_Param.GetBeginCaptureEvent().RemoveListener(&m_OnBegin);
        m_Param.GetEndCaptureEvent().RemoveListener(&m_OnEnd);
        m_Param.GetValueSetEvent().RemoveListener(&m_OnSet);
        WidgetTest::CLightWidgetFixture::TearDown();
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.01, false);
    }

    // The parameter's type, range and default, then its value; the log is emptied.
    void ConfigureParam(int type, double min, double max, double value, double defaultValue = 0.0)
    {
        Zolva::DataModel::Objects::CParamInfo& info = m_Param.GetParamInfo();
        info.SetType(type);
        info.SetMax(max);
        info.SetMin(min);
        info.SetDefaultValue(defaultValue);
        m_Param.SetValue(value);
        m_Events.clear();
    }
    // The events logged since the last call, joined with spaces.
    std::string Events()
    {
        std::string joined;
        for (const std::string& entry : m_Events)
            joined += (joined.empty() ? "" : " ") + entry;
        m_Events.clear();
        return joined;
    }

    void Press(int x, int y, unsigned long flags = 0, long clicks = 1) { Mouse(NSLeftMouseDown, x, y, clicks, flags); }
    void Drag(int x, int y, unsigned long flags = 0) { Mouse(NSLeftMouseDragged, x, y, 1, flags); }
    void Release(int x, int y, unsigned long flags = 0, long clicks = 1) { Mouse(NSLeftMouseUp, x, y, clicks, flags); }
    void Click(int x, int y, unsigned long flags = 0)
    {
        Press(x, y, flags);
        Release(x, y, flags);
    }
    void RightPress(int x, int y) { Mouse(NSRightMouseDown, x, y); }
    void RightRelease(int x, int y) { Mouse(NSRightMouseUp, x, y); }
    void Wheel(int x, int y, double notches, unsigned long flags = 0)
    {
        CocoaStandInPostEvent(CocoaStandInScrollEvent(m_Window, Base(x, y), notches, flags));
    }
    void KeyDown(const char* characters, unsigned long flags = 0)
    {
        CocoaStandInPostEvent(CocoaStandInKeyEvent(NSKeyDown, m_Window, characters, characters, flags));
    }
    void KeyUp(const char* characters, unsigned long flags = 0)
    {
        CocoaStandInPostEvent(CocoaStandInKeyEvent(NSKeyUp, m_Window, characters, characters, flags));
    }
    void Key(const char* characters, unsigned long flags = 0)
    {
        KeyDown(characters, flags);
        KeyUp(characters, flags);
    }

    // Places the widget at (x, y) in the window's root and connects its parameter control to the parameter.
    template <class TWidget>
    TWidget* Place(TWidget* widget, int x, int y)
    {
        widget->SetPosition(C2DPoint(x, y));
        m_pRoot->AddChild(widget, true);
        widget->GetParamControl().Connect(m_Param);
        return widget;
    }
    // Puts the image (a film strip) into every state slot of a pushable widget's drawer and fits the drawer to it.
    template <class TGraphics, class TImage>
    static void FillStateSlots(TGraphics& graphics, TImage& image)
    {
        for (int slot = 0; slot < PushableWidget::StateCount; ++slot)
            graphics.SetImage(slot, image, nullptr);
        graphics.FitSize();
    }

    static std::string Number(double value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }

    // The placeholder the widgets are built on, and the parameter they are connected to.
    Zolva::DataModel::Objects::CCaptureParam m_Placeholder;
    ZolvaTest::CCountingCaptureParam m_Param;
    std::vector<std::string> m_Events;
    ZolvaTest::CFunctionCommand m_OnBegin{[this] { m_Events.push_back("begin"); }};
    ZolvaTest::CFunctionCommand m_OnEnd{[this] { m_Events.push_back("end"); }};
    ZolvaTest::CFunctionCommand m_OnSet{[this] { m_Events.push_back("set " + Number(m_Param.GetValue())); }};
};

} // namespace SkinControlsTest
