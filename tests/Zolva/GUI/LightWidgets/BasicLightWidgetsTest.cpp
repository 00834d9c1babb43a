/*
 * Checks the basic light widgets: whether a text widget paints its background and asks for a
 * repaint, who deletes a graphics widget's drawer, and which drawer a bitmap widget uses. The
 * painting test displays the widget tree and reads pixels back; the ownership test relies on
 * scopes ending.
 */
#include "Zolva/GUI/LightWidgets/CBitmapLightWidget.h"
#include "Zolva/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zolva/GUI/LightWidgets/CTextLightWidget.h"
#include "Zolva/GUI/Mac/SystemServices.h"

#include "Zolva/GUI/Support/LightWidgetFixture.h"

namespace {

using namespace WidgetTest;
using Zolva::GUI::LightWidgets::CBitmapLightWidget;
using Zolva::GUI::LightWidgets::CGraphicsLightWidget;
using Zolva::GUI::LightWidgets::CTextLightWidget;

class BasicLightWidgetsTest : public CLightWidgetFixture
{
};

uint32_t Argb(CRGBColor c)
{
    // Packs the colour as 0xAARRGGBB with full alpha, to compare with Pixel: (0, 255, 0) becomes
    // 0xFF00FF00.
    return 0xFF000000u | (uint32_t(c.GetRed()) << 16) | (uint32_t(c.GetGreen()) << 8) | c.GetBlue();
}

TEST_F(BasicLightWidgetsTest, AnOpaqueTextWidgetFillsItsRectangleAndRepaintsWhenItsCaptionChanges)
{
    for (bool transparent : {false, true})
    {
        Add("under", C2DRectangle(0, 0, 200, 100), CRGBColor(0, 0, 0));
        auto* text = new CTextLightWidget(transparent);
        text->m_TextDrawer.SetFitToText(false);
        text->SetPosition(Zolva::Core::C2DPoint(10, 10));
        text->SetSize(C2DSize(100, 30));
        m_pRoot->AddChild(text, true);
        Display();
        // The black widget underneath shows through only when the text widget is transparent.
        const uint32_t expected = transparent ? 0xFF000000u : Argb(Zolva::GUI::GetSystemColor(2));
        EXPECT_EQ(expected, Pixel(105, 35)) << transparent;
        CCounter invalidated;
        text->GetInvalidatedEvent().AddListener(invalidated);
        text->m_Caption.SetValue("Gain");
        EXPECT_GE(invalidated.m_Count, 1);
        // The listener is a local of this pass, so it is detached before the widget is removed and
        // the counter goes out of scope.
        text->GetInvalidatedEvent().RemoveListener(&invalidated);
        m_pRoot->RemoveAllChildren();
    }
}

TEST_F(BasicLightWidgetsTest, AGraphicsWidgetDeletesOnlyAnOwnedDrawerAndLeavesAnotherOneUnheard)
{
    CFillDrawer drawer(CRGBColor(0, 255, 0));
    {
        CGraphicsLightWidget widget(&drawer, false);
        widget.SetSize(C2DSize(10, 10));
        // The widget's size is passed on to its drawer.
        EXPECT_EQ(C2DSize(10, 10), drawer.GetSize());
        EXPECT_EQ(&drawer, widget.GetGraphics());
    }
    drawer.GetRedrawEvent(); // still alive
    auto* owned = new CFillDrawer(CRGBColor(0, 255, 0));
    { CGraphicsLightWidget widget(owned, true); } // ASan reports a leak if it is not deleted
    CBitmapLightWidget bitmap;
    EXPECT_EQ(&bitmap.m_ImageGraphics, bitmap.GetGraphics());
    EXPECT_TRUE(bitmap.IsTransparent());
}

} // namespace
