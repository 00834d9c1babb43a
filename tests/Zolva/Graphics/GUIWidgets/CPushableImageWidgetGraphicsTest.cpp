/*
 * Checks a drawer that shows one image per state of a pushable widget and picks the slot by
 * following a state value. The tests fill the slots, change the value and read the result in three
 * ways: the image recorded while drawing, the rectangles of the requested redraws, and the answers
 * to hit and transparency queries. The value is declared before the drawer, which attaches to it
 * on construction and has to detach on destruction.
 */
#include "Zolva/Graphics/Support/RecordingSurface.h"
#include "Zolva/Graphics/Support/RedrawRecorder.h"
#include "Zolva/Graphics/Support/TestImages.h"

#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/Graphics/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "Zolva/Graphics/Images/ISharedImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Zolva;
using namespace Zolva::Graphics;
using namespace Zolva::DataModel::GUIWidgets;
using GraphicsTest::CRedrawRecorder;
using GraphicsTest::NewImage;

namespace {

CGImageRef DrawnImage(I2DGraphics& drawer)
{
    // Null stands for no image as well as for more than one, so a match with an expected image
    // also proves that there was a single draw.
    const std::vector<GraphicsTest::SDrawn> drawn = GraphicsTest::Record(drawer);
    return drawn.size() == 1 ? drawn[0].m_Image : nullptr;
}

} // namespace

TEST(CPushableImageWidgetGraphics, FollowsTheStateWithOneRedrawPerChange)
{
    Core::TValue<PushableWidget::EStateValue> state(PushableWidget::StateNormal);
    std::vector<std::unique_ptr<ISharedImage>> images;
    for (int i = 0; i < PushableWidget::StateCount; ++i)
        images.emplace_back(NewImage(10 + i, 6));
    {
        CPushableImageWidgetGraphics drawer(state);
        EXPECT_EQ(PushableWidget::StateCount, drawer.GetImageDrawer().GetCatalog().GetCount());
        for (int i = 0; i < PushableWidget::StateCount; ++i)
        {
            // Hover alone gets an alpha image, so the transparency answer has to change with the
            // state.
            if (i == PushableWidget::StateHover)
                drawer.SetAlphaImage(i, *images[i], nullptr, 255);
            else
                drawer.SetImage(i, *images[i], nullptr);
        }
        drawer.FitSize();
        // The fit covers the widest slot, not the current one: the normal image is 11 wide (10 +
        // 1), the pushed one 14 (10 + 4).
        EXPECT_EQ(Core::C2DSize(14, 6), drawer.GetSize());
        EXPECT_EQ(images[PushableWidget::StateNormal]->GetNativeImage(), DrawnImage(drawer));
        // Created after the setup, so redraws caused by filling slots and fitting are not counted.
        CRedrawRecorder redraws(drawer);

        state.SetValue(PushableWidget::StatePushed);
        ASSERT_EQ(1u, redraws.m_Rectangles.size());
        EXPECT_EQ(Core::C2DRectangle(0, 0, 14, 6), redraws.m_Rectangles[0]);
        EXPECT_EQ(images[PushableWidget::StatePushed]->GetNativeImage(), DrawnImage(drawer));
        EXPECT_TRUE(drawer.HitTest(Core::C2DPoint(13, 5)));
        EXPECT_FALSE(drawer.IsTransparent());

        // Sized by its owner: the redraw covers the new size.
        drawer.SetSize(Core::C2DSize(20, 9));
        state.SetValue(PushableWidget::StateHover);
        ASSERT_EQ(2u, redraws.m_Rectangles.size());
        EXPECT_EQ(Core::C2DRectangle(0, 0, 20, 9), redraws.m_Rectangles[1]);
        EXPECT_TRUE(drawer.IsTransparent());
        // The hit area is the image, not the widget: the hover image is 13 wide, so column 13 is
        // just past it although the widget is 20 wide.
        EXPECT_FALSE(drawer.HitTest(Core::C2DPoint(13, 5)));
    }
    // The drawer is gone and no longer listens to the state (a listener left behind would be used after free).
    state.SetValue(PushableWidget::StateDisabled);
}

TEST(CPushableImageWidgetGraphics, StartsOnTheStatesCurrentSlot)
{
    Core::TValue<PushableWidget::EStateValue> state(PushableWidget::StateFocus);
    std::unique_ptr<ISharedImage> focus(NewImage(3, 3));
    CPushableImageWidgetGraphics drawer(state);
    drawer.SetImage(PushableWidget::StateFocus, *focus, nullptr);
    drawer.FitSize();
    EXPECT_EQ(PushableWidget::StateFocus, drawer.GetImageDrawer().GetImageIndex());
    EXPECT_EQ(focus->GetNativeImage(), DrawnImage(drawer));
    EXPECT_TRUE(drawer.HitTest(Core::C2DPoint(1, 1)));
    // An empty slot draws nothing and is never hit.
    state.SetValue(PushableWidget::StateDisabled);
    EXPECT_EQ(nullptr, DrawnImage(drawer));
    EXPECT_TRUE(drawer.IsTransparent());
    EXPECT_FALSE(drawer.HitTest(Core::C2DPoint(1, 1)));
    // Slots outside the five are ignored: the size stays that of the focus image.
    std::unique_ptr<ISharedImage> large(NewImage(30, 30));
    // Had either call stored the 30 x 30 image, the fit below would grow past 3 x 3.
    drawer.SetImage(PushableWidget::StateCount, *large, nullptr);
    drawer.SetAlphaImage(-1, *large, nullptr, 255);
    drawer.FitSize();
    EXPECT_EQ(Core::C2DSize(3, 3), drawer.GetSize());
    EXPECT_EQ(PushableWidget::StateCount, drawer.GetImageDrawer().GetCatalog().GetCount());
}
