// The effect process: construction, the instance set-up and process initialisation, rate changes, latency, the
// control page table, host control changes and teardown. The block path and the state chunk have files of their
// own.

#include "ZolvaExt/RTASPlugin/CRTASEffectProcess.h"

#include "ZolvaExt/RTASPlugin/CRTASPluginControl.h"
#include "ZolvaExt/RTASPlugin/RTASStemFormats.h"

#include "Zolva/Audio/DSP/Configuration/IOConfigurationHelpers.h"
#include "Zolva/Audio/DSP/IFilter.h"
#include "Zolva/Audio/Plugin/HostEnvironment/ChannelConfigurations.h"
#include "Zolva/Audio/Plugin/Internals/ProductInitParams.h"
#include "Zolva/Audio/Plugin/ProductHooks.h"
#include "Zolva/Core/Core/IMessageLog.h"

#include "RTAS/CAOSInfo.h"
#include "RTAS/CEffectMIDIPart.h"
#include "RTAS/CEffectType.h"
#include "RTAS/CPluginControl_OnOff.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace ZolvaExt {
namespace RTASPlugin {

namespace {

using Zolva::Audio::DSP::IBusInfo;
using Zolva::Audio::DSP::IIOConfiguration;

// The library value of the state chunk's registration.
const int32_t kStateChunkValue = -152;
// This is the one kind GetControlPageTable answers itself; a request for another kind goes on to
// the library.
const OSType kPageTableKind = RTASFourCC("PcTL");
// A page has sixteen entries but lists eight controls, so the second half of each page stays zero.
const int kControlsPerPage = 8;
const int kPageEntries = 16;
const uint16_t kAllMIDIChannels = 0xffff;

// Adds up the channels of at most the first count busses. A count beyond the end of the list is
// harmless, so a caller can ask for two busses when there may be one; an empty list gives 0.
int SumOfChannels(const Zolva::Containers::IVector<IBusInfo>& busses, int count)
{
    int sum = 0;
    for (int b = 0; b < busses.GetCount() && b < count; ++b)
        sum += busses.GetItem(b).GetChannelCount();
    return sum;
}

} // namespace

const char* const CRTASEffectProcess::kStateChunkName = "Vantrel Audio Plugin State";

// Builds everything that does not depend on the host's stem format or rate. The steps have an
// order: the stream arrays need the filter's description, the output adapters need the number of
// input adapters, and AttachHost needs both adapter sets and the listener to exist. Controls, MIDI
// nodes and the real audio initialisation follow in SetUpInstance and ProcessInit.
CRTASEffectProcess::CRTASEffectProcess()
    : m_Internals(Zolva::Audio::Plugin::MakeInitParamsFromProductHooks()),
      m_ChunkID(Zolva::Audio::Plugin::GetManufacturerCode()),
      m_pInputStreams(nullptr), m_InputStreamsCount(0), m_pOutputStreams(nullptr), m_OutputStreamsCount(0),
      m_ZeroSample(0.0f), m_DummySample(0.0f), m_pMIDIInputNode(nullptr), m_pMIDIOutputNode(nullptr),
      m_pTransport(nullptr), m_MIDIEnabled(false), m_MIDIInputRecords(), m_HostOutputChannelCount(0),
      m_SideChain(false), m_pBlockInputs(nullptr), m_BlockDirectInputs(0), m_BlockSideChainInput(0),
      m_pInputChangeListener(nullptr)
{
    Zolva::Audio::Plugin::InitializeFilterAtInitialRate(m_Internals);
    Zolva::Audio::DSP::IFilter* filter = m_Internals.GetFilter();

    AddChunk(m_ChunkID, kStateChunkName, kStateChunkValue);

    // The arrays take the stream counts of the filter's own description, and RenderAudio limits
    // each configuration to them. Without a filter the counts stay 0 and the pointers null, and
    // the block path passes the host's audio through.
    if (filter)
    {
        const Zolva::Audio::DSP::IProcessInfo& info = filter->GetProcessInfo();
        m_InputStreamsCount = info.GetInputs().GetCount();
        m_OutputStreamsCount = info.GetOutputs().GetCount();
        if (m_InputStreamsCount > 0)
            m_pInputStreams = new Zolva::Audio::DSP::CAudioStream[m_InputStreamsCount];
        if (m_OutputStreamsCount > 0)
            m_pOutputStreams = new Zolva::Audio::DSP::CAudioStream[m_OutputStreamsCount];
    }

    Zolva::Audio::Plugin::IMIDIController& controller = m_Internals.GetMIDIController();
    // The last argument is the number of the first host control. Inputs start at 1, and outputs
    // follow directly: with 5 input parameters the first output is control 6. SetUpInstance must
    // add the controls in this same order, and UpdateControlValue relies on the same arithmetic.
    m_InputAdapters.Build(this, m_Internals.GetInputParamsInfo(), controller.GetInputCCSettings(), 1);
    // InputParamsCount reads the input adapters, so these have to be built first.
    m_OutputAdapters.Build(this, m_Internals.GetOutputParamsInfo(), controller.GetOutputCCSettings(),
                           InputParamsCount() + 1);
    // The internals add the listener to every input object's change event.
    m_pInputChangeListener =
        new Zolva::Core::TCommand<CRTASEffectProcess>(this, &CRTASEffectProcess::OnInputObjectsChanged);
    m_Internals.AttachHost(&m_InputAdapters, &m_OutputAdapters, m_pInputChangeListener, nullptr);

    // Growing the list to its limit here and emptying it again prepares its storage ahead of the
    // audio thread, where ReceiveMIDIInput adds no more than this many events per block.
    m_MIDIInputEvents.GetVector().Resize(kMaxMIDIInputEvents, true);
    m_MIDIInputEvents.GetVector().Resize(0, false);
}

// Takes things down in reverse dependency: first the MIDI objects, then the internals, then what
// the internals were given pointers to.
CRTASEffectProcess::~CRTASEffectProcess()
{
    // The nodes are deleted only after the library has reported its MIDI tear-down as done. When
    // SetUpMIDI failed in the first place the flag is false and there are no nodes to delete.
    if (m_MIDIEnabled && TearDownMIDI() == kRTASNoError)
    {
        delete m_pMIDIInputNode;
        delete m_pMIDIOutputNode;
    }
    if (m_MIDIEnabled)
        delete m_pTransport;
    m_pTransport = nullptr;
    // Must run while the adapters and the listener still exist, since AttachHost handed the
    // internals pointers to them. The adapters are declared after m_Internals and so are destroyed
    // before it; leaving this to the internals' own destruction would come too late.
    m_Internals.Shutdown();
    delete[] m_pInputStreams;
    delete[] m_pOutputStreams;
    m_pInputStreams = m_pOutputStreams = nullptr;
    m_pMIDIInputNode = nullptr;
    m_pMIDIOutputNode = nullptr;
    // Shutdown removed the listener from the internals' events.
    delete m_pInputChangeListener;
    m_pInputChangeListener = nullptr;
}

// Finds the configuration by channel counts: the first offered one whose main input and output
// busses have as many channels as the host's input and output. A configuration without busses is
// measured by its plain channel count. Without a filter, without configurations or without a match
// the result is -1.
int CRTASEffectProcess::GetCurrentIOConfigurationIndex() const
{
    const Zolva::Audio::DSP::IFilter* filter = m_Internals.GetFilter();
    if (!filter)
        return -1;
    const Zolva::Audio::DSP::IProcessInfo& info = filter->GetProcessInfo();
    if (info.GetIOConfigurations().GetCount() == 0)
        return -1;
    const Zolva::Core::Array<int> offered = Zolva::Audio::Plugin::SelectIOConfigurations(info);
    for (int k = 0; k < offered.GetCount(); ++k)
    {
        const IIOConfiguration& configuration = Zolva::Audio::DSP::GetIOConfiguration(info, offered[k]);
        const Zolva::Containers::IVector<IBusInfo>& inputBusses = configuration.GetInputBusses();
        const Zolva::Containers::IVector<IBusInfo>& outputBusses = configuration.GetOutputBusses();
        // Just bus 0 counts here; a side chain or an auxiliary output does not take part in the
        // match. A stereo configuration with a mono side chain is compared as 2 inputs, not 3.
        int inputs = inputBusses.GetCount() > 0 ? inputBusses.GetItem(0).GetChannelCount()
                                                : configuration.GetInputs().GetCount();
        int outputs = outputBusses.GetCount() > 0 ? outputBusses.GetItem(0).GetChannelCount()
                                                  : configuration.GetOutputs().GetCount();
        // Has to come before the comparison, so that the counts compared with the host's are those
        // after the fallback.
        Zolva::Audio::Plugin::ApplyChannelCountFallback(inputs, outputs);
        // The result is the position in the filter's full list, not in the offered one: if entries
        // 0 and 2 are offered and the second matches, it is 2.
        if (inputs == GetNumInputs() && outputs == GetNumOutputs())
            return offered[k];
    }
    return -1;
}

// Needs a filter, as it reads the description without a test; SetUpInstance and ProcessInit check
// for one before they get here. An index of -1 falls back to the description itself, which is a
// configuration too.
const IIOConfiguration& CRTASEffectProcess::GetCurrentIOConfiguration() const
{
    const Zolva::Audio::DSP::IProcessInfo& info = m_Internals.GetFilter()->GetProcessInfo();
    const int index = GetCurrentIOConfigurationIndex();
    if (index < 0 || index >= info.GetIOConfigurations().GetCount())
        return info;
    return info.GetIOConfigurations().GetItem(index);
}

void CRTASEffectProcess::OnInputObjectsChanged()
{
    IncrementChangeCounter();
}

// Adds the controls in the order of the adapters' numbers: bypass, remaining inputs, outputs. With
// 3 inputs and 2 outputs, the bypass is control 1, inputs 1 and 2 are controls 2 and 3, and the
// outputs are controls 4 and 5.
void CRTASEffectProcess::SetUpInstance()
{
    CEffectProcessRTAS::SetUpInstance();
    if (m_Internals.GetFilter())
        AddAuxiliaryOutputs();

    const int inputs = InputParamsCount();
    const int outputs = OutputParamsCount();
    // Slot n belongs to control n + 1. Slot 0 stays null because the bypass is a library control
    // and not a CRTASPluginControl; ProcessInit skips it for that reason.
    m_ControlTable.assign(static_cast<size_t>(inputs + outputs), nullptr);

    // The master bypass stands for input parameter 0, the internals' "Bypass".
    AddControl(new CPluginControl_OnOff(RTASFourCC("bypa"), "Bypass\nByp", false, 1));
    DefineMasterBypassControlIndex(1);
    // Starts at 1, as parameter 0 already has its control in the master bypass.
    for (int i = 1; i < inputs; ++i)
    {
        CRTASPluginControl* control = new CRTASPluginControl(m_InputAdapters.GetAdapter(i), false);
        AddControl(control);
        m_ControlTable[static_cast<size_t>(i)] = control;
    }
    for (int j = 0; j < outputs; ++j)
    {
        CRTASPluginControl* control = new CRTASPluginControl(m_OutputAdapters.GetAdapter(j), true);
        AddControl(control);
        m_ControlTable[static_cast<size_t>(inputs + j)] = control;
    }

    SetUpMIDINodes();
}

// Declares each output bus after the main one to the host as an auxiliary output. With fewer than
// two busses there is nothing to declare.
void CRTASEffectProcess::AddAuxiliaryOutputs()
{
    const IIOConfiguration& configuration = GetCurrentIOConfiguration();
    const Zolva::Containers::IVector<IBusInfo>& busses = configuration.GetOutputBusses();
    if (busses.GetCount() < 2)
        return;
    const int mainChannels = busses.GetItem(0).GetChannelCount();
    // Channel numbers are 1-based and run on across the busses: with a stereo main bus followed by
    // a stereo and a mono bus, the auxiliary outputs start at channels 3 and 5.
    int firstChannel = 1 + mainChannels;
    for (int b = 1; b < busses.GetCount(); ++b)
    {
        const IBusInfo& bus = busses.GetItem(b);
        const int channels = bus.GetChannelCount();
        // A bus as wide as the main one takes over the effect type's own output format; one of
        // another width, or one without an effect type to ask, gets a format looked up by its
        // channel count.
        const int32_t stem = channels == mainChannels && GetEffectType() ? GetEffectType()->GetOutputStemFormat()
                                                                         : GetStemFormat(channels, 0);
        // The buffer starts zeroed and the copy stops one byte short, so a longer name is cut but
        // still terminated. A bus without a name gets an empty one.
        char name[256] = {};
        if (const char* busName = bus.GetName())
            std::strncpy(name, busName, sizeof(name) - 1);
        AddAOSInfo(CAOSInfo(stem, firstChannel, name, 1));
        firstChannel += channels;
    }
}

// Makes the two nodes and the transport accessor. A failed SetUpMIDI leaves m_MIDIEnabled false
// and the pointers null, and the block path tests the pointers, so the instance then runs without
// MIDI.
void CRTASEffectProcess::SetUpMIDINodes()
{
    if (SetUpMIDI() != kRTASNoError)
        return;
    m_MIDIEnabled = true;
    const char* productName = m_Internals.GetProductInfo().GetName();
    const Zolva::Core::CCharString name(productName ? productName : "");
    // The node writes its records into m_MIDIInputRecords, which holds exactly kMIDIBufferRecords
    // of them; ReceiveMIDIInput reads them from there.
    m_pMIDIInputNode =
        new CEffectMIDIOtherBufferedNode(GetMIDIPart(), kMIDIBufferRecords, 0, name.GetString(), m_MIDIInputRecords);
    // A node that does not connect is dropped on its own; the other node and the transport are
    // still set up.
    if (GetMIDIPart()->ConnectNode(m_pMIDIInputNode, kAllMIDIChannels, 1) != kRTASNoError)
    {
        delete m_pMIDIInputNode;
        m_pMIDIInputNode = nullptr;
    }
    Zolva::Core::CCharString outputName(name);
    outputName.Append(" Out");
    m_pMIDIOutputNode = new CEffectMIDIRTASBufferedOutputNode(GetMIDIPart(), outputName.GetString(), kMIDIBufferRecords);
    if (GetMIDIPart()->ConnectNode(m_pMIDIOutputNode, kAllMIDIChannels) != kRTASNoError)
    {
        delete m_pMIDIOutputNode;
        m_pMIDIOutputNode = nullptr;
    }
    m_pTransport = new CEffectMIDITransport(GetMIDIPart());
}

// Ties the instance to the host's rate, block size and channels. Without a filter, or when the
// library's part fails, it ends before touching the internals or the control table.
int32_t CRTASEffectProcess::ProcessInit()
{
    const int32_t result = CEffectProcessRTAS::ProcessInit();
    if (result != kRTASNoError || !m_Internals.GetFilter())
        return result;
    const int32_t sampleRate = GetSampleRate();
    const IIOConfiguration& configuration = GetCurrentIOConfiguration();
    const Zolva::Containers::IVector<IBusInfo>& inputBusses = configuration.GetInputBusses();
    const Zolva::Containers::IVector<IBusInfo>& outputBusses = configuration.GetOutputBusses();
    m_SideChain = inputBusses.GetCount() >= 2;
    const int outputs = outputBusses.GetCount() > 0 ? SumOfChannels(outputBusses, outputBusses.GetCount())
                                                    : configuration.GetOutputs().GetCount();
    // Counts the main bus and the side chain, and no further input bus: 2 + 1 channels give 3.
    const int inputs = inputBusses.GetCount() > 0 ? SumOfChannels(inputBusses, 2) : GetNumInputs();

    int32_t blockSize = 0;
    Zolva::Audio::DSP::CFilterInitParams init;
    // The instance stands at its defaults already: every parameter at its descriptor's default, with what its
    // plug-in model set as it loaded on top (a link into a DSP input, say). The initialisation applies the user's
    // default settings over that when there are some; the factory defaults would only undo what the model set.
    init.resetToDefaults = m_Internals.GetDefaultPreset() != nullptr;
    // A host that does not tell its largest block gets the core's preparation for blocks of unknown length; any
    // longer block is processed in pieces.
    init.maxBlockSize = GetMaximumBlockSize(&blockSize) == kRTASNoError ? blockSize : -1;
    init.maxChangePoints = 1;
    init.ioConfigurationIndex = GetCurrentIOConfigurationIndex();
    init.inputsCount = inputs;
    init.outputsCount = outputs;
    // A rate the core refuses (it says why) fails the initialisation; the rest of the set-up still runs.
    const bool accepted = m_Internals.InitAudio(sampleRate, init);

    // The library's own count may leave out the auxiliary outputs, so the larger number counts: 2
    // host outputs against a configuration of 4 channels gives 4. RenderAudio connects no output
    // beyond it.
    m_HostOutputChannelCount = std::max(static_cast<int>(GetNumOutputs()), outputs);

    const int inputParams = InputParamsCount();
    for (size_t n = 0; n < m_ControlTable.size(); ++n)
    {
        CRTASPluginControl* control = m_ControlTable[n];
        if (!control)
            continue;
        const int index = static_cast<int>(n);
        control->SetReferenceValue(index < inputParams ? m_InputAdapters.GetAdapter(index).GetValue()
                                                       : m_OutputAdapters.GetAdapter(index - inputParams).GetValue());
    }
    // The table serves this hand-over alone. Once emptied, a later ProcessInit finds no controls
    // to visit and leaves their reference values as they are.
    m_ControlTable.clear();
    return accepted ? result : kRTASErrBadArgument;
}

void CRTASEffectProcess::SetSampleRate(int32_t sampleRate)
{
    const int32_t previous = GetSampleRate();
    // A rate the core refuses is not taken: the library keeps the previous one, and so does the instance.
    if (sampleRate != previous &&
        !Zolva::Audio::Plugin::CAudioPluginInternalsBase::IsSampleRateSupported(static_cast<double>(sampleRate)))
    {
        std::fprintf(stderr, "%s: The host's sample rate of %d Hz is refused; the plug-in stays at %d Hz\n",
                     Zolva::Core::IMessageLog::GetTypeName(Zolva::Core::IMessageLog::kError),
                     static_cast<int>(sampleRate), static_cast<int>(previous));
        return;
    }
    // The library is told even when the rate is unchanged; the internals are initialised again
    // only for a different one.
    CEffectProcessRTAS::SetSampleRate(sampleRate);
    if (sampleRate == previous)
        return;
    Zolva::Audio::DSP::CFilterInitParams init;
    // Every input and output of the current configuration, no block size known.
    init.maxChangePoints = 1;
    init.ioConfigurationIndex = GetCurrentIOConfigurationIndex();
    m_Internals.InitAudio(static_cast<double>(sampleRate), init);
}

int32_t CRTASEffectProcess::GetLatency(int32_t* samples)
{
    if (!samples)
        return kRTASErrBadArgument;
    *samples = m_Internals.GetBypassManager().GetLatency();
    return kRTASNoError;
}

// Builds the table on the first request that finds controls and hands out the same one from then
// on, so the controls must have been added by then. The host receives a pointer into m_PageTable,
// which therefore must not be resized later.
int32_t CRTASEffectProcess::GetControlPageTable(OSType kind, const int16_t** table)
{
    if (kind != kPageTableKind || !table)
        return CEffectProcessRTAS::GetControlPageTable(kind, table);
    if (m_PageTable.empty())
    {
        const int count = GetControlCount();
        if (count == 0)
            return CEffectProcessRTAS::GetControlPageTable(kind, table);
        const int pages = (count + kControlsPerPage - 1) / kControlsPerPage;
        // Three leading entries, the pages and two closing zeros. For 10 controls that is 2 pages
        // and 3 + 32 + 2 = 37 entries, beginning 16, 2, 32; control 9 opens the second page at
        // entry 19.
        m_PageTable.assign(static_cast<size_t>(3 + pages * kPageEntries + 2), 0);
        m_PageTable[0] = kPageEntries;
        m_PageTable[1] = static_cast<int16_t>(pages);
        m_PageTable[2] = static_cast<int16_t>(pages * kPageEntries);
        for (int control = 1; control <= count; ++control)
        {
            const int page = (control - 1) / kControlsPerPage;
            const int slot = (control - 1) % kControlsPerPage;
            m_PageTable[static_cast<size_t>(3 + page * kPageEntries + slot)] = static_cast<int16_t>(control);
        }
    }
    *table = m_PageTable.data();
    return kRTASNoError;
}

// Splits the 1-based control number into the two adapter sets. With 3 inputs, control 3 is input
// adapter 2 and control 4 is output adapter 0. A number outside both ranges goes to the library
// alone, which also gets every other change after the adapters.
int32_t CRTASEffectProcess::UpdateControlValue(int32_t control, int32_t value)
{
    // No else follows here on purpose of the numbering: control 1 is also input parameter 0, so
    // its adapter must take the value as well as the library's bypass state.
    if (control == 1)
        SetBypassed(value > 0);
    const int inputs = InputParamsCount();
    if (control >= 1 && control <= inputs)
        m_InputAdapters.GetAdapter(control - 1).SetFromHost(value);
    else if (control > inputs && control - inputs <= OutputParamsCount())
        m_OutputAdapters.GetAdapter(control - inputs - 1).SetFromHost(value);
    return CEffectProcessRTAS::UpdateControlValue(control, value);
}

int32_t CRTASEffectProcess::HandleLibraryRequest(int32_t selector, int32_t argument)
{
    return CEffectProcessRTAS::HandleLibraryRequest(selector, argument);
}

} // namespace RTASPlugin
} // namespace ZolvaExt
