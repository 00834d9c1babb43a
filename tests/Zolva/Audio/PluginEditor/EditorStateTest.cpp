// The editor's part of the instance state: its keys, the portable skin path, and what a read changes.

#include "EditorTestSupport.h"

#include "Zolva/Core/Serialization/Memory/CIncrementalMemDataObject.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

#include <thread>

using namespace EditorTest;
using Zolva::Serialization::CIncrementalMemDataObject;
using Zolva::Serialization::CMemDataObject;

namespace {

// A key the stream doesn't hold comes back as "(absent)", so a test can compare a missing entry
// with plain text and still tell it from an empty one. The buffer the stream hands over is freed
// on return, after its text has been copied into the result.
std::string ReadText(const Zolva::Serialization::IReadDataStream& stream, const char* key)
{
    std::unique_ptr<char[]> text;
    if (!stream.ReadString(key, text))
        return "(absent)";
    return text.get();
}

class EditorState : public EditorFixture
{
};

} // namespace

TEST_F(EditorState, AnEditorFollowingTheGlobalSkinWritesNoSkinFile)
{
    Connect();
    CMemDataObject state;
    ASSERT_TRUE(m_Editor.Serialize(state));
    int version = 0;
    bool useDefault = false;
    // Both flags start at the opposite of the expected value, so a read that reports success but
    // leaves its variable untouched still fails the test.
    bool changed = true;
    EXPECT_TRUE(state.ReadInt("version", version));
    EXPECT_EQ(1, version);
    EXPECT_TRUE(state.ReadBool("useDefault", useDefault));
    EXPECT_TRUE(useDefault);
    EXPECT_EQ("(absent)", ReadText(state, "skinFile"));
    EXPECT_TRUE(state.ReadBool("changedSincePresetLoaded", changed));
    EXPECT_FALSE(changed);
}

TEST_F(EditorState, AnOwnSkinIsWrittenPortableAndReadBackAgainstTheInstallation)
{
    Connect();
    m_Editor.SetSkinPath("/data/Skins/dark/main.xml");
    CMemDataObject state;
    ASSERT_TRUE(m_Editor.Serialize(state));
    // The factory folder "/data/Skins/" at the front is swapped for the placeholder and only the
    // rest, "dark/main.xml", is kept, so the written text doesn't depend on where the skins are
    // installed.
    EXPECT_EQ("%FACTORY_SKINS_PATH%/dark/main.xml", ReadText(state, "skinFile"));

    // Another installation reads it against its own factory skins folder.
    m_DataPath.m_FactorySkins = "/moved/Skins/";
    // Built by hand rather than reusing the state above, which fixes every key the read sees,
    // including a changed flag of false that the edited editor would not have written.
    CMemDataObject preset;
    preset.WriteInt("version", 1);
    preset.WriteBool("useDefault", false);
    preset.WriteString("skinFile", "%FACTORY_SKINS_PATH%/dark/main.xml");
    preset.WriteBool("changedSincePresetLoaded", false);
    EXPECT_TRUE(m_Editor.DeSerialize(preset));
    // The slash that ends the folder and the one after the placeholder merge into one.
    EXPECT_STREQ("/moved/Skins/dark/main.xml", m_Editor.GetSkinFilePath());
    EXPECT_FALSE(m_Editor.IsUsingGlobalSkin());
}

TEST_F(EditorState, APresetUsingTheGlobalSkinTakesTheCurrentGlobalSkin)
{
    Connect();
    m_Editor.SetSkinPath("/home/u/Skins/mine.xml");
    // Changed only after Connect has run with "/data/Skins/default.xml", so the path expected
    // below shows that the read asks the settings again.
    m_Settings.m_SkinFile = "/home/u/Skins/global.xml";
    CMemDataObject preset;
    preset.WriteInt("version", 1);
    preset.WriteBool("useDefault", true);
    EXPECT_FALSE(m_Editor.ReadEditorState(preset)) << "a closed editor never reloads: the skin follows at Open";
    EXPECT_TRUE(m_Editor.IsUsingGlobalSkin());
    EXPECT_STREQ("/home/u/Skins/global.xml", m_Editor.GetSkinFilePath());
}

// An undo snapshot holds only what changed: a missing "useDefault" or "version" is no reason to skip the rest.
TEST_F(EditorState, AnUndoSnapshotWithoutUseDefaultAndVersionStillAppliesSkinFileAndChangedFlag)
{
    Connect();
    m_Editor.SetSkinPath("/home/u/Skins/a.xml");
    CIncrementalMemDataObject snapshot(nullptr, true, nullptr);
    // The rest of the test depends on this: in a complete stream a skin file without "useDefault"
    // is ignored, as the version zero test shows.
    ASSERT_TRUE(snapshot.IsIncremental());
    snapshot.WriteString("skinFile", "%USER_SKINS_PATH%/b.xml");
    snapshot.WriteBool("changedSincePresetLoaded", false);
    // SetSkinPath raised the flag, so the false expected after the read can only come from the
    // snapshot.
    EXPECT_TRUE(m_Editor.IsChangedSincePresetLoaded());
    m_Editor.ReadEditorState(snapshot);
    EXPECT_STREQ("/home/u/Skins/b.xml", m_Editor.GetSkinFilePath());
    EXPECT_FALSE(m_Editor.IsUsingGlobalSkin());
    EXPECT_FALSE(m_Editor.IsChangedSincePresetLoaded());

    // An empty snapshot keeps everything.
    CIncrementalMemDataObject empty(nullptr, true, nullptr);
    m_Editor.ReadEditorState(empty);
    EXPECT_STREQ("/home/u/Skins/b.xml", m_Editor.GetSkinFilePath());
    EXPECT_FALSE(m_Editor.IsChangedSincePresetLoaded());
}

TEST_F(EditorState, AVersionZeroStateLeavesTheChangedFlagAndIgnoresASkinFileWithoutUseDefault)
{
    Connect();
    m_Editor.SetSkinPath("/home/u/Skins/a.xml");
    ASSERT_TRUE(m_Editor.IsChangedSincePresetLoaded());
    // No "version" is written, which makes this a version zero state; its false flag must not
    // replace the editor's true.
    CMemDataObject old;
    old.WriteString("skinFile", "/home/u/Skins/other.xml");
    old.WriteBool("changedSincePresetLoaded", false);
    m_Editor.ReadEditorState(old);
    EXPECT_TRUE(m_Editor.IsChangedSincePresetLoaded());
    EXPECT_STREQ("/home/u/Skins/a.xml", m_Editor.GetSkinFilePath()) << "a complete stream without useDefault";
}

TEST_F(EditorState, SetSkinPathStoresAnotherPathAsGivenMarksTheChangeAndRecordsAnUndoState)
{
    Connect();
    ASSERT_TRUE(m_Editor.IsUsingGlobalSkin());
    m_Editor.SetSkinPath("/home/u//Skins/a.xml");
    EXPECT_STREQ("/home/u//Skins/a.xml", m_Editor.GetSkinFilePath()) << "stored unchanged, not normalised";
    EXPECT_FALSE(m_Editor.IsUsingGlobalSkin());
    EXPECT_TRUE(m_Editor.IsChangedSincePresetLoaded());
    EXPECT_EQ(1, m_History.m_Saves);

    m_Editor.SetSkinPath("/home/u/Skins/b.xml");
    EXPECT_EQ(2, m_History.m_Saves);
    // With the doubled slash folded this equals the stored "/home/u/Skins/b.xml", so no third undo
    // state is recorded.
    m_Editor.SetSkinPath("/home/u//Skins/b.xml");
    EXPECT_EQ(2, m_History.m_Saves) << "the same path once normalised changes nothing";
}

TEST_F(EditorState, ConnectTakesTheGlobalSkinOnlyWhenFollowingItOrWithoutASkin)
{
    // Set before any record is connected; this gives the editor a skin of its own, which Connect
    // then has to respect.
    m_Editor.SetSkinPath("/home/u/Skins/shell.xml");
    Connect();
    EXPECT_STREQ("/home/u/Skins/shell.xml", m_Editor.GetSkinFilePath()) << "a skin given before stays";

    // A second editor is needed because m_Editor already has its own skin and no longer follows
    // the global one.
    Zolva::Audio::Plugin::CAudioPluginSkinGUI fresh;
    fresh.Connect(&m_Connections);
    EXPECT_STREQ("/data/Skins/default.xml", fresh.GetSkinFilePath());
    EXPECT_TRUE(fresh.IsUsingGlobalSkin());
    // Detaches the local editor from the fixture's record before it goes out of scope.
    fresh.Connect(nullptr);
}

// A state read on a thread other than the editor's: with the editor closed there is no skin to touch, so the
// fields are read at once on that thread.
TEST_F(EditorState, AStateReadOnAnotherThreadUpdatesTheFieldsBeforeItReturns)
{
    Connect();
    CMemDataObject preset;
    preset.WriteInt("version", 1);
    preset.WriteBool("useDefault", false);
    preset.WriteString("skinFile", "%USER_SKINS_PATH%/threaded.xml");
    preset.WriteBool("changedSincePresetLoaded", true);
    bool result = false;
    std::thread reader([&] {
        // The begin and end calls bracket the read on the same thread that performs it.
        m_Editor.BeginStateLoad();
        result = m_Editor.DeSerialize(preset);
        m_Editor.EndStateLoad();
    });
    // Joining makes everything the reader wrote, the captured result included, visible here, so
    // the checks below need no lock.
    reader.join();
    EXPECT_TRUE(result);
    EXPECT_STREQ("/home/u/Skins/threaded.xml", m_Editor.GetSkinFilePath());
    EXPECT_TRUE(m_Editor.IsChangedSincePresetLoaded());
}
