// VIEW_3D in a loaded skin window: the view's published ratios, viewpoint and driver texts, the viewpoint saved
// with the window's state, and the view's drags seen as gestures by the viewpoint properties and the skin.

#include "Zolva/SkinEngine/GUI/Window/SkinWindowTestSupport.h"

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureString.h"
#include "Zolva/GUI/OpenGL/CGUI3DObjectViewer.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"

#include <cstring>

namespace {

using namespace SkinWindowTest;
using Zolva::DataModel::Objects::ICaptureParam;
using Zolva::DataModel::Objects::IConstCaptureString;
using Zolva::GUI::OpenGL::CGUI3DObjectViewer;

// Each suffix is appended to "scope." to form a published id. The fixture and the drag test walk
// this list, so the 6 they expect is its length and must change with it.
const char* const kViewpointSuffixes[] = {"transform.rx", "transform.ry", "transform.rz",
                                          "transform.tx", "transform.ty", "transform.tz"};

// A test loads a skin with Create and then sees the view from two sides: by id through the skin
// model, as a skin does, and directly as the widget. A write on one side is checked on the other.
class View3DWindow : public SkinWindowFixture
{
protected:
    Zolva::AppEngine::ISkinModel& Model() { return m_Window.GetSkinUI().GetSkinModel(); }
    // The tests count on a null answer for an id that is not published, as with
    // "scope.transform.ry" when nothing refers to it.
    template <class I>
    I* Object(const std::string& id)
    {
        return Zolva::AppEngine::TGetModelObject<I>(Model().GetAllObjects(), id.c_str(), false);
    }
    ICaptureParam* Param(const std::string& id) { return Object<ICaptureParam>(id); }
    CGUI3DObjectViewer* View()
    {
        // The first system widget that is a 3D viewer is taken, which is enough as the skins here
        // hold one VIEW_3D. The pointer must be looked up again once the window has been destroyed
        // and created anew.
        for (Zolva::GUI::IChildCreate* widget : m_Window.GetSkinData().GetSystemWidgets())
            if (CGUI3DObjectViewer* view = dynamic_cast<CGUI3DObjectViewer*>(widget))
                return view;
        return nullptr;
    }
    std::string Errors()
    {
        // Joins the log into one text with a line per record. It is streamed into the assertions
        // on Create, and gtest evaluates a streamed message only on failure, so the log is read
        // after the load has gone wrong.
        std::string errors;
        for (int i = 0; i < m_Window.GetMessageLog().GetRecordCount(); ++i)
            errors += std::string(m_Window.GetMessageLog().GetRecord(i).m_Text.GetString()) + "\n";
        return errors;
    }
    // A mouse event at a point of the content area (from its top left).
    void Mouse(unsigned long type, int x, int y)
    {
        const NSRect content = ObjCSend<NSRect>(ObjCSend(m_Frame.GetNativeHandle(), "contentView"), "frame");
        // Cocoa counts y upwards from the bottom, so the row is turned over. In a content area 100
        // high, y = 0 becomes 99 and y = 50 becomes 49.
        const NSPoint point = NSMakePoint(x, content.size.height - 1 - y);
        CocoaStandInPostEvent(CocoaStandInMouseEvent(type, m_Frame.GetNativeHandle(), point, 0, 1));
    }
    // Counts how many of the six viewpoint properties of "scope" report a gesture.
    int CapturedViewpointCount()
    {
        int count = 0;
        // An unpublished property is skipped, so a count of 0 does not by itself prove that a
        // gesture ended. The caller first asserts that the six properties exist.
        for (const char* suffix : kViewpointSuffixes)
            if (ICaptureParam* param = Param(std::string("scope.") + suffix))
                count += param->IsCaptured() ? 1 : 0;
        return count;
    }
    // A failed ASSERT returns from this helper only, not from the test that called it. Both tests
    // call it as their last statement, so nothing runs on after a failure.
    void ReloadWithDraggedViewpoint(const char* persistent, bool kept);
};

TEST_F(View3DWindow, TheViewpointPropertyStartsAtTheAttributeAndNotifiesRealChangesOnly)
{
    // Three properties are referred to by a PARAM_TEXT and "transform.ry" is left out on purpose,
    // as its absence is checked below.
    ASSERT_TRUE(Create(WriteSkin("width='200' height='120'",
                                 "<VIEW_3D id='scope' transform.rx='30' width='200' height='100'/>"
                                 "<PARAM_TEXT param_id='scope.transform.rx'/>"
                                 "<PARAM_TEXT param_id='scope.transform.tz'/>"
                                 "<PARAM_TEXT param_id='scope.x_ratio'/>")))
        << Errors();
    CGUI3DObjectViewer* view = View();
    ASSERT_NE(nullptr, view);
    ICaptureParam* rx = Param("scope.transform.rx");
    ASSERT_NE(nullptr, rx);
    EXPECT_NEAR(30.0, rx->GetValue(), 1e-4);
    EXPECT_NEAR(30.0, rx->GetInfo().GetDefaultValue(), 1e-4);
    EXPECT_EQ(-180.0, rx->GetInfo().GetMin());
    EXPECT_EQ(180.0, rx->GetInfo().GetMax());
    EXPECT_EQ(2, rx->GetInfo().GetType());

    CRunCounter changes;
    rx->GetValueChangedEvent().AddListener(&changes);
    // The value goes from 30 to 45 and counts 1, the same write again leaves the count at 1, and
    // the turn to 10 made on the view itself brings it to 2.
    rx->SetValue(45);
    EXPECT_EQ(1, changes.m_Count);
    EXPECT_NEAR(45.0f, view->GetRotationX(), 1e-4);
    rx->SetValue(45);
    EXPECT_EQ(1, changes.m_Count) << "the view did not change";
    // A turn of the view itself is reported as well.
    view->SetRotationX(10);
    EXPECT_EQ(2, changes.m_Count);
    EXPECT_NEAR(10.0, rx->GetValue(), 1e-4);
    // The counter is a local handed over by address, so it is taken off before its scope ends.
    rx->GetValueChangedEvent().RemoveListener(&changes);

    ICaptureParam* tz = Param("scope.transform.tz");
    ASSERT_NE(nullptr, tz);
    EXPECT_EQ(-2.0, tz->GetValue()) << "the scene sits in front of the viewer";
    EXPECT_EQ(-20.0, tz->GetInfo().GetMin());
    EXPECT_EQ(0.0, tz->GetInfo().GetMax());
    EXPECT_EQ(nullptr, Param("scope.transform.ry")) << "nothing refers to it";

    // A ratio notifies every write, as it has no change event of the view.
    ICaptureParam* ratio = Param("scope.x_ratio");
    ASSERT_NE(nullptr, ratio);
    EXPECT_EQ(1.0, ratio->GetValue());
    CRunCounter ratioChanges;
    ratio->GetValueChangedEvent().AddListener(&ratioChanges);
    ratio->SetValue(0.5);
    ratio->SetValue(0.5);
    EXPECT_EQ(2, ratioChanges.m_Count);
    // 0.5 has an exact float form, so the ratio can be compared without a tolerance.
    EXPECT_EQ(0.5f, view->GetXRatio());
    ratio->GetValueChangedEvent().RemoveListener(&ratioChanges);
}

TEST_F(View3DWindow, TheDriverTextsAreMesasAndNeverNotify)
{
    ASSERT_TRUE(Create(WriteSkin("width='200' height='100'",
                                 "<VIEW_3D id='scope' width='200' height='100'/>"
                                 "<PARAM_TEXT param_id='scope.transform.rx'/><TEXT string_id='scope.vendor'/>"
                                 "<TEXT string_id='scope.renderer'/><TEXT string_id='scope.version'/>"),
                       false))
        << Errors();
    IConstCaptureString* vendor = Object<IConstCaptureString>("scope.vendor");
    IConstCaptureString* renderer = Object<IConstCaptureString>("scope.renderer");
    IConstCaptureString* version = Object<IConstCaptureString>("scope.version");
    ASSERT_NE(nullptr, vendor);
    ASSERT_NE(nullptr, renderer);
    ASSERT_NE(nullptr, version);
    CRunCounter changes;
    vendor->GetValueChangedEvent().AddListener(&changes);

    // The listener is already attached when the window is unhidden and Pixel is called, so a
    // notification sent in either step would show in the count that must be 0.
    ObjCSend<void>(m_Window.GetNativeHandle(), "setHidden:", NO);
    Pixel(10, 10);
    // Only the word "Mesa" is looked for, since the rest of the text differs between Mesa builds.
    // For the same reason the renderer is only required to be non-empty.
    EXPECT_NE(nullptr, std::strstr(vendor->GetValue(), "Mesa")) << vendor->GetValue();
    EXPECT_GT(std::strlen(renderer->GetValue()), 0u);
    EXPECT_NE(nullptr, std::strstr(version->GetValue(), "Mesa")) << version->GetValue();
    EXPECT_EQ(0, changes.m_Count);
    EXPECT_STREQ("", vendor->GetInfo().GetDefaultValue());
    vendor->GetValueChangedEvent().RemoveListener(&changes);
}

TEST_F(View3DWindow, ADragIsOneGestureOfTheSkinAndOfEveryViewpointProperty)
{
    ASSERT_TRUE(Create(WriteSkin("width='200' height='100'",
                                 "<VIEW_3D id='scope' persistent_viewpoint='true' width='200' height='100'/>")))
        << Errors();
    Pixel(0, 0);
    // The lambda is called on the spot to give ASSERT_EQ a number. Being fatal, the check also
    // guards the calls below that use Param's result without a null test.
    ASSERT_EQ(6, [&] {
        int count = 0;
        for (const char* suffix : kViewpointSuffixes)
            count += Param(std::string("scope.") + suffix) ? 1 : 0;
        return count;
    }()) << "the persistent viewpoint is published though nothing refers to it";
    CRunCounter skinGestures;
    m_Window.GetSkinData().GetBeginCaptureEvent().AddListener(&skinGestures);
    CRunCounter turns;
    Param("scope.transform.ry")->GetValueChangedEvent().AddListener(&turns);

    Mouse(NSLeftMouseDown, 80, 50);
    // The button press alone starts the gesture on the six properties, before the mouse has moved.
    EXPECT_EQ(6, CapturedViewpointCount());
    Mouse(NSLeftMouseDragged, 100, 50);
    Mouse(NSLeftMouseDragged, 120, 50);
    EXPECT_EQ(6, CapturedViewpointCount());
    EXPECT_TRUE(m_Window.GetSkinData().IsCaptured());
    Mouse(NSLeftMouseUp, 120, 50);
    EXPECT_EQ(0, CapturedViewpointCount());
    EXPECT_FALSE(m_Window.GetSkinData().IsCaptured());
    // Six properties took part in the gesture, yet the skin's begin event came once, not six
    // times.
    EXPECT_EQ(1, skinGestures.m_Count);
    EXPECT_GE(turns.m_Count, 1);
    // The drag runs 40 points to the right, from x = 80 to 120. Direction and exact speed of the
    // turn are left open; it must only exceed 5 either way.
    EXPECT_GT(std::fabs(Param("scope.transform.ry")->GetValue()), 5.0);

    // A write through the property (as a script makes it) is no gesture.
    Param("scope.transform.ry")->SetValue(20);
    EXPECT_EQ(0, CapturedViewpointCount());
    EXPECT_EQ(1, skinGestures.m_Count);
    Param("scope.transform.ry")->GetValueChangedEvent().RemoveListener(&turns);
    m_Window.GetSkinData().GetBeginCaptureEvent().RemoveListener(&skinGestures);
}

// Loads the skin with the persistent-viewpoint value, drags the view and moves it, unloads and loads the skin
// again: whether the viewpoint came back (else the skin's default is there).
void View3DWindow::ReloadWithDraggedViewpoint(const char* persistent, bool kept)
{
    // The default of 0.5 differs from 0, so a view back at the skin's default can be told from one
    // that lost its viewpoint altogether.
    const std::string skin = WriteSkin("width='200' height='100'",
                                       std::string("<VIEW_3D id='scope' persistent_viewpoint='") + persistent +
                                           "' transform.ty='0.5' width='200' height='100'/>");
    ASSERT_TRUE(Create(skin)) << Errors();
    Pixel(0, 0);
    // With "yes" the property must be missing although the tag sets transform.ty: the attribute
    // gives a start value but does not publish the property.
    EXPECT_EQ(kept, Param("scope.transform.ty") != nullptr) << "published only when persistent or referred to";
    CGUI3DObjectViewer* view = View();
    ASSERT_NE(nullptr, view);
    Mouse(NSLeftMouseDown, 80, 50);
    Mouse(NSLeftMouseDragged, 120, 60);
    Mouse(NSLeftMouseUp, 120, 60);
    // The drag supplies a changed rotation and this call a changed translation. -1.5 is neither
    // the default nor inexact as a float, so it can be compared exactly after the reload.
    view->SetTranslationY(-1.5f);
    const float turned = view->GetRotationY();
    // Without a real turn the saved angle would be about 0, the same as the default, and the two
    // outcomes below could not be told apart.
    ASSERT_GT(std::fabs(turned), 5.0f);
    m_Window.Destroy();

    ASSERT_TRUE(Create(skin)) << Errors();
    view = View();
    ASSERT_NE(nullptr, view);
    if (kept)
    {
        // The comparison is exact: the float must come through saving and loading without
        // rounding.
        EXPECT_EQ(turned, view->GetRotationY());
        EXPECT_EQ(-1.5f, view->GetTranslationY());
    }
    else
    {
        EXPECT_EQ(0.0f, view->GetRotationY());
        EXPECT_EQ(0.5f, view->GetTranslationY()) << "the skin's default viewpoint";
    }
}

TEST_F(View3DWindow, APersistentViewpointComesBackWithTheSavedState)
{
    ReloadWithDraggedViewpoint("true", true);
}

TEST_F(View3DWindow, APersistentViewpointOtherThanTrueKeepsTheViewpointOutOfTheState)
{
    ReloadWithDraggedViewpoint("yes", false);
}

} // namespace
