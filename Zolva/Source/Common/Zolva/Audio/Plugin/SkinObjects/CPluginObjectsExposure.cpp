/*
 * Builds timer proxies over the objects in the connections record and registers them in the skin
 * model under "dsp." ids. A singleton is a single value that first gets a wrapper with a
 * descriptor made here. Family elements come from vectors and share one template, ExposeFamily,
 * which takes the way to make the proxy and the model method that registers it as arguments. An
 * intermediate wrapper or adapter goes to the model before the proxy that reads it, and an
 * element's listeners and pause switch come after its proxy. Run fixes the order of the stages.
 */
#include "Zolva/Audio/Plugin/SkinObjects/CPluginObjectsExposure.h"

#include "Zolva/Audio/DSP/Configuration/IProcessInfo.h"
#include "Zolva/Audio/Plugin/SkinObjects/TCaptureFactoryObject.h"
#include "Zolva/Audio/Plugin/SkinObjects/TConstCaptureFactoryObject.h"
#include "Zolva/Audio/DSP/Configuration/IOConfigurationHelpers.h"
#include "Zolva/Core/CoreUtilities/CCallbackHelper.h"
#include "Zolva/Core/CoreUtilities/TDestroyAdapter.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/Proxies/CCaptureParamTimerProxy.h"
#include "Zolva/DataModel/Objects/Proxies/CConstCaptureParamTimerProxy.h"
#include "Zolva/DataModel/TCaptureValueWrapper.h"
#include "Zolva/DataModel/TConstCaptureValueWrapper.h"

#include <cstdio>
#include <limits>
#include <type_traits>

// The "dsp." objects of ExposePluginObjects: the six singletons and the eleven families with their pause
// switches, and what the MIDI stage shares with them.

namespace Zolva {
namespace Audio {
namespace Plugin {

using DataModel::Objects::CCaptureParamTimerProxy;
using DataModel::Objects::CConstCaptureParamTimerProxy;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {

// Room for the longest pattern with the largest int and a suffix.
const size_t kExposedIdSize = 96;
// Upper bound of the counter singletons when the connections give no process info; held as a
// double in the descriptors.
const int kExposedCounterLimit = std::numeric_limits<int>::max();

} // namespace

CPluginObjectsExposure::CPluginObjectsExposure(const IPluginGUIConnections& connections,
                                               AppEngine::ISkinModel& model, AppEngine::ISkinModelExposure* required,
                                               Core::ICommand* inputChanged, Core::ICommand* paramChanged,
                                               Core::ICommand* midiInputChanged, Core::ICommand* midiOutputChanged,
                                               bool poll)
    : m_pConnections(&connections), m_pModel(&model), m_pRequired(required), m_pTimers(model.GetTimerProvider()),
      m_pInputChanged(inputChanged), m_pParamChanged(paramChanged), m_pMIDIInputChanged(midiInputChanged),
      m_pMIDIOutputChanged(midiOutputChanged), m_Poll(poll)
{
}

void CPluginObjectsExposure::Run()
{
    // The proxies are constructed with *m_pTimers, so without a provider there is nothing to build
    // and the model stays untouched.
    if (!m_pTimers)
        return;
    ExposeSingletons();
    ExposeFamilies();
    ExposeMIDIObjects();
}

bool CPluginObjectsExposure::IsRequired(const char* id) const
{
    // A null set means no filter, so any id passes. The callers in this file ask before they
    // create anything, so an id that is not wanted costs no wrapper, proxy or listener.
    return !m_pRequired || m_pRequired->Contains(id);
}

// Callers attach listeners only after the proxy that owns the event has been registered, because
// the helper is given the event's address. The same command may be passed for many events, and a
// null one simply means that nobody listens.
void CPluginObjectsExposure::Listen(Core::IEventProvider& event, Core::ICommand* command)
{
    if (!command)
        return;
    m_pModel->AdoptObject(
        new CoreUtilities::TDestroyAdapter<CoreUtilities::CCallbackHelper>(new CoreUtilities::CCallbackHelper(
            &event, command)));
}

void CPluginObjectsExposure::PrepareInfo(CParamInfo& info, const char* name, double min, double max, int type)
{
    info.SetName(name);
    info.SetMin(min);
    info.SetMax(max);
    info.SetType(type);
}

// Two layers are stacked: the wrapper joins the source's getter and change event to a descriptor,
// and the timer proxy reads the wrapper. A null source skips the singleton without a report, just
// like an id outside the required set.
template <class V>
void CPluginObjectsExposure::ExposeSingleton(const char* id, Core::TIConstValue<V>* source, const char* name,
                                             const char* unit, double max, int type)
{
    if (!source || !IsRequired(id))
        return;
    CParamInfo info;
    info.SetName(name);
    if (unit)
        info.SetUnit(unit);
    // Singletons share the lower bound 0; only the upper bound differs between callers.
    info.SetMin(0.0);
    info.SetMax(max);
    info.SetType(type);

    typedef DataModel::TConstCaptureValueWrapper<Core::TIConstValue<V>, IConstParamInfo, CParamInfo, V,
                                                 Core::IEventProvider>
        Wrapper;
    Wrapper* wrapper = new Wrapper(source, &Core::TIConstValue<V>::GetValue, &source->GetValueChangedEvent());
    wrapper->GetDescriptor().CopyFrom(info);
    // The proxy below keeps working on *wrapper, so the wrapper has to be in the model's hands
    // first and outlive it.
    m_pModel->AdoptObject(new CoreUtilities::TDestroyAdapter<Wrapper>(wrapper));

    CConstCaptureParamTimerProxy* proxy = new CConstCaptureParamTimerProxy(*wrapper, *m_pTimers);
    proxy->SetPollFlag(m_Poll);
    // From here the proxy belongs to the model; it must not be deleted or registered a second
    // time.
    m_pModel->AddConstParamTimerProxy(id, proxy, m_pRequired, true);
}

// The source values are passed on unchecked because ExposeSingleton handles null ones. What is
// worked out here is the upper bound of the four counters.
void CPluginObjectsExposure::ExposeSingletons()
{
    const double largest = std::numeric_limits<double>::max();
    const DSP::IProcessInfo* process = m_pConnections->GetProcessInfo();
    double inputs = kExposedCounterLimit;
    double outputs = kExposedCounterLimit;
    double inputBusses = kExposedCounterLimit;
    double outputBusses = kExposedCounterLimit;
    if (process)
    {
        // Channel counts are bounded by the default configuration, bus counts by the maximum
        // helpers over the process info. With 2 inputs in the default configuration,
        // "dsp.connected_inputs_count" ranges from 0 to 2; without process info it would range up
        // to the largest int.
        const DSP::IIOConfiguration& standard =
            DSP::GetIOConfiguration(*process, process->GetDefaultIOConfigurationIndex());
        inputs = standard.GetInputs().GetCount();
        outputs = standard.GetOutputs().GetCount();
        inputBusses = DSP::GetMaxInputBussesCount(*process);
        outputBusses = DSP::GetMaxOutputBussesCount(*process);
    }
    using DataModel::Objects::ParamTypeInteger;
    using DataModel::Objects::ParamTypeReal;
    // Sample rate and block size have no natural limit here, so the largest double leaves their
    // range open upwards.
    ExposeSingleton("dsp.sample_rate", m_pConnections->GetSampleRate(), "Sample Rate", "Hz", largest,
                    ParamTypeReal);
    ExposeSingleton("dsp.max_block_size", m_pConnections->GetMaxBlockSize(), "Max Block Size", "samples", largest,
                    ParamTypeReal);
    ExposeSingleton("dsp.connected_inputs_count", m_pConnections->GetConnectedInputsCount(),
                    "Connected Audio Inputs", nullptr, inputs, ParamTypeInteger);
    ExposeSingleton("dsp.connected_outputs_count", m_pConnections->GetConnectedOutputsCount(),
                    "Connected Audio Outputs", nullptr, outputs, ParamTypeInteger);
    ExposeSingleton("dsp.input_busses_count", m_pConnections->GetInputBussesCount(), "Audio Input Busses", nullptr,
                    inputBusses, ParamTypeInteger);
    ExposeSingleton("dsp.output_busses_count", m_pConnections->GetOutputBussesCount(), "Audio Output Busses",
                    nullptr, outputBusses, ParamTypeInteger);
}

// T and Info cannot be deduced and are named by the caller, while Factory comes from the argument.
// The adapter presents the factory as a capture object of T, which is what the timer proxy needs.
// The returned proxy has no owner until ExposeFamily registers it.
template <class T, class Info, class Factory>
DataModel::TCaptureObjectTimerProxy<T, Info>* CPluginObjectsExposure::MakeInputProxy(Factory& factory)
{
    TCaptureFactoryObject<T, Info>* adapter = new TCaptureFactoryObject<T, Info>(factory);
    m_pModel->AdoptObject(adapter);
    return new DataModel::TCaptureObjectTimerProxy<T, Info>(*adapter, *m_pTimers);
}

// Const counterpart of MakeInputProxy: the factory arrives by const reference and the proxy type
// is the read-only one, so the skin cannot change an output through it.
template <class T, class Info, class Factory>
DataModel::TConstCaptureObjectTimerProxy<T, Info>* CPluginObjectsExposure::MakeOutputProxy(const Factory& factory)
{
    TConstCaptureFactoryObject<T, Info>* adapter = new TConstCaptureFactoryObject<T, Info>(factory);
    m_pModel->AdoptObject(adapter);
    return new DataModel::TConstCaptureObjectTimerProxy<T, Info>(*adapter, *m_pTimers);
}

// The position in the vector becomes the number in the id: element 3 of "dsp.input%d" is
// "dsp.input3" and its switch "dsp.input3.paused". A null or empty vector exposes nothing. Skipped
// elements do not shift the numbers of later ones.
template <class Vector, class Make, class Add>
void CPluginObjectsExposure::ExposeFamily(const char* pattern, Vector* vector, Make make, Add add, bool writable,
                                          bool skipTriggers)
{
    if (!vector || vector->GetCount() <= 0)
        return;
    // The count is read again after every element.
    for (int index = 0; index < vector->GetCount(); ++index)
    {
        // The longest result, "dsp.output_property" with a ten-digit index, takes 30 bytes with
        // its terminator. A longer pattern would be cut by snprintf and could make ids collide.
        char id[kExposedIdSize];
        std::snprintf(id, sizeof(id), pattern, index);
        // Leaving here also skips the pause switch, so a ".paused" id takes effect only when the
        // element's own id is required too.
        if (!IsRequired(id))
            continue;
        // The proxy type differs from family to family, hence auto; `add` must be the model method
        // that accepts exactly what `make` returns.
        auto* proxy = make(vector->GetItem(index));
        (m_pModel->*add)(id, proxy, m_pRequired, true);
        if (writable)
        {
            Listen(proxy->GetValueChangedEvent(), m_pInputChanged);
            bool trigger = false;
            // Decided at compile time: the GetType call is instantiated only for parameter
            // proxies, so descriptors of curves, strings, surfaces and properties need not offer
            // it.
            if constexpr (std::is_convertible<decltype(proxy), DataModel::Objects::IConstCaptureParam*>::value)
                trigger = skipTriggers && proxy->GetInfo().GetType() == DataModel::Objects::ParamTypeTrigger;
            // A trigger parameter still reports to the input command above; only the parameter
            // command is held back.
            if (!trigger)
                Listen(proxy->GetValueChangedEvent(), m_pParamChanged);
        }
        // Read-only families get a switch as well, since it controls the proxy and not the value.
        ExposePauseSwitch(id, proxy);
    }
}

// The switch calls IsPaused and SetPaused on the timer proxy itself, so toggling it never writes
// to the plug-in's element. It holds the proxy's address and is therefore made only after the
// proxy is registered.
template <class Proxy>
void CPluginObjectsExposure::ExposePauseSwitch(const char* elementId, Proxy* proxy)
{
    Core::CCharString id(elementId);
    id.Append(".paused");
    if (!IsRequired(id.GetString()))
        return;
    CParamInfo info;
    PrepareInfo(info, id.GetString(), 0.0, 1.0, DataModel::Objects::ParamTypeBoolean);
    typedef DataModel::TCaptureValueWrapper<Proxy, IConstParamInfo, CParamInfo, bool> Switch;
    Switch* pauseSwitch = new Switch(proxy, &Proxy::IsPaused, &Proxy::SetPaused, nullptr, nullptr);
    pauseSwitch->GetDescriptor().CopyFrom(info);
    // Registered directly, without a timer proxy of its own, unlike the element it belongs to.
    m_pModel->AddConnectedParam(id.GetString(), pauseSwitch, m_pRequired, true);
}

void CPluginObjectsExposure::ExposeFamilies()
{
    using DataModel::Objects::IConstCurveInfo;
    using DataModel::Objects::IConstCustomPropertyInfo;
    using DataModel::Objects::IConstStringInfo;
    using DataModel::Objects::IConstSurfaceInfo;
    using DataModel::Objects::IDynamicPropertyValue;
    typedef AppEngine::ISkinModel Model;
    typedef DataModel::TICaptureObject<double, IConstParamInfo> Param;
    const bool poll = m_Poll;
    const IPluginGUIConnections& c = *m_pConnections;

    // Only the two parameter lambdas set the poll flag; curve, string, surface and property
    // proxies keep the setting they are constructed with.
    auto writableParam = [this, poll](Param& param) {
        CCaptureParamTimerProxy* proxy = new CCaptureParamTimerProxy(param, *m_pTimers);
        proxy->SetPollFlag(poll);
        return proxy;
    };
    // Takes the same writable Param type as above, but wraps it in the const proxy: this choice is
    // what makes outputs read-only for the skin.
    auto readOnlyParam = [this, poll](Param& param) {
        CConstCaptureParamTimerProxy* proxy = new CConstCaptureParamTimerProxy(param, *m_pTimers);
        proxy->SetPollFlag(poll);
        return proxy;
    };
    // The only family that asks for triggers to be left out of the parameter command.
    ExposeFamily("dsp.input%d", c.GetInputParams(), writableParam, &Model::AddParamTimerProxy, true, true);
    ExposeFamily("dsp.output%d", c.GetOutputParams(), readOnlyParam, &Model::AddConstParamTimerProxy, false, false);
    ExposeFamily("dsp.private_output%d", c.GetPrivateOutputs(), readOnlyParam, &Model::AddConstParamTimerProxy,
                 false, false);

    // These value types are const references, so the proxies pass interfaces around and not copies
    // of the functions or properties.
    typedef const Math::IFunction& Curve;
    typedef const Math::IBinaryFunction& Surface;
    typedef const IDynamicPropertyValue& Property;
    // For the factory families the writable flag and the kind of proxy must agree: input ones use
    // MakeInputProxy with true, output ones MakeOutputProxy with false. Otherwise listeners would
    // be missing or attached to an object the skin cannot write.
    ExposeFamily(
        "dsp.input_curve%d", c.GetInputCurves(),
        [this](auto& factory) { return MakeInputProxy<Curve, IConstCurveInfo>(factory); },
        &Model::AddCurveTimerProxy, true, false);
    ExposeFamily(
        "dsp.output_curve%d", c.GetOutputCurves(),
        [this](const auto& factory) { return MakeOutputProxy<Curve, IConstCurveInfo>(factory); },
        &Model::AddConstCurveTimerProxy, false, false);
    ExposeFamily(
        "dsp.input_string%d", c.GetInputStrings(),
        [this](auto& factory) { return MakeInputProxy<const char*, IConstStringInfo>(factory); },
        &Model::AddStringTimerProxy, true, false);
    ExposeFamily(
        "dsp.output_string%d", c.GetOutputStrings(),
        [this](const auto& factory) { return MakeOutputProxy<const char*, IConstStringInfo>(factory); },
        &Model::AddConstStringTimerProxy, false, false);
    ExposeFamily(
        "dsp.input_surface%d", c.GetInputSurfaces(),
        [this](auto& factory) { return MakeInputProxy<Surface, IConstSurfaceInfo>(factory); },
        &Model::AddSurfaceTimerProxy, true, false);
    ExposeFamily(
        "dsp.output_surface%d", c.GetOutputSurfaces(),
        [this](const auto& factory) { return MakeOutputProxy<Surface, IConstSurfaceInfo>(factory); },
        &Model::AddConstSurfaceTimerProxy, false, false);
    ExposeFamily(
        "dsp.input_property%d", c.GetInputProperties(),
        [this](auto& factory) { return MakeInputProxy<Property, IConstCustomPropertyInfo>(factory); },
        &Model::AddPropertyTimerProxy, true, false);
    ExposeFamily(
        "dsp.output_property%d", c.GetOutputProperties(),
        [this](const auto& factory) { return MakeOutputProxy<Property, IConstCustomPropertyInfo>(factory); },
        &Model::AddConstPropertyTimerProxy, false, false);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
