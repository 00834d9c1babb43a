// The static and text elements: font files, image group boxes, empty widgets, texts, text fields, text edit boxes
// and images.

#include "Zolva/SkinEngine/GUI/Handler/Creators/CImageElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/CTextElementCreator.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Widgets/GroupBox/CGUIImageGroupBox.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysStringEditBox.h"
#include "Zolva/Widgets/Texts/CGUIStringEditableViewer.h"
#include "Zolva/Widgets/Texts/CGUIStringViewer.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/Graphics/Drawers/C2DEmptyGraphics.h"
#include "Zolva/Graphics/Drawers/CImageGraphics.h"
#include "Zolva/GUI/LightWidgets/CBitmapLightWidget.h"
#include "Zolva/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zolva/GUI/LightWidgets/CTextLightWidget.h"
#include "Zolva/GUI/Widgets/CTextEditBoxBase.h"
#include "Zolva/GUI/Widgets/CTooltipBase.h"
#include "Zolva/SkinEngine/GUI/Handler/ElementWidgetsTestSupport.h"

#include <algorithm>

namespace SkinUITest {
namespace {

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;
using Zolva::Core::IMessageLog;
using Zolva::GUI::LightWidgets::CTextLightWidget;

// Exercises the creators of the static and text elements in two ways. Load reads a skin fragment
// from start to end, after which Light and System fetch the finished widgets by type and index.
// The other tests call a creator's Begin method directly, so that OpenWidget and OpenCell can show
// the widget and its layout cell while the element is still open. In that style EndWidgetElement
// has to close the element before the next case begins, or the next widget would open inside it.
class StaticElements : public ElementWidgetsFixture
{};

// A skin data that notes the font files it unloads instead of unloading them.
class CFontRecordingSkinData : public Zolva::AppEngine::CGUISkinData
{
public:
    // Registering and clearing font files is what the test asks of this skin, so the base gets
    // only a log and null for the rest.
    explicit CFontRecordingSkinData(Zolva::Core::IMessageLog* log) : CGUISkinData(nullptr, nullptr, log) {}
    // Clear has to run here. From the base destructor the virtual call would no longer reach this
    // class's UnloadFont, and m_Unloaded would already be gone.
    ~CFontRecordingSkinData() override { Clear(); }
    // Paths in the order they were unloaded.
    std::vector<std::string> m_Unloaded;

protected:
    // The path is copied into a string, so the record does not depend on how long the caller's
    // buffer lives.
    void UnloadFont(const char* path) override { m_Unloaded.push_back(path); }
};

// An absent file attribute and an empty one are the same mistake: the load fails, one error is
// logged and no path is registered.
TEST_F(StaticElements, LoadFontWithoutFileIsAnErrorAndFailsTheSkin)
{
    for (const char* element : {"<LOAD_FONT/>", "<LOAD_FONT file=''/>"})
    {
        SCOPED_TRACE(element);
        // The error list is compared as a whole, so the message of the first case must be gone
        // before the second is judged.
        m_Log.Clear();
        EXPECT_FALSE(Load(element));
        EXPECT_EQ(std::vector<std::string>{"Cannot load font. \"file\" attribute missing."},
                  Messages(IMessageLog::kError));
        EXPECT_TRUE(m_Skin.GetFontFiles().empty());
    }
}

// Unlike a missing attribute, a file that is named but cannot be loaded does not fail the skin.
// Its path is registered all the same, and a later Clear will ask for it to be unloaded.
TEST_F(StaticElements, AFontFileThatDoesNotLoadIsAWarningAndStaysRegisteredUntilTheSkinIsCleared)
{
    // Nothing here creates the font file, so loading it must fail. The TEXT after it shows whether
    // reading went on.
    EXPECT_TRUE(Load("<LOAD_FONT file='fonts/Face.ttf'/><TEXT value='A' font_face='Face'/>"));
    // The relative path of the attribute is resolved against the skin's folder, both in the
    // warning and in the registered entry.
    const std::string path = m_Folder / "fonts/Face.ttf";
    EXPECT_TRUE(Messages(IMessageLog::kError).empty());
    EXPECT_EQ(std::vector<std::string>{"Could not load font " + path}, Messages(IMessageLog::kWarning));
    ASSERT_EQ(1u, m_Skin.GetFontFiles().size());
    EXPECT_STREQ(path.c_str(), m_Skin.GetFontFiles()[0].GetString());
    ASSERT_NE(nullptr, Light<CTextLightWidget>()) << "the skin goes on";
    m_Skin.Clear();
    EXPECT_TRUE(m_Skin.GetFontFiles().empty());

    // Clearing unloads every registered file, in order.
    CFontRecordingSkinData skin(&m_Log);
    {
        // A second handler is needed because a handler is tied to one skin. The inner block ends
        // it before the skin it works on.
        CSkinUIElementsHandler handler(&m_Log, m_Parser, skin, Zolva::GUI::CResourcesManager::GetInstance(), nullptr);
        // Neither file is created, so both calls below succeed in the same way as the unloadable
        // font above: they return true and register the path.
        const std::string first = m_Folder / "One.ttf", second = m_Folder / "Two.otf";
        EXPECT_TRUE(
            Zolva::AppEngine::CTextElementCreator(handler).BeginLoadFont(Attributes({{"file", first.c_str()}})));
        EXPECT_TRUE(
            Zolva::AppEngine::CTextElementCreator(handler).BeginLoadFont(Attributes({{"file", second.c_str()}})));
        // Cleared explicitly, because after the Clear in the destructor there would be no record
        // left to look at.
        skin.Clear();
        EXPECT_EQ((std::vector<std::string>{first, second}), skin.m_Unloaded);
    }
}

// An empty string_id counts as none, so the text shows its value in a plain text widget. An id
// that resolves gives a different widget type, bound to the string, and the value is ignored. With
// neither attribute the caption is empty.
TEST_F(StaticElements, ATextWithAnEmptyStringIdShowsItsValueAndOneWithAnIdShowsTheString)
{
    ASSERT_TRUE(Load("<STRING id='band' default='Band 1'/>"
                     "<TEXT string_id='' value='Gain'/>"
                     "<TEXT string_id='band' value='unused'/>"
                     "<TEXT/>"));
    CTextLightWidget* caption = Light<CTextLightWidget>();
    ASSERT_NE(nullptr, caption);
    EXPECT_STREQ("Gain", caption->m_Caption.GetValue());
    // Index 1 is the third TEXT of the skin: the bound one is not a CTextLightWidget and does not
    // count in this lookup.
    ASSERT_NE(nullptr, Light<CTextLightWidget>(1));
    EXPECT_STREQ("", Light<CTextLightWidget>(1)->m_Caption.GetValue());
    auto* viewer = Light<Zolva::DataModel::GUIWidgets::CGUIStringViewer>();
    ASSERT_NE(nullptr, viewer);
    EXPECT_STREQ("Band 1", viewer->GetStringViewer().GetValue());
    // A second viewer would mean that the empty or the absent id had been bound to something.
    EXPECT_EQ(nullptr, Light<Zolva::DataModel::GUIWidgets::CGUIStringViewer>(1));
    EXPECT_FALSE(caption->IsMouseSensitive());
    EXPECT_TRUE(caption->m_TextDrawer.IsTransparent());

    // The string's changes show; unloading the skin leaves the viewer on the placeholder.
    auto* band = Find<Zolva::DataModel::Objects::ICaptureString>("band");
    ASSERT_NE(nullptr, band);
    // The viewer refers to the string itself and not to a copy of its text, so the new value shows
    // without a reload.
    band->SetValue("Band 2");
    EXPECT_STREQ("Band 2", viewer->GetStringViewer().GetValue());
    // Disconnect and not Clear, as the viewer must still exist to be examined on the next line.
    m_Skin.Disconnect();
    // Compared by address: it has to be the model's own placeholder, not just a string with equal
    // text.
    EXPECT_EQ(&Model().GetMissingString(), &viewer->GetStringViewer().GetString());
}

// A given dimension is used as it stands and a missing one is measured from the text. With a width
// of 120 and no height, the cell is 120 wide and as high as the text wrapped at 120. Without a
// width there is nothing to wrap at, so word_break has no effect.
TEST_F(StaticElements, ATextWrapsOnlyWithAWidthAndFitsItsTextInTheDimensionsNotGiven)
{
    struct SCase
    {
        // Null leaves the attribute out altogether, here and for the height.
        const char* m_Width;
        const char* m_Height;
        bool m_WordBreak;
    };
    for (const SCase& c : {SCase{nullptr, nullptr, false}, SCase{"120", nullptr, true}, SCase{"120", "30", true}})
    {
        SCOPED_TRACE(std::string(c.m_Width ? c.m_Width : "-") + " x " + (c.m_Height ? c.m_Height : "-"));
        // Word break is requested in every case, so the false expected in the first one comes from
        // the missing width alone.
        CNamedAttributes attributes = Attributes({{"value", "Gain"}, {"word_break", "true"}, {"multiline", "true"}});
        if (c.m_Width)
            attributes.SetValue("width", c.m_Width);
        if (c.m_Height)
            attributes.SetValue("height", c.m_Height);
        EXPECT_TRUE(Zolva::AppEngine::CTextElementCreator(m_Handler).BeginText(attributes));
        auto* text = dynamic_cast<CTextLightWidget*>(OpenWidget());
        ASSERT_NE(nullptr, text);
        Zolva::Graphics::CTextDrawer& drawer = text->m_TextDrawer;
        EXPECT_EQ(c.m_WordBreak, drawer.GetTextFormat().IsWordBreak());
        EXPECT_FALSE(drawer.GetTextFormat().IsSingleLine());

        // Zero stands for no given width. The expected extent comes from the drawer itself, which
        // keeps the test independent of the metrics of the font in use.
        const int width = c.m_Width ? 120 : 0;
        const C2DSize extent = drawer.GetTextExtent(width);
        ASSERT_NE(nullptr, OpenCell());
        // A measured dimension is handed to the layout as a fixed size too, so neither direction
        // is automatic even when no attribute was given.
        EXPECT_FALSE(OpenCell()->IsAutoWidth());
        EXPECT_FALSE(OpenCell()->IsAutoHeight());
        EXPECT_EQ(C2DSize(c.m_Width ? 120 : extent.GetWidth(), c.m_Height ? 30 : extent.GetHeight()),
                  OpenCell()->GetFixedSize());

        // The layout gives the drawer its size; a new text refits only the dimensions not given.
        drawer.SetSize(C2DSize(120, 30));
        // Setting the caption is enough to trigger the refit; nothing else is called before the
        // size is read.
        text->m_Caption.SetValue("A much longer caption");
        // Measured after the change, so it belongs to the new caption. With both dimensions given
        // the drawer stays at 120 by 30; with none it leaves that size for the full extent of the
        // longer text.
        const C2DSize refit = drawer.GetTextExtent(c.m_Width ? 120 : 0);
        EXPECT_EQ(C2DSize(c.m_Width ? 120 : refit.GetWidth(), c.m_Height ? 30 : refit.GetHeight()), drawer.GetSize());
        EXPECT_TRUE(m_Handler.EndWidgetElement());
    }
}

// A plain image fixes its missing dimensions to those of the picture, here 12 by 8. A repeated
// image leaves them automatic, so that the layout decides how much area is tiled. Stretch sets
// only the draw mode and has no say in the cell's size.
TEST_F(StaticElements, AnImageTakesItsPictureSizeUnlessRepeatedAndStretchWinsOverRepeat)
{
    // Width and height differ, so mixing them up would show.
    const std::string tile = Picture("tile.png", 12, 8);
    struct SCase
    {
        const char* m_Repeat;
        const char* m_Stretch;
        const char* m_Width;
        Zolva::Graphics::EImageDrawMode m_Mode;
        bool m_AutoWidth;
        // Compared only when m_AutoWidth is false; in the automatic rows the number is not read.
        int m_FixedWidth;
    };
    // With repeat and stretch both true, the mode is stretch but the width is still automatic,
    // because repeat alone decides that. The value "yes" is not "true", so the last row behaves as
    // if repeat were absent.
    const SCase cases[] = {
        {nullptr, nullptr, nullptr, Zolva::Graphics::ImageDrawModeNormal, false, 12},
        {"true", nullptr, nullptr, Zolva::Graphics::ImageDrawModeRepeat, true, 12},
        {"true", nullptr, "40", Zolva::Graphics::ImageDrawModeRepeat, false, 40},
        {"true", "true", nullptr, Zolva::Graphics::ImageDrawModeStretch, true, 12},
        {nullptr, "true", "40", Zolva::Graphics::ImageDrawModeStretch, false, 40},
        {"yes", nullptr, nullptr, Zolva::Graphics::ImageDrawModeNormal, false, 12},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_Repeat ? c.m_Repeat : "-") + " " + (c.m_Stretch ? c.m_Stretch : "-") + " " +
                     (c.m_Width ? c.m_Width : "-"));
        CNamedAttributes attributes = Attributes({{"image", tile.c_str()}});
        if (c.m_Repeat)
            attributes.SetValue("repeat", c.m_Repeat);
        if (c.m_Stretch)
            attributes.SetValue("stretch", c.m_Stretch);
        if (c.m_Width)
            attributes.SetValue("width", c.m_Width);
        EXPECT_TRUE(Zolva::AppEngine::CImageElementCreator(m_Handler).BeginImage(attributes));
        auto* image = dynamic_cast<Zolva::GUI::LightWidgets::CBitmapLightWidget*>(OpenWidget());
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(c.m_Mode, image->m_ImageGraphics.GetDrawMode());
        // The size of the picture stays 12 by 8 even with a width of 40: the attribute changes the
        // cell, not the image.
        EXPECT_EQ(C2DSize(12, 8), image->m_ImageGraphics.GetImageSize());
        EXPECT_FALSE(image->IsMouseSensitive());
        ASSERT_NE(nullptr, OpenCell());
        EXPECT_EQ(c.m_AutoWidth, OpenCell()->IsAutoWidth());
        // No case gives a height, so only repeat matters here. The null check must come first,
        // since a null pointer cannot be compared with a std::string.
        EXPECT_EQ(c.m_Repeat && c.m_Repeat == std::string("true"), OpenCell()->IsAutoHeight());
        if (!c.m_AutoWidth)
        {
            EXPECT_EQ(c.m_FixedWidth, OpenCell()->GetFixedSize().GetWidth());
        }
        EXPECT_TRUE(m_Handler.EndWidgetElement());
    }
}

// A picture that cannot be found does not refuse the element. The widget exists with an image of
// size 0 by 0, and the cell keeps the size given in the attributes.
TEST_F(StaticElements, AnImageWithoutPictureIsCreatedEmpty)
{
    const std::string missing = m_Folder / "missing.png";
    EXPECT_TRUE(Zolva::AppEngine::CImageElementCreator(m_Handler).BeginImage(
        Attributes({{"image", missing.c_str()}, {"width", "10"}, {"height", "5"}})));
    auto* image = dynamic_cast<Zolva::GUI::LightWidgets::CBitmapLightWidget*>(OpenWidget());
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(C2DSize(0, 0), image->m_ImageGraphics.GetImageSize());
    EXPECT_EQ(C2DSize(10, 5), OpenCell()->GetFixedSize());
    EXPECT_TRUE(m_Handler.EndWidgetElement());
    // Only errors are ruled out; a warning about the file would pass.
    EXPECT_TRUE(Messages(IMessageLog::kError).empty());
}

// Each of the nine image attributes fills one part of the box. The cell takes each given dimension
// by itself, but the drawer gets a size at creation only when both are present.
TEST_F(StaticElements, AnImageGroupBoxFillsItsNineSlotsAndTakesAFixedSizeOnlyWithBothDimensions)
{
    // The order is that of the part indexes, row by row from the top left, because the loops use
    // the same index for the suffix and for GetPart.
    static const char* const suffixes[] = {"_top_left", "_top",         "_top_right", "_left",        "_center",
                                           "_right",    "_bottom_left", "_bottom",    "_bottom_right"};
    CNamedAttributes attributes;
    for (int part = 0; part < 9; ++part)
    {
        const std::string name = std::string("image") + suffixes[part];
        // Every picture gets its own width, so a picture in the wrong slot is noticed: "_center"
        // is part 4 and must be 5 by 2.
        attributes.SetValue(name.c_str(), Picture("box" + std::to_string(part) + ".png", part + 1, 2).c_str());
    }
    EXPECT_TRUE(Zolva::AppEngine::CImageElementCreator(m_Handler).BeginImageGroupBox(attributes));
    auto* box = dynamic_cast<Zolva::DataModel::GUIWidgets::CGUIImageGroupBox*>(OpenWidget());
    ASSERT_NE(nullptr, box);
    for (int part = 0; part < 9; ++part)
        EXPECT_EQ(C2DSize(part + 1, 2), box->GetGroupBoxGraphics().GetPart(part).GetImageSize()) << part;
    EXPECT_EQ(1, box->GetGroupBoxGraphics().GetDrawMode()) << "edges tiled";
    EXPECT_TRUE(OpenCell()->IsAutoWidth());
    EXPECT_TRUE(OpenCell()->IsAutoHeight());
    EXPECT_FALSE(box->IsMouseSensitive());
    EXPECT_TRUE(m_Handler.EndWidgetElement());

    struct SCase
    {
        const char* m_Width;
        const char* m_Height;
        // The size of the drawer before any layout, which stays 0 by 0 when one dimension is
        // missing.
        C2DSize m_DrawerSize;
    };
    for (const SCase& c :
         {SCase{"50", nullptr, C2DSize(0, 0)}, SCase{nullptr, "30", C2DSize(0, 0)}, SCase{"50", "30", C2DSize(50, 30)}})
    {
        // No pictures are given, which shows that a box is created without them. Stretch changes
        // the draw mode from the 1 seen above to 2.
        CNamedAttributes sized = Attributes({{"stretch", "true"}});
        if (c.m_Width)
            sized.SetValue("width", c.m_Width);
        if (c.m_Height)
            sized.SetValue("height", c.m_Height);
        EXPECT_TRUE(Zolva::AppEngine::CImageElementCreator(m_Handler).BeginImageGroupBox(sized));
        auto* sizedBox = dynamic_cast<Zolva::DataModel::GUIWidgets::CGUIImageGroupBox*>(OpenWidget());
        ASSERT_NE(nullptr, sizedBox);
        EXPECT_EQ(2, sizedBox->GetGroupBoxGraphics().GetDrawMode());
        EXPECT_EQ(c.m_DrawerSize, sizedBox->GetGroupBoxGraphics().GetSize());
        // The negated pointer is true when the attribute was left out, and just that dimension is
        // automatic.
        EXPECT_EQ(!c.m_Width, OpenCell()->IsAutoWidth());
        EXPECT_EQ(!c.m_Height, OpenCell()->IsAutoHeight());
        // An automatic dimension reads as 0 in the fixed size, so a width of 50 alone gives 50 by
        // 0.
        EXPECT_EQ(C2DSize(c.m_Width ? 50 : 0, c.m_Height ? 30 : 0), OpenCell()->GetFixedSize());
        EXPECT_TRUE(m_Handler.EndWidgetElement());
    }
}

// Elements read before the closing tag become children of the box, and the end of the box makes
// the following element a sibling again.
TEST_F(StaticElements, AnImageGroupBoxHoldsTheElementsBetweenItsBeginAndEnd)
{
    ASSERT_TRUE(Load("<IMAGE_GROUP_BOX width='80' height='40'><TEXT value='Inside'/></IMAGE_GROUP_BOX>"
                     "<TEXT value='Outside'/>"));
    auto* box = Light<Zolva::DataModel::GUIWidgets::CGUIImageGroupBox>();
    ASSERT_NE(nullptr, box);
    CTextLightWidget* inside = Light<CTextLightWidget>();
    CTextLightWidget* outside = Light<CTextLightWidget>(1);
    ASSERT_NE(nullptr, inside);
    ASSERT_NE(nullptr, outside);
    // The adapters come first in the lookup: the outer text has its own, the inner one is a light child.
    EXPECT_STREQ("Outside", inside->m_Caption.GetValue());
    EXPECT_STREQ("Inside", outside->m_Caption.GetValue());
    // This pointer holds the lookup's second text, the one captioned "Inside", so it is the one
    // that must have the box as its parent.
    EXPECT_EQ(box, outside->GetParent());
    EXPECT_EQ(nullptr, inside->GetParent());
}

// Only the exact word "true" makes the widget sensitive. Absent, "false" and "yes" all leave it
// deaf to hit tests, even inside its bounds.
TEST_F(StaticElements, AWidgetAnswersHitTestsOnlyWhenMouseSensitive)
{
    struct SCase
    {
        const char* m_MouseSensitive;
        bool m_Sensitive;
    };
    for (const SCase& c : {SCase{nullptr, false}, SCase{"false", false}, SCase{"yes", false}, SCase{"true", true}})
    {
        SCOPED_TRACE(c.m_MouseSensitive ? c.m_MouseSensitive : "(absent)");
        CNamedAttributes attributes = Attributes({{"width", "30"}, {"height", "20"}});
        if (c.m_MouseSensitive)
            attributes.SetValue("mouse_sensitive", c.m_MouseSensitive);
        EXPECT_TRUE(Zolva::AppEngine::CImageElementCreator(m_Handler).BeginWidget(attributes));
        auto* widget = dynamic_cast<Zolva::GUI::LightWidgets::CGraphicsLightWidget*>(OpenWidget());
        ASSERT_NE(nullptr, widget);
        auto* drawer = dynamic_cast<Zolva::Graphics::C2DEmptyGraphics*>(widget->GetGraphics());
        ASSERT_NE(nullptr, drawer);
        EXPECT_EQ(c.m_Sensitive, widget->IsMouseSensitive());
        // The point lies within 30 by 20, so the flag alone decides the result.
        EXPECT_EQ(c.m_Sensitive, drawer->HitTest(C2DPoint(5, 5)));
        // An x of 35 is beyond the width of 30, which must miss in the sensitive case too.
        EXPECT_FALSE(drawer->HitTest(C2DPoint(35, 5)));
        EXPECT_TRUE(drawer->IsTransparent());
        // With both dimensions given the drawer is sized at creation, which is what gives the hit
        // tests above an area before any layout has run.
        EXPECT_EQ(C2DSize(30, 20), drawer->GetSize());
        EXPECT_EQ(C2DSize(30, 20), OpenCell()->GetFixedSize());
        EXPECT_TRUE(m_Handler.EndWidgetElement());
    }
    // With only a width the drawer keeps no size and the height is left to the layout.
    EXPECT_TRUE(Zolva::AppEngine::CImageElementCreator(m_Handler).BeginWidget(Attributes({{"width", "30"}})));
    EXPECT_EQ(C2DSize(0, 0), OpenWidget()->GetGraphics()->GetSize());
    EXPECT_FALSE(OpenCell()->IsAutoWidth());
    EXPECT_TRUE(OpenCell()->IsAutoHeight());
    EXPECT_TRUE(m_Handler.EndWidgetElement());
}

// Both elements name the same string, so an edit made through one must show in the other. The skin
// lists the control of each and uses them to tell whether an edit is going on.
TEST_F(StaticElements, ATextFieldAndATextEditBoxEditTheirStringAndTheSkinFollowsTheirEdits)
{
    Require("label");
    ASSERT_TRUE(Load("<STRING id='label' default='Low'/>"
                     "<TEXT_FIELD string_id='label'/>"
                     "<TEXT_EDIT_BOX string_id='label' text_color='#FF0000'/>"));
    auto* field = Light<Zolva::DataModel::GUIWidgets::CGUIStringEditableViewer>();
    ASSERT_NE(nullptr, field);
    EXPECT_TRUE(field->IsMouseSensitive());
    EXPECT_STREQ("Low", field->GetStringControl().GetValue());
    auto* box = System<Zolva::DataModel::GUIWidgets::CGUISysStringEditBox>();
    ASSERT_NE(nullptr, box);
    EXPECT_STREQ("Low", box->GetStringControl().GetValue());
    EXPECT_EQ(Zolva::Core::CRGBColor(255, 0, 0), box->GetTextColor());

    const std::vector<Zolva::Core::ICapture*>& controls = m_Skin.GetControls();
    ASSERT_EQ(2u, controls.size());
    // The controls are listed in document order. The casts give the interface pointer that the
    // list holds, so this compares identity.
    EXPECT_EQ(static_cast<Zolva::Core::ICapture*>(&field->GetStringControl()), controls[0]);
    EXPECT_EQ(static_cast<Zolva::Core::ICapture*>(&box->GetStringControl()), controls[1]);
    // BeginCapture and EndCapture bracket an edit, and the skin counts as captured only between
    // them.
    field->GetStringControl().BeginCapture();
    EXPECT_TRUE(m_Skin.IsCaptured()) << "an edit in the field is a gesture of the skin";
    field->GetStringControl().SetValue("High");
    field->GetStringControl().EndCapture();
    EXPECT_FALSE(m_Skin.IsCaptured());
    // The box was not touched; it reads the new text because both controls work on one string.
    EXPECT_STREQ("High", box->GetStringControl().GetValue());
}

// An id that resolves to nothing does not refuse the element. The field is created on the model's
// placeholder, so its control still has a string to work on.
TEST_F(StaticElements, TheTextElementsKeepThePlaceholderWhenTheStringIsMissingAndReportIt)
{
    // The result of the load is left open here; the widget and the log are what counts.
    Load("<TEXT_FIELD string_id='nowhere'/>");
    auto* field = Light<Zolva::DataModel::GUIWidgets::CGUIStringEditableViewer>();
    ASSERT_NE(nullptr, field);
    EXPECT_EQ(&Model().GetMissingString(), &field->GetStringControl().GetControlledString());
    EXPECT_TRUE(LogHolds("nowhere"));
}

// An element whose end does not undo its begin would leave an entry on one of the handler's
// stacks. Nesting every element and then placing them side by side tests both the order of the
// ends and their completeness.
TEST_F(StaticElements, EveryElementOfTheFamilyClosesWhatItOpens)
{
    // Creates the file that the IMAGE element names relative to the skin's folder.
    const std::string picture = Picture("p.png", 4, 4);
    // Begin tags stand at even indexes with their end tags right after them. The loop below steps
    // by two and relies on these pairs.
    const std::vector<std::string> elements = {"<IMAGE_GROUP_BOX text_color='#FF0000'>",
                                               "</IMAGE_GROUP_BOX>",
                                               "<WIDGET>",
                                               "</WIDGET>",
                                               "<TEXT value='a'>",
                                               "</TEXT>",
                                               "<TEXT_FIELD>",
                                               "</TEXT_FIELD>",
                                               "<TEXT_EDIT_BOX>",
                                               "</TEXT_EDIT_BOX>",
                                               "<IMAGE image='p.png'>",
                                               "</IMAGE>",
                                               "<PARAM_TEXT>",
                                               "</PARAM_TEXT>",
                                               "<PARAM_TEXT_EDIT_BOX>",
                                               "</PARAM_TEXT_EDIT_BOX>",
                                               "<PARAM_TEXT_CONTROL>",
                                               "</PARAM_TEXT_CONTROL>",
                                               "<RULER>",
                                               "</RULER>",
                                               "<COLOR_SCALE>",
                                               "</COLOR_SCALE>",
                                               "<PARAM_TOOLTIP>",
                                               "</PARAM_TOOLTIP>",
                                               "<TOOLTIP>",
                                               "</TOOLTIP>"};
    // Each element around the next ones, then each alone after the others.
    std::string nested, closing, flat;
    for (size_t i = 0; i < elements.size(); i += 2)
    {
        nested += elements[i];
        // The end tag goes in front, so the ends come in reverse order: after two elements this
        // holds "</WIDGET></IMAGE_GROUP_BOX>".
        closing = elements[i + 1] + closing;
        flat += elements[i] + elements[i + 1];
    }
    // The font file does not exist, which gives only a warning, so the list of errors checked
    // below can still be empty.
    ASSERT_TRUE(Load("<LOAD_FONT file='f.ttf'/>" + nested + closing + flat));
    EXPECT_TRUE(m_Handler.GetWidgetPairStack().empty());
    EXPECT_TRUE(m_Handler.GetContainerStack().empty());
    EXPECT_TRUE(m_Handler.GetFontStack().empty());
    EXPECT_TRUE(m_Handler.GetTextColorStack().empty());
    EXPECT_TRUE(Messages(IMessageLog::kError).empty());
    // Nine light widgets, two edit boxes and two tooltips, twice each.
    EXPECT_EQ(18u, LightWidgets().size());
    int editBoxes = 0, tooltips = 0;
    // Edit boxes and tooltips share one list. The casts go to their base classes, so the plain and
    // the parameter variants are both counted.
    for (Zolva::GUI::IChildCreate* widget : m_Skin.GetSystemWidgets())
    {
        editBoxes += dynamic_cast<Zolva::GUI::Widgets::CTextEditBoxBase*>(widget) ? 1 : 0;
        tooltips += dynamic_cast<Zolva::GUI::Widgets::CTooltipBase*>(widget) ? 1 : 0;
    }
    EXPECT_EQ(4, editBoxes);
    EXPECT_EQ(4, tooltips);
    // The font is named once, and it stays registered although it did not load.
    EXPECT_EQ(1u, m_Skin.GetFontFiles().size());
}

} // namespace
} // namespace SkinUITest
