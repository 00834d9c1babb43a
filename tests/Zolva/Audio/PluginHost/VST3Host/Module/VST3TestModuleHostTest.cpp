/*
 * Loads the test plug-in through the real bundle loader and checks the host adapters against it,
 * from module entry to final release. The fixture fills a setup structure inside the module,
 * creates the component, processor and controller from the factory, and reads back a call record
 * the module keeps. Each test completes its setup before calling Create, then wraps the raw
 * interfaces in an adapter and compares the adapter's answers with the recorded calls. Teardown
 * runs in the opposite direction, so interfaces are let go before the bundle that holds their
 * code.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "Support/TestCommands.h"
#include "TestModule/VST3TestModuleSetup.h"
#include "VST3/IAudioProcessor.h"
#include "VST3/IComponent.h"
#include "VST3/IEditController.h"
#include "VST3/IPlugView.h"
#include "VST3/IPluginFactory.h"
#include "VST3Plugin/VST3CallRecord.h"
#include "Zolva/Audio/PluginHost/VST3Host/Configuration/VST3IOConfigurationDiscovery.h"
#include "Zolva/Audio/PluginHost/VST3Host/Editor/CVST3EditorAdapter.h"
#include "Zolva/Audio/PluginHost/VST3Host/Parameters/CVST3ComponentHandler.h"
#include "Zolva/Audio/PluginHost/VST3Host/Parameters/CVST3HostParamsAdapter.h"
#include "Zolva/Audio/PluginHost/VST3Host/Support/VST3LoadedModuleFixture.h"
#include "Zolva/Core/System/BundleLoading.h"

using namespace Zolva::Audio::VST3Host;
using ZolvaTest::CFunctionCommand;

namespace {

// The test module loaded for real through the bundle loader, with its component (and processor) and its separate
// controller created and initialised as a host does.
class VST3ModuleHostFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Control = ZolvaTest::LoadVST3TestModuleControl(m_Bundle);
        ASSERT_NE(nullptr, m_Control);
        auto entry = reinterpret_cast<bool (*)(void*)>(Zolva::System::GetBundleFunction(m_Bundle, "bundleEntry"));
        auto getFactory = reinterpret_cast<::VST3::IPluginFactory* (*)()>(
            Zolva::System::GetBundleFunction(m_Bundle, "GetPluginFactory"));
        ASSERT_TRUE(entry && getFactory);
        m_pSetup = static_cast<VST3TestModuleSetup*>(m_Control("setup"));
        m_pRecord = static_cast<::VST3::VST3CallRecord*>(m_Control("record"));
        *m_pSetup = VST3TestModuleSetup{};
        // Set after the reset above, which would otherwise wipe it; the editor test expects an
        // attachment of type NSView.
        m_pSetup->viewSupportsNSView = true;
        // Cleared before the module's entry function runs, so that counts in a test include no
        // calls from an earlier one.
        m_pRecord->Clear();
        ASSERT_TRUE(entry(m_Bundle));
        m_pFactory = getFactory();
        ASSERT_NE(nullptr, m_pFactory);
    }

    void Create()
    {
        // The queries and factory calls below share one object variable, so each result is cast
        // and stored before the next call overwrites it. Each successful call hands over a
        // reference, which TearDown gives back.
        const ::VST3::TUID componentId = VST3_TEST_COMPONENT_ID;
        void* object = nullptr;
        ASSERT_EQ(::VST3::kResultOk, m_pFactory->createInstance(componentId, ::VST3::IComponent::iid, &object));
        m_pComponent = static_cast<::VST3::IComponent*>(object);
        ASSERT_EQ(::VST3::kResultOk, m_pComponent->queryInterface(::VST3::IAudioProcessor::iid, &object));
        m_pProcessor = static_cast<::VST3::IAudioProcessor*>(object);
        ::VST3::TUID controllerId;
        // The controller is a class of its own, so its id is asked from the component rather than
        // assumed.
        ASSERT_EQ(::VST3::kResultOk, m_pComponent->getControllerClassId(controllerId));
        ASSERT_EQ(::VST3::kResultOk, m_pFactory->createInstance(controllerId, ::VST3::IEditController::iid, &object));
        m_pController = static_cast<::VST3::IEditController*>(object);
        m_pComponent->initialize(nullptr);
        m_pController->initialize(nullptr);
    }

    // Runs also when SetUp or Create stopped half way, hence the null checks. The controller drops
    // its handler before it is terminated, and terminate comes before release for both objects.
    // The factory goes next and the bundle last, because the code behind these pointers lives in
    // it.
    void TearDown() override
    {
        if (m_pController)
        {
            m_pController->setComponentHandler(nullptr);
            m_pController->terminate();
            m_pController->release();
        }
        if (m_pProcessor)
            m_pProcessor->release();
        if (m_pComponent)
        {
            m_pComponent->terminate();
            m_pComponent->release();
        }
        if (m_pFactory)
            m_pFactory->release();
        if (m_Bundle)
        {
            // Looked up while the bundle is still loaded; after ReleaseBundle the address could no
            // longer be called.
            auto exit = reinterpret_cast<bool (*)()>(Zolva::System::GetBundleFunction(m_Bundle, "bundleExit"));
            if (exit)
                exit();
            Zolva::System::ReleaseBundle(m_Bundle);
        }
    }

    // Appends to the module's setup, so the order of the calls fixes the parameter indices. The
    // closing 0.0 is the starting normalised value, which puts a parameter ranging from 20 to
    // 20020 at 20.
    void AddParameter(uint32_t id, const char* title, int steps, double minimum, double maximum, int flags)
    {
        ZolvaTest::AddTestParameter(*m_pSetup, VST3TestParameterSetup{id, "", "", steps, minimum, maximum, flags, 0.0},
                                    title);
    }

    Zolva::System::BundleHandle m_Bundle = nullptr;
    ZolvaTest::VST3TestModuleControl m_Control = nullptr;
    VST3TestModuleSetup* m_pSetup = nullptr;
    ::VST3::VST3CallRecord* m_pRecord = nullptr;
    ::VST3::IPluginFactory* m_pFactory = nullptr;
    ::VST3::IComponent* m_pComponent = nullptr;
    ::VST3::IAudioProcessor* m_pProcessor = nullptr;
    ::VST3::IEditController* m_pController = nullptr;
};

// Counts an event's notifications while it lives.
class CVST3ModuleEventCounter
{
public:
    // Registers its own command with the event and removes it in the destructor, so the event must
    // outlive the counter. Declaring the counter after the object that owns the event ensures
    // this, since locals are destroyed in reverse order.
    explicit CVST3ModuleEventCounter(Zolva::Core::IEventProvider& event)
        : m_Event(event), m_Command([this] { ++m_Count; })
    {
        m_Event.AddListener(m_Command);
    }
    ~CVST3ModuleEventCounter() { m_Event.RemoveListener(&m_Command); }
    int m_Count = 0;

private:
    Zolva::Core::IEventProvider& m_Event;
    CFunctionCommand m_Command;
};

} // namespace

// Follows edits in both directions through a real controller: from the plug-in by way of the
// handler, and from the framework by way of SetValue.
TEST_F(VST3ModuleHostFixture, ParametersAndEditsOfALoadedModule)
{
    const int automate = ::VST3::ParameterInfo::kCanAutomate;
    const int meter = ::VST3::ParameterInfo::kIsReadOnly;
    AddParameter(10, "Gain", 0, -60.0, 12.0, automate);
    AddParameter(11, "Frequency", 0, 20.0, 20020.0, automate);
    AddParameter(12, "Hidden", 0, 0.0, 1.0, 0);
    AddParameter(13, "Bypass", 1, 0.0, 1.0, automate);
    AddParameter(14, "Mode", 5, 0.0, 5.0, automate);
    AddParameter(15, "Level L", 0, 0.0, 1.0, meter);
    AddParameter(16, "Level R", 0, 0.0, 1.0, meter);
    Create();

    CVST3HostParamsAdapter parameters(m_pController);
    CVST3ComponentHandler* handler = new CVST3ComponentHandler(&parameters);
    m_pController->setComponentHandler(handler);
    // The list ends at the last automatable parameter, Mode at index 4. Hidden stays in the list
    // at index 2 so that later indices do not shift, while the two meters fall outside it.
    ASSERT_EQ(5, parameters.GetCount());
    EXPECT_STREQ("Hidden", parameters.GetItem(2).GetInfo().GetName());
    // The step count decides the type: 1 step gives 0 (boolean), no steps give 2 (real), and 5
    // steps give 1 (integer).
    EXPECT_EQ(0, parameters.GetItem(3).GetInfo().GetType());
    EXPECT_EQ(2, parameters.GetItem(1).GetInfo().GetType());
    EXPECT_EQ(1, parameters.GetItem(4).GetInfo().GetType());

    // The plug-in's own edits of the meters reach their value slots.
    for (uint32_t id : {15u, 16u})
    {
        m_pSetup->editId = id;
        m_pSetup->editValue = id == 15 ? 0.25 : 0.5;
        ASSERT_NE(nullptr, m_Control("edit"));
    }
    // Value slots follow the controller's index, not the id: meter 15 is the sixth parameter and
    // so uses slot 5.
    EXPECT_DOUBLE_EQ(0.25, parameters.GetValueSlots()[5].load());
    EXPECT_DOUBLE_EQ(0.5, parameters.GetValueSlots()[6].load());

    // Setting the controller's current value sends and notifies nothing.
    Zolva::DataModel::Objects::ICaptureParam& frequency = parameters.GetItem(1);
    CVST3ModuleEventCounter changes(frequency.GetValueChangedEvent());
    CVST3ModuleEventCounter begins(frequency.GetBeginCaptureEvent());
    frequency.SetValue(20.0);
    EXPECT_EQ(0, m_pRecord->CountStartingWith("controller.setParamNormalized"));
    EXPECT_EQ(0, changes.m_Count);

    // A performEdit made inside the framework's own set notifies once.
    m_pSetup->echoEditsInsideSet = true;
    // Normalised, this is (10020 - 20) / 20000 = 0.5, the value expected in slot 1 below.
    frequency.SetValue(10020.0);
    EXPECT_EQ(1, m_pRecord->CountStartingWith("controller.setParamNormalized 11"));
    EXPECT_EQ(1, changes.m_Count);
    EXPECT_DOUBLE_EQ(0.5, parameters.GetValueSlots()[1].load());
    EXPECT_DOUBLE_EQ(10020.0, frequency.GetValue());

    // A gesture of the plug-in: one begin, one change.
    m_pSetup->editId = 11;
    m_pSetup->editValue = 0.75;
    m_Control("edit");
    EXPECT_EQ(1, begins.m_Count);
    EXPECT_EQ(2, changes.m_Count);
    // 0.75 of the 20000 wide range plus the minimum of 20 gives 15020.
    EXPECT_DOUBLE_EQ(15020.0, frequency.GetValue());

    double value = 0.0;
    ASSERT_TRUE(frequency.GetInfo().GetValueToText()->TextToValue("440", value));
    EXPECT_DOUBLE_EQ(440.0, value);

    // The controller forgets the handler first, so it cannot call in while the handler and the
    // parameters are being detached. The test's own reference goes last.
    m_pController->setComponentHandler(nullptr);
    handler->Detach();
    parameters.Detach();
    handler->release();
}

TEST_F(VST3ModuleHostFixture, EditorOfALoadedModule)
{
    m_pSetup->widthBefore = 400;
    m_pSetup->heightBefore = 300;
    m_pSetup->widthAfter = 420;
    m_pSetup->heightAfter = 310;
    Create();
    ::VST3::IPlugView* view = m_pController->createView("editor");
    ASSERT_NE(nullptr, view);
    CVST3EditorAdapter* editor = new CVST3EditorAdapter(view);
    // The adapter holds its own reference, so the view survives this and is destroyed at Detach
    // below.
    view->release();
    int sizeChanges = 0;
    CFunctionCommand counter([&sizeChanges] { ++sizeChanges; });
    editor->GetSizeChangedEvent().AddListener(counter);

    // Closing an editor that was never opened removes nothing.
    editor->Close();
    EXPECT_EQ(0, m_pRecord->CountStartingWith("view.removed"));

    int parent = 0;
    ASSERT_TRUE(editor->Open(&parent));
    // Opening announces the size twice, and the size that remains is the second pair from the
    // setup, 420 by 310.
    EXPECT_EQ(2, sizeChanges);
    EXPECT_EQ(420, editor->GetSize().GetWidth());
    EXPECT_EQ(1, m_pRecord->CountStartingWith("view.attached NSView"));

    // The view asks for another size: announced and confirmed.
    m_pSetup->resizeWidth = 500;
    m_pSetup->resizeHeight = 350;
    ASSERT_NE(nullptr, m_Control("resize"));
    EXPECT_EQ(::VST3::kResultOk, m_pSetup->resizeResult);
    EXPECT_EQ(3, sizeChanges);
    EXPECT_EQ(350, editor->GetSize().GetHeight());
    EXPECT_EQ(1, m_pRecord->CountStartingWith("view.onSize 500x350"));

    editor->Close();
    EXPECT_EQ(1, m_pRecord->CountStartingWith("view.removed"));
    // The command is a local object, so it leaves the event before the adapter is let go.
    editor->GetSizeChangedEvent().RemoveListener(&counter);
    editor->Detach();
    // Detach gives up the last reference to the view, while the adapter itself lives on until the
    // release below returns 0.
    EXPECT_EQ(1, m_pRecord->CountStartingWith("view.destroyed"));
    EXPECT_EQ(0u, editor->release());
}

TEST_F(VST3ModuleHostFixture, ConfigurationsOfALoadedModule)
{
    ZolvaTest::SetStereoBuses(*m_pSetup);
    Create();
    Zolva::Audio::DSP::CProcessInfo info;
    std::vector<VST3ArrangementRecord> records;
    ASSERT_TRUE(DiscoverVST3IOConfigurations(*m_pComponent, *m_pProcessor, info, records));
    // Pins how many arrangements are tried on the plug-in; four distinct configurations remain
    // from them.
    EXPECT_EQ(64, m_pRecord->CountStartingWith("processor.setBusArrangements"));
    ASSERT_EQ(4, info.GetIOConfigurations().GetCount());
    // Order matters as well as content: the configuration with two inputs comes before the one
    // with a single input.
    EXPECT_EQ(2, info.GetIOConfigurations().GetItem(0).GetInputs().GetCount());
    EXPECT_EQ(1, info.GetIOConfigurations().GetItem(1).GetInputs().GetCount());
    EXPECT_STREQ("Out", info.GetIOConfigurations().GetItem(1).GetOutputBusses().GetItem(0).GetName());
}
