// The common step of widget elements: where a light widget goes in the widget tree, its attributes, its layout
// cell and its queued opening.

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"
#include "Zolva/GUI/Layout/CLightWidgetLayoutCell.h"
#include "Zolva/GUI/Layout/CWidgetLayoutCell.h"
#include "Zolva/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zolva/GUI/LightWidgets/CLightWidgetAdapter.h"
#include "Zolva/GUI/Support/WidgetFixture.h"
#include "Zolva/SkinEngine/GUI/Handler/ElementPropertiesTestSupport.h"

#include <algorithm>

namespace SkinUITest {
namespace {

using Zolva::AppEngine::CSkinUIElementsHandler;
using Zolva::GUI::ILightWidget;

// The fixture drives the common step in two ways: Swatch calls AttachLightWidget directly, and the
// SWATCH handlers reach it from parsed skin text. Either way the element stays open on the
// handler's widget pair and container stacks, so a further Swatch call nests inside the one before
// it. The direct tests therefore match each Swatch with an EndWidgetElement, and the order of
// these calls decides what is whose parent.
class WidgetStep : public ElementPropertiesFixture
{
protected:
    // A coloured light widget of 20 x 10 through the common step, as a light-widget element makes it.
    ILightWidget* Swatch(CNamedAttributes attributes, bool mouseSensitive = true)
    {
        ILightWidget* widget = new Zolva::GUI::LightWidgets::CGraphicsLightWidget(
            new WidgetTest::CFillDrawer(Zolva::Core::CRGBColor(0, 128, 255)), true);
        widget->SetSize(Zolva::Core::C2DSize(20, 10));
        // The step's result is stored because the widget itself is returned; tests read it as
        // m_Results.back(). The first two flags are false because both sizes are given, where the
        // SWATCH handler passes true for an absent "width" or "height".
        m_Results.push_back(m_Handler.GetWidgetAttach().AttachLightWidget(widget, attributes, mouseSensitive,
                                                        Zolva::Core::C2DSize(20, 10), false, false, true));
        return widget;
    }

    // Needs an open element, as it reads the back of the stack. The answer changes with each
    // Swatch and EndWidgetElement, so a test that needs an outer pair's widget later copies the
    // pointer first.
    const CSkinUIElementsHandler::SWidgetPair& Top() { return m_Handler.GetWidgetPairStack().back(); }

    // SWATCH: a coloured light widget of its "width" x "height" placed by the common step, closed by the shared
    // widget end; its cell is recorded.
    void AddTestHandlers() override
    {
        m_Parser.AddElementHandler("SWATCH", new CFunctionBegin([this](const IConstNamedAttributes& attributes) {
                                       // An absent or negative size becomes 0, so width='-4' gives
                                       // a widget 0 wide.
                                       const Zolva::Core::C2DSize size(
                                           std::max(0, Zolva::Containers::GetIntAttribute(attributes, "width", 0)),
                                           std::max(0, Zolva::Containers::GetIntAttribute(attributes, "height", 0)));
                                       ILightWidget* widget = new Zolva::GUI::LightWidgets::CGraphicsLightWidget(
                                           new WidgetTest::CFillDrawer(Zolva::Core::CRGBColor(255, 0, 0)), true);
                                       widget->SetSize(size);
                                       // An absent attribute passes true for its axis, which lets
                                       // the cell size itself by its content; a present one keeps
                                       // the size given, even when that was clamped to 0.
                                       const bool result = m_Handler.GetWidgetAttach().AttachLightWidget(
                                           widget, attributes, true, size, !attributes.GetValue("width"),
                                           !attributes.GetValue("height"), true);
                                       // The new cell is on top of the container stack only until
                                       // a nested element opens, so it is recorded at once, and
                                       // before the result is returned so that a failed step
                                       // records its cell too.
                                       m_Cells.push_back(m_Handler.GetContainerStack().back());
                                       return result;
                                   }));
        m_Parser.AddElementEndHandler("SWATCH", new CFunctionEnd([this] { return m_Handler.EndWidgetElement(); }));
    }

    // Cells in the order of the start tags: a parent comes before its children. Only SWATCH
    // elements add to it, not direct Swatch calls.
    std::vector<Zolva::Layout::IGroupLayoutCell*> m_Cells;

    // One result for each Swatch call, in call order; parsed SWATCH elements return theirs to the
    // parser instead.
    std::vector<bool> m_Results;
};

TEST_F(WidgetStep, AWidgetWithoutWindowlessParentGetsAnAdapterAndAWidgetCell)
{
    ILightWidget* widget = Swatch(Attributes({{"margin", "3"}, {"layout_type", "row"}}));
    EXPECT_TRUE(m_Results.back());
    Zolva::GUI::CLightWidgetAdapter* adapter = dynamic_cast<Zolva::GUI::CLightWidgetAdapter*>(Top().m_pWidget);
    ASSERT_NE(nullptr, adapter);
    EXPECT_EQ(widget, adapter->GetRootWidget());
    EXPECT_EQ(widget, Top().m_pLightWidget);
    ASSERT_EQ(1u, m_Skin.GetRootCells().size());
    Zolva::GUI::CWidgetLayoutCell* cell = dynamic_cast<Zolva::GUI::CWidgetLayoutCell*>(m_Skin.GetRootCells()[0]);
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ(adapter, &cell->GetWidget());
    EXPECT_EQ(3, cell->GetHMargin());
    EXPECT_EQ(Zolva::Layout::LayoutHorizontal, cell->GetLayoutType());
    EXPECT_FALSE(cell->IsAutoWidth());
    EXPECT_EQ(cell, m_Handler.GetContainerStack().back()) << "nested elements are laid out inside the widget";
    EXPECT_TRUE(m_Handler.GetOpenedWidgets().empty()) << "no parent to open it in";
    EXPECT_TRUE(m_Handler.EndWidgetElement());
    EXPECT_TRUE(m_Handler.GetWidgetPairStack().empty());
    EXPECT_TRUE(m_Handler.GetContainerStack().empty());
    // Closing the element empties both stacks but leaves its pair behind as the previous sibling.
    EXPECT_EQ(adapter, m_Handler.GetPreviousSibling().m_pWidget);
}

TEST_F(WidgetStep, InsideAWidgetElementAWidgetIsALightChildUnlessItAsksForASystemWidget)
{
    ILightWidget* outer = Swatch(Attributes({}));
    // Kept now because Top() will name the child's pair once the next Swatch is open.
    Zolva::GUI::IWidget* outerAdapter = Top().m_pWidget;
    ILightWidget* child = Swatch(Attributes({}));
    EXPECT_TRUE(m_Results.back());
    EXPECT_EQ(outer, child->GetParent());
    // A light child has no system widget of its own, so its pair holds only the light widget.
    EXPECT_EQ(nullptr, Top().m_pWidget);
    EXPECT_EQ(child, Top().m_pLightWidget);
    Zolva::GUI::CLightWidgetLayoutCell* childCell =
        dynamic_cast<Zolva::GUI::CLightWidgetLayoutCell*>(m_Handler.GetContainerStack().back());
    ASSERT_NE(nullptr, childCell);
    EXPECT_EQ(child, &childCell->GetWidget());
    EXPECT_TRUE(m_Handler.EndWidgetElement());

    ILightWidget* hosted = Swatch(Attributes({{"system_widget", "true"}}));
    EXPECT_TRUE(m_Results.back());
    Zolva::GUI::CLightWidgetAdapter* adapter = dynamic_cast<Zolva::GUI::CLightWidgetAdapter*>(Top().m_pWidget);
    ASSERT_NE(nullptr, adapter);
    EXPECT_NE(outerAdapter, adapter);
    EXPECT_EQ(hosted, adapter->GetRootWidget());
    EXPECT_EQ(nullptr, hosted->GetParent()) << "the adapter is opened under the enclosing widget instead";
    // Only the hosted widget's adapter is queued: the outer adapter had no parent to open in, and
    // the light child has no adapter.
    ASSERT_EQ(1u, m_Handler.GetOpenedWidgets().size());
    EXPECT_EQ(adapter, m_Handler.GetOpenedWidgets()[0]);
    EXPECT_TRUE(m_Handler.EndWidgetElement());
    EXPECT_TRUE(m_Handler.EndWidgetElement());

    m_Handler.GetBaseState().m_WindowlessMode = false;
    Swatch(Attributes({}));
    EXPECT_NE(nullptr, Top().m_pWidget) << "with windowless mode off every widget gets its system widget";
    EXPECT_TRUE(m_Handler.EndWidgetElement());
    m_Handler.Reset();
}

TEST_F(WidgetStep, OnlyFalseHidesAndTheCellFollowsTheWidgetsVisibility)
{
    struct SCase
    {
        const char* m_Visible;
        bool m_Shown;
    };
    // Only the text "false" hides; "no" and the empty string leave the widget shown.
    const SCase cases[] = {{"no", true}, {"", true}, {"false", false}};
    // Stays open through the loop so that each case's widget is a light child of it, with no
    // adapter in between.
    Swatch(Attributes({}));
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_Visible);
        ILightWidget* widget = Swatch(Attributes({{"visible", c.m_Visible}}));
        EXPECT_EQ(c.m_Shown, widget->IsVisible());
        Zolva::GUI::CBaseWidgetLayoutCell* cell =
            dynamic_cast<Zolva::GUI::CBaseWidgetLayoutCell*>(m_Handler.GetContainerStack().back());
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(c.m_Shown, cell->IsWidgetVisible());
        m_Handler.EndWidgetElement();
    }
    m_Handler.EndWidgetElement();

    // With the outer element closed this widget gets an adapter, and it is the adapter's
    // visibility that is checked.
    Swatch(Attributes({{"visible", "false"}}));
    EXPECT_FALSE(Top().m_pWidget->IsVisible()) << "an adapter takes the attributes of its widget's element";
    m_Handler.EndWidgetElement();
}

TEST_F(WidgetStep, OpacityIsARealOrAPercentageClampedToOne)
{
    struct SCase
    {
        const char* m_Opacity;
        float m_Value;
    };
    // A percentage is divided by 100 before clamping: "150%" is 1.5 and ends as 1. Without the
    // sign the number is taken as it is, so "2" is 2.0, not two per cent, and also ends as 1; "-1"
    // is raised to 0.
    const SCase cases[] = {{"50%", 0.5f}, {"150%", 1.0f}, {"2", 1.0f}, {"-1", 0.0f}, {"0.25", 0.25f}};
    Swatch(Attributes({}));
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_Opacity);
        ILightWidget* widget = Swatch(Attributes({{"opacity", c.m_Opacity}}));
        EXPECT_FLOAT_EQ(c.m_Value, widget->GetOpacity());
        m_Handler.EndWidgetElement();
    }
    // Starts at 0.5 so that an unchanged opacity can be told from one reset to 0 or 1.
    ILightWidget* widget = Swatch(Attributes({{"opacity", "0.5"}}));
    m_Handler.GetWidgetAttach().ApplyLightWidgetAttributes(*widget, Attributes({{"opacity", ""}}));
    EXPECT_FLOAT_EQ(0.5f, widget->GetOpacity()) << "an empty opacity changes nothing";
    m_Handler.EndWidgetElement();
    m_Handler.EndWidgetElement();
}

TEST_F(WidgetStep, MouseSensitivityFollowsTheElementsDefault)
{
    struct SCase
    {
        bool m_Default;
        const char* m_Value;
        bool m_Sensitive;
    };
    // Only "true" and "false" override the element's default. "no" leaves a sensitive widget
    // sensitive, and "yes" leaves an insensitive one insensitive. A null value stands for an
    // absent attribute.
    const SCase cases[] = {{true, nullptr, true},  {true, "false", false}, {true, "no", true},
                           {false, nullptr, false}, {false, "true", true},  {false, "yes", false}};
    for (const SCase& c : cases)
    {
        // The null value is replaced before it is appended, as adding a null pointer to a
        // std::string is undefined.
        SCOPED_TRACE(std::string(c.m_Default ? "on " : "off ") + (c.m_Value ? c.m_Value : "(absent)"));
        ILightWidget* widget = Swatch(c.m_Value ? Attributes({{"mouse_sensitive", c.m_Value}}) : Attributes({}),
                                      c.m_Default);
        EXPECT_EQ(c.m_Sensitive, widget->IsMouseSensitive());
        m_Handler.EndWidgetElement();
    }
}

TEST_F(WidgetStep, AStandardCursorGoesToTheWidget)
{
    ILightWidget* widget = Swatch(Attributes({{"cursor", "system::hand"}}));
    EXPECT_NE(nullptr, widget->GetCursor());
    m_Handler.EndWidgetElement();
}

TEST_F(WidgetStep, ARefusedCommonPropertyFailsTheStepButTheWidgetIsPlaced)
{
    // Both calls come before the widget with the id "w" is attached, so that its step meets the
    // refusal.
    Require("w.focus");
    Take("w.focus");
    Swatch(Attributes({{"id", "w"}}));
    EXPECT_FALSE(m_Results.back());
    EXPECT_EQ(1u, m_Skin.GetRootCells().size());
    // The failed step still leaves its pair on the stack, so the element has to be ended like any
    // other.
    EXPECT_EQ(1u, m_Handler.GetWidgetPairStack().size());
    m_Handler.EndWidgetElement();
}

TEST_F(WidgetStep, WidgetsOfASkinFileAreLaidOutInTheirGroupsAndInsideTheirWidget)
{
    // The second SWATCH gives no width or height, so its size comes from its two children.
    ASSERT_TRUE(Parse(Write("skin.xml", "<SKIN><ROW spacing='5'><SWATCH width='20' height='10'/>"
                                        "<SWATCH layout_type='row' margin='2' spacing='1'>"
                                        "<SWATCH width='6' height='4'/><SWATCH width='6' height='4'/></SWATCH>"
                                        "</ROW></SKIN>")));
    Zolva::Layout::CGroupLayoutCell* row = dynamic_cast<Zolva::Layout::CGroupLayoutCell*>(m_Skin.GetRootCells()[0]);
    ASSERT_NE(nullptr, row);
    ASSERT_EQ(4u, m_Cells.size());
    // The sizes and positions below are results of this layout pass, so it has to run before they
    // are read.
    row->Relayout(Zolva::Core::C2DPoint(0, 0));
    // Across: margin 2, child 6, spacing 1, child 6, margin 2, which is 17. Down: margin 2, child
    // 4, margin 2, which is 8.
    EXPECT_EQ(Zolva::Core::C2DSize(2 + 6 + 1 + 6 + 2, 2 + 4 + 2), m_Cells[1]->GetSize())
        << "the widget's cell takes its content's size";
    // The row is 20 + 5 + 17 = 42 wide and as high as its tallest cell, 10 against 8.
    EXPECT_EQ(Zolva::Core::C2DSize(20 + 5 + 17, 10), row->GetSize());
    EXPECT_EQ(0, m_Cells[0]->GetPosition().GetX());
    // The first cell's width of 20 plus the row's spacing of 5.
    EXPECT_EQ(25, m_Cells[1]->GetPosition().GetX());
    EXPECT_EQ(m_Cells[1], m_Cells[2]->GetParent());
    // One child's width of 6 plus the spacing of 1. Comparing the two children with each other
    // keeps the check independent of the origin their positions are measured from.
    EXPECT_EQ(m_Cells[2]->GetPosition().GetX() + 7, m_Cells[3]->GetPosition().GetX());
    EXPECT_TRUE(m_Handler.GetWidgetPairStack().empty());
    EXPECT_TRUE(m_Handler.GetContainerStack().empty());
}

} // namespace
} // namespace SkinUITest
