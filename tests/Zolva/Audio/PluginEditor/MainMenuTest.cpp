// The main menu: the skin lists of the factory and user skins folders, the skin commands, the settings and
// information entries, the about box and the maker's pages.

#include "EditorTestSupport.h"

#include "Support/TemporaryFolder.h"
#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/Plugin/Model/ModelTestSupport.h"
#include "Zolva/GUI/Menus/CPopupMenu.h"
#include "Zolva/GUI/Support/TestViews.h"

#include <CocoaStandIn/ApplicationSettings.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

using namespace EditorTest;
using Lines = std::vector<std::string>;
using Zolva::Audio::Plugin::SkinFile;
using Zolva::Audio::Plugin::SkinFolder;

namespace {

// Exercises an editor's main menu, its skin loader and its about box against real files in a
// temporary folder. Menus and folder trees are turned into text lines, so a whole layout is
// compared at once. Answers to menus, boxes and file panels are queued before the call that shows
// them, since that call runs modally and takes its answers from the queue. The outcome is then
// read from the editor's state, from save counters, from captured box texts or from a file written
// by a recording script.
const char kBlueSkin[] =
    "<SKIN name=\"blue\" author=\"Ann Weber\" comment=\"Calm\" width=\"120\" height=\"80\" "
    "background_color=\"#336699\"/>";
// It is 100 wide where the blue skin is 120, so the editor's width tells which of the two is
// shown. It has no name, author or comment.
const char kPlainSkin[] = "<SKIN width=\"100\" height=\"60\" background_color=\"#000000\"/>";
// The tag is never closed, so the text is not well-formed XML and cannot be parsed.
const char kBrokenSkin[] = "<SKIN width=\"120\" height=\"80\"";

// Neither connects nor opens the editor during setup, so a test can still change paths, files and
// product information before it calls Connect or OpenEditor.
class MainMenu : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Both folder paths end in a slash; the expected paths in the scan tests are made by
        // appending the file name directly.
        m_DataPath.m_FactorySkins = m_Folder.Path() + "/Skins/";
        m_DataPath.m_UserSkins = m_Folder.Path() + "/UserSkins/";
        Folder("Skins");
        Folder("UserSkins");
        // The skin in use and the default skin are the same file, which is also the only factory
        // skin. It shows up in menus as "Default".
        m_Settings.m_SkinFile = File("Skins/default.xml", kPlainSkin);
        m_Settings.m_DefaultSkinFile = m_Settings.m_SkinFile;
        m_Connections.SetProductInfo(&m_Product);
    }
    void TearDown() override
    {
        // The menu goes first, and the editor closes before the window whose content view it was
        // opened in. The opener is reset because its script lies in this test's temporary folder.
        m_pMenu.reset();
        m_Editor.Close();
        // Tests that only connect the editor never make a window.
        if (m_Window)
            ObjCSend<void>(m_Window, "close");
        CocoaStandInSetDocumentOpener(nullptr);
        EditorFixture::TearDown();
    }

    // Makes one level only and ignores failure, so a parent such as "UserSkins/outer" has to be
    // made before "UserSkins/outer/inner".
    void Folder(const std::string& name) { mkdir((m_Folder / name).c_str(), 0700); }
    // Returns the full path, so a call can be passed straight on as a setting or as the skin to
    // select. The folder must exist already.
    std::string File(const std::string& name, const std::string& text = kPlainSkin)
    {
        const std::string path = m_Folder / name;
        ModelTest::WriteTextFile(path, text);
        return path;
    }

    // Its assertions return from this helper only, not from the calling test.
    void OpenEditor()
    {
        m_Window = TestViews::NewWindow(NSMakeRect(100, 100, 400, 300), NSTitledWindowMask);
        Connect();
        ASSERT_TRUE(m_Editor.Open(ObjCSend(m_Window, "contentView")));
        ASSERT_TRUE(m_Editor.GetSkinWindow().IsLoaded());
    }

    // Builds a fresh menu from the folders as they are on disk now, so files must be added or
    // removed before the call. The two skin trees are kept as members and outlive the menu: the
    // old menu is replaced before the old trees, and at destruction the menu, declared last of the
    // three, goes first.
    Lines Fill()
    {
        m_pMenu.reset(new Zolva::GUI::CPopupMenu);
        m_Factory.reset(new SkinFolder);
        m_User.reset(new SkinFolder);
        m_Editor.GetMainMenu().FillMainMenu(*m_pMenu, *m_Factory, *m_User);
        return DescribeMenu(*m_pMenu);
    }

    // The menu's own lines, without those of its sub-menus.
    static Lines TopLines(const Lines& all)
    {
        Lines top;
        // A sub-menu's lines are indented by two spaces per level, so a line without that indent
        // belongs to the menu itself.
        for (const std::string& line : all)
            if (line.compare(0, 2, "  ") != 0)
                top.push_back(line);
        return top;
    }

    // The lines of the sub-menu with the title, one level in.
    static Lines SubMenuLines(const Lines& all, const std::string& title)
    {
        // Collects from the line after "title >" up to the first line without indent, and cuts one
        // indent from each. "Preset Skin >", "  Default", "  ---", "About" gives "Default", "---".
        // Deeper levels keep the rest of their indent, and an unknown title gives an empty list.
        Lines lines;
        bool inside = false;
        for (const std::string& line : all)
        {
            if (line == title + " >")
            {
                inside = true;
                continue;
            }
            if (inside && line.compare(0, 2, "  ") != 0)
                break;
            if (inside)
                lines.push_back(line.substr(2));
        }
        return lines;
    }

    // The document opener records its arguments, one per line.
    std::string RecordOpenedDocuments()
    {
        const std::string script = m_Folder / "opener";
        m_OpenerOutput = m_Folder / "opened";
        // The script appends, so several openings add up in one file, in the order they ran. The
        // temporary stream closes the script at the end of the statement, before it is made
        // executable and used.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" << m_OpenerOutput
                              << "\"; done\n";
        chmod(script.c_str(), 0700);
        CocoaStandInSetDocumentOpener(script.c_str());
        return m_OpenerOutput;
    }
    Lines OpenedDocuments() const
    {
        // The output file exists only once the script has run. Without it the stream fails to
        // open, the loop ends at once and the list is empty, which is what the tests for "nothing
        // opens" rely on.
        std::ifstream file(m_OpenerOutput);
        Lines lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    TemporaryFolder m_Folder;
    Zolva::Audio::DSP::CFilterProductInfo m_Product{"Maker", "Orbit EQ", "2.5", "2026 Maker", "", 0, "OEQ"};
    id m_Window = nil;
    std::unique_ptr<SkinFolder> m_Factory;
    std::unique_ptr<SkinFolder> m_User;
    std::unique_ptr<Zolva::GUI::CPopupMenu> m_pMenu;
    std::string m_OpenerOutput;
};

// The tree as sorted lines "folder/name=path" (the folder listing's order is the platform's).
void CollectTree(Zolva::Containers::IFolder<SkinFile>& folder, const std::string& prefix, Lines& lines)
{
    // Lists a folder's own files first, then descends with the folder's name added to the prefix:
    // the file "First" in the sub-folder "Pair" becomes "Pair/First=" and its path.
    for (int i = 0; i < folder.GetItems().GetCount(); ++i)
    {
        const SkinFile& file = folder.GetItems().GetItem(i);
        lines.push_back(prefix + file.name.GetString() + "=" + file.path.GetString());
    }
    for (int i = 0; i < folder.GetSubFolders().GetCount(); ++i)
    {
        Zolva::Containers::IFolder<SkinFile>& sub = folder.GetSubFolders().GetItem(i);
        CollectTree(sub, prefix + sub.GetName() + "/", lines);
    }
}

Lines SortedTree(SkinFolder& tree)
{
    Lines lines;
    CollectTree(tree, "", lines);
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace

TEST_F(MainMenu, TheUserScanListsSkinsByCapitalisedNameAndOneLevelOfFolders)
{
    File("UserSkins/mySkin.xml");
    // Not in the expected list: the ending is matched in lower case only.
    File("UserSkins/Other.XML");
    File("UserSkins/notes.txt");
    Folder("UserSkins/single");
    File("UserSkins/single/only.xml");
    Folder("UserSkins/pair");
    File("UserSkins/pair/first.xml");
    File("UserSkins/pair/second.xml");
    Folder("UserSkins/empty");
    // This folder holds no skin directly, only a deeper folder, so it adds nothing; counting the
    // two deep files would give 6 instead of 4.
    Folder("UserSkins/outer");
    Folder("UserSkins/outer/inner");
    File("UserSkins/outer/inner/deep.xml");
    File("UserSkins/outer/inner/deeper.xml");

    SkinFolder tree;
    // The last argument turns sub-folders on. The four are MySkin, the two in Pair, and Single.
    EXPECT_EQ(4, m_Editor.GetMainMenu().ScanSkinFolder(m_DataPath.m_UserSkins.c_str(), tree, true));
    const std::string root = m_DataPath.m_UserSkins;
    EXPECT_EQ((Lines{"MySkin=" + root + "mySkin.xml", "Pair/First=" + root + "pair/first.xml",
                     "Pair/Second=" + root + "pair/second.xml", "Single=" + root + "single/only.xml"}),
              SortedTree(tree))
        << "a folder of one skin is that skin named after the folder; a deeper folder and other files are ignored";
    // Only Pair stays a folder: "single" became an item, and "empty" and "outer" are dropped.
    EXPECT_EQ(1, tree.GetSubFolders().GetCount());
}

TEST_F(MainMenu, TheFactoryScanIgnoresFoldersAndAMissingFolderFindsNothing)
{
    Folder("Skins/extra");
    File("Skins/extra/hidden.xml");
    SkinFolder factory;
    // With sub-folders off, only the default.xml from the setup counts and the skin in "extra" is
    // passed over.
    EXPECT_EQ(1, m_Editor.GetMainMenu().ScanSkinFolder(m_DataPath.m_FactorySkins.c_str(), factory, false));
    EXPECT_EQ((Lines{"Default=" + m_DataPath.m_FactorySkins + "default.xml"}), SortedTree(factory));

    SkinFolder missing;
    // A folder that does not exist and an empty path both count zero and leave the tree as it was.
    EXPECT_EQ(0, m_Editor.GetMainMenu().ScanSkinFolder((m_Folder / "nowhere").c_str(), missing, true));
    EXPECT_EQ(0, m_Editor.GetMainMenu().ScanSkinFolder("", missing, true));
    EXPECT_TRUE(SortedTree(missing).empty());
}

TEST_F(MainMenu, SkinItemsFollowTheTreeAndCountEveryFile)
{
    SkinFolder tree;
    SkinFolder dark("Dark");
    dark.AddItem(SkinFile{"Night", "/n.xml"});
    dark.AddItem(SkinFile{"Dusk", "/d.xml"});
    // AddSubFolder returns the new folder by reference, so the assignment fills it with the two
    // items added above.
    tree.AddSubFolder("Dark") = dark;
    tree.AddSubFolder("Empty");
    tree.AddItem(SkinFile{"Light", "/l.xml"});
    Zolva::GUI::CPopupMenu menu;
    // Night, Dusk and Light make 3; folders themselves are not counted. Sub-folders come before
    // the folder's own items, and both keep the order in which they were added, without sorting.
    EXPECT_EQ(3, m_Editor.GetMainMenu().AddSkinFolderItems(menu, tree));
    EXPECT_EQ((Lines{"Dark >", "  Night", "  Dusk", "Empty >", "Light"}), DescribeMenu(menu))
        << "an empty folder gives an empty sub-menu";
}

TEST_F(MainMenu, TheMenuHoldsPresetsSkinsHistorySettingsAndAbout)
{
    File("UserSkins/mySkin.xml");
    File("UserSkins/Other.XML");
    Connect();
    const Lines all = Fill();
    // The two separators in a row near the end enclose the group for the manual and the maker's
    // pages, which is empty here.
    EXPECT_EQ((Lines{"Presets >", "---", "Preset Skin >", "---", "Undo [off]", "Redo [off]", "---",
                     "Preset Settings...", "Global Settings...", "---", "---", "About"}),
              TopLines(all))
        << "no manual file, no legal folder and no maker's web site: their entries are left out";
    // Factory skins come first, then the user's, each group followed by a separator. Other.XML is
    // missing because of its upper-case ending.
    EXPECT_EQ((Lines{"Default", "---", "MySkin", "---", "Use Global Skin [off] [x]", "Load...", "---",
                     "Save As Global Skin [off]"}),
              SubMenuLines(all, "Preset Skin"))
        << "while the global skin is in use its two entries are disabled";
}

TEST_F(MainMenu, InformationEntriesAppearWithTheirFilesAndTheMakersSite)
{
    m_DataPath.m_ManualFile = File("manual.pdf", "%PDF");
    Folder("Legal");
    m_DataPath.m_LegalFolder = m_Folder / "Legal";
    m_Editor.GetMainMenu().SetMakerInformation("Maker Audio", "https://maker.example/");
    Connect();
    const Lines top = TopLines(Fill());
    // Takes the last seven lines, so the menu must have at least that many at its top level.
    // Everything before them is covered by the test above.
    const Lines tail(top.end() - 7, top.end());
    EXPECT_EQ((Lines{"---", "User Manual", "Check for Updates", "Get More Skins", "---", "Legal Information", "About"}),
              tail);
}

TEST_F(MainMenu, WithOwnSkinTheGlobalSkinEntriesAreEnabledAndNoSkinsLeaveTheFixedEntries)
{
    OpenEditor();
    const std::string own = File("own.xml", kBlueSkin);
    m_Editor.GetSkinLoader().SelectSkinFile(own.c_str());
    ASSERT_FALSE(m_Editor.IsUsingGlobalSkin());
    // Removes the only factory skin after it was loaded. The user folder is empty too and own.xml
    // lies outside both, so the sub-menu starts with the fixed entries and no separator.
    unlink(m_Settings.m_SkinFile.c_str());
    const Lines skins = SubMenuLines(Fill(), "Preset Skin");
    EXPECT_EQ((Lines{"Use Global Skin", "Load...", "---", "Save As Global Skin"}), skins);
}

TEST_F(MainMenu, ChoosingASkinInTheMenuLoadsItAndRecordsTheChange)
{
    const std::string mine = File("UserSkins/mine.xml", kBlueSkin);
    OpenEditor();
    ASSERT_TRUE(m_Editor.IsUsingGlobalSkin());
    // Counted from here, so saves made while the editor opened do not matter.
    const int saves = m_History.m_Saves;
    // "Preset Skin" is the third item; in it the factory skin, a separator, then "Mine".
    const long choice[] = {2, 2};
    // One zero-based index per menu level, with separators counted: 2 passes "Presets" and a
    // separator, and the second 2 passes "Default" and a separator.
    CocoaStandInQueueMenuChoice(choice, 2);
    m_Editor.ShowMainMenu();
    EXPECT_EQ(mine, m_Editor.GetSkinFilePath());
    EXPECT_FALSE(m_Editor.IsUsingGlobalSkin());
    EXPECT_STREQ("blue", m_Editor.GetSkinWindow().GetName());
    EXPECT_TRUE(m_Editor.IsChangedSincePresetLoaded());
    EXPECT_EQ(saves + 1, m_History.m_Saves);
    // Nothing left in the queue shows that both choices were really used.
    EXPECT_EQ(0u, CocoaStandInPendingAnswers());
}

TEST_F(MainMenu, AChosenSkinThatFailsKeepsTheSkinShownBefore)
{
    OpenEditor();
    const std::string global = m_Editor.GetSkinFilePath();
    const std::string broken = File("UserSkins/broken.xml", kBrokenSkin);
    const int saves = m_History.m_Saves;
    std::vector<std::string> boxes;
    // The parser's report of the broken file, then the editor's own box.
    AnswerBox(boxes);
    AnswerBox(boxes);
    m_Editor.GetSkinLoader().SelectSkinFile(broken.c_str());
    // Guards back() on an empty vector. Only the last box is compared, so the test does not depend
    // on how many reports the parser shows before it.
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ("Error: Could not load skin file. The skin shown before is kept.", boxes.back());
    EXPECT_EQ(global, m_Editor.GetSkinFilePath());
    EXPECT_TRUE(m_Editor.IsUsingGlobalSkin());
    EXPECT_TRUE(m_Editor.GetSkinWindow().IsLoaded());
    // The blue skin and the broken one both say 120, so 100 can only be the plain global skin.
    EXPECT_EQ(100, m_Editor.GetSize().GetWidth()) << "the global skin is shown again";
    EXPECT_FALSE(m_Editor.IsChangedSincePresetLoaded());
    // A failed choice must leave no trace in the preset: no change flag and no history entry.
    EXPECT_EQ(saves, m_History.m_Saves);
    // The path of the failed file still has to be found in the editor's message log.
    EXPECT_NE(std::string::npos, LogText(m_Editor.GetMessageLog()).find(broken));
}

TEST_F(MainMenu, LoadingASkinThroughTheFileDialogAndCancelling)
{
    OpenEditor();
    const std::string mine = File("mine.xml", kBlueSkin);
    // The answer is queued first, because the dialog call below returns only after the panel is
    // answered.
    CocoaStandInQueuePanelAnswer(mine.c_str());
    m_Editor.GetSkinLoader().LoadSkinFileDialog();
    EXPECT_EQ(mine, m_Editor.GetSkinFilePath());
    EXPECT_FALSE(m_Editor.IsUsingGlobalSkin());
    EXPECT_TRUE(m_Editor.IsChangedSincePresetLoaded());

    // A cancelled dialog changes nothing.
    CocoaStandInQueuePanelAnswer(nullptr);
    m_Editor.GetSkinLoader().LoadSkinFileDialog();
    EXPECT_EQ(mine, m_Editor.GetSkinFilePath());
    EXPECT_FALSE(m_Editor.IsUsingGlobalSkin());
    EXPECT_STREQ("blue", m_Editor.GetSkinWindow().GetName());
}

TEST_F(MainMenu, SaveAsGlobalSkinFollowsTheGlobalSkinWithoutReloading)
{
    OpenEditor();
    const std::string mine = File("mine.xml", kBlueSkin);
    m_Editor.GetSkinLoader().SelectSkinFile(mine.c_str());
    m_Editor.GetSkinWindow().SetPosition(Zolva::Core::C2DPoint(0, 0));
    const int saves = m_Settings.m_Saves;
    int loads = 0;
    // Counts skin events through a reference to the local variable, so the result can be read
    // after the listener is removed.
    struct CLoadCounter : Zolva::Core::ICommand
    {
        explicit CLoadCounter(int& count) : m_Count(count) {}
        void Execute() override { ++m_Count; }
        int& m_Count;
    } counter(loads);
    // Added only after the blue skin was loaded, so that load is not counted.
    m_Editor.GetSkinWindow().GetSkinEventProvider().AddListener(&counter);
    m_Editor.GetSkinLoader().SaveAsGlobalSkin();
    // The counter is a local object and the editor outlives it, so it must be removed before this
    // function ends.
    m_Editor.GetSkinWindow().GetSkinEventProvider().RemoveListener(&counter);
    EXPECT_TRUE(m_Editor.IsUsingGlobalSkin());
    EXPECT_TRUE(m_Editor.IsChangedSincePresetLoaded());
    // The global setting now names the file already on show, which is why no reload is needed.
    EXPECT_EQ(mine, m_Settings.m_SkinFile);
    EXPECT_EQ(saves + 1, m_Settings.m_Saves);
    EXPECT_EQ(mine, m_Editor.GetSkinFilePath());
    EXPECT_EQ(0, loads) << "the shown skin is not reloaded";
}

TEST_F(MainMenu, UseGlobalSkinLoadsTheGlobalSkin)
{
    OpenEditor();
    const std::string global = m_Editor.GetSkinFilePath();
    m_Editor.GetSkinLoader().SelectSkinFile(File("mine.xml", kBlueSkin).c_str());
    ASSERT_FALSE(m_Editor.IsUsingGlobalSkin());
    m_Editor.GetSkinLoader().UseGlobalSkin();
    EXPECT_TRUE(m_Editor.IsUsingGlobalSkin());
    EXPECT_EQ(global, m_Editor.GetSkinFilePath());
    // Back from the blue skin's 120 to the plain skin's 100, so the skin itself was loaded and not
    // just the flag changed.
    EXPECT_EQ(100, m_Editor.GetSize().GetWidth());
}

TEST_F(MainMenu, WithoutAnAboutSkinAboutShowsTheTextBox)
{
    OpenEditor();
    m_Editor.GetSkinLoader().SelectSkinFile(File("mine.xml", kBlueSkin).c_str());
    m_Editor.GetMainMenu().SetMakerInformation("Maker Audio", "https://maker.example");
    std::vector<std::string> boxes;
    // The step runs while the box is open and reads its texts. The button press that closes the
    // box is queued after it; the other way round the box would be gone before it was read.
    WidgetTest::QueueStep([&boxes] {
        const id alert = CocoaStandInAlertOfWindow(CocoaStandInModalWindow());
        // If the modal window is not an alert, a placeholder is stored, so the comparison below
        // fails with a readable text.
        boxes.push_back(alert ? AlertText(ObjCSend(alert, "messageText")) : "(no alert)");
        boxes.push_back(alert ? AlertText(ObjCSend(alert, "informativeText")) : "");
    });
    CocoaStandInQueueModalButtonPress(0, 0);
    m_Editor.ShowAbout();
    // One run of the step stores exactly two strings, title and text. The check also guards the
    // two indexed reads.
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("About Orbit EQ", boxes[0]);
    EXPECT_EQ("Orbit EQ (v2.5)\nby Maker Audio (https://maker.example)\n\nSkin: blue\nSkin design: Ann Weber"
              "\nSkin comment: Calm\nSkinning engine version: 2.0\n\nCopyright 2026 Maker",
              boxes[1]);
}

TEST_F(MainMenu, AboutTextWithoutProductInformationOrSkinTexts)
{
    m_Connections.SetProductInfo(nullptr);
    Connect();
    Zolva::Core::CCharString title;
    Zolva::Core::CCharString text;
    m_Editor.GetMainMenu().MakeAboutText(title, text);
    EXPECT_STREQ("About This Plug-in", title.GetString());
    EXPECT_STREQ("This Plug-in\n\nSkinning engine version: 2.0", text.GetString());
}

TEST_F(MainMenu, AnAboutSkinIsShownInItsOwnDialog)
{
    m_DataPath.m_AboutFile = File("about.xml", "<SKIN width=\"200\" height=\"100\"/>");
    OpenEditor();
    std::string title;
    // Starts as true, so the check below also fails if the step never runs.
    bool alert = true;
    WidgetTest::QueueStep([&title, &alert] {
        const id window = CocoaStandInModalWindow();
        alert = CocoaStandInAlertOfWindow(window) != nil;
        title = AlertText(ObjCSend(window, "title"));
        // The step has to close the dialog itself, as no button press is queued and ShowAbout
        // returns only when the dialog ends.
        ObjCSend<void, id>(window, "performClose:", nil);
    });
    m_Editor.ShowAbout();
    EXPECT_FALSE(alert);
    EXPECT_EQ("About Orbit EQ", title);
}

TEST_F(MainMenu, AnAboutSkinThatCannotBeShownFallsBackToTheTextBox)
{
    m_DataPath.m_AboutFile = File("about.xml", kBrokenSkin);
    OpenEditor();
    std::vector<std::string> boxes;
    // The parser's report of the broken about skin, then the text box.
    AnswerBox(boxes);
    AnswerBox(boxes);
    m_Editor.ShowAbout();
    ASSERT_FALSE(boxes.empty());
    // A position of 0 means the box text starts with this. The helper joins title and message with
    // a colon, and the rest of the text is left open.
    EXPECT_EQ(0u, boxes.back().find("About Orbit EQ: Orbit EQ (v2.5)")) << boxes.back();
}

TEST_F(MainMenu, TheMakersPagesTheManualAndTheLegalFolderOpenWithTheirApplications)
{
    RecordOpenedDocuments();
    m_DataPath.m_ManualFile = File("manual.pdf", "%PDF");
    Folder("Legal");
    m_DataPath.m_LegalFolder = m_Folder / "Legal";
    Connect();
    // Both calls run before the maker's site is set, so they must leave the recording empty;
    // otherwise the full list compared below would be wrong too.
    m_Editor.OpenSkinsWebPage();
    m_Editor.OpenUpdatesWebPage();
    EXPECT_TRUE(OpenedDocuments().empty()) << "without the maker's web site nothing opens";

    m_Editor.GetMainMenu().SetMakerInformation("Maker Audio", "https://maker.example/");
    m_Editor.OpenSkinsWebPage();
    m_Editor.OpenUpdatesWebPage();
    m_Editor.OpenUserManual();
    m_Editor.OpenLegalInformation();
    // The lines stand in call order. The site's address already ends in a slash, and the expected
    // pages show just one between it and what follows.
    EXPECT_EQ((Lines{"https://maker.example/Skins?plugin", "https://maker.example/?plugin", m_DataPath.m_ManualFile,
                     m_DataPath.m_LegalFolder}),
              OpenedDocuments());
}

TEST_F(MainMenu, AMissingManualOrLegalFolderOpensNothing)
{
    RecordOpenedDocuments();
    // Both paths are set but name nothing on disk, so this covers a missing target and not an
    // unset path.
    m_DataPath.m_ManualFile = m_Folder / "missing.pdf";
    m_DataPath.m_LegalFolder = m_Folder / "NoLegal";
    Connect();
    m_Editor.OpenUserManual();
    m_Editor.OpenLegalInformation();
    EXPECT_TRUE(OpenedDocuments().empty());
}
