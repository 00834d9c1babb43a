#pragma once

// A skin window in a headless frame window, loaded from SKIN files written to a temporary folder, with the main
// run loop pumped so that the command queue and the model's timers run. Until the skin elements of their own
// land, the skins' widgets are custom widgets ("FILL") whose drawing delegate fills its rectangle with the
// element's "color".

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/GUI/Windows/CFrameWindow.h"
#include "Zolva/SkinEngine/GUI/CGUISkinWindow.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGui.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGuiConnect.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/IAppGuiGraphics.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/ICustomWidgetFactory.h"
#include "Support/TemporaryFolder.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/Events.h>
#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Modal.h>
#include <CocoaStandIn/Windows.h>
#include <CoreFoundation/CFRunLoop.h>
#include <CoreGraphics/CGContext.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace SkinWindowTest {

using Zolva::AppEngine::CGUISkinWindow;

// An application object that fills its rectangle with one colour and notes the sizes it is given.
class CFillAppGui : public Zolva::AppEngine::IAppGui, public Zolva::AppEngine::IAppGuiGraphics
{
public:
    CFillAppGui(std::uint32_t colour, int width, int height, std::vector<std::string>* journal)
        : m_Colour(colour), m_Width(width), m_Height(height), m_pJournal(journal)
    {
    }
    ~CFillAppGui() override { Note("delete"); }

    Zolva::Core::IMessageLog* SetMessageLog(Zolva::Core::IMessageLog* log) override
    {
        Zolva::Core::IMessageLog* previous = m_pLog;
        m_pLog = log;
        return previous;
    }
    bool Connect(Zolva::AppEngine::IAppGuiConnect&) override
    {
        Note("connect");
        return true;
    }
    void Disconnect() override { Note("disconnect"); }
    Zolva::AppEngine::IAppGuiGraphics* GetGraphics() override { return this; }
    Zolva::AppEngine::IAppGuiKeyboardHandler* GetKeyboardHandler() override { return nullptr; }
    Zolva::AppEngine::IAppGuiMouseHandler* GetMouseHandler() override { return nullptr; }

    int GetWidth() const override { return m_Width; }
    int GetHeight() const override { return m_Height; }
    void SetWidth(int width) override
    {
        m_Width = width;
        Note("width " + std::to_string(width));
    }
    void SetHeight(int height) override
    {
        m_Height = height;
        Note("height " + std::to_string(height));
    }
    void Draw(CGContextRef context) override
    {
        CGContextSetRGBFillColor(context, ((m_Colour >> 16) & 0xFF) / 255.0, ((m_Colour >> 8) & 0xFF) / 255.0,
                                 (m_Colour & 0xFF) / 255.0, 1.0);
        CGContextFillRect(context, CGRectMake(0, 0, m_Width, m_Height));
    }
    bool IsTransparent() const override { return false; }
    bool HitTest(int, int) const override { return true; }

private:
    void Note(const std::string& text)
    {
        if (m_pJournal)
            m_pJournal->push_back(text);
    }

    std::uint32_t m_Colour;
    int m_Width;
    int m_Height;
    Zolva::Core::IMessageLog* m_pLog = nullptr;
    std::vector<std::string>* m_pJournal;
};

// Makes a fill object of the element's "color" ("#RRGGBB", default white) and of the factory's default size; with
// m_NoObject none.
class CFillFactory : public Zolva::AppEngine::ICustomWidgetFactory
{
public:
    Zolva::AppEngine::IAppGui* CreateAppGui(const Zolva::Containers::IConstNamedAttributes& attributes) const override
    {
        ++m_Created;
        if (m_NoObject)
            return nullptr;
        const Zolva::Core::CRGBColor colour =
            Zolva::Containers::GetColorAttribute(attributes, "color", Zolva::Core::CRGBColor(255, 255, 255));
        const std::uint32_t rgb = (static_cast<std::uint32_t>(colour.GetRed()) << 16) |
                                  (static_cast<std::uint32_t>(colour.GetGreen()) << 8) | colour.GetBlue();
        return new CFillAppGui(rgb, m_Width, m_Height, m_pJournal);
    }

    int m_Width = 10;
    int m_Height = 10;
    bool m_NoObject = false;
    std::vector<std::string>* m_pJournal = nullptr;
    mutable int m_Created = 0;
};

// The pixel 0xAARRGGBB of an opaque colour.
inline std::uint32_t Opaque(std::uint32_t rgb)
{
    return 0xFF000000u | rgb;
}

class SkinWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CocoaStandInClearModalSteps();
        m_Frame.SetSize(Zolva::Core::C2DSize(300, 200));
        ASSERT_TRUE(m_Frame.CreateNative(nullptr));
        m_pContent = m_Frame.EnsureContentWidget();
        ASSERT_NE(nullptr, m_pContent);
        m_Window.SetShowReport(false);
    }
    void TearDown() override
    {
        m_Window.Destroy();
        CocoaStandInClearModalSteps();
        ObjCSend<void>(m_Frame.GetNativeHandle(), "close");
    }

    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = m_Folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // A skin file of the SKIN attributes and content.
    std::string WriteSkin(const std::string& attributes, const std::string& content = "",
                          const std::string& name = "skin.xml")
    {
        return Write(name, "<SKIN " + attributes + ">" + content + "</SKIN>");
    }
    // The window's "FILL" custom element, made by the fixture's factory (not owned).
    void AddFillElement() { m_Window.GetSkinLoader().AddCustomWidgetFactory("FILL", &m_Factory, false); }

    bool Create(const std::string& path, bool visible = true)
    {
        return m_Window.CreateWithSkin(*m_pContent, path.c_str(), visible);
    }
    static void Pump(double seconds) { CFRunLoopRunInMode(kCFRunLoopDefaultMode, seconds, false); }

    // The frame's content as shown, at a point of the content area (from its top left).
    std::uint32_t Pixel(int x, int y)
    {
        ObjCSend<void>(m_Frame.GetNativeHandle(), "display");
        return CocoaStandInGetWindowPixel(m_Frame.GetNativeHandle(), x, y);
    }
    bool Snapshot(const std::string& name)
    {
        ObjCSend<void>(m_Frame.GetNativeHandle(), "display");
        return CocoaStandInSaveWindowPNG(m_Frame.GetNativeHandle(), (m_Folder / name).c_str());
    }
    // A mouse event at a point of the content area (from its top left).
    void Click(int x, int y, unsigned long downType, unsigned long upType, unsigned long flags)
    {
        const NSRect content = ObjCSend<NSRect>(ObjCSend(m_Frame.GetNativeHandle(), "contentView"), "frame");
        const NSPoint point = NSMakePoint(x, content.size.height - 1 - y);
        CocoaStandInPostEvent(CocoaStandInMouseEvent(downType, m_Frame.GetNativeHandle(), point, flags, 1));
        CocoaStandInPostEvent(CocoaStandInMouseEvent(upType, m_Frame.GetNativeHandle(), point, flags, 1));
    }

    TemporaryFolder m_Folder;
    std::vector<std::string> m_Journal;
    CFillFactory m_Factory;
    Zolva::GUI::CFrameWindow m_Frame;
    Zolva::GUI::IWidget* m_pContent = nullptr;
    CGUISkinWindow m_Window;
};

} // namespace SkinWindowTest

namespace SkinWindowTest {

// Counts its runs.
class CRunCounter : public Zolva::Core::ICommand
{
public:
    void Execute() override { ++m_Count; }
    int m_Count = 0;
};

// What a message box on the screen showed (its title is the alert's message text).
struct SReportBox
{
    std::string m_Title;
    std::string m_Text;
    bool m_Shown = false;
};

inline std::string StandInText(id string)
{
    return string ? ObjCSend<const char*>(string, "UTF8String") : "";
}

// A modal step that notes the box of the running modal alert.
inline void LookAtReportBox(void* info)
{
    SReportBox& box = *static_cast<SReportBox*>(info);
    const id alert = CocoaStandInAlertOfWindow(CocoaStandInModalWindow());
    ASSERT_NE(nil, alert);
    box.m_Shown = true;
    box.m_Title = StandInText(ObjCSend(alert, "messageText"));
    box.m_Text = StandInText(ObjCSend(alert, "informativeText"));
}

// Queues the look at the next report box and its dismissal.
inline void AnswerReportBox(SReportBox& box)
{
    CocoaStandInQueueModalStep(&LookAtReportBox, &box);
    CocoaStandInQueueModalButtonPress(0, 0);
}

} // namespace SkinWindowTest
