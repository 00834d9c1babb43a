// The image slider hosted in a key window: jumps to a press outside the thumb, grabs the thumb without a jump,
// resets with the modifier, drags with the thumb over the active length, and keeps its pixel range on the
// background's active length through every resize.

#include "Zolva/Widgets/Sliders/CSkinLinearParamSlider.h"

#include "Zolva/Widgets/SkinControlsTestSupport.h"
#include "Zolva/Widgets/SkinWidget.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Support/TestImages.h"

#include <memory>
#include <vector>

namespace {

using Zolva::GUI::IWidgetBase;
using namespace SkinControlsTest;

const uint32_t kSliderEmpty = 0xFF000080u;
const uint32_t kSliderFilled = 0xFF00C000u;
const uint32_t kSliderThumb = 0xFFFF0000u;
const uint32_t kSliderHoverThumb = 0xFFFFFF00u;

class CSkinLinearParamSliderTest : public CSkinControlsFixture
{
protected:
    Zolva::Graphics::ISharedImage* Keep(Zolva::Graphics::ISharedImage* image)
    {
        m_Images.emplace_back(image);
        return image;
    }
    // A slider of background and thumb in the normal and mouse-over looks, fitted and sized to its optimal size,
    // at the point, connected to the parameter.
    CSkinLinearParamSlider* AddSlider(bool horizontal, C2DSize background, C2DSize thumb, C2DPoint at, int before = 0,
                                      int after = 0)
    {
        auto* slider = new CSkinLinearParamSlider(m_Placeholder);
        slider->SetHorizontal(horizontal);
        CSkinParamLinearSliderGraphics& drawer = slider->GetSliderGraphics();
        CMultiBitmapLinearDrawer& bar = drawer.GetBackgroundDrawer();
        bar.SetMarginBefore(before);
        bar.SetMarginAfter(after);
        for (int look : {IWidgetBase::WidgetStateNormal, IWidgetBase::WidgetStateFocused,
                         IWidgetBase::WidgetStateMouseOver})
        {
            bar.GetEmptyCatalog().SetNormalImage(
                look, *Keep(GraphicsTest::NewImage(background.GetWidth(), background.GetHeight(), kSliderEmpty)),
                nullptr);
            bar.GetFilledCatalog().SetNormalImage(
                look, *Keep(GraphicsTest::NewImage(background.GetWidth(), background.GetHeight(), kSliderFilled)),
                nullptr);
            drawer.GetThumbDrawer().GetCatalog().SetNormalImage(
                look,
                *Keep(GraphicsTest::NewImage(thumb.GetWidth(), thumb.GetHeight(),
                                             look == IWidgetBase::WidgetStateMouseOver ? kSliderHoverThumb
                                                                                       : kSliderThumb)),
                nullptr);
        }
        bar.FitSize();
        drawer.GetThumbDrawer().FitSize();
        slider->SetSize(drawer.GetOptimalSize());
        slider->SetPosition(at);
        m_pRoot->AddChild(slider, true);
        slider->GetParamControl().Connect(m_Param);
        m_Events.clear();
        return slider;
    }
    // The horizontal slider of the examples: background 100 x 10 at (5, 5) in a slider of 110 x 20 at (40, 40),
    // thumb 11 x 20.
    CSkinLinearParamSlider* AddHorizontalSlider()
    {
        return AddSlider(true, C2DSize(100, 10), C2DSize(11, 20), C2DPoint(40, 40));
    }

    std::vector<std::unique_ptr<Zolva::Graphics::ISharedImage>> m_Images;
};

TEST_F(CSkinLinearParamSliderTest, Press_OutsideTheThumbJumpsToThePressedPointInsideTheGesture)
{
    ConfigureParam(ParamTypeReal, 0.0, 1.0, 1.0);
    CSkinLinearParamSlider* slider = AddHorizontalSlider();
    ASSERT_EQ(C2DSize(110, 20), slider->GetSize());
    const struct
    {
        int m_X; // in the slider
        const char* m_Events;
    } cases[] = {{55, "begin set 0.5 end"}, {5, "begin set 0 end"}, {104, "begin set 0.99 end"}};
    for (const auto& c : cases)
    {
        Press(40 + c.m_X, 50);
        EXPECT_TRUE(slider->GetPushableState().IsPushed());
        Release(40 + c.m_X, 50);
        EXPECT_EQ(c.m_Events, Events()) << c.m_X;
    }
    EXPECT_TRUE(m_Param.IsBalanced());
    EXPECT_EQ(3, m_Param.m_Pairs);
}

TEST_F(CSkinLinearParamSliderTest, Press_OnTheThumbGrabsItAndTheDragFollowsThePointer)
{
    ConfigureParam(ParamTypeReal, 0.0, 1.0, 0.5);
    CSkinLinearParamSlider* slider = AddHorizontalSlider();
    EXPECT_EQ(100.0, slider->GetMouseControl().GetPixelRange());
    // The thumb covers the slider's columns 50 ... 60.
    Press(40 + 52, 45);
    EXPECT_EQ("begin", Events());
    Drag(40 + 62, 45);
    EXPECT_DOUBLE_EQ(0.6, m_Param.GetValue());
    // The thumb travels 99 pixels for the range of 100: r(0.6 x 99) = 59.
    EXPECT_EQ(C2DPoint(59, 0), slider->GetSliderGraphics().GetThumbOffset());
    Release(40 + 62, 45);
    EXPECT_EQ("set 0.6 end", Events());
    // With Shift, a tenth of that.
    Press(40 + 62, 45, NSShiftKeyMask);
    Drag(40 + 72, 45, NSShiftKeyMask);
    Release(40 + 72, 45, NSShiftKeyMask);
    EXPECT_DOUBLE_EQ(0.61, m_Param.GetValue());
    EXPECT_TRUE(m_Param.IsBalanced());
}

TEST_F(CSkinLinearParamSliderTest, Press_AboveTheActiveRangeOfAVerticalSliderSetsOne)
{
    ConfigureParam(ParamTypeReal, 0.0, 1.0, 0.0);
    // Background 10 x 60 with a margin of 10 at the top: the bar starts at the slider's top.
    CSkinLinearParamSlider* slider = AddSlider(false, C2DSize(10, 60), C2DSize(20, 11), C2DPoint(100, 10), 0, 10);
    EXPECT_EQ(C2DPoint(5, 0), slider->GetSliderGraphics().GetBackgroundOffset());
    EXPECT_EQ(50.0, slider->GetMouseControl().GetPixelRange());
    EXPECT_EQ(50.0, slider->GetKeyboardControl().GetPixelRange());
    Click(100 + 9, 10 + 5);
    EXPECT_EQ("begin set 1 end", Events());
    // The middle of the active range (rows 10 ... 59): row 35 is 1 - 25 / 50.
    Click(100 + 9, 10 + 35);
    EXPECT_EQ("begin set 0.5 end", Events());
    // Dragging up moves the value up.
    Press(100 + 9, 10 + 55);
    Drag(100 + 9, 10 + 45);
    Release(100 + 9, 10 + 45);
    EXPECT_EQ("begin set 0.1 set 0.3 end", Events());
}

TEST_F(CSkinLinearParamSliderTest, Press_WithTheResetModifierSetsTheDefaultWithoutAJump)
{
    ConfigureParam(ParamTypeReal, 0.0, 1.0, 1.0, 0.25);
    CSkinLinearParamSlider* slider = AddHorizontalSlider();
    Press(40 + 30, 45, NSAlternateKeyMask);
    EXPECT_FALSE(slider->GetPushableState().IsPushed());
    Release(40 + 30, 45, NSAlternateKeyMask);
    EXPECT_EQ("begin set 0.25 end", Events());
    // On the thumb too; with "ctrl" as the reset modifier, Control does it and Option drags.
    slider->GetMouseControl().SetResetModifierKey(SkinWidget::GetResetModifier("ctrl"));
    m_Param.SetValue(1.0);
    m_Events.clear();
    Click(40 + 104, 45, NSControlKeyMask);
    EXPECT_EQ("begin set 0.25 end", Events());
    Click(40 + 80, 45, NSAlternateKeyMask);
    EXPECT_EQ("begin set 0.75 end", Events());
    EXPECT_TRUE(m_Param.IsBalanced());
}

TEST_F(CSkinLinearParamSliderTest, PixelRange_FollowsEveryResizeOfTheBackgroundEvenAfterAGivenRange)
{
    CSkinLinearParamSlider* slider = AddHorizontalSlider();
    slider->SetPixelRange(37);
    EXPECT_EQ(37.0, slider->GetMouseControl().GetPixelRange());
    EXPECT_EQ(37.0, slider->GetKeyboardControl().GetPixelRange());
    // The same size again leaves the background as it is, and so the given range.
    slider->SetSize(C2DSize(110, 20));
    EXPECT_EQ(37.0, slider->GetMouseControl().GetPixelRange());
    // A layout that widens the slider: the background takes the new length less the thumb's overhang.
    slider->SetSize(C2DSize(210, 20));
    EXPECT_EQ(C2DSize(200, 10), slider->GetSliderGraphics().GetBackgroundDrawer().GetSize());
    EXPECT_EQ(200.0, slider->GetMouseControl().GetPixelRange());
    EXPECT_EQ(200.0, slider->GetKeyboardControl().GetPixelRange());
    // Too small for its thumb: an empty active length.
    slider->SetSize(C2DSize(8, 20));
    EXPECT_EQ(0.0, slider->GetMouseControl().GetPixelRange());
    EXPECT_EQ(0.0, slider->GetKeyboardControl().GetPixelRange());
}

TEST_F(CSkinLinearParamSliderTest, PixelRange_MarginsBeyondTheLengthJumpToZeroAndDragNothing)
{
    ConfigureParam(ParamTypeReal, 0.0, 1.0, 1.0);
    CSkinLinearParamSlider* slider = AddSlider(true, C2DSize(100, 10), C2DSize(11, 20), C2DPoint(40, 40), 60, 60);
    EXPECT_EQ(0.0, slider->GetMouseControl().GetPixelRange());
    const int thumb = slider->GetSliderGraphics().GetThumbOffset().GetX();
    const int outside = thumb > 50 ? 5 : 90;
    Press(40 + outside, 50);
    Drag(40 + outside + 30, 50);
    Release(40 + outside + 30, 50);
    EXPECT_EQ("begin set 0 end", Events());
    EXPECT_TRUE(m_Param.IsBalanced());
}

TEST_F(CSkinLinearParamSliderTest, Looks_FollowTheWidgetStateAndThePointer)
{
    ConfigureParam(ParamTypeReal, 0.0, 1.0, 0.5);
    CSkinLinearParamSlider* slider = AddHorizontalSlider();
    Display();
    EXPECT_EQ(kSliderThumb, Pixel(40 + 55, 41));
    EXPECT_EQ(kSliderFilled, Pixel(40 + 20, 50));
    EXPECT_EQ(kSliderEmpty, Pixel(40 + 80, 50));
    // The pointer over it: the mouse-over look and the keyboard focus.
    Mouse(NSMouseMoved, 40 + 80, 50);
    EXPECT_TRUE(slider->HasFocus());
    EXPECT_EQ(IWidgetBase::WidgetStateMouseOver, slider->GetSliderGraphics().GetThumbDrawer().GetImageIndex());
    Display();
    EXPECT_EQ(kSliderHoverThumb, Pixel(40 + 55, 41));
    // Keys step by one pixel of the active length.
    Key(kUp);
    EXPECT_DOUBLE_EQ(0.51, m_Param.GetValue());
    // Disabled: no images for that look, and no input.
    slider->SetEnabled(false);
    EXPECT_EQ(0, slider->GetSliderGraphics().GetBackgroundDrawer().GetImageIndex());
    m_Events.clear();
    Click(40 + 20, 50);
    EXPECT_EQ("", Events());
}

} // namespace
