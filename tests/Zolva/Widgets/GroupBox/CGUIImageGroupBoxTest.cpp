// The image group box: the nine parts' layout read back from the drawer for
// whole and partial sets of pictures, the transparency rule, the draw mode of
// edges and centre, and the look in a window snapshot.

#include "Zolva/Widgets/GroupBox/CGUIImageGroupBox.h"

#include "Zolva/Widgets/SkinControlsTestSupport.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Support/TestImages.h"

#include <memory>
#include <vector>

namespace
{

using namespace SkinControlsTest;

// One colour per part, opaque.
const uint32_t kGroupBoxColours[CImageGroupBoxGraphics::PartCount] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                                                      0xFFFFFF00u, 0xFF00FFFFu, 0xFFFF00FFu,
                                                                      0xFF800000u, 0xFF008000u, 0xFF000080u};

class CGUIImageGroupBoxTest : public CSkinControlsFixture
{
protected:
    // Gives the part an opaque picture of the size in its colour.
    void SetPart(CImageGroupBoxGraphics& drawer, int part, int width, int height)
    {
        m_Images.emplace_back(
            GraphicsTest::NewImage(width, height, kGroupBoxColours[part >= 0 && part < 9 ? part : 0]));
        drawer.SetImage(part, *m_Images.back(), nullptr);
    }
    // Corners of 10 x 10, edges 10 thick and a 10 x 10 centre.
    void SetAllParts(CImageGroupBoxGraphics& drawer)
    {
        for (int part = 0; part < CImageGroupBoxGraphics::PartCount; ++part)
            SetPart(drawer, part, 10, 10);
    }
    std::vector<std::unique_ptr<Zolva::Graphics::ISharedImage>> m_Images;
};

TEST_F(CGUIImageGroupBoxTest, Layout_CornersOnceEdgesAndCentreFillTheRest)
{
    CImageGroupBoxGraphics drawer;
    SetAllParts(drawer);
    drawer.SetSize(C2DSize(100, 50));
    const C2DRectangle expected[] = {{0, 0, 10, 10},  {10, 0, 80, 10},  {90, 0, 10, 10},
                                     {0, 10, 10, 30}, {10, 10, 80, 30}, {90, 10, 10, 30},
                                     {0, 40, 10, 10}, {10, 40, 80, 10}, {90, 40, 10, 10}};
    for (int part = 0; part < CImageGroupBoxGraphics::PartCount; ++part)
    {
        EXPECT_EQ(expected[part], drawer.GetPartRectangle(part)) << part;
        EXPECT_EQ(expected[part].GetSize(), drawer.GetPart(part).GetSize()) << part;
    }
    EXPECT_FALSE(drawer.IsTransparent());
    EXPECT_TRUE(drawer.HitTest(C2DPoint(50, 25)));
    EXPECT_FALSE(drawer.HitTest(C2DPoint(100, 25)));
    EXPECT_FALSE(drawer.HitTest(C2DPoint(50, -1)));
    // Even when stretched, a part answers only inside its own rectangle.
    drawer.SetDrawMode(2);
    EXPECT_TRUE(drawer.HitTest(C2DPoint(99, 49)));
    EXPECT_FALSE(drawer.HitTest(C2DPoint(100, 50)));

    // Smaller than its corners: stretched sizes of 0, overlapping corners;
    // negative sizes count as 0.
    drawer.SetSize(C2DSize(15, -4));
    EXPECT_EQ(C2DSize(15, 0), drawer.GetSize());
    EXPECT_EQ(C2DRectangle(10, 0, 0, 10), drawer.GetPartRectangle(CImageGroupBoxGraphics::PartTop));
    EXPECT_EQ(C2DRectangle(5, -10, 10, 10), drawer.GetPartRectangle(CImageGroupBoxGraphics::PartBottomRight));
    EXPECT_EQ(C2DSize(0, 0), drawer.GetPart(CImageGroupBoxGraphics::PartCenter).GetSize());
}

TEST_F(CGUIImageGroupBoxTest, Layout_MissingPartsLeaveTheirSpaceToTheNeighbours)
{
    const struct
    {
        std::vector<int> parts;
        int part;
        C2DRectangle expected;
        bool transparent;
    } cases[] = {
        // Only the centre: it fills the box, and the empty parts make it
        // transparent.
        {{CImageGroupBoxGraphics::PartCenter}, CImageGroupBoxGraphics::PartCenter, {0, 0, 100, 50}, true},
        // Without a top-left picture the top edge starts at 0.
        {{1, 2, 3, 4, 5, 6, 7, 8}, CImageGroupBoxGraphics::PartTop, {0, 0, 90, 10}, true},
        {{1, 2, 3, 4, 5, 6, 7, 8}, CImageGroupBoxGraphics::PartLeft, {0, 0, 10, 40}, true},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8}, CImageGroupBoxGraphics::PartRight, {90, 10, 10, 30}, false},
    };
    for (const auto& c : cases)
    {
        CImageGroupBoxGraphics drawer;
        for (int part : c.parts)
            SetPart(drawer, part, 10, 10);
        drawer.SetSize(C2DSize(100, 50));
        EXPECT_EQ(c.expected, drawer.GetPartRectangle(c.part)) << c.part << " of " << c.parts.size();
        EXPECT_EQ(c.transparent, drawer.IsTransparent()) << c.part << " of " << c.parts.size();
    }
}

TEST_F(CGUIImageGroupBoxTest, DrawMode_EdgesAndCentreTakeItCornersStayNormalChangesRedraw)
{
    CImageGroupBoxGraphics drawer;
    int redraws = 0;
    struct CRedrawCounter : Zolva::Core::TIArgCommand<const C2DRectangle&>
    {
        int* counter;
        void Execute(const C2DRectangle&) override { ++*counter; }
    } counter;
    counter.counter = &redraws;
    drawer.GetRedrawEvent().AddListener(counter);
    EXPECT_EQ(1, drawer.GetDrawMode());
    for (int part = 0; part < CImageGroupBoxGraphics::PartCount; ++part)
        EXPECT_EQ(CImageGroupBoxGraphics::PartTop == part || CImageGroupBoxGraphics::PartLeft == part ||
                          CImageGroupBoxGraphics::PartCenter == part || CImageGroupBoxGraphics::PartRight == part ||
                          CImageGroupBoxGraphics::PartBottom == part
                      ? Zolva::Graphics::ImageDrawModeRepeat
                      : Zolva::Graphics::ImageDrawModeNormal,
                  drawer.GetPart(part).GetDrawMode())
            << part;
    drawer.SetDrawMode(1);
    EXPECT_EQ(0, redraws);
    drawer.SetDrawMode(2);
    EXPECT_EQ(1, redraws);
    EXPECT_EQ(Zolva::Graphics::ImageDrawModeStretch, drawer.GetPart(CImageGroupBoxGraphics::PartCenter).GetDrawMode());
    EXPECT_EQ(Zolva::Graphics::ImageDrawModeNormal, drawer.GetPart(CImageGroupBoxGraphics::PartTopLeft).GetDrawMode());
    // A new picture redraws; an index outside the nine parts is ignored.
    SetPart(drawer, CImageGroupBoxGraphics::PartTop, 10, 10);
    EXPECT_EQ(2, redraws);
    SetPart(drawer, 9, 10, 10);
    SetPart(drawer, -1, 10, 10);
    EXPECT_EQ(2, redraws);
    drawer.GetRedrawEvent().RemoveListener(&counter);
}

TEST_F(CGUIImageGroupBoxTest, Snapshot_EachPartDrawsItsAreaAndClicksPassThrough)
{
    for (int mode : {1, 2})
    {
        auto* box = new CGUIImageGroupBox;
        SetAllParts(box->GetGroupBoxGraphics());
        box->GetGroupBoxGraphics().SetDrawMode(mode);
        box->SetSize(C2DSize(100, 50));
        box->SetPosition(C2DPoint(20, 20));
        m_pRoot->AddChild(box, true);
        EXPECT_FALSE(box->IsMouseSensitive());
        Display();
        const struct
        {
            int x, y, part;
        } points[] = {{21, 21, 0},  {30, 25, 1},  {98, 25, 1}, {115, 25, 2}, {25, 40, 3}, {70, 45, 4},
                      {101, 52, 4}, {115, 40, 5}, {25, 65, 6}, {60, 65, 7},  {115, 68, 8}};
        for (const auto& p : points)
            EXPECT_EQ(kGroupBoxColours[p.part], Pixel(p.x, p.y)) << mode << ": " << p.x << ", " << p.y;
        m_pRoot->RemoveChild(box);
        delete box;
    }
}

} // namespace
