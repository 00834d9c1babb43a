// IMAGE_ACTION_BUTTON and INVISIBLE_ACTION_BUTTON built from skins: the action they run and when, inside one
// gesture of the skin, their size, their pushed state, and the look of an image button that has only its normal
// image (also a knob's, which shares the state-image loading).

#include "Zolva/Widgets/Buttons/CGUIImageActionButton.h"
#include "Zolva/Widgets/Invisible/CGUIInvisibleActionButton.h"
#include "Zolva/Widgets/Knobs/CGUIImageParamKnob.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/GUI/Layout/CLightWidgetLayoutCell.h"
#include "Zolva/Graphics/GUIWidgets/PushableWidget.h"
#include "Zolva/SkinEngine/GUI/Handler/MenuElementsTestSupport.h"

namespace SkinUITest {
namespace {

using Zolva::Core::C2DSize;
using Zolva::Core::IMessageLog;
using namespace Zolva::DataModel::GUIWidgets;

// Adds to the menu fixture the expected colour of a strip's frame, for comparison with pixels read
// from the window.
class ActionButtonElements : public MenuElementsFixture
{
protected:
    // The grey of frame i of the fixture's strips, as the window shows it.
    static std::uint32_t Grey(int frame)
    {
        // Levels are 40 apart: frame 0 gives 20, or 0xFF141414, and frame 3 gives 140, or
        // 0xFF8C8C8C. Frame 5 (220) is the last to fit a byte; from frame 6 (260) on, the shifted
        // levels would spill into each other.
        const std::uint32_t level = std::uint32_t(40 * frame + 20);
        return 0xFF000000u | (level << 16) | (level << 8) | level;
    }
};

TEST_F(ActionButtonElements, TheActionRunsAtTheReleaseOverTheButtonOrAtThePressInOneGestureOfTheSkin)
{
    struct SCase
    {
        const char* m_Attributes;
        const char* m_AtPress;
        const char* m_AtRelease;
    };
    // The third row shows that the flag's value is case-sensitive: 'TRUE' leaves the action at the
    // release. In the fourth both attributes name a known action, and 'action' wins over
    // 'action_id'.
    const SCase cases[] = {
        {"action_id='act'", "", "run Act (skin captured)"},
        {"action_id='act' execute_on_mouse_down='true'", "run Act (skin captured)", ""},
        {"action_id='act' execute_on_mouse_down='TRUE'", "", "run Act (skin captured)"},
        {"action='other' action_id='act'", "", "run Other (skin captured)"},
    };
    for (const char* element : {"INVISIBLE_ACTION_BUTTON", "IMAGE_ACTION_BUTTON"})
        for (const SCase& test : cases)
        {
            // Each skin is cleared with its model: the actions come back for the next one.
            AddAction("act", "Act");
            AddAction("other", "Other");
            const std::string image = Strip("button.png", 30, 20, 1);
            ASSERT_TRUE(ParseSkin(std::string("<") + element + " width='30' height='20' image='" + image + "' " +
                                  test.m_Attributes + "/>"));
            Zolva::GUI::ILightWidget* button = m_Skin.GetLightWidgets().back();
            // Both kinds of button get the same 30 x 20 area, so the point (10, 10) lies inside
            // either one.
            button->SetSize(C2DSize(30, 20));
            Mouse(NSMouseMoved, 10, 10);
            // Reading the log also empties it, so this drops what the pointer's arrival left. Each
            // later call gives just the entries of its own step: in the second row the press has
            // the run and the release has "".
            Log();
            Press(10, 10);
            EXPECT_EQ(test.m_AtPress, Log()) << element << " " << test.m_Attributes;
            Release(10, 10);
            EXPECT_EQ(test.m_AtRelease, Log()) << element << " " << test.m_Attributes;
            // Every row must end its gesture, including the one whose action already ran at the
            // press.
            EXPECT_FALSE(m_Skin.IsCaptured());
            m_Skin.Clear();
        }
}

// Covers two ways to run nothing: a gesture that ends outside the button, and a full click after
// the skin was disconnected.
TEST_F(ActionButtonElements, AReleaseAwayFromTheButtonRunsNothingAndAnUnloadedButtonRunsNothing)
{
    AddAction("act", "Act");
    Require("b.pushed");
    ASSERT_TRUE(ParseSkin("<INVISIBLE_ACTION_BUTTON id='b' action_id='act' width='30' height='20'/>"));
    auto* button = Last<CGUIInvisibleActionButton>();
    ASSERT_NE(nullptr, button);
    button->SetSize(C2DSize(30, 20));
    // The parameter is found under the button's id plus ".pushed" and reads 1 while the button is
    // held, 0 otherwise.
    auto* pushed = Find<Zolva::DataModel::Objects::IConstCaptureParam>("b.pushed");
    ASSERT_NE(nullptr, pushed);
    Mouse(NSMouseMoved, 10, 10);
    Press(10, 10);
    EXPECT_EQ(1.0, pushed->GetValue());
    // (100, 80) is outside the 30 x 20 button, so the release there must clear the pushed state
    // without running the action.
    Drag(100, 80);
    Release(100, 80);
    EXPECT_EQ(0.0, pushed->GetValue());
    EXPECT_EQ("", Log());

    m_Skin.Disconnect();
    Mouse(NSMouseMoved, 10, 10);
    Click(10, 10);
    EXPECT_EQ("", Log()) << "back on the placeholder action";
}

// The parse fails with a single error, yet the button exists. Its control points to the model's
// missing action, compared here by address, so it never holds a null action.
TEST_F(ActionButtonElements, AnUnknownActionIsReportedAndTheButtonRunsNothing)
{
    EXPECT_FALSE(ParseSkin("<INVISIBLE_ACTION_BUTTON action_id='nope' width='30' height='20'/>"));
    const std::vector<std::string> errors = Messages(IMessageLog::kError);
    EXPECT_EQ(1u, errors.size());
    auto* button = Last<CGUIInvisibleActionButton>();
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(&Model().GetMissingAction(), button->GetActionControl().GetAction());
}

TEST_F(ActionButtonElements, AnInvisibleButtonIsSizedByItsAttributes)
{
    struct SCase
    {
        const char* m_Attributes;
        bool m_AutoWidth;
        bool m_AutoHeight;
        C2DSize m_Fixed;
    };
    // A missing side and -1 both mean automatic, with 0 as the fixed size. Other negative values
    // count as given but are raised to 0: width -5 is not automatic and yields a fixed width of 0.
    const SCase cases[] = {
        {"", true, true, C2DSize(0, 0)},
        {"width='40'", false, true, C2DSize(40, 0)},
        {"width='-1' height='12'", true, false, C2DSize(0, 12)},
        {"width='-5' height='-2'", false, false, C2DSize(0, 0)},
    };
    for (const SCase& test : cases)
    {
        ASSERT_TRUE(ParseSkin(std::string("<INVISIBLE_ACTION_BUTTON ") + test.m_Attributes + "/>"));
        ASSERT_NE(nullptr, Cell());
        EXPECT_EQ(test.m_AutoWidth, Cell()->IsAutoWidth()) << test.m_Attributes;
        EXPECT_EQ(test.m_AutoHeight, Cell()->IsAutoHeight()) << test.m_Attributes;
        EXPECT_EQ(test.m_Fixed, Cell()->GetFixedSize()) << test.m_Attributes;
    }
}

TEST_F(ActionButtonElements, AnImageButtonWithOnlyItsNormalImageKeepsItUnderThePointerAndWhilePressed)
{
    AddAction("act", "Act");
    const std::string image = Strip("plain.png", 16, 10, 1);
    const std::string hover = Strip("own.png", 16, 10, 2);
    // The skin never names this file. It is found through the name of own.png beside it, so it has
    // to be written before the second parse.
    Strip("own_hover.png", 16, 10, 2);
    Require("b.pushed");
    ASSERT_TRUE(ParseSkin("<IMAGE_ACTION_BUTTON id='b' action_id='act' image='" + image + "'/>"));
    auto* button = Last<CGUIImageActionButton>();
    ASSERT_NE(nullptr, button);
    // No width or height is given, so the size comes from the image.
    EXPECT_EQ(C2DSize(16, 10), button->GetSize());
    const Zolva::Graphics::CDynamicImageCatalog& catalog = button->GetImageGraphics().GetImageDrawer().GetCatalog();
    for (int slot = 0; slot < PushableWidget::StateCount; ++slot)
        EXPECT_TRUE(catalog.IsSameImage(PushableWidget::StateNormal, slot)) << "slot " << slot;

    Display();
    EXPECT_EQ(Grey(0), Pixel(8, 5));
    Mouse(NSMouseMoved, 8, 5);
    Display();
    EXPECT_EQ(Grey(0), Pixel(8, 5)) << "under the pointer";
    Press(8, 5);
    EXPECT_EQ(1.0, Find<Zolva::DataModel::Objects::IConstCaptureParam>("b.pushed")->GetValue());
    Display();
    EXPECT_EQ(Grey(0), Pixel(8, 5)) << "pressed";
    Release(8, 5);
    EXPECT_EQ("run Act (skin captured)", Log()) << "still hit under the pointer";

    // A state file of its own still wins: own_hover.png is the strip of two frames, 16 x 20.
    m_Skin.Clear();
    // The first button and its catalog belong to the cleared skin and must not be read from here
    // on; button is set anew below, and the second catalog has its own reference.
    AddAction("act", "Act");
    ASSERT_TRUE(ParseSkin("<IMAGE_ACTION_BUTTON action_id='act' image='" + hover + "'/>"));
    button = Last<CGUIImageActionButton>();
    ASSERT_NE(nullptr, button);
    const Zolva::Graphics::CDynamicImageCatalog& own = button->GetImageGraphics().GetImageDrawer().GetCatalog();
    // Both files are written with the same Strip arguments, so the slots differ by their file and
    // not by their size. No own_pushed.png exists, hence the pushed slot falls back to the normal
    // image.
    EXPECT_FALSE(own.IsSameImage(PushableWidget::StateNormal, PushableWidget::StateHover));
    EXPECT_TRUE(own.IsSameImage(PushableWidget::StateNormal, PushableWidget::StatePushed));
}

TEST_F(ActionButtonElements, AKnobWithOnlyItsImageDrawsItsFrameUnderThePointerAndWhilePressed)
{
    const std::string strip = Strip("knob.png", 20, 20, 4);
    ASSERT_TRUE(ParseSkin("<IMAGE_PARAM_KNOB param_id='x' images_count='4' image='" + strip + "'/>"));
    auto* knob = Last<CGUIImageParamKnob>();
    ASSERT_NE(nullptr, knob);
    knob->GetParamControl().SetPositionsCount(-1);
    m_Param.SetValue(1.0);
    Display();
    // Value 1.0 shows the last of the four frames, level 140. The same pixel under the pointer and
    // when pressed means that neither state loses or changes the frame.
    EXPECT_EQ(Grey(3), Pixel(10, 10));
    Mouse(NSMouseMoved, 10, 10);
    Display();
    EXPECT_EQ(Grey(3), Pixel(10, 10)) << "under the pointer";
    m_Events.clear();
    Press(10, 10);
    Display();
    EXPECT_EQ(Grey(3), Pixel(10, 10)) << "pressed";
    Drag(10, 40);
    Release(10, 40);
    // Moving 30 along y takes the value from 1.0 to 0.5, for which frame 2, level 100, is drawn.
    EXPECT_NEAR(0.5, m_Param.GetValue(), 1e-9) << "the knob takes the drag";
    Display();
    EXPECT_EQ(Grey(2), Pixel(10, 10));
}

} // namespace
} // namespace SkinUITest
