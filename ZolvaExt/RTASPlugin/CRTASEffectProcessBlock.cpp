// The block path of the effect process (host audio thread): a translation between the host and the instance
// internals. The host's MIDI records become events, its buffers audio streams, its bypass, transport and MIDI
// output node the fields of one host block, which the internals run in one call (pieces of a long block, the
// variations, the filter through the bypass manager, the output clock and the output publication); they come back
// for the host's silence test (IsInputSilent) and with the output values (SetOutputValue). Filters without outputs
// pass the host's audio through. Nothing here allocates or locks.

#include "ZolvaExt/RTASPlugin/CRTASEffectProcess.h"

#include "ZolvaExt/RTASPlugin/CRTASMIDITarget.h"
#include "ZolvaExt/RTASPlugin/CRTASTransportInfo.h"

#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/DSP/IFilter.h"
#include "Zolva/Audio/Plugin/Processing/CHostBlock.h"
#include "Zolva/Audio/Plugin/Processing/HostChannelSilence.h"

#include "RTAS/CEffectRenderContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ZolvaExt {
namespace RTASPlugin {

namespace {

void PointAt(Zolva::Audio::DSP::CAudioStream& stream, float* buffer, int sampleCount, int stride)
{
    // The block's streams never own a buffer, so re-pointing frees nothing.
    stream.SetBuffer(buffer, sampleCount, 0, stride);
    stream.SetSilent(false);
}

} // namespace

void CRTASEffectProcess::RenderAudio(float** inputs, float** outputs, int32_t sampleCount)
{
    const int n = sampleCount;
    ReceiveMIDIInput(n);

    // The host's buffers as the filter's streams: the configuration's inputs and outputs, as far as the stream
    // arrays reach (none without a filter).
    const Zolva::Audio::DSP::IFilter* filter = m_Internals.GetFilter();
    int inputsCount = 0;
    int outputsCount = 0;
    int sideChainChannels = 0;
    if (filter)
    {
        const Zolva::Audio::DSP::IIOConfiguration& current = filter->GetCurrentIOConfiguration();
        inputsCount = std::min(current.GetInputs().GetCount(), m_InputStreamsCount);
        outputsCount = std::min(current.GetOutputs().GetCount(), m_OutputStreamsCount);
        sideChainChannels =
            current.GetInputBusses().GetCount() >= 2 ? current.GetInputBusses().GetItem(1).GetChannelCount() : 0;
    }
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
    Zolva::Audio::Plugin::CHostBlock block;
    block.process.inputs = &inputStreams;
    block.process.outputs = &outputStreams;
    block.process.samplesCount = n;
    block.process.midiInput = &m_MIDIInputEvents;
    block.process.midiOutput = m_pMIDIOutputNode ? &midiTarget : nullptr;
    block.process.transport = m_pTransport ? &transport : nullptr;
    block.bypass = IsBypassed();
    m_pBlockInputs = inputs;
    m_BlockDirectInputs = direct;
    m_BlockSideChainInput = sideChainInput;
    block.silence = this;
    block.outputTarget = this;
    m_Internals.ProcessBlock(block);

    if (outputsCount == 0)
        CopyInputsToOutputs(inputs, outputs, n);
    m_MIDIInputEvents.GetVector().Resize(0, false);
}

bool CRTASEffectProcess::IsInputSilent(const Zolva::Audio::DSP::CProcessBlock& block, int offset) const
{
    // A filter without inputs always takes its normal path.
    if (!block.inputs || block.inputs->GetCount() == 0)
        return false;
    const int n = block.samplesCount;
    for (int i = 0; i < m_BlockDirectInputs; ++i)
        if (!Zolva::Audio::Plugin::IsHostChannelSilent(m_pBlockInputs[i] + offset, n))
            return false;
    return m_BlockSideChainInput == 0 ||
           Zolva::Audio::Plugin::IsHostChannelSilent(m_pBlockInputs[m_BlockSideChainInput - 1] + offset, n);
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

void CRTASEffectProcess::SetOutputValue(int index, double value, bool automated)
{
    if (index < 0 || index >= OutputParamsCount())
        return;
    CRTASParamAdapter& adapter = m_OutputAdapters.GetAdapter(index);
    if (automated)
        adapter.PublishValue(value);
    else
        adapter.SetValueFromDSP(value);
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
        m_Internals.ReceiveMIDIInputEvent(m_MIDIInputEvent);
    }
}

} // namespace RTASPlugin
} // namespace ZolvaExt
