/*
 * Puts a tree of light widgets into the fixture's native window and gathers the callbacks of the
 * whole tree in one log. An input callback reaches a widget's own targets, which record it by name
 * and at once move the entry to the shared log, so the log shows the order across widgets. For
 * painting, a test calls Display and then reads colours with Pixel. The adapter connects the two
 * worlds: it sits on the base fixture's root widget and has the light root below it.
 */
#pragma once

// Light widgets over fill drawers that record their input, and an adapter hosting a white root of 200 x 100 in
// the widget fixture's window.

#include "Zolva/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zolva/GUI/LightWidgets/CLightWidgetAdapter.h"

#include "Zolva/GUI/Support/WidgetFixture.h"

#include <CoreFoundation/CFRunLoop.h>

namespace WidgetTest {

// A light widget over its own fill drawer; its user targets record into the shared log with its name in front.
class CRecordedLightWidget : public Zolva::GUI::LightWidgets::CGraphicsLightWidget
{
public:
    // The log and the deleted flag are kept as plain pointers and must outlive the widget. Either
    // may be null: without a log the entries are dropped, without a flag nothing is reported.
    CRecordedLightWidget(std::vector<std::string>* log, const char* name, const Zolva::Core::C2DRectangle& rectangle,
                         Zolva::Core::CRGBColor colour = Zolva::Core::CRGBColor(255, 0, 0), bool transparent = false,
                         bool* deleted = nullptr)
        : CGraphicsLightWidget(new CFillDrawer(colour, transparent), true), m_pDeleted(deleted), m_Targets(log, name)
    {
        SetPosition(rectangle.GetPosition());
        SetSize(rectangle.GetSize());
    }
    // Sets the caller's flag, which lets a test see when an owner really destroys the widget.
    ~CRecordedLightWidget() override
    {
        if (m_pDeleted)
            *m_pDeleted = true;
    }
    // One object serves both mouse and keys, so their entries keep their relative order.
    Zolva::GUI::IMouseTarget* GetMouseTarget() override { return &m_Targets; }
    Zolva::GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_Targets; }
    // The cast holds because the constructor installs a CFillDrawer; it would break if a test gave
    // the widget other graphics.
    CFillDrawer& Drawer() { return static_cast<CFillDrawer&>(*GetGraphics()); }

private:
    // Writes "<name> <callback>" into the shared log.
    class CNamedTargets : public CRecordingTargets
    {
    public:
        CNamedTargets(std::vector<std::string>* log, const char* name) : m_pShared(log), m_Name(name) {}
        // Moves the pending entries out, so that each reaches the shared log once: "Leave"
        // recorded by the widget "root" becomes "root Leave". The pending list is emptied even
        // without a shared log.
        void Flush()
        {
            if (m_pShared)
                for (const std::string& entry : m_Log)
                    m_pShared->push_back(m_Name + " " + entry);
            m_Log.clear();
        }
        // In each override the base class records first, then Flush passes the entry on; the other
        // way round it would stay behind until the next callback. Callbacks not overridden here
        // wait in m_Log for the next flush.
        void OnLeftButtonDown(const Zolva::GUI::IMouseEvent& e) override { CRecordingTargets::OnLeftButtonDown(e); Flush(); }
        void OnLeftButtonUp(const Zolva::GUI::IMouseEvent& e) override { CRecordingTargets::OnLeftButtonUp(e); Flush(); }
        void OnLeftClick(const Zolva::GUI::IMouseEvent& e) override { CRecordingTargets::OnLeftClick(e); Flush(); }
        void OnRightButtonDown(const Zolva::GUI::IMouseEvent& e) override { CRecordingTargets::OnRightButtonDown(e); Flush(); }
        void OnRightButtonUp(const Zolva::GUI::IMouseEvent& e) override { CRecordingTargets::OnRightButtonUp(e); Flush(); }
        void OnRightClick(const Zolva::GUI::IMouseEvent& e) override { CRecordingTargets::OnRightClick(e); Flush(); }
        void OnMouseEnter(const Zolva::GUI::IMouseEvent& e) override { CRecordingTargets::OnMouseEnter(e); Flush(); }
        void OnMouseMove(const Zolva::GUI::IMouseEvent& e) override { CRecordingTargets::OnMouseMove(e); Flush(); }
        void OnMouseLeave(const Zolva::GUI::IEvent& e) override { CRecordingTargets::OnMouseLeave(e); Flush(); }
        void OnMouseDrag(const Zolva::GUI::IMouseEvent& e) override { CRecordingTargets::OnMouseDrag(e); Flush(); }
        void OnMouseWheel(const Zolva::GUI::IMouseWheelEvent& e) override { CRecordingTargets::OnMouseWheel(e); Flush(); }
        void OnKeyDown(const Zolva::GUI::IKeyEvent& e) override { CRecordingTargets::OnKeyDown(e); Flush(); }
        void OnFocusGained(const Zolva::GUI::IEvent& e) override { CRecordingTargets::OnFocusGained(e); Flush(); }
        void OnFocusLost(const Zolva::GUI::IEvent& e) override { CRecordingTargets::OnFocusLost(e); Flush(); }

    private:
        std::vector<std::string>* m_pShared;
        std::string m_Name;
    };

    bool* m_pDeleted;
    CNamedTargets m_Targets;
};

// The adapter over a white opaque root of the window's content size, created on the fixture's root widget.
class CLightWidgetFixture : public CWidgetFixture
{
protected:
    void SetUp() override
    {
        // The base class must run first, since it creates the m_Root widget that the adapter is
        // placed on.
        CWidgetFixture::SetUp();
        // The light root starts at (0, 0) and is as large as the window's content, so its
        // coordinates equal those given to Mouse and Pixel.
        m_pRoot = new CRecordedLightWidget(&m_Log, "root", Zolva::Core::C2DRectangle(0, 0, 200, 100),
                                           Zolva::Core::CRGBColor(255, 255, 255));
        m_pAdapter = new Zolva::GUI::CLightWidgetAdapter(m_pRoot, true);
        ASSERT_TRUE(m_pAdapter->CreateOn(m_Root));
    }
    void TearDown() override
    {
        // The adapter goes while the widget and window below it still exist. The light root has no
        // delete of its own, as it was handed to the adapter with a true flag. If SetUp stopped
        // early the pointer is null, which delete accepts.
        delete m_pAdapter;
        CWidgetFixture::TearDown();
    }

    // A new child of the parent (the root by default), owned by it.
    CRecordedLightWidget* Add(const char* name, const Zolva::Core::C2DRectangle& rectangle,
                              Zolva::Core::CRGBColor colour = Zolva::Core::CRGBColor(255, 0, 0),
                              bool transparent = false, Zolva::GUI::ILightWidget* parent = nullptr)
    {
        // The new widget writes into the fixture's log, like the root. The returned pointer is for
        // the test's use and must not be deleted while the parent owns the widget.
        auto* widget = new CRecordedLightWidget(&m_Log, name, rectangle, colour, transparent);
        (parent ? parent : m_pRoot)->AddChild(widget, true);
        return widget;
    }
    // Asks the window to draw, so that Pixel sees the result of earlier changes.
    void Display() { ObjCSend<void>(m_Window, "display"); }
    uint32_t Pixel(int x, int y) { return CocoaStandInGetWindowPixel(m_Window, x, y); }

    std::vector<std::string> m_Log;
    CRecordedLightWidget* m_pRoot = nullptr;
    Zolva::GUI::CLightWidgetAdapter* m_pAdapter = nullptr;
};

} // namespace WidgetTest
