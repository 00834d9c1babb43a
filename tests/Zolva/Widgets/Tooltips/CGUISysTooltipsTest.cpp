// The parameter and string tooltips over hosted widgets: what the platform would show with the pointer resting
// on the widget, read when it shows (the value a knob was turned to), nothing over a hidden widget, and the
// styling the skin gives taken and left to the platform.

#include "Zolva/Widgets/Tooltips/CGUISysParamTooltip.h"
#include "Zolva/Widgets/Tooltips/CGUISysStringTooltip.h"

#include "Zolva/Widgets/Knobs/CGUIImageParamKnob.h"
#include "Zolva/Widgets/SkinControlsTestSupport.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/GUI/Mac/NativeCoordinates.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Support/TestImages.h"

#include <CocoaStandIn/ToolTips.h>

#include <memory>
#include <string>

namespace {

using Zolva::DataModel::Objects::CCaptureString;
using namespace SkinControlsTest;

class CGUISysTooltipsTest : public CSkinControlsFixture
{
protected:
    // A knob of 20 x 20 at (80, 40) connected to the parameter.
    CGUIImageParamKnob* AddKnob()
    {
        auto* knob = new CGUIImageParamKnob(m_Placeholder);
        knob->GetKnobGraphics().SetImagesCount(2);
        m_Strip.reset(GraphicsTest::NewImage(20, 40, 0xFF00FF00u));
        FillStateSlots(knob->GetKnobGraphics(), *m_Strip);
        Place(knob, 80, 40);
        return knob;
    }
    // What would show with the pointer resting at the point of the hosting view.
    std::string Shown(int x, int y)
    {
        const id view = m_pAdapter->GetNativeHandle();
        const id text = CocoaStandInToolTipAt(view, Zolva::GUI::Private::PointToCocoa(view, C2DPoint(x, y)));
        return text ? ObjCSend<const char*>(text, "UTF8String") : "(none)";
    }

    std::unique_ptr<Zolva::Graphics::ISharedImage> m_Strip;
};

TEST_F(CGUISysTooltipsTest, ParamTooltip_OverAKnobShowsTheValueItWasTurnedTo)
{
    ConfigureParam(ParamTypeInteger, 0.0, 10.0, 2.0);
    CGUIImageParamKnob* knob = AddKnob();
    CGUISysParamTooltip tooltip(m_Placeholder, true);
    tooltip.GetTextViewer().Connect(m_Param);
    ASSERT_TRUE(tooltip.CreateOn(*knob));
    const std::string before = Shown(90, 50);
    EXPECT_EQ(tooltip.GetTextViewer().GetValue(), before);
    EXPECT_EQ("(none)", Shown(150, 50));

    knob->SetFocus(true);
    Key(kUp);
    EXPECT_EQ(3.0, m_Param.GetValue());
    const std::string after = Shown(90, 50);
    EXPECT_NE(before, after);
    EXPECT_EQ(tooltip.GetTextViewer().GetValue(), after);

    knob->SetVisible(false);
    EXPECT_EQ("(none)", Shown(90, 50));
    knob->SetVisible(true);
    EXPECT_EQ(after, Shown(90, 50));
    tooltip.Detach();
}

TEST_F(CGUISysTooltipsTest, StringTooltip_ShowsTheStringAsItIsWhenShown)
{
    CGUIImageParamKnob* knob = AddKnob();
    CCaptureString placeholder, string;
    placeholder.SetValue("placeholder");
    string.SetValue("Band 1");
    CGUISysStringTooltip tooltip(placeholder, false);
    ASSERT_TRUE(tooltip.CreateOn(*knob));
    EXPECT_EQ("placeholder", Shown(90, 50));
    tooltip.GetStringViewer().Connect(string);
    EXPECT_EQ("Band 1", Shown(90, 50));
    string.SetValue("Band 2");
    EXPECT_EQ("Band 2", Shown(90, 50));
    // An empty string shows an empty tooltip or none, as the platform decides.
    string.SetValue("");
    const std::string empty = Shown(90, 50);
    EXPECT_TRUE(empty.empty() || empty == "(none)") << empty;
    tooltip.Detach();
}

TEST_F(CGUISysTooltipsTest, Styling_IsTakenAndLeftToThePlatform)
{
    CGUIImageParamKnob* knob = AddKnob();
    CCaptureString string;
    string.SetValue("Gain");
    CGUISysStringTooltip tooltip(string, true);
    tooltip.SetBackgroundColor(CRGBColor(255, 255, 0));
    tooltip.SetTextColor(CRGBColor(0, 0, 255));
    tooltip.SetDelay(50);
    tooltip.SetShowTime(100);
    tooltip.SetShowOnClick(true);
    EXPECT_EQ(CRGBColor(), tooltip.GetBackgroundColor());
    EXPECT_EQ(CRGBColor(), tooltip.GetTextColor());
    ASSERT_TRUE(tooltip.CreateOn(*knob));
    EXPECT_EQ("Gain", Shown(90, 50));
    // Without a host nothing is registered until the widget is hosted and moves.
    CGUIImageParamKnob loose(m_Placeholder);
    CGUISysParamTooltip unhosted(m_Placeholder, false);
    EXPECT_FALSE(unhosted.CreateOn(loose));
    EXPECT_EQ(-1, unhosted.GetTag());
    unhosted.Detach();
    tooltip.Detach();
}

} // namespace
