// The parameter text and tooltip elements: value texts, their edit box and drag control, and tooltips.

#include "Zolva/SkinEngine/GUI/Handler/Creators/CParamTextElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/CTooltipElementCreator.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamTextEditBox.h"
#include "Zolva/Widgets/Texts/CGUIParamTextControl.h"
#include "Zolva/Widgets/Texts/CGUIParamTextWidget.h"
#include "Zolva/Widgets/Tooltips/CGUISysParamTooltip.h"
#include "Zolva/Widgets/Tooltips/CGUISysStringTooltip.h"
#include "Zolva/GUI/Widgets/CTooltip.h"
#include "Zolva/Graphics/Fonts/IFont.h"
#include "Zolva/Graphics/GUIWidgets/PushableWidget.h"
#include "Zolva/SkinEngine/GUI/Handler/ElementWidgetsTestSupport.h"

namespace SkinUITest {
namespace {

using Zolva::Core::C2DSize;
using Zolva::Core::CRGBColor;
using Zolva::Core::IMessageLog;
using Zolva::DataModel::GUIWidgets::CGUIParamTextControl;
using Zolva::DataModel::GUIWidgets::CGUIParamTextWidget;
namespace PushableWidget = Zolva::DataModel::GUIWidgets::PushableWidget;

// The numbers are chosen for the tests below: the default 5 gives a short text, the maximum 1000 a
// longer one, and on this range a normalized 0.5 is the plain value 500.
const char* const kGainParam = "<PARAM id='gain' min='0' max='1000' default='5'/>";

class ParamTextElements : public ElementWidgetsFixture
{
protected:
    // Call it only after a Load whose content declares 'gain', since the pointer is dereferenced
    // right after the check. The check is an EXPECT because a fatal ASSERT cannot be used in a
    // function that returns a value.
    ICaptureParam& Gain()
    {
        ICaptureParam* gain = Param("gain");
        EXPECT_NE(nullptr, gain);
        return *gain;
    }
};

TEST_F(ParamTextElements, AParamTextWithoutWidthGrowsAndShrinksWithItsValueText)
{
    // Word breaking is asked for without a width on purpose: the format check below shows that the
    // request is dropped.
    ASSERT_TRUE(Load(std::string(kGainParam) + "<PARAM_TEXT param_id='gain' word_break='true'/>"));
    CGUIParamTextWidget* text = Light<CGUIParamTextWidget>();
    ASSERT_NE(nullptr, text);
    EXPECT_FALSE(text->IsMouseSensitive());
    // Compares addresses, so the viewer must hold the skin's own parameter and not one with equal
    // values.
    EXPECT_EQ(&Gain(), &text->GetTextViewer().GetParam());
    EXPECT_FALSE(text->GetTextDrawer().GetTextFormat().IsWordBreak()) << "wrapping needs a width";
    // The width for the default value 5 is kept as the reference for both later comparisons.
    const int narrow = text->GetGraphics()->GetSize().GetWidth();
    EXPECT_GT(narrow, 0);

    // No layout or paint call stands between setting the value and reading the size, so the widget
    // has to resize itself as part of the value change.
    Gain().SetValue(1000);
    const int wide = text->GetGraphics()->GetSize().GetWidth();
    EXPECT_GT(wide, narrow);
    EXPECT_EQ(text->GetTextDrawer().GetTextExtent(0), text->GetGraphics()->GetSize());
    Gain().SetValue(5);
    // Going back to 5 must give exactly the first width. A widget that only ever grew would pass
    // the check for 1000 and fail here.
    EXPECT_EQ(narrow, text->GetGraphics()->GetSize().GetWidth());

    // Its cell was given no size: it takes the widget's and follows it.
    Zolva::GUI::CWidgetLayoutCell* cell = dynamic_cast<Zolva::GUI::CWidgetLayoutCell*>(m_Skin.GetRootCells().at(0));
    ASSERT_NE(nullptr, cell);
    EXPECT_FALSE(cell->IsFixedSizeSet());
    EXPECT_TRUE(cell->IsFollowingWidgetSize());
}

TEST_F(ParamTextElements, AParamTextWithAWidthKeepsItAndWraps)
{
    // The creator is called directly instead of through Load, so the element is still open and its
    // widget and cell can be inspected before EndWidgetElement closes it.
    EXPECT_TRUE(Zolva::AppEngine::CParamTextElementCreator(m_Handler).BeginParamText(
        Attributes({{"width", "60"}, {"word_break", "true"}, {"multiline", "true"}})));
    auto* text = dynamic_cast<CGUIParamTextWidget*>(OpenWidget());
    ASSERT_NE(nullptr, text);
    EXPECT_TRUE(text->GetTextDrawer().GetTextFormat().IsWordBreak());
    ASSERT_NE(nullptr, OpenCell());
    EXPECT_TRUE(OpenCell()->IsFixedSizeSet());
    EXPECT_FALSE(OpenCell()->IsFollowingWidgetSize());
    // Only the width was given. The cell takes 60 as it stands and gets its height from the text
    // measured at that width, so the expected height is computed with the widget's own drawer and
    // does not depend on the font.
    EXPECT_EQ(C2DSize(60, text->GetTextDrawer().GetTextExtent(60).GetHeight()), OpenCell()->GetFixedSize());
    EXPECT_TRUE(m_Handler.EndWidgetElement());
}

TEST_F(ParamTextElements, TheValueFormatShapesTheTextAndABadFormatIsAWarningOnly)
{
    // The first element has a readable format and a template that uses the number. The second has
    // an unreadable format and no template, so the two results can be told apart in one load.
    ASSERT_TRUE(Load(std::string(kGainParam) + "<PARAM_TEXT param_id='gain' value_format='.3' content='{value} dB'/>"
                                               "<PARAM_TEXT param_id='gain' value_format='x3'/>"));
    ASSERT_NE(nullptr, Light<CGUIParamTextWidget>(1));
    // The format '.3' turns 5 into 5.000, and the template then puts it in place of {value},
    // giving "5.000 dB".
    EXPECT_STREQ("5.000 dB", Light<CGUIParamTextWidget>()->GetTextViewer().GetValue());
    // Without a template that asks for the number, the parameter's own converter writes the value.
    EXPECT_STREQ("5.0 ", Light<CGUIParamTextWidget>(1)->GetTextViewer().GetValue());
    // Comparing the whole list proves that the bad format is reported once and that the good '.3'
    // causes no warning.
    EXPECT_EQ(std::vector<std::string>{"PARAM_TEXT, 'x3' : Invalid value format. Using default."},
              Messages(IMessageLog::kWarning));
    EXPECT_TRUE(Messages(IMessageLog::kError).empty());
}

// The expected rows follow one chain: disabled and hover fall back to the normal colour, focus to
// hover, and pushed to focus. With red as normal and only hover given as blue, focus takes blue
// from hover and pushed takes it from focus, while disabled stays red.
TEST_F(ParamTextElements, AParamTextControlFallsBackAlongTheStateColourChain)
{
    const CRGBColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), grey(128, 128, 128), white(255, 255, 255);
    struct SCase
    {
        const char* m_Name;
        std::vector<std::pair<const char*, const char*>> m_Given;
        // Disabled, normal, focus, hover, pushed: the slots' order.
        CRGBColor m_Expected[5];
    };
    // The first row tells the chain's direction: with only focus given, pushed turns green while
    // hover stays red, so pushed looks at focus before hover. In the last row the colour lacks its
    // '#', cannot be read and counts as not given, so red fills all slots.
    const SCase cases[] = {
        {"only focus", {{"text_color_focus", "#00FF00"}}, {red, red, green, red, green}},
        {"only hover", {{"text_color_hover", "#0000FF"}}, {red, red, blue, blue, blue}},
        {"hover and pushed",
         {{"text_color_hover", "#0000FF"}, {"text_color_pushed", "#FFFFFF"}},
         {red, red, blue, blue, white}},
        {"all",
         {{"text_color_disabled", "#808080"},
          {"text_color_hover", "#0000FF"},
          {"text_color_focus", "#00FF00"},
          {"text_color_pushed", "#FFFFFF"}},
         {grey, red, green, blue, white}},
        {"no hash", {{"text_color_focus", "00FF00"}}, {red, red, red, red, red}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        // A new set for each case, so that no colour of an earlier row is carried over; the red
        // text colour is the common end of the chain.
        CNamedAttributes attributes = Attributes({{"text_color", "#FF0000"}});
        for (const auto& given : c.m_Given)
            attributes.SetValue(given.first, given.second);
        EXPECT_TRUE(Zolva::AppEngine::CParamTextElementCreator(m_Handler).BeginParamTextControl(attributes));
        auto* control = dynamic_cast<CGUIParamTextControl*>(OpenWidget());
        ASSERT_NE(nullptr, control);
        // The slot number indexes m_Expected directly. Its five columns must match StateCount, so
        // a new state needs a new column in each row.
        for (int slot = 0; slot < PushableWidget::StateCount; ++slot)
            EXPECT_EQ(c.m_Expected[slot], control->GetTextGraphics().GetStateTextColor(slot)) << slot;
        // Without a width its cell follows the text, as a parameter text's does.
        ASSERT_NE(nullptr, OpenCell());
        EXPECT_TRUE(OpenCell()->IsFollowingWidgetSize());
        // Closes this round's widget before the next one is begun, as OpenWidget and OpenCell
        // report the element that is currently open.
        EXPECT_TRUE(m_Handler.EndWidgetElement());
    }
}

TEST_F(ParamTextElements, AParamTextControlDragsItsParameterAsItsAttributesSay)
{
    // The id is made of the element's id 'drag' and the property 'value'; further down the test
    // moves the control through this parameter.
    Require("drag.value");
    // The second control leaves out most attributes and gives an unreadable pixel range, so each
    // setting of the first can be compared with its default.
    ASSERT_TRUE(Load(std::string(kGainParam) +
                     "<PARAM_TEXT_CONTROL id='drag' param_id='gain' pixel_range='200' orientation='horizontal'"
                     " reset_modifier_key='ctrl' fine_ratio='4' value_format='.0'"
                     " content='{value}'/>"
                     "<PARAM_TEXT_CONTROL param_id='gain' mouse_sensitive='false' pixel_range='wide'/>"));
    CGUIParamTextControl* drag = Light<CGUIParamTextControl>();
    CGUIParamTextControl* plain = Light<CGUIParamTextControl>(1);
    ASSERT_NE(nullptr, drag);
    ASSERT_NE(nullptr, plain);
    EXPECT_TRUE(drag->IsMouseSensitive());
    EXPECT_FALSE(plain->IsMouseSensitive());
    EXPECT_EQ(200.0, drag->GetMouseControl().GetPixelRange());
    EXPECT_EQ(60.0, plain->GetMouseControl().GetPixelRange()) << "unreadable: the control's own";
    EXPECT_TRUE(drag->GetMouseControl().IsHorizontal());
    EXPECT_FALSE(plain->GetMouseControl().IsHorizontal());
    EXPECT_EQ(2, drag->GetMouseControl().GetResetModifierKey());
    EXPECT_EQ(0, plain->GetMouseControl().GetResetModifierKey());
    EXPECT_EQ(4, drag->GetParamControl().GetFineRatio());
    // The format '.0' writes no decimals, so the default 5 reads "5".
    EXPECT_STREQ("5", drag->GetTextViewer().GetValue());

    // Control and text follow the parameter; the control's gestures are the skin's.
    EXPECT_EQ(&Gain(), &drag->GetTextViewer().GetParam());
    ASSERT_NE(nullptr, Param("drag.value"));
    // This parameter is normalized: 0.5 on the range 0 to 1000 sets 'gain' to 500, and the text is
    // rewritten from the new value.
    Param("drag.value")->SetValue(0.5);
    EXPECT_EQ(500.0, Gain().GetValue());
    EXPECT_STREQ("500", drag->GetTextViewer().GetValue());
    // Both elements register a control with the skin, including the one that ignores the mouse.
    ASSERT_EQ(2u, m_Skin.GetControls().size());
    // Begin and end must come as a pair, since the skin counts as captured until the gesture is
    // ended.
    drag->GetParamControl().BeginCapture();
    EXPECT_TRUE(m_Skin.IsCaptured());
    drag->GetParamControl().EndCapture();
    EXPECT_FALSE(m_Skin.IsCaptured());
}

TEST_F(ParamTextElements, AParamTextEditBoxEditsItsParameterInItsFormat)
{
    ASSERT_TRUE(Load(std::string(kGainParam) +
                     "<PARAM_TEXT_EDIT_BOX param_id='gain' content='{value} Hz' value_format='.1'/>"));
    auto* box = System<Zolva::DataModel::GUIWidgets::CGUISysParamTextEditBox>();
    ASSERT_NE(nullptr, box);
    EXPECT_STREQ("5.0 Hz", box->GetParamTextControl().GetValue());
    Zolva::GUI::CWidgetLayoutCell* cell = dynamic_cast<Zolva::GUI::CWidgetLayoutCell*>(m_Skin.GetRootCells().at(0));
    ASSERT_NE(nullptr, cell);
    // Neither width nor height was given, so this is the element's own default size.
    EXPECT_EQ(C2DSize(100, 20), cell->GetFixedSize());
    ASSERT_EQ(1u, m_Skin.GetControls().size());
    Zolva::DataModel::Controls::CParamTextControl& control = box->GetParamTextControl();
    // The text is set between begin and end of a capture, the same frame a gesture of the drag
    // control has.
    control.BeginCapture();
    EXPECT_TRUE(m_Skin.IsCaptured());
    // The text is entered without its unit. It is read as the number 12.5, and the control's own
    // text is then written again through format and template as "12.5 Hz".
    control.SetValue("12.5");
    control.EndCapture();
    EXPECT_FALSE(m_Skin.IsCaptured());
    EXPECT_EQ(12.5, Gain().GetValue());
    EXPECT_STREQ("12.5 Hz", control.GetValue());
}

TEST_F(ParamTextElements, TooltipsOpenNoStyleScopeAndPickTheirKind)
{
    // One element for each way to choose a tooltip: a parameter, a string object, a fixed text,
    // and no attribute at all.
    ASSERT_TRUE(Load(std::string(kGainParam) + "<STRING id='hint' default='Boost'/>"
                                               "<PARAM_TOOLTIP param_id='gain' value_format='.2' content='{value}'"
                                               " tip_style='balloon'/>"
                                               "<TOOLTIP string_id='hint'/>"
                                               "<TOOLTIP text='Fixed' font_size='30'/>"
                                               "<TOOLTIP/>"));
    auto* paramTip = System<Zolva::DataModel::GUIWidgets::CGUISysParamTooltip>();
    ASSERT_NE(nullptr, paramTip);
    EXPECT_EQ(&Gain(), &paramTip->GetTextViewer().GetParam());
    EXPECT_STREQ("5.00", paramTip->GetTextViewer().GetValue());
    auto* stringTip = System<Zolva::DataModel::GUIWidgets::CGUISysStringTooltip>();
    ASSERT_NE(nullptr, stringTip);
    EXPECT_STREQ("Boost", stringTip->GetStringViewer().GetValue());
    auto* fixed = System<Zolva::GUI::Widgets::CTooltip>();
    ASSERT_NE(nullptr, fixed);
    EXPECT_STREQ("Fixed", fixed->GetText());
    EXPECT_EQ(30, fixed->GetFont().GetHeight());
    // The index counts widgets of the same class only, so 1 is the element without attributes: it
    // still makes a plain tooltip, after the one with the fixed text.
    ASSERT_NE(nullptr, System<Zolva::GUI::Widgets::CTooltip>(1));
    EXPECT_STREQ("", System<Zolva::GUI::Widgets::CTooltip>(1)->GetText());
    EXPECT_TRUE(m_Skin.GetRootCells().empty()) << "tooltips take no place in the layout";

    // Colour and font size are given here because they are style attributes. Both tooltips are
    // begun directly and left open, so the stacks below are read at the moment when a scope would
    // be on them.
    EXPECT_TRUE(Zolva::AppEngine::CTooltipElementCreator(m_Handler).BeginTooltip(
        Attributes({{"text", "x"}, {"text_color", "#FF0000"}, {"font_size", "30"}})));
    EXPECT_TRUE(
        Zolva::AppEngine::CTooltipElementCreator(m_Handler).BeginParamTooltip(Attributes({{"font_size", "30"}})));
    EXPECT_TRUE(m_Handler.GetFontStack().empty());
    EXPECT_TRUE(m_Handler.GetTextColorStack().empty());
    EXPECT_TRUE(m_Handler.GetWidgetPairStack().empty());
    // Ended in the reverse order of their beginning, as nested elements would be.
    EXPECT_TRUE(Zolva::AppEngine::CTooltipElementCreator(m_Handler).EndParamTooltip());
    EXPECT_TRUE(Zolva::AppEngine::CTooltipElementCreator(m_Handler).EndTooltip());
}

TEST_F(ParamTextElements, ATooltipWithAnEmptyStringIdIsAStringTooltipWhoseConnectionFails)
{
    // The result of Load is not looked at; the test judges by the widget made, the string it is
    // bound to and the log.
    Load("<TOOLTIP string_id='' text='unused'/>");
    auto* stringTip = System<Zolva::DataModel::GUIWidgets::CGUISysStringTooltip>();
    ASSERT_NE(nullptr, stringTip);
    // The presence of string_id decides the kind, and the text given beside it makes no plain
    // tooltip.
    EXPECT_EQ(nullptr, System<Zolva::GUI::Widgets::CTooltip>());
    // After the failed connection the viewer is bound to the model's placeholder string, so it
    // still refers to an object.
    EXPECT_EQ(&Model().GetMissingString(), &stringTip->GetStringViewer().GetString());
    EXPECT_TRUE(LogHolds(": Unknown identifier (object does not exist)."));
}

} // namespace
} // namespace SkinUITest
