// The instance internals with their plug-in model: loaded from the instance's model files when the host attaches,
// written and read with the instance state, gone at shutdown; its thread never holds up the state or the blocks.

#include "Zolva/Audio/Plugin/InstanceFixture.h"
#include "Zolva/Audio/Plugin/InstanceStateText.h"
#include "Support/AllocationCounter.h"
#include "Support/IncrementalReadStream.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestCommands.h"
#include "Zolva/Audio/Plugin/IAudioPluginModel.h"
#include "Zolva/Audio/Plugin/IPluginGUIConnections.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace Zolva;
using namespace Zolva::Audio::Plugin;
using Zolva::Serialization::CXmlDataObject;
using ZolvaTest::CInstance;
using ZolvaTest::ReadInstanceState;
using ZolvaTest::WriteInstanceState;

namespace {

// The default of 3 is how the tests recognise a fresh or reset model, so the values they write, 7
// and 9, differ from it and stay below the maximum of 10. The object_ids list names the instance
// objects the model may see: dsp.input1 is in it, dsp.input2 is not.
const char kModelFile[] = "<MODEL><EXPOSED_OBJECTS object_ids='dsp.sample_rate;dsp.input1'/>"
                          "<PARAM id='level' type='integer' max='10' default='3' persistent='true'/></MODEL>\n";

// An instance whose model folder holds the given plug-in model file.
class CModelInstance
{
public:
    // The model file has to be on disk before the instance is built, because with attach set the
    // model loads during construction; the temporary stream closes at the end of its statement. An
    // empty text writes no file and so gives an instance without a model.
    explicit CModelInstance(const std::string& pluginModel = kModelFile, bool attach = true)
    {
        if (!pluginModel.empty())
            std::ofstream(m_Folder / "model.model") << pluginModel;
        instance.reset(new CInstance(ZolvaTest::SInstanceFilterOptions(), CAudioPluginInternalsSettings(), attach,
                                     nullptr, m_Folder.Path()));
    }

    IAudioPluginModel* Model() { return (*instance)->GetConnections().GetPluginModel(); }
    // Null both when there is no plug-in model and when there is one whose file could not be
    // loaded.
    AppEngine::ISkinModel* Skin() { return Model() ? Model()->GetPluginModel() : nullptr; }

    // The command lives on this stack and Level() uses its result straight after, so the helper
    // relies on Invoke having run the work by the time it returns. A failed ASSERT leaves just
    // this function, and the caller carries on with the work not done.
    void OnModelThread(std::function<void()> work)
    {
        ASSERT_NE(nullptr, Skin());
        ZolvaTest::CFunctionCommand command(std::move(work));
        ASSERT_TRUE(Skin()->GetThreadInvoker()->Invoke(&command, false));
    }

    DataModel::Objects::ICaptureParam* Param(const char* id)
    {
        Runtime::IDynamicObject* object = Skin() ? Skin()->GetAllObjects().Find(id) : nullptr;
        return object ? Runtime::TDynamicInterface<DataModel::Objects::ICaptureParam>::Find(
                            *object, AppEngine::TModelObjectKind<DataModel::Objects::ICaptureParam>::GetId())
                      : nullptr;
    }
    double Level()
    {
        // -1 remains when the model thread could not run the read, so a missing model cannot pass
        // for the default of 3.
        double value = -1.0;
        OnModelThread([&] { value = Param("level")->GetValue(); });
        return value;
    }
    void SetLevel(double value)
    {
        OnModelThread([&] { Param("level")->SetValue(value); });
    }

    // Declared before the instance, so the folder exists when the instance is built and is
    // destroyed after it.
    TemporaryFolder m_Folder;
    std::unique_ptr<CInstance> instance;
};

TEST(CAudioPluginInternalsBaseModel, TheModelLoadsAtAttachTravelsWithTheStateAndGoesAtShutdown)
{
    CModelInstance unattached(kModelFile, false);
    EXPECT_EQ(nullptr, unattached.Model());

    CModelInstance first;
    ASSERT_NE(nullptr, first.Skin());
    for (const char* id : {"dsp.sample_rate", "dsp.input1", "level", "midi.last_message"})
        EXPECT_NE(nullptr, first.Skin()->GetAllObjects().Find(id)) << id;
    EXPECT_EQ(nullptr, first.Skin()->GetAllObjects().Find("dsp.input2"));

    first.SetLevel(7.0);
    const std::string state = WriteInstanceState(**first.instance);
    EXPECT_NE(std::string::npos, state.find("<model><model><state")) << state;

    // A new instance starts at 3, so the 7 it shows after the read comes from the state text.
    CModelInstance second;
    EXPECT_DOUBLE_EQ(3.0, second.Level());
    ASSERT_TRUE(ReadInstanceState(**second.instance, state));
    EXPECT_DOUBLE_EQ(7.0, second.Level());
    // The model is enabled again after the read.
    EXPECT_TRUE(second.Model()->IsEnabled());

    // The pointer is taken before Shutdown() because the connections hand out null afterwards. The
    // object itself still has to answer, without a skin model.
    IAudioPluginModel* model = first.Model();
    (*first.instance)->Shutdown();
    EXPECT_EQ(nullptr, model->GetPluginModel());
    EXPECT_EQ(nullptr, (*first.instance)->GetConnections().GetPluginModel());
}

// A state without the model's key: a complete read applies the empty model state, an undo snapshot keeps it.
TEST(CAudioPluginInternalsBaseModel, AStateWithoutTheModelsKeyResetsTheModelUnlessItIsAnUndoSnapshot)
{
    CModelInstance withoutModel("");
    const std::string noModelState = WriteInstanceState(**withoutModel.instance);
    CModelInstance instance;
    instance.SetLevel(9.0);
    // The undo read comes first: after the complete read the level would be 3 already, and the
    // kept 9 could not be shown.
    ASSERT_TRUE(ReadInstanceState(**instance.instance, noModelState, true));
    EXPECT_DOUBLE_EQ(9.0, instance.Level());
    ASSERT_TRUE(ReadInstanceState(**instance.instance, noModelState));
    EXPECT_DOUBLE_EQ(3.0, instance.Level());
}

TEST(CAudioPluginInternalsBaseModel, AModelFileWithAnErrorLeavesNoModelAndTheStateAsWithoutOne)
{
    CModelInstance withoutModel("");
    // The PARAM tag is never closed, which makes the file unreadable. The plug-in model object
    // exists all the same and stays enabled; it just has no skin model.
    CModelInstance broken("<MODEL><PARAM id='level'</MODEL>");
    ASSERT_NE(nullptr, broken.Model());
    EXPECT_EQ(nullptr, broken.Skin());
    EXPECT_TRUE(broken.Model()->IsEnabled());
    EXPECT_EQ(WriteInstanceState(**withoutModel.instance), WriteInstanceState(**broken.instance));
}

// The model thread takes no lock of the instance and the audio thread never waits for it: states are written and
// read on two threads while a timer of the model writes an input parameter every millisecond; then blocks run
// with the model and its timer alive, allocating nothing.
TEST(CAudioPluginInternalsBaseModel, StatesOnTwoThreadsAndBlocksRunWhileModelTimersWriteInputs)
{
    CModelInstance model;
    ASSERT_NE(nullptr, model.Param("dsp.input1"));
    std::atomic<int> writes{0};
    // Cycles the input through 0.0 to 0.9: the write that finds the count at 23 sets 0.3.
    ZolvaTest::CFunctionCommand writer([&] { model.Param("dsp.input1")->SetValue((writes.fetch_add(1) % 10) / 10.0); });
    model.OnModelThread([&] { model.Skin()->GetTimerProvider()->AddTimer(1, &writer); });

    const std::string state = WriteInstanceState(**model.instance);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 40; ++i)
            {
                if (!ReadInstanceState(**model.instance, state))
                    ++failures;
                if (WriteInstanceState(**model.instance).find("<model><model><state") == std::string::npos)
                    ++failures;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0, failures.load());
    ASSERT_TRUE(ZolvaTest::WaitFor([&] { return writes.load() > 5; }));

    Audio::DSP::CFilterInitParams config;
    config.maxBlockSize = 4096;
    (*model.instance)->InitAudio(44100.0, config);
    ZolvaTest::CBlockDriver driver;
    // One block runs before the counter exists, so allocations made by the first block are not
    // counted.
    driver.Run(**model.instance, 512);
    const int before = writes.load();
    int allocations = -1;
    {
        ZolvaTest::CAllocationCounter counter;
        for (int block = 0; block < 50; ++block)
            driver.Run(**model.instance, 512);
        // The count is taken before the counter goes and before EXPECT_EQ, whose own allocations
        // do not belong to the blocks.
        allocations = counter.GetCount();
    }
    EXPECT_EQ(0, allocations);
    EXPECT_TRUE(ZolvaTest::WaitFor([&] { return writes.load() > before; }));
    // The writer is declared after the model and so destroyed before it; its timer has to be gone
    // by then.
    model.OnModelThread([&] { model.Skin()->GetTimerProvider()->RemoveTimer(&writer, false); });
}

} // namespace
