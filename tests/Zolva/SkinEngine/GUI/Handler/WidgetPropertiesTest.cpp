// The published properties of widgets, widget cells, groups and layout options.

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Graphics/Layout/CLayoutOptions.h"
#include "Zolva/GUI/Layout/CLightWidgetLayoutCell.h"
#include "Zolva/GUI/LightWidgets/CGraphicsLightWidget.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/SkinEngine/GUI/Handler/ElementPropertiesTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace SkinUITest;
using Zolva::Layout::CGroupLayoutCell;
using Zolva::Layout::CLayoutOptions;
using ZolvaTest::CEventLog;

namespace {

// A light widget whose mouse-over and focus the test sets: each notifies its event when it changes.
class CStateWidget : public Zolva::GUI::LightWidgets::CGraphicsLightWidget
{
public:
    CStateWidget() : CGraphicsLightWidget(new CBlankDrawer, true) {}
    bool IsMouseOver() const override { return m_MouseOver; }
    Zolva::Core::IEventProvider& GetMouseOverChangedEvent() override { return m_MouseOverChanged; }
    // Counts the call before comparing, so a repeated request raises m_FocusCalls without raising
    // the event. The new state is stored before the notification, so a listener that reads
    // HasFocus sees it.
    void SetFocus(bool focus) override
    {
        ++m_FocusCalls;
        if (focus == m_Focus)
            return;
        m_Focus = focus;
        m_FocusChanged.Notify();
    }
    bool HasFocus() const override { return m_Focus; }
    Zolva::Core::IEventProvider& GetFocusChangedEvent() override { return m_FocusChanged; }
    // Notifies on each call without comparing, unlike SetFocus. The state is stored first, so
    // listeners that read IsMouseOver get the new value.
    void SetMouseOver(bool over)
    {
        m_MouseOver = over;
        m_MouseOverChanged.Notify();
    }

    // Public so that a test can tell a write that reached the widget from one that changed its
    // focus.
    int m_FocusCalls = 0;

private:
    bool m_MouseOver = false;
    bool m_Focus = false;
    Zolva::Core::CEventProvider m_MouseOverChanged;
    Zolva::Core::CEventProvider m_FocusChanged;
};

class WidgetProperties : public ElementPropertiesFixture
{
protected:
    // An opacity of 0.5 differs from both ends of the range 0..1 and is exact in float and double,
    // so the properties' defaults and values can be compared with plain equality.
    WidgetProperties() : m_Widget(Keep(new CStateWidget)) { m_Widget.SetOpacity(0.5f); }

    // Runs the widget step under the given id. Tests that expose the same widget more than once
    // pass a different id each time.
    bool Expose(const char* id = "fader2")
    {
        return m_Handler.GetElementProperties().ExposeWidgetProperties(m_Widget, Attributes({{"id", id}}));
    }

    CStateWidget& m_Widget;
};

class LayoutProperties : public ElementPropertiesFixture
{
protected:
    // The spacing 4 and the horizontal layout given here come back as the defaults 4 and 0 of the
    // published group properties.
    LayoutProperties()
        : m_Group(Keep(new CGroupLayoutCell(10, 10, 0, 0, 4, Zolva::Layout::LayoutHorizontal))),
          m_Options(Keep(new CLayoutOptions))
    {}

    CGroupLayoutCell& m_Group;
    CLayoutOptions& m_Options;
};

} // namespace

TEST_F(WidgetProperties, AWidgetUnderStarGetsItsThreeProperties)
{
    Require("*");
    ASSERT_TRUE(Expose());
    struct Case
    {
        const char* id;
        bool writable;
        int type;
        double defaultValue;
    };
    const Case cases[] = {
        {"fader2.mouse_over", false, 0, 0}, {"fader2.focus", true, 0, 0}, {"fader2.opacity", true, 2, 0.5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        IConstCaptureParam* param = ConstParam(c.id);
        ASSERT_NE(nullptr, param);
        // ConstParam finds all three properties, while Param yields null for the read-only
        // mouse_over, so the pair of lookups tells whether a property is writable.
        EXPECT_EQ(c.writable, Param(c.id) != nullptr);
        EXPECT_STREQ(c.id, param->GetInfo().GetName());
        EXPECT_EQ(c.type, param->GetInfo().GetType());
        EXPECT_EQ(0.0, param->GetInfo().GetMin());
        EXPECT_EQ(1.0, param->GetInfo().GetMax());
        EXPECT_EQ(c.defaultValue, param->GetInfo().GetDefaultValue());
        EXPECT_EQ("1.00", Text(*param, 1)) << "the texts of a real descriptor";
    }
    EXPECT_EQ(0.5, ConstParam("fader2.opacity")->GetValue()) << "starts at the widget's opacity";
}

TEST_F(WidgetProperties, OnlyTheRequiredOnesAreMade)
{
    Require("fader2.opacity");
    // The same suffix under another id: it must not cause "fader2.focus" to be made, as the whole
    // name is matched.
    Require("other.focus");
    ASSERT_TRUE(Expose());
    EXPECT_NE(nullptr, Param("fader2.opacity"));
    EXPECT_FALSE(Has("fader2.mouse_over"));
    EXPECT_FALSE(Has("fader2.focus"));

    EXPECT_TRUE(m_Handler.GetElementProperties().ExposeWidgetProperties(m_Widget, Attributes({{"id", ""}})))
        << "empty id: nothing";
    EXPECT_TRUE(m_Handler.GetElementProperties().ExposeWidgetProperties(m_Widget, Attributes({})));
}

TEST_F(WidgetProperties, ARefusalStopsTheStepInItsOrder)
{
    struct Case
    {
        const char* id;
        const char* taken;
        // The suffixes that are published before the refusal ends the step.
        std::vector<std::string> made;
    };
    // The step works in the order mouse_over, focus, opacity. With "fader3.focus" occupied,
    // mouse_over is already made and opacity is never reached.
    const Case cases[] = {
        {"fader2", "mouse_over", {}},
        {"fader3", "focus", {"mouse_over"}},
        {"fader4", "opacity", {"mouse_over", "focus"}},
    };
    // The widget outlives the skin's disconnection but not the skin model, which deletes the refused properties
    // last: under the address sanitizer this also proves that a refused property no longer listens to the widget.
    Require("*");
    for (const Case& c : cases)
    {
        const std::string taken = std::string(c.id) + "." + c.taken;
        SCOPED_TRACE(taken);
        Take(taken.c_str());
        EXPECT_FALSE(Expose(c.id));
        EXPECT_TRUE(LogHolds(taken)) << "the skin model's refusal";
        for (const char* suffix : {"mouse_over", "focus", "opacity"})
        {
            // The occupied name exists because of Take, so looking it up would say nothing about
            // the step.
            if (std::string(suffix) == c.taken)
                continue;
            const bool made = std::find(c.made.begin(), c.made.end(), suffix) != c.made.end();
            EXPECT_EQ(made, Has((std::string(c.id) + "." + suffix).c_str())) << suffix;
        }
    }
}

TEST_F(WidgetProperties, FollowTheWidgetAndDriveIt)
{
    Require("*");
    ASSERT_TRUE(Expose());
    IConstCaptureParam& mouseOver = *ConstParam("fader2.mouse_over");
    ICaptureParam& focus = *Param("fader2.focus");
    ICaptureParam& opacity = *Param("fader2.opacity");
    CEventLog log;
    log.Watch(mouseOver.GetValueChangedEvent(), "mouse_over");
    log.Watch(focus.GetValueChangedEvent(), "focus");
    log.Watch(opacity.GetValueChangedEvent(), "opacity");

    // The widget notifies and the property reads the state back from it as 1.
    m_Widget.SetMouseOver(true);
    EXPECT_EQ(1.0, mouseOver.GetValue());
    EXPECT_EQ("mouse_over ", log.Take());

    // The property reads back the widget's boolean focus, not the number written, so 0.5 becomes
    // 1.
    focus.SetValue(0.5);
    EXPECT_EQ(1.0, focus.GetValue()) << "any value but 0 takes the focus";
    EXPECT_EQ("focus ", log.Take()) << "through the widget's event";
    // The widget already has the focus, so its SetFocus returns before notifying, and the property
    // adds no event of its own.
    focus.SetValue(1);
    EXPECT_EQ("", log.Take()) << "a write does not notify by itself";
    // This one does change the focus. Its event stays in the log and shows up as the leading
    // "focus" in the check after the opacity write.
    focus.SetValue(0);
    EXPECT_EQ(0.0, focus.GetValue());
    // The writes of 0.5, 1 and 0 each reached SetFocus, including the one that changed nothing.
    EXPECT_EQ(3, m_Widget.m_FocusCalls);

    opacity.SetValue(0.25);
    EXPECT_EQ(0.25f, m_Widget.GetOpacity());
    EXPECT_EQ(0.25, opacity.GetValue());
    EXPECT_EQ("focus opacity ", log.Take());
    m_Widget.SetOpacity(0.75f);
    EXPECT_EQ("opacity ", log.Take()) << "another road notifies too";

    // Disconnecting cuts the property from the widget in both directions: it reads its default,
    // the 0.5 the widget had when it was published, and the write of 0.1 leaves the widget at
    // 0.75.
    m_Skin.Disconnect();
    EXPECT_EQ(0.5, opacity.GetValue()) << "disconnected: the default";
    opacity.SetValue(0.1);
    EXPECT_EQ(0.75f, m_Widget.GetOpacity());
}

TEST_F(LayoutProperties, AGroupPublishesItsLayoutTypeSpacingAndReflow)
{
    Require("*");
    // This has to come before publishing, since the current state of the group becomes the
    // default: the reflow property then starts from 1.
    m_Group.SetReflow(true);
    ASSERT_TRUE(m_Handler.GetElementProperties().ExposeGroupProperties(
        m_Group, Attributes({{"id", "panel"}, {"min_spacing", "0"}, {"max_spacing", "40"}})));
    struct Case
    {
        const char* id;
        const char* name;
        int type;
        double min, max, defaultValue;
        const char* text;
    };
    // These properties have a display name that differs from their id. The last column is the text
    // for the value 1, so the layout type shows "vertical" although its default is 0, horizontal.
    const Case cases[] = {
        {"panel.layout_type", "Layout", 1, 0, 2, 0, "vertical"},
        {"panel.spacing", "Spacing", 1, 0, 40, 4, "1"},
        {"panel.reflow", "Reflow", 0, 0, 1, 1, "On"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        ICaptureParam* param = Param(c.id);
        ASSERT_NE(nullptr, param);
        EXPECT_STREQ(c.name, param->GetInfo().GetName());
        EXPECT_EQ(c.type, param->GetInfo().GetType());
        EXPECT_EQ(c.min, param->GetInfo().GetMin());
        EXPECT_EQ(c.max, param->GetInfo().GetMax());
        EXPECT_EQ(c.defaultValue, param->GetInfo().GetDefaultValue());
        EXPECT_EQ(c.text, Text(*param, 1));
    }

    ICaptureParam& type = *Param("panel.layout_type");
    // Numbers are cut towards zero before they become a layout type: 1.9 gives 1, vertical, and
    // -0.5 gives 0, horizontal, rather than -1.
    type.SetValue(1.9);
    EXPECT_EQ(Zolva::Layout::LayoutVertical, m_Group.GetLayoutType());
    type.SetValue(-0.5);
    EXPECT_EQ(Zolva::Layout::LayoutHorizontal, m_Group.GetLayoutType());
    // Cut towards zero as well, to -7, and stored although the published range starts at 0. The
    // range describes the property but does not restrict a write.
    Param("panel.spacing")->SetValue(-7.8);
    EXPECT_EQ(-7, m_Group.GetSpacing()) << "not limited to the range";
    Param("panel.reflow")->SetValue(0);
    EXPECT_FALSE(m_Group.IsReflow());
}

TEST_F(LayoutProperties, TheSpacingRangeDefaultsToPlusMinusAHundred)
{
    // Requesting the spacing alone also shows that the group's three properties are made
    // independently of each other.
    Require("g.spacing");
    ASSERT_TRUE(m_Handler.GetElementProperties().ExposeGroupProperties(m_Group, Attributes({{"id", "g"}})));
    EXPECT_EQ(-100.0, Param("g.spacing")->GetInfo().GetMin());
    EXPECT_EQ(100.0, Param("g.spacing")->GetInfo().GetMax());
    EXPECT_FALSE(Has("g.layout_type"));
    EXPECT_FALSE(Has("g.reflow"));
}

TEST_F(LayoutProperties, TheOptionsPublishAlignmentAndFlex)
{
    Require("*");
    // Set before publishing, so that the flex property takes 2 as its default.
    m_Options.SetFlex(2);
    ASSERT_TRUE(m_Handler.GetElementProperties().ExposeLayoutOptions(m_Options, Attributes({{"id", "knob"}})));
    ICaptureParam& hAlign = *Param("knob.h_align");
    ICaptureParam& vAlign = *Param("knob.v_align");
    ICaptureParam& flex = *Param("knob.flex");
    EXPECT_STREQ("H Align", hAlign.GetInfo().GetName());
    EXPECT_STREQ("V Align", vAlign.GetInfo().GetName());
    EXPECT_STREQ("Flex", flex.GetInfo().GetName());
    EXPECT_EQ(1.0, hAlign.GetInfo().GetDefaultValue());
    EXPECT_EQ("right", Text(hAlign, 2));
    EXPECT_EQ("bottom", Text(vAlign, 2));
    EXPECT_EQ(2, flex.GetInfo().GetType());
    EXPECT_EQ(100.0, flex.GetInfo().GetMax());
    EXPECT_EQ(2.0, flex.GetInfo().GetDefaultValue());
    // The text is rounded to a whole number while the stored flex keeps its fraction, as the write
    // of 2.7 below shows.
    EXPECT_EQ("3", Text(flex, 2.7));

    CEventLog log;
    log.Watch(hAlign.GetValueChangedEvent(), "h_align");
    // 5 is no named alignment, yet it is stored and read back as it is; code that reads the
    // options has to expect such values.
    hAlign.SetValue(5);
    EXPECT_EQ(5, static_cast<int>(m_Options.GetHAlign())) << "stored unclamped";
    EXPECT_EQ(5.0, hAlign.GetValue());
    hAlign.SetValue(5);
    // Both writes are announced, the second with an unchanged value too. The focus property
    // differs: it relies on the widget's event and stays silent on a repeat.
    EXPECT_EQ("h_align h_align ", log.Take()) << "every write notifies";
    m_Options.SetHAlign(Zolva::Core::Align::HAlignLeft);
    EXPECT_EQ("", log.Take()) << "another road does not";

    // Alignments are cut, not rounded: 0.9 gives 0, the top.
    vAlign.SetValue(0.9);
    EXPECT_EQ(Zolva::Core::Align::VAlignTop, m_Options.GetVAlign());
    flex.SetValue(2.7);
    EXPECT_FLOAT_EQ(2.7f, m_Options.GetFlex());
    // The options hold the flex as a float, so reading it gives 2.7f widened to double, which is
    // not quite 2.7. The expected value takes the same route.
    EXPECT_DOUBLE_EQ(static_cast<double>(2.7f), flex.GetValue());
}

TEST_F(LayoutProperties, AWidgetCellPublishesItsWidgetVisibility)
{
    CStateWidget& widget = Keep(new CStateWidget);
    Zolva::GUI::CLightWidgetLayoutCell& cell =
        Keep(new Zolva::GUI::CLightWidgetLayoutCell(widget, 0, 0, 0, Zolva::Layout::LayoutHorizontal));
    Require("*");
    ASSERT_TRUE(m_Handler.GetElementProperties().ExposeWidgetCellVisibility(cell, Attributes({{"id", "panel"}})));
    ICaptureParam& visible = *Param("panel.visible");
    EXPECT_STREQ("panel.visible", visible.GetInfo().GetName()) << "named by its id, unlike the other six";
    EXPECT_EQ(0, visible.GetInfo().GetType());
    // The default follows the cell's visibility at the time of publishing, so the expectation is
    // taken from the cell instead of being fixed.
    EXPECT_EQ(cell.IsWidgetVisible() ? 1.0 : 0.0, visible.GetInfo().GetDefaultValue());
    EXPECT_EQ("Hide", Text(visible, 0));
    EXPECT_EQ("Show", Text(visible, 1));

    // Hiding goes through the cell, which passes it on to its widget, so both are checked.
    visible.SetValue(0);
    EXPECT_FALSE(cell.IsWidgetVisible());
    EXPECT_FALSE(widget.IsVisible());
    // Any value other than 0 shows the cell. 0.25 proves that the number is compared with 0 and
    // not cut to an integer first, which would give 0 and keep it hidden.
    visible.SetValue(0.25);
    EXPECT_TRUE(cell.IsWidgetVisible());
    EXPECT_TRUE(widget.IsVisible()) << "the cell is shown in its tree";
}

TEST_F(LayoutProperties, ARefusalEndsTheGroupAndOptionsSteps)
{
    Require("*");
    // The group step works in the order layout type, spacing, reflow. A refused spacing leaves the
    // layout type published and the reflow unmade.
    Take("g.spacing");
    EXPECT_FALSE(m_Handler.GetElementProperties().ExposeGroupProperties(m_Group, Attributes({{"id", "g"}})));
    EXPECT_TRUE(Has("g.layout_type"));
    EXPECT_FALSE(Has("g.reflow"));
    // The horizontal alignment comes first among the options, so its refusal leaves neither of the
    // other two.
    Take("o.h_align");
    EXPECT_FALSE(m_Handler.GetElementProperties().ExposeLayoutOptions(m_Options, Attributes({{"id", "o"}})));
    EXPECT_FALSE(Has("o.v_align"));
    EXPECT_FALSE(Has("o.flex"));
}

TEST_F(LayoutProperties, NothingRequiredNothingMade)
{
    // The wildcard covers another id, so both steps have nothing to publish. That counts as
    // success and puts no error in the log.
    Require("other.*");
    EXPECT_TRUE(m_Handler.GetElementProperties().ExposeGroupProperties(m_Group, Attributes({{"id", "g"}})));
    EXPECT_TRUE(m_Handler.GetElementProperties().ExposeLayoutOptions(m_Options, Attributes({{"id", "g"}})));
    EXPECT_FALSE(Has("g.layout_type"));
    EXPECT_FALSE(Has("g.h_align"));
    EXPECT_TRUE(Messages(Zolva::Core::IMessageLog::kError).empty());
}
