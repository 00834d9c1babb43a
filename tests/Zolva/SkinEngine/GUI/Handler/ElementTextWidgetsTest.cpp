// The attributes of edit boxes and tooltips.

#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/DataModel/CCaptureText.h"
#include "Zolva/Graphics/Fonts/CFont.h"
#include "Zolva/Graphics/Fonts/CSharedFont.h"
#include "Zolva/GUI/Layout/CWidgetLayoutCell.h"
#include "Zolva/GUI/Widgets/CTextEditBoxBase.h"
#include "Zolva/GUI/Widgets/CTooltipBase.h"
#include "Zolva/SkinEngine/GUI/Handler/ElementPropertiesTestSupport.h"

namespace SkinUITest {
namespace {

using Zolva::Core::CRGBColor;
using Zolva::GUI::Widgets::CTextEditBoxBase;

// Applies attributes through the elements handler to edit boxes and a tooltip, without a skin
// file, and checks what reached them. Box() makes a box over the shared text, lets the handler
// apply the attributes and keeps the handler's result in m_Results; OpenCell() then finds the
// layout cell the handler left open. Tests look at the box and its cell before EndWidgetElement()
// closes the element. The destructor clears the skin data, and with it the boxes, while m_Text
// still exists.
class ElementTextWidgets : public ElementPropertiesFixture
{
protected:
    // The box belongs to the skin data, which goes before the text it edits.
    ~ElementTextWidgets() override { m_Skin.Clear(); }

    CTextEditBoxBase* Box(const CNamedAttributes& attributes)
    {
        CTextEditBoxBase* box = new CTextEditBoxBase(m_Text);
        m_Results.push_back(m_Handler.ApplyEditBoxAttributes(*box, attributes));
        return box;
    }

    Zolva::GUI::CWidgetLayoutCell* OpenCell()
    {
        // The stack must not be empty, so this is for use between Box() and EndWidgetElement(); an
        // open container of another class gives null.
        return dynamic_cast<Zolva::GUI::CWidgetLayoutCell*>(m_Handler.GetContainerStack().back());
    }

    Zolva::DataModel::CCaptureText m_Text;
    std::vector<bool> m_Results;
};

TEST_F(ElementTextWidgets, AnEditBoxTakesTheStyleItsColoursAndItsDefaultSize)
{
    // The scope has to be open before the box is made, because the text colour and the font height
    // come from the style in force when the attributes are applied.
    m_Handler.OpenStyleScope(Attributes({{"text_color", "#FF0000"}, {"font_size", "21"}}));
    CTextEditBoxBase* box = Box(Attributes({{"background_color", "#102030"}}));
    EXPECT_TRUE(m_Results.back());
    EXPECT_EQ(CRGBColor(255, 0, 0), box->GetTextColor());
    EXPECT_EQ(CRGBColor(0x10, 0x20, 0x30), box->GetBackgroundColor());
    EXPECT_EQ(CRGBColor(0x10, 0x20, 0x30), box->GetEditBackgroundColor()) << "the background serves for both";
    EXPECT_TRUE(box->IsBordered());
    EXPECT_FALSE(box->IsNotifyOnTextChange());
    ASSERT_NE(nullptr, box->GetFont());
    EXPECT_EQ(21, box->GetFont()->GetHeight());
    Zolva::GUI::CWidgetLayoutCell* cell = OpenCell();
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ(box, &cell->GetWidget());
    // Neither width nor height is among the attributes, so this is the default size.
    EXPECT_EQ(Zolva::Core::C2DSize(100, 20), cell->GetFixedSize());
    EXPECT_EQ(box, m_Handler.GetWidgetPairStack().back().m_pWidget);
    EXPECT_TRUE(m_Handler.EndWidgetElement());
}

TEST_F(ElementTextWidgets, TheEditingColourEdgesAndTypingFollowTheirAttributes)
{
    CTextEditBoxBase* box = Box(Attributes({{"background_color", "#102030"},
                                            {"background_edit_color", "#405060"},
                                            {"show_edges", "false"},
                                            {"change_on_type", "true"},
                                            {"width", "150"},
                                            {"height", "24"}}));
    EXPECT_TRUE(m_Results.back());
    EXPECT_EQ(CRGBColor(0x40, 0x50, 0x60), box->GetEditBackgroundColor());
    EXPECT_FALSE(box->IsBordered());
    EXPECT_TRUE(box->IsNotifyOnTextChange());
    ASSERT_NE(nullptr, OpenCell());
    EXPECT_EQ(Zolva::Core::C2DSize(150, 24), OpenCell()->GetFixedSize());
    EXPECT_TRUE(m_Handler.EndWidgetElement());
}

TEST_F(ElementTextWidgets, ATooltipFontStartsFromTheDefaultFontNotTheStyleScope)
{
    Zolva::Core::TValue<const char*> text("tip");
    Zolva::GUI::Widgets::CTooltipBase tooltip(text, false);
    m_Handler.OpenStyleScope(Attributes({{"font_size", "30"}}));
    m_Handler.ApplyTooltipAttributes(tooltip, Attributes({{"font_height", "+2"}, {"font_weight", "bold"}}));
    // The sign makes the height relative: 2 is added to the default font's height, where the
    // scope's 30 as a base would give 32.
    EXPECT_EQ(m_Handler.GetDefaultFont().GetHeight() + 2, tooltip.GetFont().GetHeight());
    EXPECT_EQ(700, tooltip.GetFont().GetWeight());
    m_Handler.PopElementScope();
}

} // namespace
} // namespace SkinUITest
