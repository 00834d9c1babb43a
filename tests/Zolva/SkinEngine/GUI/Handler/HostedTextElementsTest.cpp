// Text and tooltip elements read from skin files into a headless window: what they paint, what a tooltip would
// show over the widget it belongs to, and what typing into their edit boxes writes into the model.

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamTextEditBox.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysStringEditBox.h"
#include "Zolva/Widgets/Texts/CGUIParamTextControl.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/GUI/LightWidgets/CBitmapLightWidget.h"
#include "Zolva/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zolva/GUI/LightWidgets/CTextLightWidget.h"
#include "Zolva/GUI/Mac/NativeCoordinates.h"
#include "Zolva/GUI/Widgets/CTooltipBase.h"
#include "Zolva/GUI/Resources/CResourcesManager.h"
#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/HandlerTestSupport.h"
#include "Zolva/SkinEngine/GUI/SkinData/CGUISkinData.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"
#include "Zolva/GUI/Support/LightWidgetFixture.h"
#include "Zolva/Graphics/Support/PngFixtures.h"
#include "Support/TemporaryFolder.h"

#include <AppKit/NSTextField.h>
#include <CocoaStandIn/ToolTips.h>

#include <fstream>
#include <string>
#include <vector>

namespace SkinUITest {
namespace {

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;

// The elements handler over a skin whose widgets land on the fixture's white root, laid out in a column of the
// window's size. The skin is cleared before the window goes.
class HostedTextElements : public WidgetTest::CLightWidgetFixture
{
protected:
    // The skin gets a null timer provider. The root cell is given the window's 200 by 100 size and
    // stacks its children vertically, so the elements at the top level of a body lie below one
    // another in document order.
    HostedTextElements()
        : m_Parser(&m_Log), m_Skin(nullptr, nullptr, &m_Log),
          m_Handler(&m_Log, m_Parser, m_Skin, Zolva::GUI::CResourcesManager::GetInstance(), nullptr),
          m_RootCell(200, 100, 0, 0, 0, Zolva::Layout::LayoutVertical)
    {
    }
    void SetUp() override
    {
        // The base goes first because the window, the adapter and the root widget used below
        // belong to it.
        WidgetTest::CLightWidgetFixture::SetUp();
        // AppKit sends key events to the key window, and the typing tests focus edit boxes in this
        // one.
        ObjCSend<void>(m_Window, "makeKeyWindow");
        m_RootCell.SetAutoUpdate(false);
        // The state is seeded before any parse: elements outside a WIDGET put their cells into
        // m_RootCell and their widgets under this pair, the adapter for system widgets and the
        // root for light ones. The caption test checks the result by expecting m_pRoot as the
        // text's parent.
        m_Handler.GetBaseState().m_pContainer = &m_RootCell;
        m_Handler.GetBaseState().m_ParentWidgets = CSkinUIElementsHandler::SWidgetPair(m_pAdapter, m_pRoot);
    }
    void TearDown() override
    {
        // The members are destroyed only after TearDown has returned, so without this call the
        // skin's widgets would still exist while the base takes the window down.
        m_Skin.Clear();
        WidgetTest::CLightWidgetFixture::TearDown();
    }

    // The body inside SKIN, pre-parsed, parsed and opened in the window; the main pass's result.
    bool Load(const std::string& body)
    {
        // The name is fixed, so pictures a test writes into m_Folder lie beside the skin file.
        // Unlike HandlerFixture::Parse, this leaves the handler's previous sibling and the skin's
        // widgets as they are, so a test calls Load once.
        const std::string path = m_Folder / "skin.xml";
        // The stream is a temporary that ends with this statement, which flushes and closes the
        // file before the parser opens it.
        std::ofstream(path, std::ios::binary) << "<SKIN>" + body + "</SKIN>";
        m_Parser.Reset();
        m_Handler.RegisterPreParseHandlers();
        m_Parser.SetRootElementName("SKIN");
        // The result of the pre-pass is dropped; a test sees only that of the main pass, which
        // needs its own Reset and handlers.
        m_Parser.ParseFile(path.c_str());
        m_Parser.Reset();
        m_Handler.RegisterElementHandlers();
        m_Parser.SetRootElementName("SKIN");
        AddSkinRootHandlers(m_Parser, m_Handler);
        const bool result = m_Parser.ParseFile(path.c_str());
        // Displaying comes before the return so that tests can read positions, pixels and tooltips
        // straight after Load.
        Display();
        return result;
    }

    template <class I>
    I* Find(const char* id)
    {
        return FindModelObject<I>(m_Skin.GetSkinModel(), id);
    }
    // The index counts only widgets that cast to W, in the order of the skin's list, so
    // System<CGUISysStringEditBox>(1) is the second string edit box whatever other system widgets
    // lie between. Widgets derived from W count as well.
    template <class W>
    W* System(int index = 0)
    {
        return FindWidgetOfClass<W>(m_Skin.GetSystemWidgets(), index);
    }
    // Does the same as System over the skin's light widgets, which are kept in a separate list; a
    // widget looked up in the wrong list comes back null.
    template <class W>
    W* Light(int index = 0)
    {
        return FindWidgetOfClass<W>(m_Skin.GetLightWidgets(), index);
    }

    // The centre of a light widget in the window.
    static C2DPoint Centre(Zolva::GUI::ILightWidget& widget)
    {
        // The absolute position plus half the size: an 80 by 40 widget at (0, 0) gives (40, 20).
        const C2DPoint position = widget.GetAbsolutePosition();
        const C2DSize size = widget.GetGraphics()->GetSize();
        return C2DPoint(position.GetX() + size.GetWidth() / 2, position.GetY() + size.GetHeight() / 2);
    }
    // What would show with the pointer resting at the point of the window.
    std::string TooltipAt(const C2DPoint& point)
    {
        // Points in these tests have y growing downwards, as Pixel takes them, so the point is
        // converted to the view's Cocoa coordinates before the lookup. A missing tooltip yields
        // "(none)", which keeps it distinct from one with empty text.
        const id view = m_pAdapter->GetNativeHandle();
        const id text = CocoaStandInToolTipAt(view, Zolva::GUI::Private::PointToCocoa(view, point));
        return text ? ObjCSend<const char*>(text, "UTF8String") : "(none)";
    }
    // The pixels of a rectangle of the window with more red than green and blue.
    int RedPixels(const Zolva::Core::C2DRectangle& area)
    {
        int count = 0;
        for (int y = area.GetY(); y < area.GetY() + area.GetHeight(); ++y)
            for (int x = area.GetX(); x < area.GetX() + area.GetWidth(); ++x)
            {
                const uint32_t pixel = Pixel(x, y);
                const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
                // The margin of 40 leaves out white, greys and the faintest smoothed edges of red
                // glyphs: (255, 200, 200) counts since 255 > 240, while (255, 220, 220) does not
                // since 255 < 260.
                count += r > g + 40 && r > b + 40 ? 1 : 0;
            }
        return count;
    }

    // The order of declaration matters: the parser, the skin and the handler are constructed with
    // the log's address, and the handler also with the parser and the skin, so each must be
    // declared after what it uses and is destroyed before it.
    TemporaryFolder m_Folder;
    Zolva::CoreUtilities::CMemMessageLog m_Log;
    CSkinParser m_Parser;
    Zolva::AppEngine::CGUISkinData m_Skin;
    CSkinUIElementsHandler m_Handler;
    Zolva::Layout::CGroupLayoutCell m_RootCell;
};

TEST_F(HostedTextElements, ATextPaintsItsCaptionInItsColourInsideItsRectangleOnly)
{
    ASSERT_TRUE(Load("<TEXT value='Gain' text_color='#FF0000' font_size='20'/>"
                     "<TEXT value='' text_color='#FF0000' width='80' height='20'/>"));
    auto* text = Light<Zolva::GUI::LightWidgets::CTextLightWidget>();
    auto* empty = Light<Zolva::GUI::LightWidgets::CTextLightWidget>(1);
    ASSERT_NE(nullptr, text);
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(m_pRoot, text->GetParent()) << "a light child of the skin's root widget";
    const C2DPoint at = text->GetAbsolutePosition();
    const C2DSize size = text->GetGraphics()->GetSize();
    EXPECT_GT(size.GetWidth(), 0);
    EXPECT_GT(size.GetHeight(), 0);
    // The first TEXT has no width or height, so its rectangle is taken from the layout and no font
    // measurements are written into the test.
    const Zolva::Core::C2DRectangle own(at, size);
    EXPECT_GT(RedPixels(own), 0) << "the caption in red";
    EXPECT_EQ(0, RedPixels(Zolva::Core::C2DRectangle(0, 0, 200, at.GetY()))) << "nothing above it";
    EXPECT_EQ(0, RedPixels(Zolva::Core::C2DRectangle(empty->GetAbsolutePosition(), C2DSize(80, 20))))
        << "an empty caption paints nothing; its widget is transparent";
    // Two pixels past the right edge at mid height the root's white shows, so the widget's
    // painting ends with its own width.
    EXPECT_EQ(0xFFFFFFFFu, Pixel(at.GetX() + size.GetWidth() + 2, at.GetY() + size.GetHeight() / 2));
}

TEST_F(HostedTextElements, ARepeatedImageWithoutWidthIsTiledOverTheWidthTheLayoutGivesIt)
{
    // The picture must exist before Load, and the skin names it relative to its own folder.
    const std::string tile = m_Folder / "tile.png";
    std::vector<unsigned char> samples;
    for (int pixel = 0; pixel < 10 * 10; ++pixel)
        samples.insert(samples.end(), {255, 0, 0});
    ASSERT_TRUE(GraphicsTest::WritePng(tile, 10, 10, PNG_COLOR_TYPE_RGB, 8, samples));
    ASSERT_TRUE(Load("<ROW width='200' height='10'><IMAGE image='tile.png' repeat='true' flex='1' height='10'/></ROW>"
                     "<ROW width='200' height='10'><IMAGE image='tile.png'/></ROW>"));
    auto* tiled = Light<Zolva::GUI::LightWidgets::CBitmapLightWidget>();
    auto* plain = Light<Zolva::GUI::LightWidgets::CBitmapLightWidget>(1);
    ASSERT_NE(nullptr, tiled);
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(C2DSize(200, 10), tiled->GetGraphics()->GetSize());
    EXPECT_EQ(C2DSize(10, 10), plain->GetGraphics()->GetSize());
    const int tiledY = tiled->GetAbsolutePosition().GetY() + 5;
    // Copies of 10 pixels laid from the left edge put x = 1 in the first, 55 in the sixth, 100 at
    // the start of the eleventh and 198 in the last, so a gap or a single stretched start would
    // show.
    for (int x : {1, 55, 100, 198})
        EXPECT_EQ(0xFFFF0000u, Pixel(x, tiledY)) << x;
    const C2DPoint plainAt = plain->GetAbsolutePosition();
    EXPECT_EQ(0xFFFF0000u, Pixel(plainAt.GetX() + 5, plainAt.GetY() + 5));
    EXPECT_EQ(0xFFFFFFFFu, Pixel(plainAt.GetX() + 15, plainAt.GetY() + 5)) << "one picture at its own size";
}

TEST_F(HostedTextElements, AParamTooltipUnderAColumnBelongsToTheWidgetEnclosingTheColumn)
{
    ASSERT_TRUE(Load("<PARAM id='gain' min='0' max='10' default='3'/>"
                     "<WIDGET width='80' height='40' mouse_sensitive='true'><COLUMN>"
                     "<PARAM_TOOLTIP param_id='gain' value_format='.1' content='{value} dB'/>"
                     "</COLUMN></WIDGET>"
                     "<WIDGET width='80' height='40' mouse_sensitive='true'><TOOLTIP text='Fixed'/></WIDGET>"
                     "<WIDGET width='80' height='15'><TOOLTIP text='Never'/></WIDGET>"));
    // A COLUMN only lays out and adds no widget of this class, so indices 0, 1 and 2 are the three
    // WIDGET elements in document order.
    auto* first = Light<Zolva::GUI::LightWidgets::CGraphicsLightWidget>();
    auto* second = Light<Zolva::GUI::LightWidgets::CGraphicsLightWidget>(1);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    // The default 3 formatted with '.1' is "3.0", which replaces {value} in the content.
    EXPECT_EQ("3.0 dB", TooltipAt(Centre(*first)));
    EXPECT_EQ("Fixed", TooltipAt(Centre(*second)));
    // Tooltips show over widgets that the pointer hits: not over an insensitive WIDGET.
    auto* third = Light<Zolva::GUI::LightWidgets::CGraphicsLightWidget>(2);
    ASSERT_NE(nullptr, third);
    EXPECT_EQ("(none)", TooltipAt(Centre(*third)));

    Zolva::DataModel::Objects::ICaptureParam* gain = Find<Zolva::DataModel::Objects::ICaptureParam>("gain");
    ASSERT_NE(nullptr, gain);
    // Nothing is reloaded or displayed again after this, so the new text can only come from the
    // parameter's current value.
    gain->SetValue(7.0);
    EXPECT_EQ("7.0 dB", TooltipAt(Centre(*first))) << "read when it shows";
}

TEST_F(HostedTextElements, ATooltipOutsideAnyWidgetBelongsToTheSkinsRootWidget)
{
    ASSERT_TRUE(Load("<STRING id='hint' default='Whole window'/><COLUMN><TOOLTIP string_id='hint'/></COLUMN>"));
    // The fixture's root is hit in its left half only.
    EXPECT_EQ("Whole window", TooltipAt(C2DPoint(40, 50)));
    // A point near the corner shows that the tooltip covers the root's whole hit area, not just
    // the place of the COLUMN.
    EXPECT_EQ("Whole window", TooltipAt(C2DPoint(2, 2)));
    EXPECT_EQ("(none)", TooltipAt(C2DPoint(150, 50)));
}

TEST_F(HostedTextElements, DraggingAParamTextControlChangesItsParameterAsAKnobDoes)
{
    ASSERT_TRUE(Load("<PARAM id='gain' min='0' max='100' default='50'/>"
                     "<PARAM_TEXT_CONTROL param_id='gain' pixel_range='100' content='{value}' value_format='.0'"
                     " text_color='#FF0000' font_size='20'/>"));
    auto* control = Light<Zolva::DataModel::GUIWidgets::CGUIParamTextControl>();
    ASSERT_NE(nullptr, control);
    Zolva::DataModel::Objects::ICaptureParam* gain = Find<Zolva::DataModel::Objects::ICaptureParam>("gain");
    ASSERT_NE(nullptr, gain);
    EXPECT_STREQ("50", control->GetTextViewer().GetValue());
    EXPECT_GT(RedPixels(Zolva::Core::C2DRectangle(control->GetAbsolutePosition(), control->GetGraphics()->GetSize())),
              0);

    const C2DPoint at = Centre(*control);
    Mouse(NSLeftMouseDown, at.GetX(), at.GetY());
    EXPECT_TRUE(m_Skin.IsCaptured()) << "the drag is a gesture of the skin";
    // Upwards is a smaller y. With pixel_range 100 over a range of 0 to 100 each pixel is worth
    // one unit, so 10 pixels up take 50 to 60.
    Mouse(NSLeftMouseDragged, at.GetX(), at.GetY() - 10);
    Mouse(NSLeftMouseUp, at.GetX(), at.GetY() - 10);
    EXPECT_FALSE(m_Skin.IsCaptured());
    EXPECT_NEAR(60.0, gain->GetValue(), 1e-9);
    EXPECT_STREQ("60", control->GetTextViewer().GetValue());
}

TEST_F(HostedTextElements, TypingIntoATextEditBoxWritesTheStringAtEachKeyOrAtTheEnd)
{
    ASSERT_TRUE(Load("<STRING id='now' default=''/><STRING id='later' default=''/>"
                     "<TEXT_EDIT_BOX string_id='now' change_on_type='true'/>"
                     "<TEXT_EDIT_BOX string_id='later'/>"));
    auto* now = System<Zolva::DataModel::GUIWidgets::CGUISysStringEditBox>();
    auto* later = System<Zolva::DataModel::GUIWidgets::CGUISysStringEditBox>(1);
    ASSERT_NE(nullptr, now);
    ASSERT_NE(nullptr, later);
    // The elements give no size, so this is the default one.
    EXPECT_EQ(C2DSize(100, 20), now->GetSize());
    Zolva::DataModel::Objects::ICaptureString* nowString = Find<Zolva::DataModel::Objects::ICaptureString>("now");
    Zolva::DataModel::Objects::ICaptureString* laterString = Find<Zolva::DataModel::Objects::ICaptureString>("later");
    ASSERT_NE(nullptr, nowString);
    ASSERT_NE(nullptr, laterString);

    // CocoaStandInTypeText takes no target, so the box must have the focus first.
    now->SetFocus(true);
    ASSERT_TRUE(CocoaStandInTypeText("Lo"));
    EXPECT_STREQ("Lo", nowString->GetValue());
    EXPECT_TRUE(m_Skin.IsCaptured()) << "the edit is a gesture of the skin";
    ASSERT_TRUE(CocoaStandInEndEditing());
    EXPECT_FALSE(m_Skin.IsCaptured());

    later->SetFocus(true);
    ASSERT_TRUE(CocoaStandInTypeText("Hi"));
    // Without change_on_type the string keeps its default while the keys arrive and takes the text
    // when editing ends.
    EXPECT_STREQ("", laterString->GetValue());
    ASSERT_TRUE(CocoaStandInEndEditing());
    EXPECT_STREQ("Hi", laterString->GetValue());
}

TEST_F(HostedTextElements, TypingIntoAParamTextEditBoxSetsTheParameterOnceTheEditEnds)
{
    ASSERT_TRUE(Load("<PARAM id='gain' min='0' max='100' default='3'/>"
                     "<PARAM_TEXT_EDIT_BOX param_id='gain' value_format='.2' content='{value}' width='90'/>"));
    auto* box = System<Zolva::DataModel::GUIWidgets::CGUISysParamTextEditBox>();
    ASSERT_NE(nullptr, box);
    // The width comes from the element, the height from the default.
    EXPECT_EQ(C2DSize(90, 20), box->GetSize());
    EXPECT_STREQ("3.00", box->GetText());
    Zolva::DataModel::Objects::ICaptureParam* gain = Find<Zolva::DataModel::Objects::ICaptureParam>("gain");
    ASSERT_NE(nullptr, gain);

    box->SetFocus(true);
    // Selecting everything makes the typed text replace "3.00" instead of being inserted into it.
    box->SelectAllText();
    ASSERT_TRUE(CocoaStandInTypeText("42.5"));
    EXPECT_EQ(3.0, gain->GetValue());
    ASSERT_TRUE(CocoaStandInEndEditing());
    // Exact comparison works because 42.5 has an exact binary representation. Ending the edit also
    // rewrites the box in its '.2' format, hence "42.50" below.
    EXPECT_EQ(42.5, gain->GetValue());
    EXPECT_STREQ("42.50", box->GetText());
}

} // namespace
} // namespace SkinUITest
