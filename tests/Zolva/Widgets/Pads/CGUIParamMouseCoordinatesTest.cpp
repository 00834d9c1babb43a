// The XY parameter pad hosted in a key window: the pointer's column sets x and its row y (upwards) while it
// moves with no button held, one unbracketed change per move; drags, positions outside and thin axes change
// nothing.

#include "Zolva/Widgets/Pads/CGUIParamMouseCoordinates.h"

#include "Zolva/Widgets/SkinControlsTestSupport.h"

namespace {

using Zolva::DataModel::GUIWidgets::CGUIParamMouseCoordinates;
using namespace SkinControlsTest;

class CXYPadTest : public CSkinControlsFixture
{
protected:
    void SetUp() override
    {
        CSkinControlsFixture::SetUp();
        m_YParam.GetParamInfo().SetType(Zolva::DataModel::Objects::ParamTypeReal);
        m_YParam.GetParamInfo().SetMax(1.0);
        m_YParam.SetValue(0.25);
        m_Param.SetValue(0.25);
        m_Events.clear();
    }
    // A pad of the size at (kLeft, kTop), connected to m_Param (x) and m_YParam (y); the pointer then rests away.
    CGUIParamMouseCoordinates* PlacePad(const C2DSize& size)
    {
        auto* pad = new CGUIParamMouseCoordinates(m_Placeholder, m_Placeholder);
        pad->SetSize(size);
        pad->SetPosition(C2DPoint(kLeft, kTop));
        m_pRoot->AddChild(pad, true);
        pad->GetXParamControl().Connect(m_Param);
        pad->GetYParamControl().Connect(m_YParam);
        Mouse(NSMouseMoved, 5, 5);
        m_Events.clear();
        return pad;
    }
    void MoveTo(int column, int row) { Mouse(NSMouseMoved, kLeft + column, kTop + row); }
    // The first move over the pad is its entry, which sets nothing; the one after it sets the values.
    void Enter(int column, int row)
    {
        MoveTo(column, row);
        m_Events.clear();
    }
    // A new pad of the size, entered at one point and then moved to another: the events of that move.
    std::string EnterAndMove(const C2DSize& size, const C2DPoint& entry, const C2DPoint& to)
    {
        PlacePad(size);
        Enter(entry.GetX(), entry.GetY());
        MoveTo(to.GetX(), to.GetY());
        return Events();
    }

    static const int kLeft = 80;
    static const int kTop = 40;
    ZolvaTest::CCountingCaptureParam m_YParam;
};

TEST_F(CXYPadTest, ColumnsSetXAndRowsSetYUpwards)
{
    CGUIParamMouseCoordinates* pad = PlacePad(C2DSize(51, 11));
    EXPECT_TRUE(pad->GetEmptyGraphics().IsTransparent());
    EXPECT_TRUE(pad->GetEmptyGraphics().IsMouseSensitive());
    Enter(20, 3);
    EXPECT_DOUBLE_EQ(0.25, m_Param.GetValue());
    const struct
    {
        int column, row;
        double x, y;
    } cases[] = {{25, 10, 0.5, 0.0}, {50, 1, 1.0, 0.9}, {1, 5, 0.02, 0.5}, {10, 9, 0.2, 0.1}};
    for (const auto& c : cases)
    {
        MoveTo(c.column, c.row);
        EXPECT_DOUBLE_EQ(c.x, m_Param.GetValue()) << c.column;
        EXPECT_DOUBLE_EQ(c.y, m_YParam.GetValue()) << c.row;
    }
    // Every move is one plain change of x, never inside a gesture.
    EXPECT_EQ("set 0.5 set 1 set 0.02 set 0.2", Events());
    EXPECT_DOUBLE_EQ(0.1, m_YParam.GetValue());
}

TEST_F(CXYPadTest, DragsAndPositionsOutsideChangeNothing)
{
    EXPECT_EQ("set 0.5", EnterAndMove(C2DSize(51, 11), C2DPoint(20, 3), C2DPoint(25, 5)));
    // With the button held the pointer drags: nothing is set.
    Press(kLeft + 25, kTop + 5);
    Drag(kLeft + 40, kTop + 2);
    Drag(kLeft + 10, kTop + 8);
    Release(kLeft + 10, kTop + 8);
    EXPECT_EQ("", Events());
    EXPECT_DOUBLE_EQ(0.5, m_Param.GetValue());
    EXPECT_DOUBLE_EQ(0.5, m_YParam.GetValue());
    // At x = W or y = H, and beyond, the pad is left.
    for (const C2DPoint& outside : {C2DPoint(51, 5), C2DPoint(25, 11), C2DPoint(60, 20)})
        MoveTo(outside.GetX(), outside.GetY());
    EXPECT_EQ("", Events());
    EXPECT_DOUBLE_EQ(0.5, m_YParam.GetValue());
}

TEST_F(CXYPadTest, ATwoPixelWidePadSetsBothAxes)
{
    EXPECT_EQ("set 1", EnterAndMove(C2DSize(2, 11), C2DPoint(1, 3), C2DPoint(1, 1)));
    EXPECT_DOUBLE_EQ(0.9, m_YParam.GetValue());
}

TEST_F(CXYPadTest, ATwoPixelHighPadSetsYFromItsBottomRow)
{
    EXPECT_EQ("set 0.2", EnterAndMove(C2DSize(51, 2), C2DPoint(5, 1), C2DPoint(10, 1)));
    EXPECT_DOUBLE_EQ(0.0, m_YParam.GetValue());
}

} // namespace
