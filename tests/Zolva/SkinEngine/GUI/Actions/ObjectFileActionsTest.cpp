// The object file actions: what SaveObject writes, what LoadObject accepts, the "alive" parameter meanwhile, and
// the dialogs that choose the file.

#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionTestSupport.h"

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCurve.h"
#include "Support/TemporaryFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

using namespace BuiltInActionTest;

namespace {

// Saves and loads model objects through actions built from element text, and checks the files, the
// parameter values and the message boxes that result. Each test builds its model with LoadModel,
// which puts the same value objects before the actions under test and fills in the temporary
// folder's path. Run then starts an action by its id, and the outcome is read from the model or,
// through Read and Exists, from disk. Boxes and file panels open inside Run, so their answers must
// be queued before it. This constant is the data type text expected in a parameter's file, letter
// case included.
const char* const ParamDataType = "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}";

class ObjectFileActionsTest : public CModalTest
{
protected:
    void SetUp() override
    {
        CModalTest::SetUp();
        // A fatal failure in SetUp keeps googletest from running the test body, so no test writes
        // files without a folder of its own.
        ASSERT_FALSE(m_Folder.Path().empty());
    }

    // A missing file gives an empty text, so a search in it fails the expectation instead of
    // stopping the test.
    std::string Read(const std::string& name) const
    {
        std::ifstream file(m_Folder / name);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before an
    // action reads it. An existing file is replaced.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(m_Folder / name) << text; }
    bool Exists(const std::string& name) const { return access((m_Folder / name).c_str(), F_OK) == 0; }

    // The value objects, a file path string and the actions of `actions`, with the root path "$ROOT$" replaced.
    bool LoadModel(SBuiltInModel& model, std::string actions, const std::vector<std::string>& required)
    {
        // Each search starts at the beginning again, so this ends only because the folder's path
        // does not itself contain the six characters of the mark.
        for (size_t at = actions.find("$ROOT$"); at != std::string::npos; at = actions.find("$ROOT$"))
            actions.replace(at, 6, m_Folder.Path());
        // The defaults 3 and 2 differ from the values the tests save and load, so an untouched
        // parameter can be told from a loaded one.
        return model.Load("<PARAM id='gain' max='10' default='3'/><PARAM id='other' max='10' default='2'/>"
                          "<STRING id='name' default='unchanged'/><CURVE id='curve'/><STRING id='file'/>" +
                              actions,
                          required);
    }

    TemporaryFolder m_Folder;
};

} // namespace

TEST_F(ObjectFileActionsTest, SaveObject_WritesTheApplicativeTypeTheDataTypeAndTheValue)
{
    SBuiltInModel m;
    // "gain.xml" is relative and depends on root_path, while the other two actions carry the
    // folder in file_path. The object of "self" is the first action.
    ASSERT_TRUE(LoadModel(m,
                          "<ACTION type='SaveObject' id='save' object_id='gain' applicative_type='level' "
                          "file_path='gain.xml' root_path='$ROOT$'/>"
                          "<ACTION type='SaveObject' id='plain' object_id='name' file_path='$ROOT$/name.xml'/>"
                          "<ACTION type='SaveObject' id='self' object_id='save' file_path='$ROOT$/action.xml'/>",
                          {"save", "plain", "self"}));
    EXPECT_TRUE(m.Errors().empty());
    m.Param("gain")->SetValue(7);
    ASSERT_TRUE(m.Run("save"));
    const std::string text = Read("gain.xml");
    // The searched text stops right after the 7, without the closing quote, so "7" and "7.000"
    // would both match and the number's format stays open.
    const size_t root = text.find("<Export applicative_type=\"level\" data_type=\"" + std::string(ParamDataType) +
                                  "\" content=\"7");
    EXPECT_NE(std::string::npos, root) << text;

    m.String("name")->SetValue("Bright");
    ASSERT_TRUE(m.Run("plain"));
    const std::string name = Read("name.xml");
    // The applicative type is written even when the action gives none, as an empty attribute.
    EXPECT_NE(std::string::npos, name.find("<Export applicative_type=\"\" data_type=\"")) << name;
    EXPECT_NE(std::string::npos, Read("name.xml").find("content=\"Bright\""));

    // An action has no data type: nothing is written.
    ASSERT_TRUE(m.Run("self"));
    EXPECT_FALSE(Exists("action.xml"));
}

// Each case loads in.xml into a new model and checks the box and the target together: a refused
// file must show the box and leave the target as it was.
TEST_F(ObjectFileActionsTest, LoadObject_ChecksTheApplicativeAndDataTypesAndTellsTheUserOnFailure)
{
    const std::string saved = std::string("<Export applicative_type=\"level\" data_type=\"") + ParamDataType +
                              "\" content=\"7\"/>";
    struct Case
    {
        const char* m_Label;
        std::string m_File; // empty: no file
        std::string m_Action;
        const char* m_Target;
        bool m_Loads;
        double m_Value; // of the target parameter afterwards (a string target stays "unchanged")
    };
    // An applicative type missing from the action, or a data type missing from the file, does not
    // stop a load, and the root element's name does not count. Data types are compared with their
    // letter case.
    const Case cases[] = {
        {"same types", saved, "applicative_type='level'", "other", true, 7},
        {"no applicative type in the action", saved, "", "other", true, 7},
        {"another applicative type", saved, "applicative_type='volume'", "other", false, 2},
        {"into a string", saved, "applicative_type='level'", "name", false, 0},
        {"another root, no data type",
         "<Preset applicative_type=\"level\" content=\"5\"/>", "applicative_type='level'", "other", true, 5},
        {"data type in another letter case",
         "<Export data_type=\"{99671d9a-e4f3-4fd8-bccd-6f28e23a6b3f}\" content=\"5\"/>", "", "other", false, 2},
        {"no content: the default", std::string("<Export data_type=\"") + ParamDataType + "\"/>", "", "gain", true,
         3},
        {"not XML", "this is not a preset", "", "other", false, 2},
        {"no file", "", "", "other", false, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Label);
        // Removes the file of the case before, which "no file" would otherwise load. On the first
        // pass there is nothing to remove, and the result is ignored.
        unlink((m_Folder / "in.xml").c_str());
        if (!c.m_File.empty())
            Write("in.xml", c.m_File);
        SBuiltInModel m;
        ASSERT_TRUE(LoadModel(m,
                              "<ACTION type='LoadObject' id='load' object_id='" + std::string(c.m_Target) +
                                  "' file_path='in.xml' root_path='$ROOT$' " + c.m_Action + "/>",
                              {"load"}));
        // Moves gain off its default, so the case without content shows a real change from 9 back
        // to 3.
        m.Param("gain")->SetValue(9);
        SBoxSeen seen;
        if (!c.m_Loads)
            AnswerNextBox(seen);
        // Run is true for a refused file too; the refusal shows only in the box and in the
        // unchanged target.
        ASSERT_TRUE(m.Run("load"));
        EXPECT_EQ(!c.m_Loads, seen.m_Shown);
        if (seen.m_Shown)
        {
            EXPECT_EQ("Load File Error", seen.m_Title);
            EXPECT_EQ("Loading failed: incompatible file.", seen.m_Text);
            EXPECT_EQ(static_cast<unsigned long>(2), seen.m_Style); // critical
        }
        // A string has no number to compare, so m_Value is not used for this target.
        if (std::string(c.m_Target) == "name")
            EXPECT_STREQ("unchanged", m.String("name")->GetValue());
        else
            EXPECT_EQ(c.m_Value, m.Param(c.m_Target)->GetValue());
    }
}

TEST_F(ObjectFileActionsTest, ASavedParameterLoadsBackAndAStringPathIsUsedOnlyInsideTheRoot)
{
    SBuiltInModel m;
    ASSERT_TRUE(LoadModel(m,
                          "<ACTION type='SaveObject' id='save' object_id='gain' applicative_type='level' "
                          "file_path_string_id='file' root_path='$ROOT$'/>"
                          "<ACTION type='LoadObject' id='load' object_id='other' applicative_type='level' "
                          "file_path_string_id='file' root_path='$ROOT$'/>"
                          "<ACTION type='SaveObject' id='unrooted' object_id='gain' file_path_string_id='file'/>",
                          {"save", "load", "unrooted"}));
    m.Param("gain")->SetValue(6);
    // No folder "sub" is made here. The path counts as inside the root because it comes to "g.xml"
    // once the ".." is resolved.
    m.String("file")->SetValue("sub/../g.xml");
    ASSERT_TRUE(m.Run("save"));
    ASSERT_TRUE(m.Run("load"));
    // The 6 can only have come through the file, since the default of "other" is 2.
    EXPECT_EQ(6, m.Param("other")->GetValue());

    // Outside the root, or without a root: a string's path is not used, and nothing is reported.
    for (const std::string& outside : {std::string("../escaped.xml"), m_Folder / "../escaped2.xml"})
    {
        SCOPED_TRACE(outside);
        m.String("file")->SetValue(outside.c_str());
        ASSERT_TRUE(m.Run("save"));
        ASSERT_TRUE(m.Run("load"));
        EXPECT_NE(0, access((m_Folder / outside).c_str(), F_OK));
    }
    // This path lies in the test's folder, but the action has no root_path to hold it against, so
    // it is not used either.
    m.String("file")->SetValue((m_Folder / "unrooted.xml").c_str());
    ASSERT_TRUE(m.Run("unrooted"));
    EXPECT_FALSE(Exists("unrooted.xml"));
}

TEST_F(ObjectFileActionsTest, AliveReadsZeroWhileTheValueIsLoadedAndGoesBackOnlyWhenItWasOn)
{
    Write("in.xml", std::string("<Export data_type=\"") + ParamDataType + "\" content=\"8\"/>");
    // Starting from 0 as well shows that the load puts back the earlier value and does not simply
    // switch "alive" on at its end.
    for (const double before : {1.0, 0.0})
    {
        SCOPED_TRACE(before);
        SBuiltInModel m;
        ASSERT_TRUE(LoadModel(m, "<ACTION type='LoadObject' id='load' object_id='other' file_path='$ROOT$/in.xml'/>",
                              {"load"}));
        Objects::ICaptureParam* alive = m.Param("alive");
        // LoadModel's text declares no "alive", so the model has to supply it.
        ASSERT_NE(nullptr, alive);
        alive->SetValue(before);
        // This call runs the action itself, so there is no separate Run. The single 0 is expected
        // for both starting values.
        EXPECT_EQ(std::vector<double>{0}, m.AliveSeenWhileRunning("load", "other"));
        EXPECT_EQ(before, alive->GetValue());
        EXPECT_EQ(8, m.Param("other")->GetValue());
    }
}

TEST_F(ObjectFileActionsTest, SaveDialog_CreatesTheMissingDefaultFolderAndAddsTheExtension)
{
    SBuiltInModel m;
    ASSERT_TRUE(LoadModel(m,
                          "<ACTION type='DisplayObjectSaveDialog' id='save' object_id='gain' applicative_type='level' "
                          "title='Save the gain' default_path='$ROOT$/new/deeper' file_types='*.gainpreset'/>"
                          "<ACTION type='DisplayObjectLoadDialog' id='load' object_id='other' "
                          "applicative_type='level' default_path='$ROOT$/new' file_types='*.gainpreset'/>",
                          {"save", "load"}));
    EXPECT_TRUE(m.Errors().empty());
    m.Param("gain")->SetValue(4);
    // The answer has no extension. The one from file_types is added on saving, which gives the
    // "mine.gainpreset" checked below.
    CocoaStandInQueuePanelAnswer((m_Folder / "new/deeper/mine").c_str());
    ASSERT_TRUE(m.Run("save"));
    const CocoaStandInPanelRun& run = *CocoaStandInLastPanelRun();
    EXPECT_FALSE(run.m_IsOpenPanel);
    EXPECT_EQ(m_Folder / "new/deeper", run.m_Directory);
    EXPECT_STREQ("Save the gain", run.m_Title);
    // The panel gets the bare extension, without the "*." of the file_types pattern.
    EXPECT_STREQ("gainpreset", run.m_Types);
    struct stat info = {};
    ASSERT_EQ(0, stat((m_Folder / "new/deeper").c_str(), &info));
    // The mask drops the file type bits of st_mode and leaves the permissions: the new folder is
    // open to its owner only.
    EXPECT_EQ(0700u, info.st_mode & 0777u);
    ASSERT_TRUE(Exists("new/deeper/mine.gainpreset"));

    // A null answer cancels the panel. Run is still true, and "other" keeps its default 2.
    CocoaStandInQueuePanelAnswer(nullptr);
    ASSERT_TRUE(m.Run("load"));
    EXPECT_TRUE(CocoaStandInLastPanelRun()->m_IsOpenPanel);
    EXPECT_EQ(2, m.Param("other")->GetValue());
    CocoaStandInQueuePanelAnswer((m_Folder / "new/deeper/mine.gainpreset").c_str());
    ASSERT_TRUE(m.Run("load"));
    EXPECT_EQ(4, m.Param("other")->GetValue());

    // A chosen file that does not load shows the load action's box.
    Write("bad.gainpreset", "<Export applicative_type=\"other purpose\"/>");
    // The file names no data type, so its applicative type, which is not "level", is what makes
    // the load fail.
    CocoaStandInQueuePanelAnswer((m_Folder / "bad.gainpreset").c_str());
    SBoxSeen seen;
    AnswerNextBox(seen);
    ASSERT_TRUE(m.Run("load"));
    EXPECT_EQ("Loading failed: incompatible file.", seen.m_Text);
    // The 4 is left from the successful load before, so the failed one changed nothing.
    EXPECT_EQ(4, m.Param("other")->GetValue());
}

TEST_F(ObjectFileActionsTest, LinkingReportsAMissingObjectAndAFilePathStringOfTheWrongKind)
{
    SBuiltInModel m;
    EXPECT_FALSE(LoadModel(m,
                           "<ACTION type='LoadObject' id='load' object_id='nothing' file_path_string_id='gain'/>",
                           {"load", "nothing"}));
    // Both errors come from one Load, so linking goes on after the first of them.
    EXPECT_TRUE(m.log.Has(IMessageLog::kError, "nothing: Unknown identifier (object does not exist)."));
    EXPECT_TRUE(m.log.Has(IMessageLog::kError, "gain: Unknown object identifier (wrong object type)."));
    // Without its object the action does nothing, not even a box.
    ASSERT_TRUE(m.Run("load"));
}
