// The block path of the effect process (host audio thread): host buffers to audio streams, MIDI input, bypass,
// the silence test, the filter call through the bypass manager, the pass-through of filters without outputs and
// the publication of output values. Nothing here allocates; the only lock is the internals' DSP lock, and the
// output copy only tries its lock.

#include "ZolvaExt/RTASPlugin/CRTASEffectProcess.h"

#include "ZolvaExt/RTASPlugin/CRTASMIDITarget.h"
#include "ZolvaExt/RTASPlugin/CRTASTransportInfo.h"

#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/DSP/IFilter.h"

#include "RTAS/CEffectRenderContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ZolvaExt {
namespace RTASPlugin {

namespace {

// A sample whose magnitude is at most this counts as silence.
const double kSilenceThreshold = 1e-10;

void PointAt(Zolva::Audio::DSP::CAudioStream& stream, float* buffer, int sampleCount, int stride)
{
    stream.m_Buffer = buffer;
    stream.m_Offset = 0;
    stream.m_Size = sampleCount;
    stream.m_Stride = stride;
    stream.m_OwnsBuffer = false;
    stream.m_Silent = false;
}

bool IsChannelSilent(const float* samples, int sampleCount)
{
    for (int k = 0; k < sampleCount; ++k)
        if (std::fabs(static_cast<double>(samples[k])) > kSilenceThreshold)
            return false;
    return true;
}

} // namespace

void CRTASEffectProcess::RenderAudio(float** inputs, float** outputs, int32_t sampleCount)
{
    const int n = sampleCount;
    ReceiveMIDIInput(n);
    Zolva::Audio::DSP::IFilter* filter = m_Internals.GetFilter();
    if (!filter)
    {
        CopyInputsToOutputs(inputs, outputs, n);
        m_MIDIInputEvents.GetVector().Resize(0, false);
        return;
    }
    m_Internals.GetBypassManager().SetBypass(IsBypassed());

    const Zolva::Audio::DSP::IIOConfiguration& current = filter->GetCurrentIOConfiguration();
    const int inputsCount = std::min(current.GetInputs().GetCount(), m_InputStreamsCount);
    const int outputsCount = std::min(current.GetOutputs().GetCount(), m_OutputStreamsCount);
    const int sideChainChannels =
        current.GetInputBusses().GetCount() >= 2 ? current.GetInputBusses().GetItem(1).GetChannelCount() : 0;
    const int hostInputs = GetNumInputs();

    const int direct = inputs ? std::min(inputsCount, hostInputs) : 0;
    int stream = 0;
    for (; stream < direct; ++stream)
        PointAt(m_pInputStreams[stream], inputs[stream], n, 1);
    int sideChainInput = 0;
    if (m_SideChain && inputs)
    {
        const int32_t number = GetSideChainInputNum();
        if (number != 0 && IsSideChainConnected())
        {
            sideChainInput = number;
            for (int k = 0; k < sideChainChannels && stream < inputsCount; ++k, ++stream)
                PointAt(m_pInputStreams[stream], inputs[number - 1], n, 1);
        }
    }
    for (; stream < inputsCount; ++stream)
        PointAt(m_pInputStreams[stream], &m_ZeroSample, n, 0);

    const int connectedOutputs = outputs ? std::min(outputsCount, m_HostOutputChannelCount) : 0;
    for (int o = 0; o < outputsCount; ++o)
    {
        if (o < connectedOutputs)
            PointAt(m_pOutputStreams[o], outputs[o], n, 1);
        else
            PointAt(m_pOutputStreams[o], &m_DummySample, n, 0);
    }

    Zolva::Audio::DSP::CAudioStreams inputStreams(inputsCount, m_pInputStreams, false);
    Zolva::Audio::DSP::CAudioStreams outputStreams(outputsCount, m_pOutputStreams, false);
    const CRTASTransportInfo transport(m_pTransport, m_Internals.GetSampleRate().GetValue());
    CRTASMIDITarget midiTarget(m_pMIDIOutputNode);
    Zolva::Audio::DSP::CProcessBlock block;
    block.inputs = &inputStreams;
    block.outputs = &outputStreams;
    block.samplesCount = n;
    block.midiInput = &m_MIDIInputEvents;
    block.midiOutput = m_pMIDIOutputNode ? &midiTarget : nullptr;
    block.transport = m_pTransport ? &transport : nullptr;

    const SHostInputs host = {inputs, direct, sideChainInput, inputsCount};
    // A block longer than what the filter is prepared for runs as consecutive pieces of that size, each a block
    // of its own (silence test, variations, filter, output clock and publication) with its own MIDI events and
    // transport position.
    const int pieceSize = m_Internals.GetBlockPieceSize();
    if (pieceSize <= 0 || n <= pieceSize)
        RenderPiece(block, host, 0);
    else
    {
        const double sampleRate = m_Internals.GetSampleRate().GetValue();
        for (int offset = 0; offset < n; offset += pieceSize)
            RenderPiece(m_Piece.Cut(block, offset, std::min(pieceSize, n - offset), sampleRate), host, offset);
    }

    if (outputsCount == 0)
        CopyInputsToOutputs(inputs, outputs, n);
    m_MIDIInputEvents.GetVector().Resize(0, false);
}

void CRTASEffectProcess::RenderPiece(Zolva::Audio::DSP::CProcessBlock& block, const SHostInputs& host, int offset)
{
    const int n = block.samplesCount;
    bool silent = true;
    for (int i = 0; i < host.direct && silent; ++i)
        silent = IsChannelSilent(host.inputs[i] + offset, n);
    if (silent && host.sideChainInput != 0)
        silent = IsChannelSilent(host.inputs[host.sideChainInput - 1] + offset, n);

    const Zolva::Audio::DSP::IConstFilterPropertiesVariations* variations = m_Internals.PrepareBlockVariations(n);
    block.variations = variations;
    m_Internals.LockDSP();
    if (silent && host.streams > 0)
        m_Internals.GetBypassManager().ProcessSilence(block);
    else
        m_Internals.GetBypassManager().Process(block);
    m_Internals.UnlockDSP();

    m_Internals.AdvanceOutputSync(n);
    if (variations)
        m_Internals.CommitBlockVariations();
    RefreshOutputsIfReady();
}

void CRTASEffectProcess::CopyInputsToOutputs(float** inputs, float** outputs, int sampleCount)
{
    if (!outputs || sampleCount <= 0)
        return;
    const int hostInputs = inputs ? GetNumInputs() : 0;
    const size_t bytes = static_cast<size_t>(sampleCount) * sizeof(float);
    for (int i = 0; i < m_HostOutputChannelCount; ++i)
    {
        if (!outputs[i])
            continue;
        if (i < hostInputs && inputs[i])
        {
            if (inputs[i] != outputs[i])
                std::memmove(outputs[i], inputs[i], bytes);
        }
        else
            std::memset(outputs[i], 0, bytes);
    }
}

void CRTASEffectProcess::RefreshOutputsIfReady()
{
    Zolva::Audio::DSP::IOutputDataSync& sync = m_Internals.GetOutputDataSync();
    if (sync.IsReady())
    {
        sync.Reset();
        PublishOutputs();
    }
    if (m_Internals.IsOutputRefreshPending())
        m_Internals.SetOutputRefreshPending(!m_Internals.RefreshOutputs(false));
}

void CRTASEffectProcess::PublishOutputs()
{
    Zolva::Audio::DSP::IFilter* filter = m_Internals.GetFilter();
    if (!filter)
        return;
    m_Internals.LockDSP();
    filter->UpdateOutputParams();
    m_Internals.UnlockDSP();

    const Zolva::Containers::IConstValueVector<double>& values = filter->GetOutputParamsValues();
    const Zolva::Containers::IConstVector<Zolva::Audio::Plugin::IMIDICCSetting>& settings =
        m_Internals.GetMIDIController().GetOutputCCSettings();
    const int count = std::min(OutputParamsCount(), values.GetCount());
    for (int j = 0; j < count; ++j)
    {
        const double value = values.GetValue(j);
        CRTASParamAdapter& adapter = m_OutputAdapters.GetAdapter(j);
        if (j < settings.GetCount() && settings.GetItem(j).IsAutomationEnabled())
            adapter.PublishValue(value);
        else
            adapter.SetValueFromDSP(value);
        if (m_pMIDIOutputNode && m_Internals.HandleMIDIOutput(j, m_MIDIOutputTemplate) &&
            m_MIDIOutputTemplate.GetSize() >= 1)
        {
            SMIDIBufferedRecord record{0, 3, {0, 0, 0, 0}, 0};
            const int bytes = std::min(m_MIDIOutputTemplate.GetSize(), 3);
            const unsigned char* data = m_MIDIOutputTemplate.GetData();
            for (int b = 0; b < bytes; ++b)
                record.fData[b] = data[b];
            m_pMIDIOutputNode->PostMIDIRecord(record);
        }
    }
    m_Internals.SetOutputRefreshPending(!m_Internals.RefreshOutputs(false));
}

void CRTASEffectProcess::ReceiveMIDIInput(int sampleCount)
{
    const CEffectRenderContext* context = GetRenderContext();
    if (!m_pMIDIInputNode || !context)
        return;
    if (context->GetSamplePosition() != m_pMIDIInputNode->GetStreamPosition())
        m_pMIDIInputNode->SetStreamPosition(context->GetSamplePosition());
    int32_t count = 0;
    if (m_pMIDIInputNode->DeliverBufferedEvents(sampleCount, &count) != kRTASNoError)
        return;
    Zolva::Core::TDynamicVector<Zolva::Audio::MIDI::CMIDIEvent>& events = m_MIDIInputEvents.GetVector();
    bool controllerMessage = false;
    for (int32_t i = 0; i < count && i < kMIDIBufferRecords; ++i)
    {
        const SMIDIBufferedRecord& record = m_MIDIInputRecords[i];
        unsigned char* data = m_MIDIInputEvent.GetData();
        for (int b = 0; b < 4; ++b)
            data[b] = record.fData[b];
        m_MIDIInputEvent.SetSize(record.fLength);
        m_MIDIInputEvent.SetTime(static_cast<double>(record.fTimestamp));
        if (events.GetCount() < kMaxMIDIInputEvents)
            events.Add(m_MIDIInputEvent);
        if (m_Internals.HandleMIDIInputEvent(m_MIDIInputEvent, m_MIDIInputMessage))
            controllerMessage = true;
    }
    if (controllerMessage)
        m_Internals.GetMIDIController().GetLastCCMessage().Set(m_MIDIInputMessage, true);
}

} // namespace RTASPlugin
} // namespace ZolvaExt
