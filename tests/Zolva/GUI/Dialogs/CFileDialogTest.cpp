#include "Zolva/GUI/Dialogs/CFileOpenDialog.h"
#include "Zolva/GUI/Dialogs/CFileSaveDialog.h"
#include "Zolva/GUI/Dialogs/CFolderSelectDialog.h"

#include "Zolva/GUI/Mac/AutoreleasePool.h"

#include <CocoaStandIn/Modal.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Zolva::GUI::Dialogs::CFileDialog;
using Zolva::GUI::Dialogs::CFileOpenDialog;
using Zolva::GUI::Dialogs::CFileSaveDialog;
using Zolva::GUI::Dialogs::CFolderSelectDialog;

class CFileDialogTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // A count of 0 means that the panels used up the queued answers. A leftover one could be
        // taken by the next test's dialog.
        EXPECT_EQ(0u, CocoaStandInPendingAnswers());
        CocoaStandInClearModalSteps();
    }
    // Shows the dialog with the answer; the chosen path, or "<cancel>".
    static std::string Run(CFileDialog& dialog, const char* answer)
    {
        CocoaStandInQueuePanelAnswer(answer);
        // A non-null marker, not a real address: on cancel it shows that Show wrote null rather
        // than leaving the variable alone. A dialog that leaves it alone cannot be run through
        // here.
        char* path = reinterpret_cast<char*>(1);
        if (!dialog.Show(nullptr, path))
        {
            EXPECT_EQ(nullptr, path);
            return "<cancel>";
        }
        // Show hands over a new[] array that the caller owns, so the text is copied before the
        // array is freed.
        const std::string result = path;
        delete[] path;
        return result;
    }
    // Needs a panel run before it, since the record's pointer is dereferenced unchecked.
    static const CocoaStandInPanelRun& LastRun() { return *CocoaStandInLastPanelRun(); }

    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
};

TEST_F(CFileDialogTest, SetFilter_TurnsPatternsIntoAllowedTypes)
{
    struct SCase
    {
        std::vector<const char*> m_Calls;
        const char* m_Types;
    };
    // Types add up over the calls: "*.preset" and then "*.xml" gives "preset;xml", just as one
    // call with both does. A "*" or "*.*" empties the list even when "*.xml" follows it, and so
    // does the empty pattern in "*.a;;*.b". An empty list is also what a dialog without a filter
    // has.
    const SCase cases[] = {
        {{}, ""},
        {{"*.preset"}, "preset"},
        {{"*.preset;*.xml"}, "preset;xml"},
        {{"*.preset", "*.xml"}, "preset;xml"},
        {{"*.preset;*"}, ""},
        {{"*.preset;*.*;*.xml"}, ""},
        {{"*.preset", "*"}, ""},
        {{"*.vst"}, "vst"},
        {{"*.a;;*.b"}, ""},
    };
    for (const SCase& c : cases)
    {
        CFileOpenDialog dialog;
        for (const char* patterns : c.m_Calls)
            dialog.SetFilter("Files", patterns);
        // Cancelling is enough here, because the panel's types are recorded whatever the answer
        // is.
        Run(dialog, nullptr);
        EXPECT_STREQ(c.m_Types, LastRun().m_Types) << (c.m_Calls.empty() ? "(none)" : c.m_Calls.back());
    }
}

TEST_F(CFileDialogTest, OpenPanel_OnlyLetsAllowedTypesBeChosen)
{
    CFileOpenDialog dialog;
    dialog.SetFileMustExist(true);
    dialog.SetTitle("Load Preset");
    dialog.SetFilter("Presets Files (*.preset)", "*.preset");
    EXPECT_EQ("/p/a.preset", Run(dialog, "/p/a.preset"));
    EXPECT_TRUE(LastRun().m_IsOpenPanel);
    EXPECT_STREQ("Load Preset", LastRun().m_Title);
    EXPECT_TRUE(LastRun().m_CanChooseFiles);
    EXPECT_TRUE(LastRun().m_TreatsPackagesAsDirectories);
    // The panel answers with a path, but xml is not among the allowed types, so the dialog reports
    // a cancel.
    EXPECT_EQ("<cancel>", Run(dialog, "/p/a.xml"));
    EXPECT_EQ("<cancel>", Run(dialog, nullptr));
}

TEST_F(CFileDialogTest, StartingPlace_FromTheDirectoryOrTheInitialFile)
{
    struct SCase
    {
        const char* m_Directory;
        const char* m_File;
        const char* m_StartDirectory;
        const char* m_StartFile;
    };
    // Without a directory the file's path is split after its last separator; backslashes become
    // slashes and doubled separators become one. With a directory the file is passed on whole, as
    // in the third case.
    const SCase cases[] = {
        {nullptr, "/Users/me/Presets/Warm.preset", "/Users/me/Presets/", "Warm.preset"},
        {nullptr, "C:\\Presets\\\\Warm.preset", "C:/Presets/", "Warm.preset"},
        {"/Other//Place", "/Users/me/Warm.preset", "/Other/Place", "/Users/me/Warm.preset"},
        {"/Only", nullptr, "/Only", ""},
        {nullptr, "Warm.preset", "", "Warm.preset"},
        {nullptr, nullptr, "", ""},
    };
    for (bool save : {false, true})
        for (const SCase& c : cases)
        {
            // The cast gives both branches a common type; two different derived pointers would not
            // compile.
            std::unique_ptr<CFileDialog> dialog(save ? static_cast<CFileDialog*>(new CFileSaveDialog)
                                                     : new CFileOpenDialog);
            // The second call has to replace this value even when it passes null, otherwise
            // "/dropped" would show up as the start directory.
            dialog->SetInitialDirectory("/dropped");
            dialog->SetInitialDirectory(c.m_Directory);
            dialog->SetInitialFile(c.m_File);
            Run(*dialog, nullptr);
            EXPECT_STREQ(c.m_StartDirectory, LastRun().m_Directory) << c.m_File;
            EXPECT_STREQ(c.m_StartFile, LastRun().m_File) << c.m_File;
            EXPECT_EQ(save ? NO : YES, LastRun().m_IsOpenPanel);
        }
}

TEST_F(CFileDialogTest, DefaultExtension_IsAddedWhenTheFileNameHasNoDot)
{
    CFileSaveDialog dialog;
    dialog.SetFilter("Presets Files (*.preset)", "*.preset");
    dialog.SetTreatPackagesAsDirectories(false);
    // The filter alone adds no extension; only the default extension set below does.
    EXPECT_EQ("/p/warm", Run(dialog, "/p/warm"));
    EXPECT_STREQ("preset", LastRun().m_Types);
    EXPECT_FALSE(LastRun().m_TreatsPackagesAsDirectories);
    dialog.SetDefaultExtension("preset");
    EXPECT_EQ("/p/warm.preset", Run(dialog, "/p/warm"));
    // The name has a dot, so it is kept, and it is not refused for its type as the open dialog
    // refuses "/p/a.xml".
    EXPECT_EQ("/p/warm.x", Run(dialog, "/p/warm.x"));
    // Only the file name is searched for a dot; the one in "/p.d" does not count.
    EXPECT_EQ("/p.d/warm.preset", Run(dialog, "/p.d/warm"));
    EXPECT_EQ("warm.preset", Run(dialog, "warm"));
    EXPECT_EQ("<cancel>", Run(dialog, nullptr));
}

TEST_F(CFileDialogTest, FolderDialog_ChoosesFoldersAndLeavesTheOutPathWhenCancelled)
{
    // Show is called directly, because Run expects a null path after a cancel.
    CFolderSelectDialog dialog;
    dialog.SetTitle("Skin Folder");
    dialog.SetInitialFolder("/Users//me\\Skins");
    char* path = nullptr;
    CocoaStandInQueuePanelAnswer("/Users/me/Skins/Dark");
    ASSERT_TRUE(dialog.Show(nullptr, path));
    EXPECT_STREQ("/Users/me/Skins/Dark", path);
    EXPECT_STREQ("/Users/me/Skins", LastRun().m_Directory);
    EXPECT_STREQ("", LastRun().m_File);
    EXPECT_STREQ("Skin Folder", LastRun().m_Title);
    EXPECT_FALSE(LastRun().m_CanChooseFiles);
    EXPECT_TRUE(LastRun().m_CanChooseDirectories);
    // The cancelled Show must leave this pointer in place: the array from the first Show is still
    // owned here and is freed once at the end.
    char* const kept = path;
    CocoaStandInQueuePanelAnswer(nullptr);
    EXPECT_FALSE(dialog.Show(nullptr, path));
    EXPECT_EQ(kept, path);
    delete[] path;
}

} // namespace
