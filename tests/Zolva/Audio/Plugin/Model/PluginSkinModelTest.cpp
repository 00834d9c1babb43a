/*
 * Checks two steps in opening a plug-in's skin model: defining the variables a model file can
 * refer to, and loading the file together with the instance objects it names. The variable tests
 * call the function directly on a plain attribute set. The load tests write the file, then create
 * and fill the models on a separate message-loop thread, wait for that, and look at the result
 * from the test's own thread. The fixture owns the thread, the instance, the log and the models,
 * and takes the models down on the thread that made them.
 */
#include "Zolva/Audio/Plugin/Model/PluginSkinModel.h"

#include "ModelTestSupport.h"

#include "Zolva/Audio/DSP/Configuration/CIOConfiguration.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"
#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/Plugin/Paths/PluginFolders.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/System/CMessageLoopThread.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"
#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Zolva;
using Audio::Plugin::DefinePluginSkinConstants;
using Audio::Plugin::LoadPluginSkinModel;
using Containers::CNamedAttributes;
using ModelTest::AllIds;
using ModelTest::HasId;
using ModelTest::HasIdStartingWith;

namespace {

// Expected even when the instance has no such objects: a count of nothing is defined as "0" rather
// than left out.
const char* const kObjectCounts[] = {"PLUGIN_INPUT_PARAMS_COUNT",
                                     "PLUGIN_INPUT_CURVES_COUNT",
                                     "PLUGIN_INPUT_SURFACES_COUNT",
                                     "PLUGIN_INPUT_CUSTOM_PROPERTIES_COUNT",
                                     "PLUGIN_OUTPUT_PARAMS_COUNT",
                                     "PLUGIN_PRIVATE_OUTPUT_PARAMS_COUNT",
                                     "PLUGIN_OUTPUT_CURVES_COUNT",
                                     "PLUGIN_OUTPUT_SURFACES_COUNT",
                                     "PLUGIN_OUTPUT_CUSTOM_PROPERTIES_COUNT"};

std::string Value(const CNamedAttributes& variables, const char* name)
{
    // An undefined variable gives null, from which a std::string must not be built; the marker
    // also keeps "undefined" apart from "defined but empty".
    const char* value = variables.GetValue(name);
    return value ? value : "<undefined>";
}

TEST(DefinePluginSkinConstants, WithoutProductOrProcessInformationOnlyTheCountsAndFoldersAreDefined)
{
    // 14 differs from the helper's default of 3, so the count checked below must come from this
    // instance's parameters.
    ModelTest::CTestInstance instance(14);
    CNamedAttributes variables;
    DefinePluginSkinConstants(instance.connections, variables);
    for (const char* name : {"PLUGIN_NAME", "PLUGIN_VERSION", "PLUGIN_COPYRIGHT", "PLUGIN_MANUFACTURER",
                             "PLUGIN_AUDIO_INPUTS_COUNT", "PLUGIN_AUDIO_OUTPUTS_COUNT"})
        EXPECT_EQ(nullptr, variables.GetValue(name)) << name;
    for (const char* name : kObjectCounts)
        EXPECT_NE(nullptr, variables.GetValue(name)) << name;
    EXPECT_EQ("14", Value(variables, "PLUGIN_INPUT_PARAMS_COUNT"));
    EXPECT_EQ("0", Value(variables, "PLUGIN_INPUT_CURVES_COUNT"));
    EXPECT_EQ("0", Value(variables, "PLUGIN_OUTPUT_PARAMS_COUNT"));
    // The variable takes the data path's user data folder as it stands, trailing slash included.
    EXPECT_EQ(instance.Folder() + "/Documents/", Value(variables, "PLUGIN_USER_DOCUMENTS_PATH"));
    char* data = nullptr;
    // The expected folder is asked for, not written out, because it depends on where the module
    // with the plug-in code lies. The string is a new array that the caller frees with delete[].
    Audio::Plugin::GetPluginDataFolder(data);
    EXPECT_EQ(std::string(data ? data : ""), Value(variables, "PLUGIN_DATA_PATH"));
    delete[] data;
}

TEST(DefinePluginSkinConstants, ProductAndDefaultConfigurationFillTheirVariablesAndExistingOnesAreReplaced)
{
    // Built without a data path, so instance.Paths() must not be called in this test.
    ModelTest::CTestInstance instance(2, false);
    const Audio::DSP::CFilterProductInfo product("Maker", "Orvy", "1.2.3", "(c) Maker");
    const Audio::DSP::CIOConfiguration configurations[] = {Audio::DSP::CIOConfiguration(2, 2, "Stereo"),
                                                           Audio::DSP::CIOConfiguration(1, 2, "Mono to stereo")};
    // The last argument picks the configuration by index: 1 means the second, with 1 input and 2
    // outputs. Both have 2 outputs, so only the input count (1, not 2) shows which one was used.
    const Audio::DSP::CProcessInfo process(2, configurations, 1);
    instance.connections.SetProductInfo(&product);
    instance.connections.SetProcessInfo(&process);
    CNamedAttributes variables;
    // Set beforehand so that the check for "Orvy" fails if an existing variable is kept.
    variables.SetValue("PLUGIN_NAME", "old");
    DefinePluginSkinConstants(instance.connections, variables);
    const std::pair<const char*, const char*> expected[] = {
        {"PLUGIN_NAME", "Orvy"},           {"PLUGIN_VERSION", "1.2.3"},        {"PLUGIN_COPYRIGHT", "(c) Maker"},
        {"PLUGIN_MANUFACTURER", "Maker"},  {"PLUGIN_AUDIO_INPUTS_COUNT", "1"}, {"PLUGIN_AUDIO_OUTPUTS_COUNT", "2"},
        {"PLUGIN_INPUT_PARAMS_COUNT", "2"}};
    for (const auto& e : expected)
        EXPECT_EQ(e.second, Value(variables, e.first)) << e.first;
    // Without data paths there is no user documents folder.
    EXPECT_EQ(nullptr, variables.GetValue("PLUGIN_USER_DOCUMENTS_PATH"));
}

// A plug-in model on a model thread of its own, loaded from a file of the instance's data folder, with a shared
// model (named "shared", exposing "level") on the same thread.
class LoadPluginSkinModelTest : public ::testing::Test
{
protected:
    // The three input parameters are where the 3.0 in TheVariablesReachTheFile comes from.
    LoadPluginSkinModelTest() : m_Instance(3) {}
    ~LoadPluginSkinModelTest() override
    {
        // The models were created on this thread with its timer provider, so they are destroyed
        // there too. The plug-in's model goes first, as it can refer to objects of the shared one.
        OnModelThread([this] {
            m_Model.reset();
            m_Shared.reset();
        });
    }

    void OnModelThread(std::function<void()> work)
    {
        ZolvaTest::CFunctionCommand command(std::move(work));
        // The command lives on this stack frame and may capture the caller's locals by reference,
        // so the call has to wait until the work is done. A failed assertion leaves only this
        // function, not the test that called it.
        ASSERT_TRUE(m_Thread.Invoke(&command, false));
    }

    bool Load(const std::string& file, bool withShared = false)
    {
        m_Instance.Paths().WritePluginModel(file);
        // Starts as false so that work that never ran counts as a failed load.
        bool result = false;
        OnModelThread([&] {
            if (withShared)
            {
                // The shared model gets no log, so the error counts the tests read from m_Log
                // concern the plug-in's model.
                m_Shared.reset(new AppEngine::CSkinModel(&m_Thread.GetTimerProvider(), &m_Thread, nullptr));
                m_Shared->SetName("shared");
                auto* level = new DataModel::Objects::CCaptureParam();
                m_Shared->AddParam("level", level, nullptr, true);
                // Adding an object does not expose it; without this call the plug-in's model could
                // not obtain "level".
                m_Shared->AddExposed("level", nullptr);
            }
            m_Model.reset(new AppEngine::CSkinModel(&m_Thread.GetTimerProvider(), &m_Thread, &m_Log));
            // m_Shared is null unless a test asked for it, so loading also has to work without a
            // shared model.
            result = LoadPluginSkinModel(m_Instance.Paths().GetPluginModelFile(), *m_Model, m_Instance.connections,
                                         &m_Log, nullptr, nullptr, m_Shared.get(), nullptr);
        });
        return result;
    }

    // Declared first, hence destroyed last: the models use its timer provider, and the log
    // likewise outlives them.
    System::CMessageLoopThread m_Thread;
    ModelTest::CTestInstance m_Instance;
    CoreUtilities::CMemMessageLog m_Log;
    std::unique_ptr<AppEngine::CSkinModel> m_Shared;
    std::unique_ptr<AppEngine::CSkinModel> m_Model;
};

TEST_F(LoadPluginSkinModelTest, AFileThatRefersToTheSampleRateGetsThatInstanceObjectAndTheLastMIDIMessageOnly)
{
    ASSERT_TRUE(Load(ModelTest::ModelFile("<EXPOSED_OBJECTS object_ids='dsp.sample_rate'/>"
                                          "<PARAM id='gain' persistent='true' max='10'/>")))
        << AllIds(*m_Model).size();
    EXPECT_TRUE(HasId(*m_Model, "dsp.sample_rate"));
    EXPECT_TRUE(HasId(*m_Model, "midi.last_message"));
    EXPECT_TRUE(HasId(*m_Model, "gain"));
    // These are prefixes: "dsp.input" also rules out "dsp.input1" and its neighbours, although the
    // instance has three inputs to offer.
    for (const char* absent : {"dsp.input", "dsp.output", "dsp.max_block_size", "midi.input", "midi.output"})
        EXPECT_FALSE(HasIdStartingWith(*m_Model, absent)) << absent;
    const DataModel::Objects::IConstCaptureParam* rate =
        ModelTest::FindObject<DataModel::Objects::IConstCaptureParam>(*m_Model, "dsp.sample_rate");
    ASSERT_NE(nullptr, rate);
    EXPECT_EQ(0, m_Log.GetMessageCount(Core::IMessageLog::kError));
    // The declaration exposes it to the model's scripts and to other models.
    EXPECT_NE(nullptr, m_Model->GetExposedObjects().Find("dsp.sample_rate"));
    EXPECT_EQ(nullptr, m_Model->GetExposedObjects().Find("gain"));
}

TEST_F(LoadPluginSkinModelTest, TheVariablesReachTheFile)
{
    // The text between the dollar signs is replaced by the variable's value before the attribute
    // is read, so the default becomes 3, well within the maximum of 100.
    ASSERT_TRUE(Load(ModelTest::ModelFile("<PARAM id='count' persistent='true' max='100' "
                                          "default='$PLUGIN_INPUT_PARAMS_COUNT$'/>")));
    const DataModel::Objects::ICaptureParam* count =
        ModelTest::FindObject<DataModel::Objects::ICaptureParam>(*m_Model, "count");
    ASSERT_NE(nullptr, count);
    EXPECT_DOUBLE_EQ(3.0, count->GetValue());
}

TEST_F(LoadPluginSkinModelTest, AFailedFirstPassExposesNoInstanceObject)
{
    // The EXPOSED_OBJECTS element is never closed, so the text is not well-formed XML. The model
    // must stay entirely empty, without even the last MIDI message that a successful load adds.
    EXPECT_FALSE(Load("<MODEL><EXPOSED_OBJECTS object_ids='dsp.sample_rate'></MODEL>"));
    EXPECT_TRUE(AllIds(*m_Model).empty());
    EXPECT_GT(m_Log.GetMessageCount(Core::IMessageLog::kError), 0);
}

TEST_F(LoadPluginSkinModelTest, ASharedModelsObjectsComeInOnlyWhenTheFileRefersToThem)
{
    ASSERT_TRUE(Load(ModelTest::ModelFile("<EXPOSED_OBJECTS object_ids='shared.level'/>"), true));
    // Equal pointers: the plug-in's model holds the shared model's own object, not a proxy, as
    // both live on one thread.
    EXPECT_EQ(ModelTest::FindObject<DataModel::Objects::ICaptureParam>(*m_Shared, "level"),
              ModelTest::FindObject<DataModel::Objects::ICaptureParam>(*m_Model, "shared.level"));

    // The shared model is passed in again, so the missing "shared." ids result from the file's not
    // naming them.
    ASSERT_TRUE(Load(ModelTest::ModelFile("<PARAM id='own' persistent='true'/>"), true));
    EXPECT_FALSE(HasIdStartingWith(*m_Model, "shared."));
}

TEST_F(LoadPluginSkinModelTest, WithoutFurtherModelsOnlyTheFilesAndTheInstanceObjectsArePresent)
{
    ASSERT_TRUE(
        Load(ModelTest::ModelFile("<EXPOSED_OBJECTS object_ids='dsp.input1'/><PARAM id='own' persistent='true'/>")));
    // The file's own objects include the model's built-in "alive" switch.
    for (const std::string& id : AllIds(*m_Model))
        EXPECT_TRUE(id.compare(0, 4, "dsp.") == 0 || id.compare(0, 5, "midi.") == 0 || id.compare(0, 3, "own") == 0 ||
                    id.compare(0, 5, "alive") == 0)
            << id;
    EXPECT_TRUE(HasId(*m_Model, "dsp.input1"));
    EXPECT_TRUE(HasId(*m_Model, "own"));
}

} // namespace
