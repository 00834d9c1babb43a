#include "Zolva/Audio/PluginHost/VST3Host/Module/VST3PluginLoading.h"

#include <cstring>
#include <string>

#include "VST3/IPluginFactory2.h"
#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/PluginHost/VST3Host/Module/CVST3HostApplication.h"
#include "Zolva/Audio/PluginHost/VST3Host/Module/CVST3PluginAdapter.h"
#include "Zolva/Audio/PluginHost/VST3Host/Module/VST3ModuleEntry.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

namespace {

// A factory that reports more classes than this is walked through its first ones only (as a VST 2 shell's list is):
// a count it makes up would otherwise keep the walk going for as long as it says.
const int kVST3MaxFactoryClasses = 10000;

// The number of the factory's classes walked: its count, 0 when negative, at most kVST3MaxFactoryClasses.
int VST3ClassesToWalk(::VST3::int32 count)
{
    if (count <= 0)
        return 0;
    return count < kVST3MaxFactoryClasses ? count : kVST3MaxFactoryClasses;
}

// A fixed-size text field of the plug-in, which need not hold a terminating zero.
template <size_t N>
std::string ReadVST3Field(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

// The product info of the class: from the second factory face when it lists the class, else from the plain class
// info and the factory info (no version then).
void ReadVST3ProductInfo(::VST3::IPluginFactory& factory, const ::VST3::FUID& classId, DSP::CFilterProductInfo& info)
{
    void* answer = nullptr;
    if (factory.queryInterface(::VST3::IPluginFactory2::iid, &answer) == ::VST3::kResultOk && answer)
    {
        ::VST3::IPluginFactory2* second = static_cast<::VST3::IPluginFactory2*>(answer);
        bool found = false;
        const int count = VST3ClassesToWalk(second->countClasses());
        for (int i = 0; i < count && !found; ++i)
        {
            ::VST3::PClassInfo2 classInfo;
            std::memset(&classInfo, 0, sizeof(classInfo));
            if (second->getClassInfo2(i, &classInfo) != ::VST3::kResultOk ||
                ::VST3::FUID(classInfo.cid) != classId)
                continue;
            found = true;
            info.SetName(ReadVST3Field(classInfo.name).c_str());
            info.SetManufacturer(ReadVST3Field(classInfo.vendor).c_str());
            info.SetCopyright(ReadVST3Field(classInfo.vendor).c_str());
            info.SetVersion(ReadVST3Field(classInfo.version).c_str());
        }
        second->release();
        if (found)
            return;
    }
    const int count = VST3ClassesToWalk(factory.countClasses());
    for (int i = 0; i < count; ++i)
    {
        ::VST3::PClassInfo classInfo;
        std::memset(&classInfo, 0, sizeof(classInfo));
        if (factory.getClassInfo(i, &classInfo) != ::VST3::kResultOk || ::VST3::FUID(classInfo.cid) != classId)
            continue;
        info.SetName(ReadVST3Field(classInfo.name).c_str());
        ::VST3::PFactoryInfo factoryInfo;
        std::memset(&factoryInfo, 0, sizeof(factoryInfo));
        if (factory.getFactoryInfo(&factoryInfo) == ::VST3::kResultOk)
        {
            info.SetManufacturer(ReadVST3Field(factoryInfo.vendor).c_str());
            info.SetCopyright(ReadVST3Field(factoryInfo.vendor).c_str());
        }
        return;
    }
}

// The controller: the component's own face (a single component), else the class the component names. Null when
// there is none.
::VST3::IEditController* CreateVST3Controller(::VST3::IPluginFactory& factory, ::VST3::IComponent& component,
                                              bool& singleComponent)
{
    singleComponent = false;
    void* answer = nullptr;
    if (component.queryInterface(::VST3::IEditController::iid, &answer) == ::VST3::kResultOk && answer)
    {
        singleComponent = true;
        return static_cast<::VST3::IEditController*>(answer);
    }
    ::VST3::TUID controllerId;
    std::memset(controllerId, 0, sizeof(controllerId));
    answer = nullptr;
    if (component.getControllerClassId(controllerId) == ::VST3::kResultOk &&
        factory.createInstance(controllerId, ::VST3::IEditController::iid, &answer) == ::VST3::kResultOk && answer)
        return static_cast<::VST3::IEditController*>(answer);
    return nullptr;
}

} // namespace

std::vector<VST3PluginEntry> EnumerateVST3Plugins(const char* path)
{
    std::vector<VST3PluginEntry> entries;
    ::VST3::IPluginFactory* factory = nullptr;
    System::BundleHandle bundle = EnterVST3Module(path, factory);
    if (!bundle)
        return entries;
    const int count = VST3ClassesToWalk(factory->countClasses());
    for (int i = 0; i < count; ++i)
    {
        ::VST3::PClassInfo info;
        std::memset(&info, 0, sizeof(info));
        if (factory->getClassInfo(i, &info) != ::VST3::kResultOk ||
            ReadVST3Field(info.category) != ::VST3::kVstAudioEffectClass)
            continue;
        VST3PluginEntry entry;
        entry.classId = ::VST3::FUID(info.cid);
        entry.name = ReadVST3Field(info.name).c_str();
        entries.push_back(entry);
    }
    factory->release();
    LeaveVST3Module(bundle);
    return entries;
}

Plugin::IAudioPlugin* LoadVST3Plugin(const char* path, const ::VST3::FUID& classId)
{
    ::VST3::IPluginFactory* factory = nullptr;
    System::BundleHandle bundle = EnterVST3Module(path, factory);
    if (!bundle)
        return nullptr;

    void* answer = nullptr;
    if (factory->createInstance(classId.toTUID(), ::VST3::IComponent::iid, &answer) != ::VST3::kResultOk || !answer)
    {
        factory->release();
        LeaveVST3Module(bundle);
        return nullptr;
    }
    ::VST3::IComponent* component = static_cast<::VST3::IComponent*>(answer);
    answer = nullptr;
    if (component->queryInterface(::VST3::IAudioProcessor::iid, &answer) != ::VST3::kResultOk || !answer)
    {
        component->release();
        factory->release();
        LeaveVST3Module(bundle);
        return nullptr;
    }
    ::VST3::IAudioProcessor* processor = static_cast<::VST3::IAudioProcessor*>(answer);

    DSP::CFilterProductInfo productInfo;
    ReadVST3ProductInfo(*factory, classId, productInfo);

    CVST3HostApplication* hostApplication = new CVST3HostApplication();
    if (component->initialize(static_cast<::VST3::IHostApplication*>(hostApplication)) != ::VST3::kResultOk)
    {
        component->terminate();
        processor->release();
        component->release();
        hostApplication->release();
        factory->release();
        LeaveVST3Module(bundle);
        return nullptr;
    }

    bool singleComponent = false;
    ::VST3::IEditController* controller = CreateVST3Controller(*factory, *component, singleComponent);
    // A single component was initialised as the component.
    if (controller && !singleComponent)
        controller->initialize(static_cast<::VST3::IHostApplication*>(hostApplication));

    CVST3PluginAdapter* adapter = new CVST3PluginAdapter(component, processor, controller, singleComponent,
                                                         hostApplication, bundle, productInfo);
    if (controller)
        controller->release();
    processor->release();
    component->release();
    factory->release();
    // Answers that cannot be driven (bus or parameter counts out of range): the adapter takes everything down.
    if (adapter->GetVST3Processor().IsRefused())
    {
        delete adapter;
        return nullptr;
    }
    return adapter;
}

const char* GetDefaultPluginsFolder() { return "/Library/Audio/Plug-Ins/VST3"; }

const char* GetPluginFileExtension() { return "vst3"; }

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
