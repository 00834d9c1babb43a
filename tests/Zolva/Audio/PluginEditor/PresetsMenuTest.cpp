// The presets menu: factory and user presets with their MIDI bank and program numbers, the program change channel
// submenu and the preset actions.

#include "EditorTestSupport.h"

#include "Zolva/GUI/Menus/CPopupMenu.h"

using namespace EditorTest;
using Lines = std::vector<std::string>;

namespace {

class PresetsMenu : public EditorFixture
{
protected:
    // Builds a new menu for each call, so that a test can change the settings and fill again. The
    // menu stays in m_pMenu because some tests go on to choose items in it. In the lines a
    // submenu's title ends with " >", its items are indented by two spaces, and disabled or
    // checked items end with " [off]" or " [x]".
    Lines Fill()
    {
        m_pMenu.reset(new Zolva::GUI::CPopupMenu);
        m_Editor.GetPresets().FillPresetsMenu(*m_pMenu);
        return DescribeMenu(*m_pMenu);
    }

    // Built-in presets "Default" and "Random" in the factory folder; user presets "A" in the folder "Sub" and
    // "Root" at the top.
    void AddPresets()
    {
        m_Presets.m_BuiltIn.Add("Default", &m_Presets);
        m_Presets.m_BuiltIn.Add("Random", &m_Presets);
        // The folders hold indexes into the two preset lists, not names: index 1 in the factory
        // folder is "Random", index 1 in the user folder is "Root".
        m_Presets.m_Factory.AddItem(0);
        m_Presets.m_Factory.AddItem(1);
        m_Presets.m_Files.Add("A", &m_Presets);
        m_Presets.m_Files.Add("Root", &m_Presets);
        m_Presets.m_User.AddSubFolder("Sub").AddItem(0);
        m_Presets.m_User.AddItem(1);
    }

    // The lines of the menu from the first to the separator before the program change submenu.
    static Lines PresetLines(const Lines& all)
    {
        Lines lines;
        for (const std::string& line : all)
        {
            // The actions further down contain separators too, so the search stops at the first
            // one.
            if (line == "---")
                break;
            lines.push_back(line);
        }
        return lines;
    }

    std::unique_ptr<Zolva::GUI::CPopupMenu> m_pMenu;
};

// The state with no preset file to save to and nothing copied, which is why "Save" and "Paste" are
// off.
const Lines kActionLines = {"Load...", "Save [off]", "Save As...", "---", "Copy", "Paste [off]", "---",
                            "Save As User Default", "Clear User Default"};

} // namespace

TEST_F(PresetsMenu, WithoutPresetsTheMenuStartsWithADisabledNone)
{
    Connect();
    const Lines lines = Fill();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("(None) [off]", lines[0]);
    EXPECT_EQ(1, m_Presets.m_Rescans) << "the user presets are rescanned every time";
    // Then the program change submenu and the actions.
    const Lines tail(lines.end() - static_cast<long>(kActionLines.size()), lines.end());
    EXPECT_EQ(kActionLines, tail);
}

TEST_F(PresetsMenu, WithProgramChangeOffNoItemIsNumbered)
{
    AddPresets();
    Connect();
    EXPECT_EQ((Lines{"Factory Presets >", "  Default", "  Random", "Sub >", "  A", "Root"}), PresetLines(Fill()));
}

TEST_F(PresetsMenu, WithProgramChangeOnEachFolderIsABankAndEachPresetAProgram)
{
    AddPresets();
    // Added after "Root" is already in the top folder, yet expected before it: subfolders come
    // first, then the folder's own presets.
    m_Presets.m_User.AddSubFolder("Second").AddItem(0);
    m_Settings.m_ProgramChangeChannel = 0;
    Connect();
    // Banks count on through the menu: the factory folder is 0, the subfolders are 1 and 2, and
    // the presets at the top of the user folder share bank 3. Programs start again at 0 in each
    // bank.
    EXPECT_EQ((Lines{"000 - Factory Presets >", "  000/000 - Default", "  000/001 - Random", "001 - Sub >",
                     "  001/000 - A", "002 - Second >", "  002/000 - A", "003/000 - Root"}),
              PresetLines(Fill()));
}

TEST_F(PresetsMenu, AProgramPast127HasNoNumberButIsCounted)
{
    m_Settings.m_ProgramChangeChannel = 3;
    for (int i = 0; i < 130; ++i)
    {
        m_Presets.m_Files.Add("P" + std::to_string(i), &m_Presets);
        m_Presets.m_User.AddItem(i);
    }
    // An index past the list is skipped.
    m_Presets.m_User.AddItem(500);
    Connect();
    const Lines lines = PresetLines(Fill());
    // 131 indexes were added and 130 lines are expected, as index 500 has no preset behind it.
    ASSERT_EQ(130u, lines.size());
    // The numbering starts at bank 1 although no factory folder is shown: bank 0 stays reserved
    // for it even when it is empty.
    EXPECT_EQ("001/000 - P0", lines[0]);
    EXPECT_EQ("001/127 - P127", lines[127]);
    // Program numbers run from 0 to 127, so the 129th preset is listed by its bare name.
    EXPECT_EQ("P128", lines[128]);
    EXPECT_EQ("P129", lines[129]);
}

TEST_F(PresetsMenu, AnEmptyFolderShowsADisabledNoneInsideItsSubmenu)
{
    m_Presets.m_Files.Add("Root", &m_Presets);
    m_Presets.m_User.AddSubFolder("Empty");
    m_Presets.m_User.AddItem(0);
    Connect();
    // An empty user subfolder keeps its place in the menu, unlike the empty factory folder, which
    // gets no line.
    EXPECT_EQ((Lines{"Empty >", "  (None) [off]", "Root"}), PresetLines(Fill()));
}

TEST_F(PresetsMenu, TheProgramChangeSubmenuChecksTheCurrentChannel)
{
    struct SCase
    {
        int channel;
        int checked; // index of the checked item, -1 for none
    };
    // The checked item is the channel plus one: -1 checks "Disabled" at 0, 0 checks "All Channels"
    // at 1, 16 checks "Channel 16" at 17. The values 17 and -2 lie outside the range and check
    // nothing.
    const SCase cases[] = {{-1, 0}, {0, 1}, {5, 6}, {16, 17}, {17, -1}, {-2, -1}};
    Connect();
    for (const SCase& c : cases)
    {
        m_Settings.m_ProgramChangeChannel = c.channel;
        const Lines lines = Fill();
        Lines channels;
        for (const std::string& line : lines)
            if (line.compare(0, 2, "  ") == 0)
                channels.push_back(line.substr(2));
        // Presets are none here, so the only submenu is the program change one (after "(None)").
        ASSERT_EQ(18u, channels.size()) << c.channel;
        // Just the start of the line is compared, since the checked one has " [x]" at its end.
        EXPECT_EQ("Disabled", channels[0].substr(0, 8));
        EXPECT_EQ("All Channels", channels[1].substr(0, 12));
        EXPECT_EQ("Channel 16", channels[17].substr(0, 10));
        for (int i = 0; i < 18; ++i)
        {
            const bool checked = channels[i].find(" [x]") != std::string::npos;
            EXPECT_EQ(i == c.checked, checked) << "channel " << c.channel << " item " << i;
        }
    }
}

TEST_F(PresetsMenu, ChoosingAChannelSetsAndSavesIt)
{
    Connect();
    Fill();
    // "(None)", separator, then the program change submenu.
    const id menu = reinterpret_cast<id>(m_pMenu->GetNativeMenu());
    const id sub = ObjCSend(ObjCSend<id, NSInteger>(menu, "itemAtIndex:", 2), "submenu");
    ASSERT_NE(nil, sub);
    // Item 6 is channel 5, as the first two items are "Disabled" and "All Channels". The choice
    // must be stored and also saved once.
    ObjCSend<void, NSInteger>(sub, "performActionForItemAtIndex:", 6);
    EXPECT_EQ(5, m_Settings.m_ProgramChangeChannel);
    EXPECT_EQ(1, m_Settings.m_Saves);
}

TEST_F(PresetsMenu, ChoosingAPresetAppliesItAndClearsTheChangedFlag)
{
    AddPresets();
    Connect();
    m_Editor.SetSkinPath("/home/u/Skins/x.xml");
    ASSERT_TRUE(m_Editor.IsChangedSincePresetLoaded());
    Fill();
    const id menu = reinterpret_cast<id>(m_pMenu->GetNativeMenu());
    // With presets added, item 0 of the menu is the factory folder, and item 1 inside it is
    // "Random".
    const id factory = ObjCSend(ObjCSend<id, NSInteger>(menu, "itemAtIndex:", 0), "submenu");
    ASSERT_NE(nil, factory);
    ObjCSend<void, NSInteger>(factory, "performActionForItemAtIndex:", 1);
    EXPECT_EQ((std::vector<std::string>{"Random"}), m_Presets.m_Applied);
    EXPECT_FALSE(m_Editor.IsChangedSincePresetLoaded());
}

TEST_F(PresetsMenu, WithoutAPresetsManagerTheMenuStaysEmpty)
{
    m_Connections.SetPresetsManager(nullptr);
    Connect();
    EXPECT_TRUE(Fill().empty());
}
