#include "TestModule/CVST3TestModuleComponent.h"

#include <cstring>
#include <string>

#include "TestModule/CVST3TestModuleController.h"
#include "TestModule/VST3TestModuleState.h"
#include "VST3Plugin/VST3CallRecord.h"

namespace {

int CountVST3TestChannels(VST3::SpeakerArrangement arrangement)
{
    int count = 0;
    for (; arrangement; arrangement &= arrangement - 1)
        ++count;
    return count;
}

VST3TestBusSetup* FindVST3TestBus(VST3::BusDirection dir, int index)
{
    VST3TestModuleSetup& setup = GetVST3TestModuleState().setup;
    int count = dir == VST3::kInput ? setup.inputBusCount : setup.outputBusCount;
    if (index < 0 || index >= count || index >= 8)
        return nullptr;
    return dir == VST3::kInput ? &setup.inputBuses[index] : &setup.outputBuses[index];
}

} // namespace

CVST3TestModuleComponent::CVST3TestModuleComponent(bool singleComponent)
    : m_References(1), m_pController(singleComponent ? new CVST3TestModuleController() : nullptr)
{
}

CVST3TestModuleComponent::~CVST3TestModuleComponent()
{
    VST3::GetVST3CallRecord().Add("component.destroyed");
    if (m_pController)
        m_pController->release();
}

VST3::tresult CVST3TestModuleComponent::queryInterface(const VST3::TUID iid, void** object)
{
    void* answer = nullptr;
    if (VST3::IdsEqual(iid, VST3::IComponent::iid) || VST3::IdsEqual(iid, VST3::IPluginBase::iid) ||
        VST3::IdsEqual(iid, VST3::FUnknown::iid))
        answer = static_cast<VST3::IComponent*>(this);
    else if (VST3::IdsEqual(iid, VST3::IAudioProcessor::iid))
        answer = static_cast<VST3::IAudioProcessor*>(this);
    else if (m_pController && VST3::IdsEqual(iid, VST3::IEditController::iid))
        return m_pController->queryInterface(iid, object);
    *object = answer;
    if (!answer)
        return VST3::kNoInterface;
    addRef();
    return VST3::kResultOk;
}

VST3::uint32 CVST3TestModuleComponent::addRef() { return ++m_References; }

VST3::uint32 CVST3TestModuleComponent::release()
{
    VST3::uint32 left = --m_References;
    if (left == 0)
        delete this;
    return left;
}

VST3::tresult CVST3TestModuleComponent::initialize(VST3::FUnknown*)
{
    VST3::GetVST3CallRecord().Add("component.initialize");
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleComponent::terminate()
{
    VST3::GetVST3CallRecord().Add("component.terminate");
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleComponent::getControllerClassId(VST3::TUID classId)
{
    if (m_pController || !classId)
        return VST3::kResultFalse;
    static const VST3::TUID controllerId = VST3_TEST_CONTROLLER_ID;
    std::memcpy(classId, controllerId, sizeof(VST3::TUID));
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleComponent::setIoMode(VST3::int32) { return VST3::kNotImplemented; }

VST3::int32 CVST3TestModuleComponent::getBusCount(VST3::MediaType type, VST3::BusDirection dir)
{
    if (type != VST3::kAudio)
        return 0;
    const VST3TestModuleSetup& setup = GetVST3TestModuleState().setup;
    return dir == VST3::kInput ? setup.inputBusCount : setup.outputBusCount;
}

VST3::tresult CVST3TestModuleComponent::getBusInfo(VST3::MediaType type, VST3::BusDirection dir, VST3::int32 index,
                                                   VST3::BusInfo& info)
{
    VST3TestBusSetup* bus = type == VST3::kAudio ? FindVST3TestBus(dir, index) : nullptr;
    if (!bus)
        return VST3::kInvalidArgument;
    info.mediaType = VST3::kAudio;
    info.direction = dir;
    info.channelCount = bus->channelCount;
    int i = 0;
    for (; i < 127 && bus->name[i]; ++i)
        info.name[i] = static_cast<VST3::char16>(bus->name[i]);
    info.name[i] = 0;
    info.busType = index == 0 ? VST3::BusInfo::kMain : VST3::BusInfo::kAux;
    info.flags = bus->defaultActive ? static_cast<VST3::uint32>(VST3::BusInfo::kDefaultActive) : 0u;
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleComponent::activateBus(VST3::MediaType, VST3::BusDirection, VST3::int32, bool)
{
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleComponent::setActive(bool state)
{
    VST3::GetVST3CallRecord().Add(state ? "component.setActive 1" : "component.setActive 0");
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleComponent::setState(VST3::IBStream*) { return VST3::kResultOk; }

VST3::tresult CVST3TestModuleComponent::getState(VST3::IBStream*) { return VST3::kResultOk; }

VST3::tresult CVST3TestModuleComponent::setBusArrangements(VST3::SpeakerArrangement* inputs, VST3::int32 numIns,
                                                           VST3::SpeakerArrangement* outputs, VST3::int32 numOuts)
{
    VST3::GetVST3CallRecord().Add("processor.setBusArrangements");
    VST3TestModuleSetup& setup = GetVST3TestModuleState().setup;
    if (numIns != setup.inputBusCount || numOuts != setup.outputBusCount || (numIns > 0 && !inputs) ||
        (numOuts > 0 && !outputs))
        return VST3::kInvalidArgument;
    for (int side = 0; side < 2; ++side)
    {
        VST3::SpeakerArrangement* list = side == 0 ? inputs : outputs;
        for (int i = 0; i < (side == 0 ? numIns : numOuts); ++i)
        {
            bool accepted = false;
            for (int k = 0; k < setup.acceptedCount && k < 8; ++k)
                accepted = accepted || setup.accepted[k] == list[i];
            if (!accepted)
                return VST3::kResultFalse;
        }
    }
    for (int i = 0; i < numIns; ++i)
        setup.inputBuses[i].channelCount = CountVST3TestChannels(inputs[i]);
    for (int i = 0; i < numOuts; ++i)
        setup.outputBuses[i].channelCount = CountVST3TestChannels(outputs[i]);
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleComponent::getBusArrangement(VST3::BusDirection dir, VST3::int32 index,
                                                          VST3::SpeakerArrangement& arrangement)
{
    VST3TestBusSetup* bus = FindVST3TestBus(dir, index);
    if (!bus || !bus->reportsArrangement)
        return VST3::kResultFalse;
    const VST3::SpeakerArrangement one = 1;
    arrangement = bus->channelCount == 1 ? 0x80000 : (one << bus->channelCount) - 1;
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleComponent::canProcessSampleSize(VST3::int32 size)
{
    return size == VST3::kSample32 ? VST3::kResultOk : VST3::kResultFalse;
}

VST3::uint32 CVST3TestModuleComponent::getLatencySamples() { return 0; }

VST3::tresult CVST3TestModuleComponent::setupProcessing(VST3::ProcessSetup&) { return VST3::kResultOk; }

VST3::tresult CVST3TestModuleComponent::setProcessing(bool) { return VST3::kResultOk; }

// The test module passes nothing through: processing is not what its tests look at.
VST3::tresult CVST3TestModuleComponent::process(VST3::ProcessData&) { return VST3::kNotImplemented; }

VST3::uint32 CVST3TestModuleComponent::getTailSamples() { return 0; }
