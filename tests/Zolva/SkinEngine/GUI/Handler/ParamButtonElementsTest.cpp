// IMAGE_PARAM_BUTTON, INVISIBLE_PARAM_BUTTON, the two toggle switches and the two menu buttons built from skins:
// their images, sizes and cells, their attributes, their published properties, and what presses, releases and
// menu choices do to the parameter.

#include "Zolva/Widgets/Buttons/CGUIImageParamButton.h"
#include "Zolva/Widgets/Buttons/CGUIImageParamDropDownList.h"
#include "Zolva/Widgets/Invisible/CGUIInvisibleParamButton.h"
#include "Zolva/Widgets/Invisible/CGUIInvisibleParamDropDownList.h"
#include "Zolva/Widgets/Invisible/CGUIInvisibleParamToggleSwitch.h"
#include "Zolva/Widgets/Switches/CGUIImageParamToggleSwitch.h"
#include "Zolva/GUI/Layout/CLightWidgetLayoutCell.h"
#include "Zolva/GUI/Menus/CPopupMenu.h"
#include "Zolva/GUI/Support/MenuEntries.h"
#include "Zolva/SkinEngine/GUI/Handler/ControlElementsTestSupport.h"

#include <AppKit/NSMenu.h>
#include <AppKit/NSMenuItem.h>

namespace SkinUITest {
namespace {

using Zolva::Core::C2DSize;
using Zolva::DataModel::Objects::ICaptureParam;
using Zolva::DataModel::Objects::IConstCaptureParam;
using namespace Zolva::DataModel::GUIWidgets;

// Builds one button, switch or menu button per parse and checks the widget from Last, its layout
// cell from Cell and the gestures its parameter receives. Events returns the begin, set and end
// calls recorded since it was last read, so each expectation covers just the input before it. The
// pointer is moved over the widget and the record cleared before the first click. A menu's answer
// is queued with Choose before the click that opens it. Names are passed to Require before the
// parse, because properties are published only on request.
class ParamButtonElements : public ControlElementsFixture
{
protected:
    // The entries of the menu a menu button fills: "title" with "*" in front of the checked one.
    static std::string Entries(CDropDownListButtonAction& action)
    {
        // A fresh menu is filled at each call, so the star shows the parameter's value at that
        // moment and nothing has to be shown on screen.
        Zolva::GUI::CPopupMenu menu;
        action.FillMenu(menu);
        return ZolvaTest::MenuEntries(menu);
    }
    // These menus have no sub-menus, so the path is a single index.
    static void Choose(long index) { CocoaStandInQueueMenuChoice(&index, 1); }
};

TEST_F(ParamButtonElements, AnImageButtonStepsThroughItsFramesAndStopsAtTheLastWithoutLoop)
{
    // The first two numbers are the size of one frame and the third is the frame count.
    const std::string strip = Strip("button.png", 12, 8, 2, false, true);
    Require("b.pushed");
    Require("b.loop");
    ASSERT_TRUE(ParseSkin("<IMAGE_PARAM_BUTTON id='b' param_id='x' image='" + strip + "'/>"));
    CGUIImageParamButton* button = Last<CGUIImageParamButton>();
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(C2DSize(12, 8), button->GetSize()) << "one frame of the two of the default images count";
    // The positions come from the frame count: two frames give the values 0 and 1.
    EXPECT_EQ(2, button->GetParamControl().GetPositionsCount());
    ASSERT_NE(nullptr, Cell());
    EXPECT_FALSE(Cell()->IsAutoWidth());
    EXPECT_FALSE(Cell()->IsAutoHeight());
    // The size comes from the image, so the cell is fixed although the skin gives no width or
    // height.
    EXPECT_EQ(C2DSize(12, 8), Cell()->GetFixedSize());
    EXPECT_TRUE(button->GetLoop());
    EXPECT_EQ(0, button->GetUserControl().GetResetModifierKey());

    // Starting from 0 makes the first click go to 1 and the second wrap to 0.
    m_Param.SetValue(0.0);
    Mouse(NSMouseMoved, 5, 4);
    // This also drops what the SetValue above recorded.
    m_Events.clear();
    Click(5, 4);
    EXPECT_EQ("begin set 1 end", Events());
    Click(5, 4);
    EXPECT_EQ("begin set 0 end", Events()) << "looping by default";

    // Loop off through the published property; writing 0.5 turns it back on.
    ICaptureParam* loop = Find<ICaptureParam>("b.loop");
    ASSERT_NE(nullptr, loop);
    EXPECT_EQ(1.0, loop->GetValue());
    loop->SetValue(0.0);
    EXPECT_FALSE(button->GetLoop());
    Click(5, 4);
    Click(5, 4);
    // The first click goes from 0 to 1. The second finds no further position, so its gesture
    // begins and ends without a write.
    EXPECT_EQ("begin set 1 end begin end", Events()) << "the last position stays";
    loop->SetValue(0.5);
    EXPECT_TRUE(button->GetLoop());
    EXPECT_TRUE(m_Param.IsBalanced());
    EXPECT_TRUE(Messages(Zolva::Core::IMessageLog::kError).empty());
}

TEST_F(ParamButtonElements, ButtonAttributesTakeOnlyTheirExactWords)
{
    struct SCase
    {
        const char* m_Attributes;
        bool m_Loop;
        int m_ResetModifier;
        bool m_VerticalStrip;
    };
    // The words are compared with their case: False and Horizontal are not recognised and leave
    // the defaults, a looping button with a vertical strip. shift gives no reset modifier, just
    // like a missing attribute.
    const SCase cases[] = {
        {"", true, 0, true},
        {"loop='false' reset_modifier_key='ctrl' image_orientation='horizontal'", false, 2, false},
        {"loop='False' reset_modifier_key='shift' image_orientation='Horizontal'", true, 0, true},
    };
    for (const SCase& test : cases)
    {
        ASSERT_TRUE(ParseSkin(std::string("<IMAGE_PARAM_BUTTON param_id='x' ") + test.m_Attributes + "/>"));
        CGUIImageParamButton* button = Last<CGUIImageParamButton>();
        ASSERT_NE(nullptr, button);
        EXPECT_EQ(test.m_Loop, button->GetLoop()) << test.m_Attributes;
        EXPECT_EQ(test.m_ResetModifier, button->GetUserControl().GetResetModifierKey()) << test.m_Attributes;
        EXPECT_EQ(test.m_VerticalStrip, button->GetKnobGraphics().IsVerticalStrip()) << test.m_Attributes;
    }
}

TEST_F(ParamButtonElements, AnInvisibleToggleSwitchOfOnlyAWidthIsFixedInWidthAndHeldOnlyWhilePressed)
{
    Require("t.pushed");
    ASSERT_TRUE(ParseSkin("<INVISIBLE_PARAM_TOGGLE_SWITCH id='t' param_id='x' width='40'/>"));
    CGUIInvisibleParamToggleSwitch* toggle = Last<CGUIInvisibleParamToggleSwitch>();
    ASSERT_NE(nullptr, toggle);
    ASSERT_NE(nullptr, Cell());
    EXPECT_FALSE(Cell()->IsAutoWidth());
    // Each dimension is decided by itself, so the missing height stays automatic beside the fixed
    // width.
    EXPECT_TRUE(Cell()->IsAutoHeight());
    EXPECT_EQ(40, Cell()->GetFixedSize().GetWidth());

    IConstCaptureParam* pushed = Find<IConstCaptureParam>("t.pushed");
    ASSERT_NE(nullptr, pushed);
    // The property is found through the const interface above but not through the writable one, so
    // a skin cannot set it.
    EXPECT_EQ(nullptr, Find<ICaptureParam>("t.pushed")) << "read-only";
    EXPECT_EQ("Pushed", std::string(pushed->GetInfo().GetName()));
    // As its layout cell would size it.
    toggle->SetSize(C2DSize(40, 20));
    Mouse(NSMouseMoved, 10, 10);
    m_Events.clear();
    Press(10, 10);
    // The gesture stays open while the button is down; the end comes only with the release.
    EXPECT_EQ("begin set 1", Events());
    EXPECT_EQ(1.0, pushed->GetValue());
    Release(10, 10);
    EXPECT_EQ("set 0 end", Events()) << "one gesture from the press to the release";
    EXPECT_EQ(0.0, pushed->GetValue());
    EXPECT_TRUE(m_Param.IsBalanced());
}

TEST_F(ParamButtonElements, InvisibleElementsAreAutomaticAtMinusOneAndFixedAtZeroBelow)
{
    struct SCase
    {
        const char* m_Size;
        bool m_AutoWidth;
        bool m_AutoHeight;
        C2DSize m_Fixed;
    };
    // Only -1, or a missing attribute, means automatic. Any other negative number is a fixed size
    // cut to 0: height -5 gives 0 and is not automatic. An automatic dimension reads 0 in the
    // fixed size too, so the flags are what tells the two apart.
    const SCase cases[] = {
        {"width='30' height='12'", false, false, C2DSize(30, 12)},
        {"width='-1' height='-5'", true, false, C2DSize(0, 0)},
        {"width='-2'", false, true, C2DSize(0, 0)},
    };
    for (const char* element : {"INVISIBLE_PARAM_BUTTON", "INVISIBLE_PARAM_MENU_BUTTON"})
        for (const SCase& test : cases)
        {
            ASSERT_TRUE(ParseSkin(std::string("<") + element + " param_id='x' " + test.m_Size + "/>"));
            ASSERT_NE(nullptr, Cell());
            EXPECT_EQ(test.m_AutoWidth, Cell()->IsAutoWidth()) << element << " " << test.m_Size;
            EXPECT_EQ(test.m_AutoHeight, Cell()->IsAutoHeight()) << element << " " << test.m_Size;
            EXPECT_EQ(test.m_Fixed, Cell()->GetFixedSize()) << element << " " << test.m_Size;
        }
    // Neither dimension given: no fixed size at all.
    ASSERT_TRUE(ParseSkin("<INVISIBLE_PARAM_TOGGLE_SWITCH param_id='x'/>"));
    EXPECT_TRUE(Cell()->IsAutoWidth());
    EXPECT_TRUE(Cell()->IsAutoHeight());
}

TEST_F(ParamButtonElements, AMenuButtonOffersOnePositionPerItemAndWritesTheChoiceInOneGesture)
{
    Require("m.pushed");
    ASSERT_TRUE(ParseSkin("<INVISIBLE_PARAM_MENU_BUTTON id='m' param_id='x' width='30' height='20' "
                          "positions_count='3' value_format='.1' content='{value}'/>"));
    CGUIInvisibleParamDropDownList* menu = Last<CGUIInvisibleParamDropDownList>();
    ASSERT_NE(nullptr, menu);
    // Item i has the value i / (3 - 1), which gives 0, 0.5 and 1, and the star is on the
    // parameter's starting value of 0.5.
    EXPECT_EQ("0.0|*0.5|1.0", Entries(menu->GetDropDownAction())) << "texts in the element's format";
    EXPECT_TRUE(Has("m.pushed"));

    Mouse(NSMouseMoved, 10, 10);
    m_Events.clear();
    // The choice must be waiting before the click, since the menu is answered while the click is
    // handled.
    Choose(2);
    Click(10, 10);
    // An empty queue proves that the click did open the menu and took the choice.
    EXPECT_EQ(0ul, CocoaStandInPendingAnswers());
    EXPECT_EQ("begin set 1 end", Events()) << "item 2 of 3 is 2 / 2";
    EXPECT_EQ("0.0|0.5|*1.0", Entries(menu->GetDropDownAction()));

    // One position: one item at value 0, and choosing it writes 0.
    menu->GetParamControl().SetPositionsCount(1);
    // With one position i / (count - 1) would divide by 0, so the value is taken as 0. The item is
    // checked although the parameter is still at 1 from the choice before.
    EXPECT_EQ("*0.0", Entries(menu->GetDropDownAction()));
    Choose(0);
    Click(10, 10);
    // Choosing the item that is already checked still writes, and takes the parameter from 1 to 0.
    EXPECT_EQ("begin set 0 end", Events());
    EXPECT_TRUE(m_Param.IsBalanced());
}

TEST_F(ParamButtonElements, AnImageMenuButtonAndAnImageToggleSwitchTakeTheSizeOfTheirLargestStateImage)
{
    const std::string normal = Strip("menu.png", 16, 10, 1);
    // The returned path is not needed: the element finds the pushed image by the suffix added to
    // the normal image's name, so the file only has to exist before the parse.
    Strip("menu_pushed.png", 18, 12, 1);
    for (const char* element : {"IMAGE_PARAM_MENU_BUTTON", "IMAGE_PARAM_TOGGLE_SWITCH"})
    {
        ASSERT_TRUE(ParseSkin(std::string("<") + element + " param_id='x' image='" + normal + "'/>"));
        ASSERT_NE(nullptr, Cell());
        // The pushed image is larger than the normal 16 x 10, and the cell has room for both so
        // that a press does not change the size.
        EXPECT_EQ(C2DSize(18, 12), Cell()->GetFixedSize()) << element;
        EXPECT_FALSE(Cell()->IsAutoWidth());
    }
    // The toggle switch was the last element of the loop, so Last finds it.
    CGUIImageParamToggleSwitch* toggle = Last<CGUIImageParamToggleSwitch>();
    ASSERT_NE(nullptr, toggle);
    EXPECT_EQ(C2DSize(18, 12), toggle->GetSize());
}

TEST_F(ParamButtonElements, WithoutIdNoPropertyIsMadeAndTheWidgetIsStillBuilt)
{
    // These are the names that joining a missing id and a property name would give. They are
    // required so that a property made without an id would really appear and fail the checks at
    // the end.
    Require(".pushed");
    Require(".loop");
    Require(".value");
    for (const char* id : {"", " id=''"})
        for (const char* element : {"IMAGE_PARAM_BUTTON", "INVISIBLE_PARAM_BUTTON", "IMAGE_PARAM_TOGGLE_SWITCH",
                                    "INVISIBLE_PARAM_TOGGLE_SWITCH", "IMAGE_PARAM_MENU_BUTTON",
                                    "INVISIBLE_PARAM_MENU_BUTTON"})
        {
            // Widgets of earlier parses stay in the skin, so the growth by one is checked and not
            // the total.
            const std::size_t before = m_Skin.GetLightWidgets().size();
            EXPECT_TRUE(ParseSkin(std::string("<") + element + " param_id='x'" + id + "/>")) << element;
            EXPECT_EQ(before + 1, m_Skin.GetLightWidgets().size()) << element;
        }
    EXPECT_FALSE(Has(".pushed"));
    EXPECT_FALSE(Has(".loop"));
    EXPECT_FALSE(Has(".value"));
}

TEST_F(ParamButtonElements, ARefusedPropertyFailsTheElementButLeavesItsWidgetPlaced)
{
    Require("b.pushed");
    // The name is taken beforehand, so the button cannot publish its own pushed property under it.
    ASSERT_TRUE(Model().AddParam("b.pushed", new Zolva::DataModel::Objects::CCaptureParam, nullptr, true));
    // The parse reports failure, but what was already built is not rolled back: the widget and its
    // cell are both still there.
    EXPECT_FALSE(ParseSkin("<INVISIBLE_PARAM_BUTTON id='b' param_id='x' width='10' height='10'/>"));
    EXPECT_NE(nullptr, Last<CGUIInvisibleParamButton>());
    EXPECT_NE(nullptr, Cell());
}

} // namespace
} // namespace SkinUITest
