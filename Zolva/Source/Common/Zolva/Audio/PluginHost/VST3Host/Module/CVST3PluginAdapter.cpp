/*
 * Ties a plug-in's component, controller, processor, editor view and program list into one object
 * and saves and restores its state. The constructor builds in dependency order: connection and
 * initial state first, then the processor, whose parameters the handler needs, then the editor and
 * the presets. The destructor detaches the host's objects before it terminates the plug-in, and
 * leaves the module after releasing component and controller. State travels as separate component
 * and controller chunks, and a controller also gets the component's state so that the two agree.
 */
#include "Zolva/Audio/PluginHost/VST3Host/Module/CVST3PluginAdapter.h"

#include <cstring>
#include <memory>
#include <string>

#include "VST3/IConnectionPoint.h"
#include "VST3/IPlugView.h"
#include "VST3/IUnitInfo.h"
#include "VST3/MemoryStream.h"
#include "Zolva/Audio/PluginHost/VST3Host/Common/VST3Text.h"
#include "Zolva/Audio/PluginHost/VST3Host/Module/VST3ModuleEntry.h"
#include "Zolva/Audio/PluginHost/VST3Host/Module/VST3StateChunk.h"
#include "Zolva/Audio/PluginHost/PropertyValue/CHostedStateData.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

using PluginHost::CHostedStateData;

namespace {

// A plug-in object's connection point, or null (one reference for the caller).
::VST3::IConnectionPoint* QueryVST3ConnectionPoint(::VST3::FUnknown* object)
{
    void* answer = nullptr;
    if (!object || object->queryInterface(::VST3::IConnectionPoint::iid, &answer) != ::VST3::kResultOk)
        return nullptr;
    return static_cast<::VST3::IConnectionPoint*>(answer);
}

// Writes the stream's bytes under the key; a state above the limit that restoring accepts is not written (false).
bool WriteVST3StreamBytes(Serialization::IWriteDataStream& stream, const char* key, const ::VST3::MemoryStream& bytes)
{
    if (bytes.getSize() > static_cast<::VST3::int64>(DSP::kMaxHostedStateChunkSize))
        return false;
    return stream.WriteData(key, bytes.getData(), static_cast<unsigned>(bytes.getSize()));
}

} // namespace

CVST3PluginAdapter::CVST3PluginAdapter(::VST3::IComponent* component, ::VST3::IAudioProcessor* processor,
                                       ::VST3::IEditController* controller, bool singleComponent,
                                       CVST3HostApplication* hostApplication, System::BundleHandle bundle,
                                       const DSP::IConstFilterProductInfo& productInfo)
    : m_Bundle(bundle),
      m_pComponent(component),
      m_pController(controller),
      m_SingleComponent(singleComponent && controller),
      m_pProcessor(nullptr),
      m_pEditor(nullptr),
      m_pHostApplication(hostApplication),
      m_pHandler(nullptr)
{
    // The component is used without a null test here and in the destructor, so the caller must
    // supply one.
    m_pComponent->addRef();
    if (m_pController)
    {
        m_pController->addRef();
        Connect(true);
        ::VST3::MemoryStream* state = new ::VST3::MemoryStream();
        // getState leaves the stream positioned after the bytes it wrote; without the rewind the
        // controller would read from the end.
        if (m_pComponent->getState(state) == ::VST3::kResultOk &&
            state->seek(0, ::VST3::IBStream::kIBSeekSet, nullptr) == ::VST3::kResultOk)
            m_pController->setComponentState(state);
        state->release();
    }

    m_pProcessor = new CVST3AudioProcessor(processor, m_pComponent, m_pController);
    m_ProductInfo.CopyFrom(productInfo);

    if (m_pController)
    {
        // Takes the address of the processor's parameters, so it is created after the processor
        // and detached before the processor is deleted.
        m_pHandler = new CVST3ComponentHandler(&m_pProcessor->GetParams());
        m_pController->setComponentHandler(m_pHandler);
        if (::VST3::IPlugView* view = m_pController->createView("editor"))
        {
            if (view->isPlatformTypeSupported(::VST3::kPlatformTypeNSView) == ::VST3::kResultOk)
                m_pEditor = new CVST3EditorAdapter(view);
            // The editor adapter holds its own reference, so this one is dropped in either case;
            // an unsupported view gets no adapter and m_pEditor stays null.
            view->release();
        }
    }
    BuildPresets();
}

CVST3PluginAdapter::~CVST3PluginAdapter()
{
    if (m_pController)
        Connect(false);
    // Processor, editor and handler let go while component and controller are still alive; the
    // terminate calls below must not come first.
    m_pProcessor->Detach();
    if (m_pEditor)
        m_pEditor->Detach();
    if (m_pHandler)
        m_pHandler->Detach();
    if (m_pController)
    {
        // A single component is terminated once, as the component.
        if (!m_SingleComponent)
            m_pController->terminate();
        m_pController->release();
    }
    m_pComponent->terminate();
    m_pComponent->release();
    // Both plug-in objects are released before the module is left, since their code lives in it.
    // The handler, editor adapter and host application are the host's own objects and can go
    // afterwards.
    LeaveVST3Module(m_Bundle);
    if (m_pHandler)
        m_pHandler->release();
    if (m_pEditor)
        m_pEditor->release();
    delete m_pProcessor;
    m_pHostApplication->release();
}

void CVST3PluginAdapter::Connect(bool connect)
{
    // A single component is one object: it is connected once, to itself.
    ::VST3::IConnectionPoint* component = QueryVST3ConnectionPoint(m_pComponent);
    ::VST3::IConnectionPoint* controller = m_SingleComponent ? nullptr : QueryVST3ConnectionPoint(m_pController);
    if (component && m_SingleComponent)
    {
        if (connect)
            component->connect(component);
        else
            component->disconnect(component);
    }
    else if (component && controller)
    {
        // Each side is told about the other. When either lacks a connection point, neither is
        // connected.
        if (connect)
        {
            controller->connect(component);
            component->connect(controller);
        }
        else
        {
            controller->disconnect(component);
            component->disconnect(controller);
        }
    }
    if (component)
        component->release();
    if (controller)
        controller->release();
}

// Follows a chain: the root unit's program-change parameter, the root unit's program list id, the
// list entry with that id, then one preset per program. A missing link leaves the presets empty.
void CVST3PluginAdapter::BuildPresets()
{
    if (!m_pController)
        return;
    // The program-change parameter of the root unit.
    const int parameterCount = m_pProcessor->GetParams().GetControllerParameterCount();
    ::VST3::ParameterInfo program;
    bool found = false;
    // The loop stops on a match so that program still describes the found parameter when its id is
    // used for the presets.
    for (int i = 0; i < parameterCount && !found; ++i)
    {
        std::memset(&program, 0, sizeof(program));
        found = m_pController->getParameterInfo(i, program) == ::VST3::kResultOk &&
                (program.flags & ::VST3::ParameterInfo::kIsProgramChange) && program.unitId == ::VST3::kRootUnitId;
    }
    if (!found)
        return;
    void* answer = nullptr;
    if (m_pController->queryInterface(::VST3::IUnitInfo::iid, &answer) != ::VST3::kResultOk || !answer)
        return;
    ::VST3::IUnitInfo* units = static_cast<::VST3::IUnitInfo*>(answer);
    ::VST3::ProgramListID listId = ::VST3::kNoProgramListId;
    // The root unit is searched for by id, so its position among the units does not matter.
    bool rootFound = false;
    const int unitCount = units->getUnitCount();
    for (int i = 0; i < unitCount && !rootFound; ++i)
    {
        ::VST3::UnitInfo unit;
        std::memset(&unit, 0, sizeof(unit));
        if (units->getUnitInfo(i, unit) == ::VST3::kResultOk && unit.id == ::VST3::kRootUnitId)
        {
            rootFound = true;
            listId = unit.programListId;
        }
    }
    int programCount = 0;
    if (rootFound && listId != ::VST3::kNoProgramListId)
    {
        const int listCount = units->getProgramListCount();
        for (int i = 0; i < listCount; ++i)
        {
            ::VST3::ProgramListInfo list;
            std::memset(&list, 0, sizeof(list));
            if (units->getProgramListInfo(i, list) == ::VST3::kResultOk && list.id == listId)
            {
                programCount = list.programCount;
                break;
            }
        }
    }
    // A list that claims more programs than a parameter could step through is a plug-in lying about itself.
    if (programCount > 0 && programCount <= CVST3HostParamsAdapter::kMaxParameterCount)
    {
        m_Presets.GetVector().Resize(programCount, true);
        for (int i = 0; i < programCount; ++i)
        {
            ::VST3::String128 name;
            // Zeroed because the result of getProgramName is ignored: a call that fails without
            // writing gives an empty name.
            std::memset(name, 0, sizeof(name));
            units->getProgramName(listId, i, name);
            const std::string text = VST3TextToUTF8(name, 128);
            // Spreads the programs evenly over 0..1: five programs get 0, 0.25, 0.5, 0.75 and 1. A
            // single program gets 0, which avoids dividing by zero.
            const double value = programCount > 1 ? static_cast<double>(i) / (programCount - 1) : static_cast<double>(i);
            m_Presets.GetVector()[i] = CVST3Preset(static_cast<::VST3::int32>(program.id), value, m_pController,
                                                   m_pHandler, text.c_str());
        }
    }
    units->release();
}

bool CVST3PluginAdapter::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool result = stream.WriteInt(CHostedStateData::kStateVersionKey, 1);
    // The write stands to the left of && result, so it is still made after an earlier one failed.
    result = stream.WriteBool(CHostedStateData::kStateBypassedKey, m_pProcessor->IsBypassed()) && result;
    ::VST3::MemoryStream* state = new ::VST3::MemoryStream();
    if (m_pComponent->getState(state) == ::VST3::kResultOk)
        result = WriteVST3StreamBytes(stream, CHostedStateData::kStateChunkKey, *state) && result;
    else
        result = false;
    state->release();
    if (m_pController)
    {
        ::VST3::MemoryStream* controllerState = new ::VST3::MemoryStream();
        // A controller that gives no state is no failure, unlike the component above.
        if (m_pController->getState(controllerState) == ::VST3::kResultOk)
            result = WriteVST3StreamBytes(stream, kVST3StateControllerChunkKey, *controllerState) && result;
        controllerState->release();
    }
    return result;
}

bool CVST3PluginAdapter::DeSerialize(const Serialization::IReadDataStream& stream)
{
    int version = 0;
    const bool hasVersion = stream.ReadInt(CHostedStateData::kStateVersionKey, version);
    bool bypassed = m_pProcessor->IsBypassed();
    const bool hasBypassed = stream.ReadBool(CHostedStateData::kStateBypassedKey, bypassed);
    // Without the key the current bypass setting stays.
    if (hasBypassed)
        m_pProcessor->SetBypass(bypassed);

    std::unique_ptr<char[]> data;
    unsigned size = 0;
    const DSP::EHostedStateChunk chunk =
        DSP::ReadHostedStateChunk(stream, CHostedStateData::kStateChunkKey, data, size);
    // An empty chunk is not handed to the plug-in, yet it counts as found in the result below.
    if (chunk == DSP::kHostedStateChunkRead && size > 0)
    {
        ::VST3::MemoryStream* state = new ::VST3::MemoryStream(data.get(), size);
        m_pComponent->setState(state);
        // The component has just read the stream, so it is rewound before the controller reads the
        // same bytes.
        if (m_pController && state->seek(0, ::VST3::IBStream::kIBSeekSet, nullptr) == ::VST3::kResultOk)
            m_pController->setComponentState(state);
        state->release();
    }
    data.reset();

    DSP::EHostedStateChunk controllerChunk = DSP::kHostedStateChunkAbsent;
    if (m_pController)
    {
        // Comes after setComponentState, so the controller's own state has the last word.
        controllerChunk = DSP::ReadHostedStateChunk(stream, kVST3StateControllerChunkKey, data, size);
        if (controllerChunk == DSP::kHostedStateChunkRead && size > 0)
        {
            ::VST3::MemoryStream* state = new ::VST3::MemoryStream(data.get(), size);
            m_pController->setState(state);
            state->release();
        }
    }
    // A refusal wins even over an incremental stream. Bypass and a chunk that was accepted have
    // already been applied by then.
    if (chunk == DSP::kHostedStateChunkRefused || controllerChunk == DSP::kHostedStateChunkRefused)
        return false;
    // An incremental stream holding only the bypass flag still succeeds; a full one also needs
    // version and chunk.
    return (hasVersion && hasBypassed && chunk == DSP::kHostedStateChunkRead) || stream.IsIncremental();
}

const DSP::IConstFilterProductInfo& CVST3PluginAdapter::GetProductInfo() const { return m_ProductInfo; }

Plugin::IAudioProcessor& CVST3PluginAdapter::GetAudioProcessor() { return *m_pProcessor; }

// Null when the plug-in has no controller or no view usable here.
Plugin::IPluginEditor* CVST3PluginAdapter::GetEditor() { return m_pEditor; }

Containers::IVector<Plugin::IPreset>& CVST3PluginAdapter::GetPresets() { return m_Presets; }

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
