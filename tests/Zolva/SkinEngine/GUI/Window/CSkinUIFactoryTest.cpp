/*
 * Checks the skin loader's two passes and the custom elements a factory supplies to it. A pre-pass
 * can be run ahead by PreParse, otherwise Parse runs it first; the main pass then builds the
 * widgets. The tests tell the passes apart by messages in the window's log and by the factory's
 * count of created objects, which both add up over the loads of one test. Some tests drive the
 * loader alone, others load a whole window through Create and look at sizes, pixels and the
 * journal of calls the custom objects received.
 */
#include "Zolva/SkinEngine/GUI/Window/SkinWindowTestSupport.h"

#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/SkinEngine/GUI/CSkinUIFactory.h"

#include <algorithm>

namespace {

using namespace SkinWindowTest;
using Zolva::Core::C2DSize;

class CSkinUIFactoryTest : public SkinWindowFixture
{
protected:
    // How many messages of the log have the text.
    int Count(const char* text)
    {
        // The whole message must match. Unloading does not empty the log, so a test that loads
        // twice expects counts such as 1 and then 2.
        int count = 0;
        Zolva::CoreUtilities::CMemMessageLog& log = m_Window.GetMessageLog();
        for (int i = 0; i < log.GetRecordCount(); ++i)
            count += log.GetRecord(i).m_Text == text ? 1 : 0;
        return count;
    }
    // A load by the loader alone (the window has no view), undone afterwards.
    bool LoaderParse(const std::string& path)
    {
        const bool result = m_Window.GetSkinLoader().Parse(path.c_str());
        // The result is taken first, and the cleanup runs after a failed parse too, so the next
        // load starts without leftover widgets.
        m_Window.Unload();
        m_Window.GetSkinLoader().Reset();
        return result;
    }
    Zolva::GUI::ILightWidget& OnlyCustomWidget()
    {
        const auto& widgets = m_Window.GetSkinData().GetLightWidgets();
        // Needs a loaded skin with a custom widget: EXPECT_EQ reports a wrong count but does not
        // leave the function, and the ASSERT macros cannot be used where a value is returned.
        EXPECT_EQ(1u, widgets.size());
        return *widgets.back();
    }
};

TEST_F(CSkinUIFactoryTest, APrePassIsUsedByTheNextParseOnly)
{
    AddFillElement();
    const std::string path = WriteSkin("", "<FILL/>");
    Zolva::AppEngine::CSkinUIFactory& loader = m_Window.GetSkinLoader();
    EXPECT_STREQ("2.0", Zolva::AppEngine::CSkinUIFactory::GetSkinFormatVersion());

    ASSERT_TRUE(loader.PreParse(path.c_str()));
    EXPECT_TRUE(loader.IsPreParsed());
    EXPECT_EQ(1, Count("Pre-Parsing the model..."));
    // Each pass makes its own object for the one FILL: one here, a second in the main pass, then
    // two more when the later Parse runs both passes, 4 in all.
    EXPECT_EQ(1, m_Factory.m_Created);
    ASSERT_TRUE(LoaderParse(path));
    EXPECT_FALSE(loader.IsPreParsed());
    EXPECT_EQ(1, Count("Pre-Parsing the model..."));
    EXPECT_EQ(1, Count("Parsing the skin..."));
    EXPECT_EQ(2, m_Factory.m_Created);

    // A second Parse runs both passes.
    ASSERT_TRUE(LoaderParse(path));
    EXPECT_EQ(2, Count("Pre-Parsing the model..."));
    EXPECT_EQ(2, Count("Parsing the skin..."));
    EXPECT_EQ(4, m_Factory.m_Created);
    EXPECT_EQ(0, Count("Fatal error: skin parsing failed"));
}

TEST_F(CSkinUIFactoryTest, AFailedPrePassEndsTheLoadAndIsNotRemembered)
{
    const std::string bad = Write("bad.xml", "<SKIN><COLUMN></SKIN>");
    EXPECT_FALSE(m_Window.GetSkinLoader().PreParse(bad.c_str()));
    EXPECT_FALSE(m_Window.GetSkinLoader().IsPreParsed());
    EXPECT_FALSE(LoaderParse(bad));
    // PreParse and Parse each tried the pre-pass, which shows that the failed one was not kept.
    // The fatal error is logged once because Parse reports it and PreParse does not.
    EXPECT_EQ(2, Count("Pre-Parsing the model..."));
    EXPECT_EQ(0, Count("Parsing the skin..."));
    EXPECT_EQ(1, Count("Fatal error: skin parsing failed"));
    // The root must be SKIN.
    EXPECT_FALSE(LoaderParse(Write("model.xml", "<MODEL/>")));
    EXPECT_EQ(2, Count("Fatal error: skin parsing failed"));
}

TEST_F(CSkinUIFactoryTest, AFactoryAddedAfterConstructionIsKnownFromTheNextPassOn)
{
    const std::string path = WriteSkin("", "<FILL/>");
    ASSERT_TRUE(LoaderParse(path));
    // An element no factory knows does not fail the load; it just creates nothing.
    EXPECT_EQ(0, m_Factory.m_Created);
    AddFillElement();
    ASSERT_TRUE(m_Window.GetSkinLoader().PreParse(path.c_str()));
    EXPECT_EQ(1, m_Factory.m_Created);
    ASSERT_TRUE(Create(path));
    // One more object, not two: Create used the pre-pass that was waiting.
    EXPECT_EQ(2, m_Factory.m_Created);
    EXPECT_EQ(C2DSize(10, 10), m_Window.GetSize());
}

TEST_F(CSkinUIFactoryTest, CustomElementsTakeTheDelegatesSizeUnlessTheyGiveTheirOwn)
{
    AddFillElement();
    m_Factory.m_Width = 12;
    m_Factory.m_Height = 8;
    ASSERT_TRUE(Create(WriteSkin("", "<ROW><FILL color='#FF0000'/><FILL color='#00FF00' width='20'/>"
                                     "<FILL color='#0000FF' height='4'/></ROW>")));
    Pump(0.1);
    EXPECT_TRUE(Snapshot("custom.png"));
    // The widths add up, 12 + 20 + 12 = 44, and the tallest element gives the height, 8.
    EXPECT_EQ(C2DSize(44, 8), m_Window.GetSize());
    const auto& widgets = m_Window.GetSkinData().GetLightWidgets();
    ASSERT_EQ(3u, widgets.size());
    EXPECT_EQ(C2DSize(12, 8), widgets[0]->GetSize());
    EXPECT_EQ(C2DSize(20, 8), widgets[1]->GetSize());
    EXPECT_EQ(C2DSize(12, 4), widgets[2]->GetSize());
    EXPECT_EQ(Opaque(0xFF0000), Pixel(0, 0));
    EXPECT_EQ(Opaque(0xFF0000), Pixel(11, 7));
    EXPECT_EQ(Opaque(0x00FF00), Pixel(12, 0));
    EXPECT_EQ(Opaque(0x00FF00), Pixel(31, 7));
    // The short one sits in the middle of the row, on the skin's black background.
    EXPECT_EQ(Opaque(0x0000FF), Pixel(32, 2));
    EXPECT_EQ(Opaque(0x0000FF), Pixel(43, 5));
    EXPECT_EQ(Opaque(0x000000), Pixel(40, 1));
    EXPECT_EQ(Opaque(0x000000), Pixel(40, 6));
}

TEST_F(CSkinUIFactoryTest, ADelegateWidthOfMinus1MakesTheElementAutomaticAndNegativeSizesReachItAs0)
{
    AddFillElement();
    m_Factory.m_pJournal = &m_Journal;
    const struct
    {
        const char* name;
        int delegateWidth;
        const char* attributes;
        int width;
        const char* told;
    } cases[] = {
        {"automatic", -1, "", 0, "width 0"},
        {"given", -1, "width='15'", 15, "width 15"},
        {"negative", 10, "width='-5'", 0, "width 0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Factory.m_Width = c.delegateWidth;
        // Entries of the previous case must go, since "width 0" is expected in two cases and an
        // old one would satisfy the check.
        m_Journal.clear();
        ASSERT_TRUE(Create(WriteSkin("", std::string("<FILL ") + c.attributes + "/>")));
        // The clamp accepts a widget that itself reports a negative width; what the custom object
        // was told is checked strictly through the journal.
        EXPECT_EQ(c.width, std::max(0, OnlyCustomWidget().GetSize().GetWidth()));
        EXPECT_NE(m_Journal.end(), std::find(m_Journal.begin(), m_Journal.end(), c.told));
        for (const std::string& entry : m_Journal)
            EXPECT_NE(0u, entry.find("width -")) << entry;
        m_Window.Destroy();
    }
}

TEST_F(CSkinUIFactoryTest, AFactoryGivingNoObjectPlacesAnEmptyWidgetAndFails)
{
    AddFillElement();
    m_Factory.m_NoObject = true;
    const std::string path = WriteSkin("", "<FILL/>");
    Zolva::AppEngine::CSkinUIFactory& loader = m_Window.GetSkinLoader();
    // The pre-pass handler fails too.
    EXPECT_FALSE(loader.PreParse(path.c_str()));
    // A pre-pass of another, empty skin is left waiting so that Parse skips its own, which would
    // fail on this path, and reaches the main pass. LoaderParse is not used because it would
    // unload the widget before it can be examined.
    ASSERT_TRUE(loader.PreParse(WriteSkin("", "", "empty.xml").c_str()));
    EXPECT_FALSE(loader.Parse(path.c_str()));
    Zolva::GUI::ILightWidget& widget = OnlyCustomWidget();
    EXPECT_EQ(C2DSize(0, 0), widget.GetSize());
    EXPECT_FALSE(widget.IsMouseSensitive());
    // Neither PreParse call adds this message, so the one entry comes from Parse.
    EXPECT_EQ(1, Count("Fatal error: skin parsing failed"));
    m_Window.Unload();
    loader.Reset();
    EXPECT_TRUE(m_Window.GetSkinData().GetLightWidgets().empty());
    // In a window: not loaded, no view.
    EXPECT_FALSE(Create(path));
    EXPECT_EQ(nullptr, m_Window.GetNativeHandle());
}

TEST_F(CSkinUIFactoryTest, UnloadingDisconnectsTheCustomObjectsBeforeTheirWidgetsGo)
{
    AddFillElement();
    m_Factory.m_pJournal = &m_Journal;
    ASSERT_TRUE(Create(WriteSkin("", "<FILL/>")));
    // Drops what was logged while loading, so the journal holds the teardown alone.
    m_Journal.clear();
    m_Window.Destroy();
    // Stops the test here on a wrong count, as the lines below index both entries.
    ASSERT_EQ(2u, m_Journal.size());
    EXPECT_EQ("disconnect", m_Journal[0]);
    EXPECT_EQ("delete", m_Journal[1]);
}

} // namespace
