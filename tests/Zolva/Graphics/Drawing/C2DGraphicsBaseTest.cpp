/*
 * Exercises the size and redraw events of the drawing base class through a minimal drawer.
 * CTestDrawer supplies the drawing methods and one setter, and CRecorder, connected by commands,
 * keeps what the events deliver. A size change goes out through the size event alone, while a
 * changed value asks for a redraw of the full rectangle; repeating a size or value triggers
 * neither.
 */
#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Zolva;
using namespace Zolva::Graphics;

namespace {

// A drawer whose only setter changes what is drawn.
class CTestDrawer : public C2DGraphicsBase
{
public:
    void Draw(IDrawSurface&, const ISimple2DRegion*) override {}
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    bool IsTransparent() const override { return false; }

    void SetValue(int value)
    {
        if (value == m_Value)
            return;
        // The value is stored before the request, so a listener that reacts during the call finds
        // the new one.
        m_Value = value;
        RequestRedraw();
    }

private:
    int m_Value = 0;
};

struct CRecorder
{
    void OnSize() { ++m_SizeCount; }
    void OnRedraw(const Core::C2DRectangle& rectangle) { m_Redraws.push_back(rectangle); }
    int m_SizeCount = 0;
    std::vector<Core::C2DRectangle> m_Redraws;
};

} // namespace

TEST(C2DGraphicsBase, SetSize_NotifiesOnlyWhenChangedAndRequestsNoRedraw)
{
    CTestDrawer drawer;
    CRecorder recorder;
    Core::TCommand<CRecorder> onSize(&recorder, &CRecorder::OnSize);
    Core::TArgCommand<CRecorder, const Core::C2DRectangle&> onRedraw(&recorder, &CRecorder::OnRedraw);
    drawer.GetSizeEvent().AddListener(onSize);
    drawer.GetRedrawEvent().AddListener(onRedraw);

    EXPECT_EQ(Core::C2DSize(0, 0), drawer.GetSize());
    drawer.SetSize(Core::C2DSize(0, 0));
    EXPECT_EQ(0, recorder.m_SizeCount);
    drawer.SetSize(Core::C2DSize(30, 20));
    drawer.SetSize(Core::C2DSize(30, 20));
    EXPECT_EQ(1, recorder.m_SizeCount);
    EXPECT_EQ(Core::C2DSize(30, 20), drawer.GetSize());
    // The same operations through the size view.
    I2DSize& size = drawer;
    // Only the width differs, which is enough to count as a change.
    size.SetSize(Core::C2DSize(31, 20));
    EXPECT_EQ(2, recorder.m_SizeCount);
    EXPECT_TRUE(recorder.m_Redraws.empty());

    // The commands are locals that end before the drawer does, so they are taken off the events
    // first.
    drawer.GetSizeEvent().RemoveListener(&onSize);
    drawer.GetRedrawEvent().RemoveListener(&onRedraw);
}

TEST(C2DGraphicsBase, Setter_RequestsRedrawOfWholeRectangleOnlyOnChange)
{
    CTestDrawer drawer;
    drawer.SetSize(Core::C2DSize(12, 7));
    CRecorder recorder;
    Core::TArgCommand<CRecorder, const Core::C2DRectangle&> onRedraw(&recorder, &CRecorder::OnRedraw);
    drawer.GetRedrawEvent().AddListener(onRedraw);
    // 0 is the initial value and the second 3 repeats the first, so just one of these three calls
    // asks for a redraw.
    drawer.SetValue(0);
    drawer.SetValue(3);
    drawer.SetValue(3);
    ASSERT_EQ(1u, recorder.m_Redraws.size());
    EXPECT_EQ(Core::C2DRectangle(0, 0, 12, 7), recorder.m_Redraws[0]);
    drawer.GetRedrawEvent().RemoveListener(&onRedraw);
}
