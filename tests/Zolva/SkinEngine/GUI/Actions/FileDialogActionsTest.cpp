// The file and folder dialog actions: where the panel starts, what it offers, and what the chosen path becomes.

#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionTestSupport.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileOpenDialogActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileSaveDialogAction.h"
#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileSaveDialogActionFactory.h"

#include <memory>

using namespace BuiltInActionTest;

namespace {

class FileDialogActionsTest : public CModalTest
{
protected:
    // The pointer is dereferenced unchecked, so call this only after an action has run a panel.
    const CocoaStandInPanelRun& LastRun() { return *CocoaStandInLastPanelRun(); }

    // A model with the path and name strings, the result parameter and the dialog action of the attributes.
    bool LoadDialog(const std::string& type, const std::string& attributes, const std::string& path = "")
    {
        // Only "dialog" is listed as required; the strings and the parameter are made because the
        // dialog refers to them by id. The extra attributes go inside the ACTION element, so they
        // must be attribute text and not child elements.
        return m.Load("<STRING id='path' default='" + path + "'/><STRING id='name'/><PARAM id='done' max='1'/>"
                      "<ACTION type='" + type + "' id='dialog' file_path_string_id='path' "
                      "file_name_string_id='name' result_param_id='done' " + attributes + "/>",
                      {"dialog"});
    }

    SBuiltInModel m;
};

} // namespace

// All rows run on one loaded model, so this also covers the round trip: what one run stores is
// where the next panel starts.
TEST_F(FileDialogActionsTest, OpenDialog_StartsAtTheRootJoinedPathAndStoresTheChoiceRelativeToTheRoot)
{
    ASSERT_TRUE(LoadDialog("DisplayFileOpenDialog", "root_path='/R' title='Choose' file_types='*.preset'",
                           "x/y.preset"));
    EXPECT_TRUE(m.Errors().empty());
    m.Param("done")->SetValue(1);

    struct Case
    {
        const char* m_Answer;
        const char* m_Path;
        const char* m_Name;
        double m_Result;
    };
    // The order of the rows matters. The cancelled row expects the path and name left by the row
    // before it, and its result 0 is visible only because the earlier rows left 1. For the name
    // only the last extension is dropped, so "a.b.preset" gives "a.b".
    const Case cases[] = {
        {"/R/x/z.preset", "x/z.preset", "z", 1},
        {"/R/deep/er/a.b.preset", "deep/er/a.b.preset", "a.b", 1},
        {"/other/w.preset", "/other/w.preset", "w", 1},
        // Whole components, letter case included: neither is inside "/R".
        {"/R2/v.preset", "/R2/v.preset", "v", 1},
        {"/r/u.preset", "/r/u.preset", "u", 1},
        // Cancelled: 0, the strings unchanged.
        {nullptr, "/r/u.preset", "u", 0},
    };
    m.String("path")->SetValue("x/y.preset");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Answer ? c.m_Answer : "cancel");
        // Taken before the run, because the action overwrites the string that the start position
        // is compared with.
        const std::string before = m.String("path")->GetValue();
        // The panel is modal and takes its answer during Run, so the answer must be queued first;
        // a null answer stands for Cancel.
        CocoaStandInQueuePanelAnswer(c.m_Answer);
        ASSERT_TRUE(m.Run("dialog"));
        EXPECT_TRUE(LastRun().m_IsOpenPanel);
        EXPECT_STREQ("Choose", LastRun().m_Title);
        EXPECT_STREQ("preset", LastRun().m_Types);
        EXPECT_TRUE(LastRun().m_TreatsPackagesAsDirectories);
        // The panel starts at the file the string held, taken against the root (absolute paths stay).
        const std::string shown = std::string(LastRun().m_Directory) + LastRun().m_File;
        // In the second row the string holds "x/z.preset", so the panel must show "/R/x/z.preset";
        // in the fourth it holds "/other/w.preset", which is shown as it is. Directory and file
        // are joined without a separator, so the directory has to end in a slash when there is a
        // file.
        EXPECT_EQ(before[0] == '/' ? before : "/R/" + before, shown);
        EXPECT_STREQ(c.m_Path, m.String("path")->GetValue());
        EXPECT_STREQ(c.m_Name, m.String("name")->GetValue());
        EXPECT_EQ(c.m_Result, m.Param("done")->GetValue());
    }
}

TEST_F(FileDialogActionsTest, AnEmptyPathStartsInTheDefaultPathThenTheRootThenWhereThePanelLikes)
{
    struct Case
    {
        const char* m_Attributes;
        const char* m_Directory;
    };
    // Each row takes away the attribute that won in the row before: the default path beats the
    // root, the root beats nothing, and without both the directory is left empty. "/D//sub" also
    // shows that doubled slashes are collapsed.
    const Case cases[] = {
        {"default_path='/D//sub' root_path='/R'", "/D/sub"},
        {"root_path='/R'", "/R"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Attributes);
        SBuiltInModel model;
        ASSERT_TRUE(model.Load(std::string("<STRING id='path'/><ACTION type='DisplayFileOpenDialog' id='dialog' "
                                           "file_path_string_id='path' ") +
                                   c.m_Attributes + "/>",
                               {"dialog"}));
        // Cancelling keeps the path string empty, which the last check of the loop relies on.
        CocoaStandInQueuePanelAnswer(nullptr);
        ASSERT_TRUE(model.Run("dialog"));
        EXPECT_STREQ(c.m_Directory, LastRun().m_Directory);
        EXPECT_STREQ("", LastRun().m_File);
        EXPECT_STREQ("", model.String("path")->GetValue());
    }
}

TEST_F(FileDialogActionsTest, WithoutAPathStringNeitherTheDefaultNorTheRootPathIsShown)
{
    // LoadDialog cannot be used here, since it names a path string in every dialog it makes.
    ASSERT_TRUE(m.Load("<PARAM id='done' max='1'/><ACTION type='DisplayFileOpenDialog' id='dialog' "
                       "default_path='/D' root_path='/R' result_param_id='done' open_bundles='false'/>",
                       {"dialog"}));
    CocoaStandInQueuePanelAnswer("/R/a.txt");
    ASSERT_TRUE(m.Run("dialog"));
    EXPECT_STREQ("", LastRun().m_Directory);
    // Without file types every type is offered.
    EXPECT_STREQ("", LastRun().m_Types);
    // This comes from open_bundles='false'; without the attribute the panel does treat packages as
    // directories, as the first open dialog test checks.
    EXPECT_FALSE(LastRun().m_TreatsPackagesAsDirectories);
    // The result is written even though there is no string to take the chosen path.
    EXPECT_EQ(1, m.Param("done")->GetValue());
}

// The extension is added before the path is made relative: "/R/mine" with "*.preset" becomes
// "/R/mine.preset" and is stored as "mine.preset".
TEST_F(FileDialogActionsTest, SaveDialog_AddsTheFirstFileTypeToANameWithoutDot)
{
    struct Case
    {
        const char* m_FileTypes; // null: no attribute
        const char* m_Extension;
        const char* m_Answer;
        const char* m_Stored;
    };
    // A name that has a dot keeps it, even when its extension is not among the types, as
    // "mine.txt" shows. In "*.*;*.preset" the first entry allows every type, so the later
    // "*.preset" adds nothing.
    const Case cases[] = {
        {"*.preset", "preset", "/R/mine", "mine.preset"},
        {"*.preset;*.xml", "preset", "/R/mine", "mine.preset"},
        {"*.preset", "preset", "/R/mine.txt", "mine.txt"},
        // Every type: the name stays as typed.
        {nullptr, "", "/R/mine", "mine"},
        {"*", "", "/R/mine", "mine"},
        {"", "", "/R/mine", "mine"},
        {"*.*;*.preset", "", "/R/mine", "mine"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_FileTypes ? c.m_FileTypes : "(none)");
        SBuiltInModel model;
        // A null entry leaves the attribute out, while "" writes an empty one; both must come out
        // as every type.
        const std::string types = c.m_FileTypes ? std::string("file_types='") + c.m_FileTypes + "'" : "";
        ASSERT_TRUE(model.Load("<STRING id='path'/><ACTION type='DisplayFileSaveDialog' id='dialog' "
                               "root_path='/R' file_path_string_id='path' " + types + "/>",
                               {"dialog"}));
        CocoaStandInQueuePanelAnswer(c.m_Answer);
        ASSERT_TRUE(model.Run("dialog"));
        EXPECT_FALSE(LastRun().m_IsOpenPanel);
        EXPECT_STREQ(c.m_Stored, model.String("path")->GetValue());
    }
}

// The factories are called directly with a set of attributes, so the values are checked as the
// action holds them, before any model or panel is involved.
TEST_F(FileDialogActionsTest, Factories_ReadTheAttributesOnce)
{
    Zolva::Containers::CNamedAttributes attributes;
    attributes.SetValue("file_path_string_id", "p");
    attributes.SetValue("file_types", "*.preset;*.xml");
    attributes.SetValue("title", "T");
    // The literal stands for a, two backslashes, b, two slashes, c. Backslashes are turned into
    // slashes and runs are collapsed when the action is made, so the getter already gives "a/b/c".
    attributes.SetValue("default_path", "a\\\\b//c");
    attributes.SetValue("root_path", "/r//s");
    attributes.SetValue("open_bundles", "no");
    const Zolva::AppEngine::CLaunchFileSaveDialogActionFactory factory;
    // CreateAction hands over ownership of a new object, which the unique_ptr deletes; the cast
    // pointer below only borrows it.
    std::unique_ptr<Zolva::AppEngine::ICustomAction> made(factory.CreateAction(attributes));
    auto* action = dynamic_cast<Zolva::AppEngine::CLaunchFileSaveDialogAction*>(made.get());
    ASSERT_NE(nullptr, action);
    EXPECT_EQ("p", std::string(action->GetFilePathStringId()));
    EXPECT_EQ("*.preset;*.xml", std::string(action->GetFileTypes()));
    EXPECT_EQ("T", std::string(action->GetTitle()));
    EXPECT_EQ("a/b/c", std::string(action->GetDefaultPath()));
    EXPECT_EQ("/r/s", std::string(action->GetRootPath()));
    EXPECT_TRUE(action->GetOpenBundles()); // only "false" turns it off
    // An attribute that was not given reads as an empty string and not as null, so it can be put
    // into a std::string.
    EXPECT_EQ("", std::string(action->GetFileNameStringId()));

    // No file types: every type ("*").
    const Zolva::AppEngine::CLaunchFileOpenDialogActionFactory openFactory;
    std::unique_ptr<Zolva::AppEngine::ICustomAction> open(
        openFactory.CreateAction(Zolva::Containers::CNamedAttributes()));
    auto* openAction = dynamic_cast<Zolva::AppEngine::CLaunchFileDialogAction*>(open.get());
    ASSERT_NE(nullptr, openAction);
    EXPECT_EQ("*", std::string(openAction->GetFileTypes()));
}

// The three ids fail in three ways: a parameter where a string is needed, an id that nothing has,
// and a string where a parameter is needed.
TEST_F(FileDialogActionsTest, LookupsReportUnknownIdsAndWrongKindsWhileLinking)
{
    // The link step of the action fails, and so does the load; the action is registered all the same.
    EXPECT_FALSE(m.Load("<PARAM id='p'/><STRING id='s'/><ACTION type='DisplayFileOpenDialog' id='dialog' "
                        "file_path_string_id='p' file_name_string_id='nothing' result_param_id='s'/>",
                        {"dialog"}));
    // All three messages must be there, so a failed lookup must not end the link step before the
    // remaining ids have been tried.
    EXPECT_TRUE(m.log.Has(IMessageLog::kError, "p: Unknown writable string identifier (wrong object type)."));
    EXPECT_TRUE(m.log.Has(IMessageLog::kError, "nothing: Unknown identifier (object does not exist)."));
    EXPECT_TRUE(m.log.Has(IMessageLog::kError, "s: Unknown writable parameter identifier (wrong object type)."));
    // The action stays and runs without them.
    CocoaStandInQueuePanelAnswer("/a/b");
    EXPECT_TRUE(m.Run("dialog"));
}

TEST_F(FileDialogActionsTest, FolderDialog_StartsAtTheStringsFolderAndStoresTheChoiceRelativeToTheRoot)
{
    // The root is given with a trailing slash on purpose: joining must not double it, and cutting
    // it off must not leave a leading slash in "presets/other".
    ASSERT_TRUE(m.Load("<STRING id='folder' default='presets/mine'/><ACTION type='DisplayFolderSelectDialog' "
                       "id='dialog' file_path_string_id='folder' root_path='/R/'/>",
                       {"dialog"}));
    struct Case
    {
        const char* m_Answer;
        const char* m_Shown;
        const char* m_Stored;
    };
    // Each row starts where the previous one ended: "presets/other" is stored by the first row and
    // shown as "/R/presets/other" in the second. The cancelled row shows the stored folder and
    // leaves it as it was.
    const Case cases[] = {
        {"/R/presets/other", "/R/presets/mine", "presets/other"},
        {"/elsewhere", "/R/presets/other", "/elsewhere"},
        {nullptr, "/elsewhere", "/elsewhere"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Answer ? c.m_Answer : "cancel");
        CocoaStandInQueuePanelAnswer(c.m_Answer);
        ASSERT_TRUE(m.Run("dialog"));
        EXPECT_TRUE(LastRun().m_CanChooseDirectories);
        EXPECT_FALSE(LastRun().m_CanChooseFiles);
        // The whole path is the directory here, whereas the file dialogs split off the last
        // component as the file.
        EXPECT_STREQ(c.m_Shown, LastRun().m_Directory);
        EXPECT_STREQ(c.m_Stored, m.String("folder")->GetValue());
    }
}
