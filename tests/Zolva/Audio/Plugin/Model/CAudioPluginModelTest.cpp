/*
 * Runs plug-in models against model files in a test instance's data folder and checks how they
 * load, share, save and unload. Each connected instance has a plug-in model of its own, while the
 * shared and the global model and the thread they run on are common to the instances and go with
 * the last user. The tests therefore read and change parameters through helpers that run work on
 * that thread and wait for it. Plug-in state passes through Serialize and DeSerialize, whereas the
 * global model's state goes to a file in the Preferences folder, written after the turn that
 * changed it.
 */
#include "Zolva/Audio/Plugin/Model/CAudioPluginModel.h"

#include "ModelTestSupport.h"

#include "Zolva/Audio/Plugin/Model/CSharedModelsRegistry.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Support/IncrementalReadStream.h"
#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

using namespace Zolva;
using Audio::Plugin::CAudioPluginModel;
using Audio::Plugin::CSharedModelsRegistry;
using DataModel::Objects::ICaptureParam;
using ModelTest::FindObject;
using ModelTest::ModelFile;

namespace {

// The holder of the common model thread. PeekInstance gives null when there are no users, so the
// tests can look at the thread without starting one.
typedef CAudioPluginModel::ModelThreadHolder ModelThread;

// Runs the work on the thread of the model and waits.
void OnModelThread(AppEngine::ISkinModel* model, std::function<void()> work)
{
    // A failing ASSERT returns from this helper only; the test that called it goes on, with the
    // work not done.
    ASSERT_NE(nullptr, model);
    // The command lives on this stack frame and the work often captures the caller's locals by
    // reference, so the call must not return before the work has run.
    ZolvaTest::CFunctionCommand command(std::move(work));
    ASSERT_TRUE(model->GetThreadInvoker()->Invoke(&command, false));
}

// The value of a parameter of a model, read on the model thread.
double ValueOf(AppEngine::ISkinModel* model, const char* id)
{
    // Stays at -1 if the model is null or has no such parameter, a value that the comparisons in
    // these tests do not expect.
    double value = -1.0;
    OnModelThread(model, [&] {
        if (ICaptureParam* param = FindObject<ICaptureParam>(*model, id))
            value = param->GetValue();
    });
    return value;
}

// Unlike the read, a missing parameter fails here at once, since the rest of the test would
// otherwise judge a change that never happened.
void SetValueOf(AppEngine::ISkinModel* model, const char* id, double value)
{
    OnModelThread(model, [&] {
        ICaptureParam* param = FindObject<ICaptureParam>(*model, id);
        ASSERT_NE(nullptr, param) << id;
        param->SetValue(value);
    });
}

// Waits up to five seconds for the condition.
bool WaitUntil(const std::function<bool()>& condition)
{
    // 1000 rounds of 5 ms make the five seconds; the condition is tried once more after the last
    // sleep.
    for (int i = 0; i < 1000 && !condition(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return condition();
}

// Counts how often an event fires. The command captures the address of its own counter, so an
// instance must stay where it was created and not be copied.
struct SCounter
{
    int count = 0;
    ZolvaTest::CFunctionCommand command{[this] { ++count; }};
};

// The id 'shared' is the prefix under which a plug-in model reaches the parameter, as in
// 'shared.level'. No default is given, so a fresh load has the level at 0.
const char kSharedModel[] = "<MODEL id='shared'><PARAM id='level' persistent='true' exposed='true' max='10'/></MODEL>";
// Without an id the model's state is stored under the name 'global.model'. The default of 1 tells
// a fresh load from a restored state.
const char kGlobalModel[] = "<MODEL><PARAM id='volume' persistent='true' exposed='true' max='10' default='1'/></MODEL>";

class CAudioPluginModelTest : public ::testing::Test
{
protected:
    // The user count belongs to the whole process, so a model left over from an earlier test would
    // falsify the counts and keep the old shared models loaded.
    void SetUp() override { ASSERT_EQ(0, ModelThread::GetUserCount()) << "a plug-in model of another test lives"; }

    // Writes the three model files of the instance's data folder (an empty text writes none).
    void WriteModels(const std::string& plugin, const std::string& shared = kSharedModel,
                     const std::string& global = kGlobalModel)
    {
        // An empty text skips the write but does not delete a file that an earlier call has
        // written.
        if (!plugin.empty())
            m_Instance.Paths().WritePluginModel(plugin);
        if (!shared.empty())
            m_Instance.Paths().WriteSharedModel(shared);
        if (!global.empty())
            m_Instance.Paths().WriteGlobalModel(global);
    }

    // Gives a new model connected to the fixture's instance. Its files must be written before,
    // because connecting is what loads them.
    std::unique_ptr<CAudioPluginModel> Connected()
    {
        std::unique_ptr<CAudioPluginModel> model(new CAudioPluginModel());
        model->Connect(&m_Instance.connections);
        return model;
    }

    // The file is named after the global model: its id if it has one, otherwise 'global.model'.
    std::string GlobalStateFile(const char* name = "global.model") const
    {
        return m_Instance.Folder() + "/Preferences/" + name + ".xml";
    }

    // Models created in a test body are destroyed before this member, so the connections they were
    // given outlive them.
    ModelTest::CTestInstance m_Instance;
};

TEST_F(CAudioPluginModelTest, TwoInstancesShareOneSharedAndOneGlobalModelThatGoWithTheLastOfThem)
{
    WriteModels(ModelFile("<EXPOSED_OBJECTS object_ids='shared.level'/>"));
    std::unique_ptr<CAudioPluginModel> first = Connected();
    std::unique_ptr<CAudioPluginModel> second = Connected();
    ASSERT_NE(nullptr, first->GetPluginModel());
    ASSERT_NE(nullptr, first->GetSharedModel());
    ASSERT_NE(nullptr, first->GetGlobalModel());
    // Plug-in models differ per instance; the shared and the global model must be the very same
    // objects.
    EXPECT_NE(first->GetPluginModel(), second->GetPluginModel());
    EXPECT_EQ(first->GetSharedModel(), second->GetSharedModel());
    EXPECT_EQ(first->GetGlobalModel(), second->GetGlobalModel());
    EXPECT_EQ(2, ModelThread::GetUserCount());
    System::CMessageLoopThread* thread = ModelThread::PeekInstance();
    ASSERT_NE(nullptr, thread);
    int registered = -1;
    // The registry is read on the model thread, like the models themselves. Two entries for two
    // instances: one shared and one global model, not a pair for each instance.
    OnModelThread(first->GetSharedModel(), [&] { registered = CSharedModelsRegistry::Get().GetCount(); });
    EXPECT_EQ(2, registered);

    // A persistent change in the shared model through one instance: the other sees it, and both hear of it.
    SCounter firstHeard, secondHeard;
    first->GetStateChangedEvent().AddListener(&firstHeard.command);
    second->GetStateChangedEvent().AddListener(&secondHeard.command);
    // The change enters through the first instance's plug-in model, which exposes the shared
    // parameter, and must arrive in the shared model and in the second plug-in model.
    SetValueOf(first->GetPluginModel(), "shared.level", 6.0);
    EXPECT_DOUBLE_EQ(6.0, ValueOf(second->GetSharedModel(), "level"));
    EXPECT_DOUBLE_EQ(6.0, ValueOf(second->GetPluginModel(), "shared.level"));
    EXPECT_GE(firstHeard.count, 1);
    EXPECT_GE(secondHeard.count, 1);
    // The listeners are taken off while both models are still there, before the first one is
    // destroyed below.
    first->GetStateChangedEvent().RemoveListener(&firstHeard.command);
    second->GetStateChangedEvent().RemoveListener(&secondHeard.command);

    // One user is left, so the thread, both registry entries and the level of 6 have to survive
    // the first instance.
    first.reset();
    ASSERT_NE(nullptr, second->GetSharedModel());
    EXPECT_DOUBLE_EQ(6.0, ValueOf(second->GetSharedModel(), "level"));
    EXPECT_EQ(1, ModelThread::GetUserCount());
    OnModelThread(second->GetSharedModel(), [&] { registered = CSharedModelsRegistry::Get().GetCount(); });
    EXPECT_EQ(2, registered);

    second.reset();
    EXPECT_EQ(0, ModelThread::GetUserCount());
    EXPECT_EQ(nullptr, ModelThread::PeekInstance());

    // A new instance starts a new thread and loads the shared model anew, at its defaults.
    std::unique_ptr<CAudioPluginModel> third = Connected();
    ASSERT_NE(nullptr, ModelThread::PeekInstance());
    // The level of 6 went with the last instance; the shared model is not saved on its own, unlike
    // the global one.
    EXPECT_DOUBLE_EQ(0.0, ValueOf(third->GetSharedModel(), "level"));
    OnModelThread(third->GetSharedModel(), [&] { registered = CSharedModelsRegistry::Get().GetCount(); });
    EXPECT_EQ(2, registered);
}

TEST_F(CAudioPluginModelTest, ConnectingWithNullUnloadsEverythingAndAModelNeverConnectedStartsNoThread)
{
    {
        // Disconnecting a model that was never connected must do nothing: it stays enabled and the
        // thread gets no user.
        CAudioPluginModel idle;
        idle.Connect(nullptr);
        EXPECT_TRUE(idle.IsEnabled());
        EXPECT_EQ(0, ModelThread::GetUserCount());
    }
    WriteModels(ModelFile("<PARAM id='own' persistent='true'/>"));
    std::unique_ptr<CAudioPluginModel> model = Connected();
    EXPECT_STREQ(m_Instance.Paths().GetPluginModelFile(), model->GetLoadedPluginModelFile());
    EXPECT_STREQ(m_Instance.Paths().GetSharedModelFile(), model->GetLoadedSharedModelFile());
    EXPECT_STREQ(m_Instance.Paths().GetGlobalModelFile(), model->GetLoadedGlobalModelFile());
    // Disconnecting clears the models as well as the remembered file paths, which read as empty
    // strings rather than null.
    model->Connect(nullptr);
    EXPECT_EQ(nullptr, model->GetPluginModel());
    EXPECT_EQ(nullptr, model->GetSharedModel());
    EXPECT_EQ(nullptr, model->GetGlobalModel());
    EXPECT_STREQ("", model->GetLoadedPluginModelFile());
    Core::CCharString path;
    model->GetPluginModelFilePath(path);
    EXPECT_STREQ("", path.GetString());
}

TEST_F(CAudioPluginModelTest, ConnectingAgainReloadsThePluginModelAndKeepsTheSharedOnes)
{
    WriteModels(ModelFile("<PARAM id='own' persistent='true' max='10' default='2'/>"));
    std::unique_ptr<CAudioPluginModel> model = Connected();
    // Kept to compare addresses after the second Connect: the same object with its level still at
    // 4 shows that the shared model was not unloaded in between.
    AppEngine::ISkinModel* shared = model->GetSharedModel();
    SetValueOf(model->GetPluginModel(), "own", 9.0);
    SetValueOf(shared, "level", 4.0);
    model->Connect(&m_Instance.connections);
    EXPECT_EQ(shared, model->GetSharedModel());
    // The plug-in model is read from its file again, so the 9 is lost and the default of 2 is
    // back.
    EXPECT_DOUBLE_EQ(2.0, ValueOf(model->GetPluginModel(), "own"));
    EXPECT_DOUBLE_EQ(4.0, ValueOf(shared, "level"));
}

// Files that give an Error leave their model unloaded, and the plug-in's log (the standard error stream) says which
// file and why; the others load. Missing files load nothing.
TEST_F(CAudioPluginModelTest, AModelFileWithAnErrorLeavesThatModelUnloaded_AndTheLogSaysWhy)
{
    struct SCase
    {
        const char* name;
        std::string plugin, shared, global;
        bool pluginLoaded, sharedLoaded, globalLoaded;
        // The reader's reason, below the line that names the file.
        const char* why;
    };
    const std::string good = ModelFile("<PARAM id='own' persistent='true'/>");
    const std::string broken = "<MODEL><PARAM id='own'</MODEL>";
    const SCase cases[] = {
        {"broken plug-in model", broken, kSharedModel, kGlobalModel, false, true, true,
         "Error:   Fatal error line 1: whitespace expected (model.model)"},
        {"broken shared model", good, broken, kGlobalModel, true, false, true,
         "Error:   Fatal error line 1: whitespace expected (shared.model)"},
        {"broken global model", good, kSharedModel, broken, true, true, false,
         "Error:   Fatal error line 1: whitespace expected (global.model)"},
        {"a root other than MODEL", "<SKIN/>", kSharedModel, kGlobalModel, false, true, true,
         "Error:   Invalid file: root element must be 'MODEL'"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteModels(c.plugin, c.shared, c.global);
        // Capturing starts before the connect, because the errors are written while the files
        // load.
        testing::internal::CaptureStderr();
        std::unique_ptr<CAudioPluginModel> model = Connected();
        const std::string log = testing::internal::GetCapturedStderr();
        // In the same order as the flags in 'loaded', since the loop below pairs them by index.
        const char* const files[] = {m_Instance.Paths().GetPluginModelFile(), m_Instance.Paths().GetSharedModelFile(),
                                     m_Instance.Paths().GetGlobalModelFile()};
        const bool loaded[] = {c.pluginLoaded, c.sharedLoaded, c.globalLoaded};
        for (int i = 0; i < 3; ++i)
        {
            const std::string said = std::string("Error: The model file \"") + files[i] + "\" was not loaded: ";
            // Checked in both directions: a file that failed must be named in the log, and one
            // that loaded must not be.
            EXPECT_EQ(!loaded[i], log.find(said) != std::string::npos) << log;
        }
        // Below that line, the parser's own Error: where and why.
        EXPECT_NE(std::string::npos, log.find(c.why)) << log;
        EXPECT_EQ(c.pluginLoaded, model->GetPluginModel() != nullptr);
        EXPECT_EQ(c.sharedLoaded, model->GetSharedModel() != nullptr);
        EXPECT_EQ(c.globalLoaded, model->GetGlobalModel() != nullptr);
        EXPECT_TRUE(model->IsEnabled());
        Serialization::CMemDataObject state;
        // Saving succeeds even without a plug-in model; the record then simply has no 'model' key.
        EXPECT_TRUE(model->Serialize(state));
        EXPECT_EQ(c.pluginLoaded, state.HasKey("model"));
        if (!c.sharedLoaded)
        {
            EXPECT_STREQ("", model->GetLoadedSharedModelFile());
        }
        // Unloads everything inside the round, so that the thread can be seen to end and the next
        // case loads its files anew.
        model.reset();
        EXPECT_EQ(nullptr, ModelThread::PeekInstance());
    }
}

TEST_F(CAudioPluginModelTest, WithoutDataPathsOrFilesNothingLoads)
{
    ModelTest::CTestInstance noPaths(2, false);
    CAudioPluginModel model;
    model.Connect(&noPaths.connections);
    EXPECT_EQ(nullptr, model.GetPluginModel());
    EXPECT_EQ(nullptr, model.GetSharedModel());
    EXPECT_EQ(nullptr, model.GetGlobalModel());
    // Starts with text in it, so a call that left the string untouched would be noticed.
    Core::CCharString path("x");
    model.GetSharedModelFilePath(path);
    EXPECT_STREQ("", path.GetString());

    // Data paths whose files do not exist.
    CAudioPluginModel missing;
    // This instance has data paths, but the test wrote no files into them.
    missing.Connect(&m_Instance.connections);
    EXPECT_EQ(nullptr, missing.GetPluginModel());
    EXPECT_EQ(nullptr, missing.GetGlobalModel());
}

// The state record: one object under the model's name, or "model"; a complete read without it applies the empty
// state, an undo snapshot without it leaves the model.
TEST_F(CAudioPluginModelTest, TheStateLiesUnderTheModelsNameAndAReadWithoutItDependsOnTheStreamKind)
{
    for (const char* attributes : {"", "id='eq_ui'"})
    {
        // A model without an id is stored under 'model', one with id='eq_ui' under 'eq_ui'.
        const std::string name = *attributes ? "eq_ui" : "model";
        SCOPED_TRACE(name);
        WriteModels(ModelFile("<PARAM id='own' persistent='true' max='10' default='2'/>", attributes));
        std::unique_ptr<CAudioPluginModel> model = Connected();
        ASSERT_NE(nullptr, model->GetPluginModel());
        SetValueOf(model->GetPluginModel(), "own", 7.0);
        Serialization::CMemDataObject state;
        ASSERT_TRUE(model->Serialize(state));
        EXPECT_TRUE(state.HasKey(name.c_str()));

        // Moves the value away from the stored 7, so that the restored value can only come from
        // the record.
        SetValueOf(model->GetPluginModel(), "own", 3.0);
        ASSERT_TRUE(model->DeSerialize(state));
        EXPECT_DOUBLE_EQ(7.0, ValueOf(model->GetPluginModel(), "own"));

        const Serialization::CMemDataObject empty;
        // As an incremental read the missing record means no change, so 7 stays. The same empty
        // object read as a complete state resets the parameter to its default of 2.
        EXPECT_TRUE(model->DeSerialize(ZolvaTest::IncrementalReadStream(empty)));
        EXPECT_DOUBLE_EQ(7.0, ValueOf(model->GetPluginModel(), "own"));
        EXPECT_TRUE(model->DeSerialize(empty));
        EXPECT_DOUBLE_EQ(2.0, ValueOf(model->GetPluginModel(), "own"));
    }
}

TEST_F(CAudioPluginModelTest, EnablingReachesThePluginModelAndItsEvent)
{
    WriteModels(ModelFile("<PARAM id='own' persistent='true'/>"));
    std::unique_ptr<CAudioPluginModel> model = Connected();
    SCounter heard;
    model->GetEnabledChangedEvent().AddListener(&heard.command);
    EXPECT_TRUE(model->IsEnabled());
    // Each real switch raises the event once: off makes one, on again makes two.
    model->SetEnabled(false);
    EXPECT_FALSE(model->IsEnabled());
    EXPECT_EQ(1, heard.count);
    model->SetEnabled(true);
    EXPECT_TRUE(model->IsEnabled());
    EXPECT_EQ(2, heard.count);
    model->GetEnabledChangedEvent().RemoveListener(&heard.command);
}

// Changes of the plug-in and shared models reach the state events, changes of the global model do not.
TEST_F(CAudioPluginModelTest, OnlyPluginAndSharedModelChangesReachTheStateEvents)
{
    WriteModels(ModelFile("<PARAM id='own' persistent='true' max='10'/>"));
    std::unique_ptr<CAudioPluginModel> model = Connected();
    SCounter changed, notified;
    model->GetStateChangedEvent().AddListener(&changed.command);
    model->GetNotifiedStateChangedEvent().AddListener(&notified.command);
    // The global change comes first, while both counters are at 0, so an event it raised could not
    // hide behind the later ones.
    SetValueOf(model->GetGlobalModel(), "volume", 5.0);
    EXPECT_EQ(0, changed.count);
    SetValueOf(model->GetPluginModel(), "own", 5.0);
    EXPECT_EQ(1, changed.count);
    SetValueOf(model->GetSharedModel(), "level", 5.0);
    EXPECT_EQ(2, changed.count);
    // Both events count the same two changes, one in the plug-in model and one in the shared
    // model.
    EXPECT_EQ(2, notified.count);
    // The counters were declared after the model and are destroyed before it, so without the
    // removal the model would keep pointers to commands that are gone.
    model->GetStateChangedEvent().RemoveListener(&changed.command);
    model->GetNotifiedStateChangedEvent().RemoveListener(&notified.command);
}

TEST_F(CAudioPluginModelTest, TheGlobalModelsStateIsWrittenOncePerTurnAndRestoredByTheNextLoad)
{
    WriteModels(ModelFile("<PARAM id='own' persistent='true'/>"));
    std::unique_ptr<CAudioPluginModel> model = Connected();
    AppEngine::ISkinModel* global = model->GetGlobalModel();
    ASSERT_NE(nullptr, global);
    // Loading alone writes no state file; the first change does.
    EXPECT_FALSE(System::CFilePath::FileExists(GlobalStateFile().c_str()));
    bool writtenInTheTurn = true;
    OnModelThread(global, [&] {
        // Three changes in one turn: the save waits until the turn is over, so no file exists
        // inside it and the one that follows holds the last value, 5.
        for (double value : {3.0, 4.0, 5.0})
            FindObject<ICaptureParam>(*global, "volume")->SetValue(value);
        writtenInTheTurn = System::CFilePath::FileExists(GlobalStateFile().c_str());
    });
    EXPECT_FALSE(writtenInTheTurn);
    // First the file has to appear, then its text has to contain the value, since the test thread
    // may look before the content is complete.
    ASSERT_TRUE(WaitUntil([&] { return System::CFilePath::FileExists(GlobalStateFile().c_str()); }));
    ASSERT_TRUE(WaitUntil([&] { return ModelTest::ReadTextFile(GlobalStateFile()).find("5") != std::string::npos; }));

    Serialization::CXmlDataObject document("Global");
    ASSERT_TRUE(document.LoadFromFile(GlobalStateFile().c_str()));
    EXPECT_STREQ("Global", document.GetElementName());
    EXPECT_NE(nullptr, document.FindChild("global.model"));

    // The last user goes, and with it the loaded global model and the thread, so the 5 read below
    // can only come from the file.
    model.reset();
    ASSERT_EQ(nullptr, ModelThread::PeekInstance());
    model = Connected();
    EXPECT_DOUBLE_EQ(5.0, ValueOf(model->GetGlobalModel(), "volume"));
}

TEST_F(CAudioPluginModelTest, ANamedGlobalModelUsesItsNameAndAChangeJustBeforeTheLastUnloadIsKept)
{
    WriteModels(ModelFile("<PARAM id='own' persistent='true'/>"), kSharedModel,
                "<MODEL id='settings'><PARAM id='volume' persistent='true' max='10' default='1'/></MODEL>");
    std::unique_ptr<CAudioPluginModel> model = Connected();
    AppEngine::ISkinModel* global = model->GetGlobalModel();
    // The change and the unload in one turn of the model thread: the pending save is written as the model goes.
    OnModelThread(global, [&] {
        // The pointer is good only up to the Connect(nullptr) after it, which unloads the global
        // model; it must not be used after that.
        FindObject<ICaptureParam>(*global, "volume")->SetValue(8.0);
        model->Connect(nullptr);
    });
    // Checked without waiting: the unload itself writes the pending save, so the file is there
    // when the call returns.
    EXPECT_TRUE(System::CFilePath::FileExists(GlobalStateFile("settings").c_str()));
    model = Connected();
    EXPECT_DOUBLE_EQ(8.0, ValueOf(model->GetGlobalModel(), "volume"));
}

// The same stored state under the root "Global" is read; under another root it is not, and the first change
// replaces the file.
TEST_F(CAudioPluginModelTest, AStateFileWithAnotherRootIsNotReadAndIsReplacedAtTheFirstChange)
{
    WriteModels(ModelFile("<PARAM id='own' persistent='true'/>"));
    // The test puts a state file in place before a model has run, so it has to create the folder
    // itself.
    mkdir((m_Instance.Folder() + "/Preferences").c_str(), 0700);
    // A model state as the model writes it, the volume at 9.
    const std::string state = "<global.model><state version=\"4\"><params pCount=\"1\"><p0 name=\"volume\" "
                              "value=\"9\"/></params><curves cCount=\"0\"/><surfaces sCount=\"0\"/><strings "
                              "sCount=\"0\"/><collectionCounts cCount=\"0\"/><properties pCount=\"0\"/><groups "
                              "gCount=\"0\"/></state></global.model>";
    {
        // The inner block ends this model before the file is replaced; otherwise the next instance
        // would share the loaded global model and not read the file at all.
        ModelTest::WriteTextFile(GlobalStateFile(), "<Global>" + state + "</Global>\n");
        std::unique_ptr<CAudioPluginModel> model = Connected();
        EXPECT_DOUBLE_EQ(9.0, ValueOf(model->GetGlobalModel(), "volume"));
    }
    const std::string foreign = "<Other>" + state + "</Other>\n";
    ModelTest::WriteTextFile(GlobalStateFile(), foreign);
    std::unique_ptr<CAudioPluginModel> model = Connected();
    // The stored 9 is ignored under the foreign root, so the default of 1 applies.
    EXPECT_DOUBLE_EQ(1.0, ValueOf(model->GetGlobalModel(), "volume"));
    // Reading a file that is not accepted leaves it byte for byte as it was; only a change of the
    // model writes it.
    EXPECT_EQ(foreign, ModelTest::ReadTextFile(GlobalStateFile()));
    SetValueOf(model->GetGlobalModel(), "volume", 2.0);
    // The search is case-sensitive: the foreign text contains '<global.model>' but not '<Global',
    // so a match means that the file was written anew.
    ASSERT_TRUE(
        WaitUntil([&] { return ModelTest::ReadTextFile(GlobalStateFile()).find("<Global") != std::string::npos; }));
}

TEST_F(CAudioPluginModelTest, WithoutAPreferencesFolderTheGlobalModelIsSharedButNeverSaved)
{
    ModelTest::CTestInstance noPreferences(2, true, false);
    // Only the global model has a file here, which is enough for it to load without a plug-in or a
    // shared model.
    noPreferences.Paths().WriteGlobalModel(kGlobalModel);
    CAudioPluginModel model;
    model.Connect(&noPreferences.connections);
    ASSERT_NE(nullptr, model.GetGlobalModel());
    SetValueOf(model.GetGlobalModel(), "volume", 6.0);
    // Saving is put off to after the turn of the change, so an empty round through the model
    // thread gives a pending save the chance to run before the folder is looked for.
    OnModelThread(model.GetGlobalModel(), [] {});
    EXPECT_FALSE(System::CFilePath::FileExists((noPreferences.Folder() + "/Preferences").c_str()));
}

} // namespace
