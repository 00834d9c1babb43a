// Skins of text, image, colour-scale and edit-box elements loaded in a skin window: what the window shows (saved as
// PNG snapshots) and what typing into an edit box writes into the skin model.

#include "Zolva/SkinEngine/GUI/Window/SkinWindowTestSupport.h"

#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysStringEditBox.h"
#include "Zolva/Widgets/Texts/CGUIParamTextWidget.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/GUI/LightWidgets/CLightWidgetAdapter.h"
#include "Zolva/GUI/LightWidgets/CTextLightWidget.h"
#include "Zolva/Graphics/Surfaces/CTextFormat.h"
#include "Zolva/Graphics/Text/MeasureTextExtent.h"
#include "Zolva/Graphics/Layout/ILayoutCell.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/Graphics/Support/PngFixtures.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"

#include <AppKit/NSTextField.h>

#include <vector>

namespace {

using namespace SkinWindowTest;

// Loads small skins and judges them in two ways: by the pixels of the displayed frame, and by the
// widgets and model objects found behind them. Widgets are located by a dynamic_cast over the skin
// data's lists, model objects by their id. Changes then go in from either side, a value set on the
// model or text typed into a box, and the test looks for them on the other side. A pump of the run
// loop comes before the pixels are read, so that pending work and painting are done.
class SkinWindowTextElementsTest : public SkinWindowFixture
{
protected:
    // The pixels of the window's first width x height pixels for which the test holds.
    template <class Test>
    int CountPixels(int width, int height, Test test)
    {
        // One display before the loop is enough, as nothing changes between the reads; without it
        // the pixels could predate the latest change.
        ObjCSend<void>(m_Frame.GetNativeHandle(), "display");
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                count += test(CocoaStandInGetWindowPixel(m_Frame.GetNativeHandle(), x, y)) ? 1 : 0;
        return count;
    }
    // Pixels are 0xAARRGGBB, so the shift and mask drop the alpha: 0xFF00A000 gives red 0, green
    // 160 and blue 0.
    static int Red(std::uint32_t pixel) { return (pixel >> 16) & 0xFF; }
    static int Green(std::uint32_t pixel) { return (pixel >> 8) & 0xFF; }
    static int Blue(std::uint32_t pixel) { return pixel & 0xFF; }
    std::string ErrorsText()
    {
        // Keeps the error records only, one a line. The assertions stream this text after
        // ASSERT_TRUE, where it is evaluated only on failure, so it tells why a skin did not load.
        std::string text;
        for (int i = 0; i < m_Window.GetMessageLog().GetRecordCount(); ++i)
            if (m_Window.GetMessageLog().GetRecord(i).m_Type == Zolva::Core::IMessageLog::kError)
                text += std::string(m_Window.GetMessageLog().GetRecord(i).m_Text.GetString()) + "\n";
        return text;
    }
};

TEST_F(SkinWindowTextElementsTest, TextsShowTheirCaptionAndTheirStringInTheirColours)
{
    ASSERT_TRUE(Create(WriteSkin("background_color='#FFFFFF' width='200' height='100'",
                                 "<STRING id='band' default='Band'/>"
                                 "<COLUMN>"
                                 "<TEXT value='Gain' text_color='#FF0000' font_size='20'/>"
                                 "<TEXT string_id='band' text_color='#0000FF' font_size='20'/>"
                                 "</COLUMN>")))
        << ErrorsText();
    Pump(0.1);
    EXPECT_TRUE(Snapshot("texts.png"));
    // The margin of 60 leaves out white, greys and faint glyph edges, where the channels are
    // close. A half-covered red edge such as (255, 128, 128) still counts, since 255 > 188; (255,
    // 200, 200) does not, since 255 < 260.
    const int red = CountPixels(200, 100, [](std::uint32_t p) { return Red(p) > Green(p) + 60 && Red(p) > Blue(p) + 60; });
    const int blue = CountPixels(200, 100, [](std::uint32_t p) { return Blue(p) > Red(p) + 60 && Blue(p) > Green(p) + 60; });
    EXPECT_GT(red, 0) << "the caption";
    EXPECT_GT(blue, 0) << "the string";
    // The model string's new text shows after the next paint.
    auto* band = Zolva::AppEngine::TGetModelObject<Zolva::DataModel::Objects::ICaptureString>(
        m_Window.GetSkinUI().GetSkinModel().GetAllObjects(), "band", false);
    ASSERT_NE(nullptr, band);
    // Emptying the string must remove the blue pixels altogether. The count above was greater than
    // zero, so the zero below is a change and not a text that never showed.
    band->SetValue("");
    Pump(0.1);
    EXPECT_EQ(0, CountPixels(200, 100, [](std::uint32_t p) { return Blue(p) > Red(p) + 60 && Blue(p) > Green(p) + 60; }));
    EXPECT_TRUE(Snapshot("texts-after.png"));
}

TEST_F(SkinWindowTextElementsTest, AWrappedOrMultiLineTextTakesTheHeightOfItsLinesAndShowsThemAll)
{
    // The third case has both flags but no line end in its text, so its two lines come from
    // wrapping alone. The last has the same width and wrapping as the first, which shows that the
    // extra height comes from the words and not from the flag.
    const struct
    {
        const char* text;
        int lines;
    } cases[] = {
        // The words wrap within the 60 pixels; the line ends of a multi-line text each start a line.
        {"<TEXT value='one two three four five six' width='60' word_break='true' text_h_align='left' "
         "text_v_align='top' text_color='#FF0000' font_size='14'/>",
         3},
        {"<TEXT value='one&#10;two&#10;three' multiline='true' text_color='#FF0000' font_size='14'/>", 3},
        {"<TEXT value='one two three four' width='60' word_break='true' multiline='true' text_color='#FF0000' "
         "font_size='14'/>",
         2},
        // A text that fits its width stays one line.
        {"<TEXT value='one' width='60' word_break='true' text_color='#FF0000' font_size='14'/>", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(Create(WriteSkin("background_color='#FFFFFF' width='200' height='150'",
                                     std::string("<COLUMN>") + c.text + "</COLUMN>")))
            << ErrorsText();
        Pump(0.1);
        Zolva::GUI::LightWidgets::CTextLightWidget* text = nullptr;
        // The skin holds a single text, so keeping the last match is enough.
        for (Zolva::GUI::ILightWidget* widget : m_Window.GetSkinData().GetLightWidgets())
            if (auto* found = dynamic_cast<Zolva::GUI::LightWidgets::CTextLightWidget*>(widget))
                text = found;
        ASSERT_NE(nullptr, text);
        // The height follows the lines: about one line height a line.
        Zolva::Graphics::CTextFormat oneLine;
        // Measured with the widget's own font, so the expected height follows the font really in
        // use rather than a fixed number of pixels.
        const int single = Zolva::Graphics::MeasureTextExtent("one", oneLine, 0, &text->m_TextDrawer.GetFont(),
                                                              nullptr).GetHeight();
        // The bounds allow one pixel less and four more a line, for rounding and line spacing. If
        // a single line measures 16, three lines may be 45 to 60 high, which neither two lines
        // (32) nor four (64) would meet.
        EXPECT_GE(text->GetSize().GetHeight(), c.lines * single - c.lines);
        EXPECT_LE(text->GetSize().GetHeight(), c.lines * (single + 4));
        // The picture shows the lines: bands of red rows, one a line.
        const Zolva::Core::C2DPoint origin = text->GetAbsolutePosition();
        ObjCSend<void>(m_Frame.GetNativeHandle(), "display");
        // Counts the changes from a row without red to a row with red. Rows reading no, yes, yes,
        // no, yes give 2 bands. This needs at least one clear row between two lines of text, as
        // touching lines would merge into one band.
        int bands = 0;
        bool inBand = false;
        for (int y = 0; y < 150; ++y)
        {
            bool red = false;
            // The first red pixel settles the row, so the scan stops there.
            for (int x = 0; x < 200 && !red; ++x)
            {
                const std::uint32_t p = CocoaStandInGetWindowPixel(m_Frame.GetNativeHandle(), x, y);
                red = Red(p) > Green(p) + 60 && Red(p) > Blue(p) + 60;
            }
            bands += red && !inBand ? 1 : 0;
            inBand = red;
        }
        EXPECT_EQ(c.lines, bands) << "at " << origin.GetX() << ", " << origin.GetY();
        EXPECT_TRUE(Snapshot("wrapped.png"));
        m_Window.Destroy();
    }
}

TEST_F(SkinWindowTextElementsTest, ARepeatedImageAndAColourScaleFillTheWidthOfTheirRow)
{
    std::vector<unsigned char> samples;
    for (int pixel = 0; pixel < 10 * 10; ++pixel)
        samples.insert(samples.end(), {0, 160, 0});
    // The skin names the tile by its bare file name, and skin.xml is written to this same folder.
    ASSERT_TRUE(GraphicsTest::WritePng(m_Folder / "tile.png", 10, 10, PNG_COLOR_TYPE_RGB, 8, samples));
    ASSERT_TRUE(Create(WriteSkin("background_color='#FFFFFF' width='120' height='40'",
                                 "<PARAM id='level' min='0' max='1'/>"
                                 "<COLUMN width='120'>"
                                 "<ROW width='120' height='10'><IMAGE image='tile.png' repeat='true' flex='1'"
                                 " height='10'/></ROW>"
                                 "<ROW width='120' height='10'><COLOR_SCALE param_info_id='level.info' flex='1'"
                                 " height='10' low_color='#0000FF' high_color='#FF0000'/></ROW>"
                                 "</COLUMN>")))
        << ErrorsText();
    Pump(0.1);
    EXPECT_TRUE(Snapshot("row.png"));
    // The column of 20 pixels is centred in the window of 40: the image row from 10, the scale row from 20.
    EXPECT_EQ(Opaque(0xFFFFFF), Pixel(60, 5));
    EXPECT_EQ(Opaque(0xFFFFFF), Pixel(60, 35));
    // The 120 pixels take twelve tiles of 10. The samples fall in the first tile (0 to 9), the
    // seventh (60 to 69) and the last (110 to 119), so a single or a centred tile would fail.
    for (int x : {1, 60, 118})
        EXPECT_EQ(Opaque(0x00A000), Pixel(x, 15)) << x;
    // Low colour at the left end, high at the right, through the hues between.
    const std::uint32_t left = Pixel(1, 25), right = Pixel(118, 25);
    EXPECT_GT(Blue(left), 200) << std::hex << left;
    EXPECT_LT(Red(left), 40) << std::hex << left;
    EXPECT_GT(Red(right), 200) << std::hex << right;
    EXPECT_LT(Blue(right), 40) << std::hex << right;
}

TEST_F(SkinWindowTextElementsTest, AParamTextWithoutWidthKeepsTheWidthOfItsValueTextThroughLayouts)
{
    using Zolva::DataModel::GUIWidgets::CGUIParamTextWidget;
    // As light children of the skin's root and each in its own system widget.
    for (const char* mode : {"", "light_mode='false'"})
    {
        SCOPED_TRACE(mode);
        // Both texts show the same parameter, so each value change reaches the two of them, and
        // the one with a width must still stay at 30.
        ASSERT_TRUE(Create(WriteSkin(std::string("width='200' height='60' ") + mode,
                                     "<PARAM id='gain' min='0' max='1000' default='5'/>"
                                     "<ROW><PARAM_TEXT param_id='gain'/><PARAM_TEXT param_id='gain' width='30'/></ROW>")))
            << ErrorsText();
        // Depending on the mode the texts are found inside adapters among the system widgets or
        // directly among the light widgets. Both lists are searched, and the count of 2 below
        // guards against a text missed or found twice. The indices rely on document order: the
        // text without a width first, the fixed one second.
        std::vector<CGUIParamTextWidget*> texts;
        for (Zolva::GUI::IChildCreate* widget : m_Window.GetSkinData().GetSystemWidgets())
            if (auto* adapter = dynamic_cast<Zolva::GUI::CLightWidgetAdapter*>(widget))
                if (auto* text = dynamic_cast<CGUIParamTextWidget*>(adapter->GetRootWidget()))
                    texts.push_back(text);
        for (Zolva::GUI::ILightWidget* widget : m_Window.GetSkinData().GetLightWidgets())
            if (auto* text = dynamic_cast<CGUIParamTextWidget*>(widget))
                texts.push_back(text);
        ASSERT_EQ(2u, texts.size());
        CGUIParamTextWidget& text = *texts[0];
        CGUIParamTextWidget& fixed = *texts[1];
        auto* gain = Zolva::AppEngine::TGetModelObject<Zolva::DataModel::Objects::ICaptureParam>(
            m_Window.GetSkinUI().GetSkinModel().GetAllObjects(), "gain", false);
        ASSERT_NE(nullptr, gain);
        // The width-less text is as wide as its value, and the fixed one starts where it ends.
        auto expectFitted = [&](const char* when) {
            SCOPED_TRACE(when);
            const int width = text.GetTextDrawer().GetTextExtent(0).GetWidth();
            EXPECT_EQ(width, text.GetGraphics()->GetSize().GetWidth());
            EXPECT_EQ(width, fixed.GetScreenPosition().GetX() - text.GetScreenPosition().GetX());
            EXPECT_EQ(30, fixed.GetGraphics()->GetSize().GetWidth());
            return width;
        };
        const int narrow = expectFitted("at the start");
        // No pump follows before the next check, so the new width and the neighbour's new position
        // must be in place when SetValue returns.
        gain->SetValue(1000);
        const int wide = expectFitted("after the longer value");
        EXPECT_GT(wide, narrow);
        // A new layout of the whole skin keeps the width.
        for (Zolva::Layout::ILayoutCell* cell : m_Window.GetSkinData().GetRootCells())
        {
            // The cell is invalidated first so that Relayout has a layout to redo.
            cell->Invalidate();
            cell->Relayout();
        }
        EXPECT_EQ(wide, expectFitted("after a relayout"));
        // Back to the default value, the width must shrink to exactly what it was at the start, so
        // a width that only ever grows would fail here.
        gain->SetValue(5);
        EXPECT_EQ(narrow, expectFitted("after the shorter value"));
        Pump(0.05);
        m_Window.Destroy();
    }
}

TEST_F(SkinWindowTextElementsTest, TypingIntoATextEditBoxWritesTheSkinsString)
{
    ASSERT_TRUE(Create(WriteSkin("width='200' height='60'",
                                 "<STRING id='label' default=''/>"
                                 "<TEXT_EDIT_BOX string_id='label' change_on_type='true' width='120'/>")))
        << ErrorsText();
    // The typing call below names no target, so the window must be key and the box focused before
    // it.
    ObjCSend<void>(m_Frame.GetNativeHandle(), "makeKeyWindow");
    Zolva::DataModel::GUIWidgets::CGUISysStringEditBox* box = nullptr;
    for (Zolva::GUI::IChildCreate* widget : m_Window.GetSkinData().GetSystemWidgets())
        if (auto* found = dynamic_cast<Zolva::DataModel::GUIWidgets::CGUISysStringEditBox*>(widget))
            box = found;
    ASSERT_NE(nullptr, box);
    // The width comes from the skin; no height is given there, so the 20 is the box's own.
    EXPECT_EQ(Zolva::Core::C2DSize(120, 20), box->GetSize());
    auto* label = Zolva::AppEngine::TGetModelObject<Zolva::DataModel::Objects::ICaptureString>(
        m_Window.GetSkinUI().GetSkinModel().GetAllObjects(), "label", false);
    ASSERT_NE(nullptr, label);

    box->SetFocus(true);
    ASSERT_TRUE(CocoaStandInTypeText("Mid"));
    // Checked while the edit is still open: with change_on_type the string must follow the typing
    // without waiting for the edit to end.
    EXPECT_STREQ("Mid", label->GetValue());
    // The edit ends before the string is set from the model's side, so the new text does not meet
    // an edit in progress.
    ASSERT_TRUE(CocoaStandInEndEditing());
    label->SetValue("Side");
    EXPECT_STREQ("Side", box->GetText()) << "the box follows the string";
}

} // namespace
