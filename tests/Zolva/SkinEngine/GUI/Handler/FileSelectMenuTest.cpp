// FILE_SELECT_MENU built from skins over real folders: what it lists (sub-folders first, file types, names),
// the paths it stores, the selection in both directions, refreshing, and folders it cannot or must not walk.

#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/SkinEngine/GUI/Handler/MenuElementsTestSupport.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace SkinUITest {
namespace {

using Zolva::Core::IMessageLog;
using Zolva::DataModel::Objects::ICaptureParam;

// Builds file menus from skins over real folders and compares them as text. Folder() and File()
// lay out the tree under the temporary folder, ParseSkin() builds the menu, Menu() fetches it and
// Entries() writes it out, with bars between items, brackets around a sub-menu and a star before a
// checked item. The selection tests write the published f.selected_file_index and compare the
// changes and events gathered by Log(), which starts afresh after each reading.
class FileSelectMenu : public MenuElementsFixture
{
protected:
    // Creates the folder (and its parents) under the temporary folder; its full path.
    std::string Folder(const std::string& name)
    {
        std::string path = m_Folder.Path();
        std::stringstream parts(name);
        for (std::string part; std::getline(parts, part, '/');)
        {
            path += "/" + part;
            // The result is not looked at, so a part that already exists does no harm: for "t/sub"
            // after "t/empty", making t fails and the walk goes on to sub.
            mkdir(path.c_str(), 0755);
        }
        return path;
    }
    std::string File(const std::string& name)
    {
        const std::string path = m_Folder / name;
        // The folder must exist already, since a stream creates no folders; the temporary stream
        // is closed at the end of the statement, before a skin is parsed.
        std::ofstream(path) << "x";
        return path;
    }
    // The items of a menu sorted (the listing order is the platform's).
    static std::string Sorted(const std::string& entries)
    {
        std::vector<std::string> items;
        std::stringstream parts(entries);
        // Splits at every bar, also inside brackets, so the sub-menus may hold one item at most:
        // "s(a|b)" would fall apart into "s(a" and "b)".
        for (std::string item; std::getline(parts, item, '|');)
            items.push_back(item);
        std::sort(items.begin(), items.end());
        std::string joined;
        for (const std::string& item : items)
            joined += (joined.empty() ? "" : "|") + item;
        return joined;
    }
    Zolva::GUI::IMenu* Menu()
    {
        const std::vector<Zolva::AppEngine::CPopupMenuWidget*> menus = m_OpenList.PopupMenus();
        return menus.empty() ? nullptr : &menus.back()->GetMenu();
    }
    // Three folders of one file each, d0/f0.xml, d1/f1.txt and d2/f2.xml, with files of other types beside.
    void ThreeFolders()
    {
        Folder("d0");
        Folder("d1");
        Folder("d2");
        File("d0/f0.xml");
        File("d0/skip.png");
        File("d1/f1.txt");
        File("d2/f2.xml");
    }
};

TEST_F(FileSelectMenu, TheSelectionWritesPathAndNameInCapturesFromTheMenuAndFromTheParameter)
{
    ThreeFolders();
    AddString("path");
    AddString("name");
    for (const char* suffix : {".Popup", ".Refresh", ".selected_file_index", ".item_selected"})
        Require((std::string("f") + suffix).c_str());
    // Neither the "//" after the second directory nor the "/" after the root shows in the stored
    // paths. skip.png fits no file type, which leaves index 0 for d0/f0.xml, 1 for d1/f1.txt and 2
    // for d2/f2.xml.
    ASSERT_TRUE(ParseSkin("<FILE_SELECT_MENU id='f' name='Files' directories='" + (m_Folder / "d0") + ";" +
                          (m_Folder / "d1") + "//;" + (m_Folder / "d2") + "' file_types='*.xml;*.txt' root_path='" +
                          m_Folder.Path() + "/' file_path_string_id='path' file_name_string_id='name'/>"));
    Zolva::GUI::IMenu* menu = Menu();
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ("f0|f1|f2", Entries(*menu)) << "folder after folder";
    ICaptureParam* selection = Find<ICaptureParam>("f.selected_file_index");
    ASSERT_NE(nullptr, selection);
    EXPECT_STREQ("Selection", selection->GetInfo().GetName());
    EXPECT_EQ(-1.0, selection->GetValue());
    EXPECT_EQ(-1.0, selection->GetInfo().GetMin());
    EXPECT_EQ(2.0, selection->GetInfo().GetMax());
    EXPECT_STREQ("Refresh", Find<Zolva::DataModel::Objects::IConstAction>("f.Refresh")->GetInfo().GetName());
    EXPECT_STREQ("Files", Find<Zolva::DataModel::Objects::IConstAction>("f.Popup")->GetInfo().GetName());
    Listen(*Find<Zolva::Core::IEventProvider>("f.item_selected"), "item selected");

    selection->SetValue(2);
    // Both strings are complete before the event, so a listener to item_selected can read them.
    EXPECT_EQ("path begin|path = d2/f2.xml|path end|name begin|name = f2|name end|item selected", Log());
    selection->SetValue(-1);
    EXPECT_EQ("", Log()) << "-1 selects nothing";

    // From the menu: the item's action selects, then the menu tells.
    m_OpenList.Open();
    // The answer is queued first, because Execute() runs the popup and takes it before returning;
    // the check for no pending answers shows that it was used.
    Choose({1});
    Find<Zolva::DataModel::Objects::IConstAction>("f.Popup")->Execute();
    EXPECT_EQ(0ul, CocoaStandInPendingAnswers());
    EXPECT_EQ("path begin|path = d1/f1.txt|path end|name begin|name = f1|name end|item selected", Log());
    EXPECT_EQ(1.0, selection->GetValue());

    // Past the last file the parameter's range brings the value back to it.
    selection->SetValue(7);
    EXPECT_EQ(2.0, selection->GetValue());
    EXPECT_EQ("path begin|path = d2/f2.xml|path end|name begin|name = f2|name end|item selected", Log());

    // A refresh with a file fewer: the maximum shrinks and the value above it selects the last file.
    ASSERT_EQ(0, std::remove((m_Folder / "d2/f2.xml").c_str()));
    File("d1/g.xml");
    ASSERT_EQ(0, std::remove((m_Folder / "d1/g.xml").c_str()));
    Find<Zolva::DataModel::Objects::IConstAction>("f.Refresh")->Execute();
    EXPECT_EQ("f0|f1", Entries(*menu));
    EXPECT_EQ(1.0, selection->GetInfo().GetMax());
    EXPECT_EQ(1.0, selection->GetValue());
    // Nobody wrote the parameter, yet the strings and the event follow, as the selection moved
    // from index 2 to index 1.
    EXPECT_EQ("path begin|path = d1/f1.txt|path end|name begin|name = f1|name end|item selected", Log());
    EXPECT_TRUE(Messages(IMessageLog::kError).empty());

    // Unloaded: the strings and the parameter are no longer written.
    m_Skin.Disconnect();
    selection->SetValue(0);
    EXPECT_EQ("", Log());
}

TEST_F(FileSelectMenu, FileTypesNamesAndSubFolders)
{
    Folder("t/empty");
    Folder("t/sub");
    for (const char* name : {"t/a.xml", "t/b.XML", "t/c.txt", "t/d.b.txt", "t/noext", "t/.hidden", "t/sub/e.xml"})
        File(name);
    struct SCase
    {
        const char* m_Types;
        const char* m_Files;
        const char* m_SubFiles;
    };
    // Types match with their case: "*.xml" takes a.xml but not b.XML. Both "*.*" and ".*" list
    // even noext, while "xml" without a dot lists nothing, and the semicolon ending "*.txt;" lets
    // noext in. A shown name loses its last extension only, d.b.txt becoming d.b, and .hidden
    // appears in no row.
    const SCase cases[] = {
        {nullptr, "a|b|c|d.b|noext", "e"},
        {"*.xml", "a", "e"},
        {"*.XML;*.txt", "b|c|d.b", ""},
        {"*.xml;*.*;nothing", "a|b|c|d.b|noext", "e"},
        {".*", "a|b|c|d.b|noext", "e"},
        {"xml", "", ""},
        {"*.txt;", "c|d.b|noext", ""},
    };
    for (const SCase& test : cases)
    {
        m_OpenList.Clear();
        const std::string types = test.m_Types ? std::string(" file_types='") + test.m_Types + "'" : "";
        ASSERT_TRUE(ParseSkin("<FILE_SELECT_MENU directories='" + (m_Folder / "t") + "'" + types + "/>"));
        Zolva::GUI::IMenu* menu = Menu();
        ASSERT_NE(nullptr, menu);
        const std::string entries = Entries(*menu);
        // The two sub-folders come first, listed even when they hold nothing listable.
        const std::string folders = entries.substr(0, entries.find('|', entries.find('|') + 1));
        EXPECT_EQ("empty()|sub(" + std::string(test.m_SubFiles) + ")", Sorted(folders)) << types;
        // The bar after the second folder is the cut: in "empty()|sub(e)|a" folders has 14
        // characters and the files start at 15. With no files there is no such bar, folders is the
        // whole text and files is empty.
        const std::string files = folders.size() < entries.size() ? entries.substr(folders.size() + 1) : "";
        EXPECT_EQ(test.m_Files, Sorted(files)) << types;
    }
}

TEST_F(FileSelectMenu, StoredPathsLoseTheRootOnlyAtAFolderBoundary)
{
    Folder("b");
    Folder("bc");
    File("b/x.xml");
    File("bc/y.xml");
    struct SCase
    {
        std::string m_Root;
        const char* m_Directory;
        std::string m_Path;
    };
    // The name bc begins with b, so comparing characters alone would cut the root b out of
    // bc/y.xml; the second row keeps the full path. The third row shows that a root is normalised
    // first, "//b/../bc/" meaning the folder bc.
    const SCase cases[] = {
        {m_Folder / "b", "b", "x.xml"},
        {m_Folder / "b", "bc", m_Folder / "bc/y.xml"},
        {m_Folder.Path() + "//b/../bc/", "bc", "y.xml"},
        {m_Folder / "missing", "b", m_Folder / "b/x.xml"},
        {"", "b", m_Folder / "b/x.xml"},
    };
    for (const SCase& test : cases)
    {
        AddString("path");
        Require("f.selected_file_index");
        ASSERT_TRUE(ParseSkin("<FILE_SELECT_MENU id='f' directories='" + (m_Folder / test.m_Directory) +
                              "' root_path='" + test.m_Root + "' file_path_string_id='path'/>"));
        ICaptureParam* selection = Find<ICaptureParam>("f.selected_file_index");
        ASSERT_NE(nullptr, selection);
        // Drops what the log gathered while loading, so that only the selection is compared.
        Log();
        selection->SetValue(0);
        EXPECT_EQ("path begin|path = " + test.m_Path + "|path end", Log()) << test.m_Root;
        m_Skin.Clear();
    }
}

TEST_F(FileSelectMenu, AFolderThatCannotBeListedListsNothingAndTheSelectionStaysNone)
{
    File("plain.xml");
    for (const std::string& directory : {m_Folder / "missing", m_Folder / "plain.xml", std::string()})
    {
        Require("f.selected_file_index");
        ASSERT_TRUE(ParseSkin("<FILE_SELECT_MENU id='f' directories='" + directory + "'/>")) << directory;
        ASSERT_NE(nullptr, Menu());
        EXPECT_EQ("", Entries(*Menu())) << directory;
        ICaptureParam* selection = Find<ICaptureParam>("f.selected_file_index");
        ASSERT_NE(nullptr, selection);
        selection->SetValue(0);
        // No files leave -1 as the maximum too, so the written 0 is brought back to it.
        EXPECT_EQ(-1.0, selection->GetValue()) << directory;
        m_Skin.Clear();
        m_OpenList.Clear();
    }
}

TEST_F(FileSelectMenu, AFolderThatLinksBackUpIsListedOnceAsAnEmptySubMenu)
{
    Folder("top/inner");
    File("top/a.xml");
    // A link is resolved from its own folder: back leads to top and self to top as well, so a walk
    // that followed them would meet the same folders again.
    ASSERT_EQ(0, symlink("..", (m_Folder / "top/inner/back").c_str()));
    ASSERT_EQ(0, symlink(".", (m_Folder / "top/self").c_str()));
    ASSERT_TRUE(ParseSkin("<FILE_SELECT_MENU directories='" + (m_Folder / "top") + "'/>"));
    ASSERT_NE(nullptr, Menu());
    const std::string entries = Entries(*Menu());
    EXPECT_EQ("inner(back())|self()", Sorted(entries.substr(0, entries.rfind('|')))) << entries;
    EXPECT_EQ("a", entries.substr(entries.rfind('|') + 1));
}

TEST_F(FileSelectMenu, TheWalkStopsAtItsDepthLimit)
{
    // Makes 41 nested folders, 40 of them below the listed one, more than the walk will open.
    std::string deep = "z";
    for (int level = 0; level < 40; ++level)
        deep += "/z";
    Folder(deep);
    ASSERT_TRUE(ParseSkin("<FILE_SELECT_MENU directories='" + (m_Folder / "z") + "'/>"));
    ASSERT_NE(nullptr, Menu());
    const std::string entries = Entries(*Menu());
    // Levels 1 to 32 below the listed folder are opened; the 33rd is shown, empty.
    EXPECT_EQ(33, std::count(entries.begin(), entries.end(), '(')) << entries;
}

TEST_F(FileSelectMenu, InsideAMenuItIsASubMenuWhoseCheckMarkFollowsItsParameter)
{
    ThreeFolders();
    Require("f.Popup");
    ASSERT_TRUE(ParseSkin("<POPUP_MENU><MENU_ITEM name='first'/>"
                          "<FILE_SELECT_MENU id='f' name='Presets' checked_param_id='x' directories='" +
                          (m_Folder / "d1") + "'/>"
                          "<MENU_ITEM name='Load'><FILE_SELECT_MENU name='More' directories='" + (m_Folder / "d2") +
                          "'/></MENU_ITEM></POPUP_MENU>"));
    ASSERT_NE(nullptr, Menu());
    // A file menu becomes an item that opens its files, and one inside MENU_ITEM turns that item
    // into a sub-menu.
    EXPECT_EQ("first|*Presets(f1)|Load(More(f2))", Entries(*Menu()));
    EXPECT_FALSE(Has("f.Popup")) << "a file menu inside a menu pops up with it";
    // Writing 0 removes the star from the menu already built, without another parse.
    m_Param.SetValue(0);
    EXPECT_EQ("first|Presets(f1)|Load(More(f2))", Entries(*Menu()));
}

} // namespace
} // namespace SkinUITest
