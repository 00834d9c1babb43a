// The processor of the generic plug-in over the instance internals.

#include "Zolva/Audio/DSP/Streams/AudioStreamHelpers.h"
#include "Zolva/Audio/Plugin/GenericPlugin/CAudioPluginFromCore.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCMessage.h"
#include "Zolva/Audio/Plugin/Processing/CHostBlock.h"
#include "Zolva/DataModel/Objects/Descriptors/HoldParamValue.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

const float kSilenceThreshold = 1e-10f;

} // namespace

// Builds one array with the input parameters first and the outputs after them, then lays the
// input, output and combined lists over it as views. With 3 inputs and 2 outputs, output 1 is
// element 4. SetOutputValue and SetParameter rely on this layout.
CAudioPluginFromCore::CAudioProcessor::CAudioProcessor(CAudioPluginInternalsBase& internals)
    : m_Internals(internals), m_InputObjectListener(this, &CAudioProcessor::OnInputObjectChanged), m_SampleRate(0.0),
      m_OutputUpdateCommand(this, &CAudioProcessor::CopyOutputValues)
{
    // Until the host configures the processor: the defaults applied, every other field as the host has not said.
    m_Config.resetToDefaults = true;

    const CAudioPluginInternalsBase::ParamsInfoList& inputs = internals.GetInputParamsInfo();
    const CAudioPluginInternalsBase::ParamsInfoList& outputs = internals.GetOutputParamsInfo();
    const int inputCount = inputs.GetCount();
    const int outputCount = outputs.GetCount();
    // The array gets its final size here, because the views set up below keep pointers to it and
    // to its elements.
    m_Params.Resize(inputCount + outputCount, true);
    for (int i = 0; i < inputCount + outputCount; ++i)
    {
        const DataModel::Objects::IConstParamInfo& info =
            i < inputCount ? inputs.GetItem(i) : outputs.GetItem(i - inputCount);
        m_Params[i].GetParamInfo() = info;
        m_Params[i].SetValue(info.GetDefaultValue());
    }
    m_InputParams.SetSource(&m_Params, 0, inputCount);
    m_AllParams.SetSource(&m_Params, 0, inputCount + outputCount);

    // The internals see the output parameters only through views that refuse writes: their values come from the
    // filter alone (CopyOutputValues).
    m_OutputParams.GetVector().Resize(outputCount, true);
    for (int i = 0; i < outputCount; ++i)
        m_OutputParams.GetVector()[i].SetSource(&m_Params[inputCount + i]);
    // The lists are complete before the internals receive them, and the defaults are loaded only
    // once everything is attached.
    m_Internals.AttachHost(&m_InputParams, &m_OutputParams, &m_InputObjectListener, &m_OutputUpdateCommand);
    m_Internals.LoadDefault();
}

CAudioPluginFromCore::CAudioProcessor::~CAudioProcessor()
{
    // The internals hold pointers to this object's lists, listener and command, so they are shut
    // down in the destructor body, while those members still exist.
    m_Internals.Shutdown();
}

const DSP::IProcessInfo& CAudioPluginFromCore::CAudioProcessor::GetProcessInfo() const
{
    return m_Internals.GetFilter()->GetProcessInfo();
}

const DSP::IIOConfiguration& CAudioPluginFromCore::CAudioProcessor::GetCurrentIOConfiguration() const
{
    return m_Internals.GetFilter()->GetCurrentIOConfiguration();
}

int CAudioPluginFromCore::CAudioProcessor::GetTailLength() const
{
    return m_Internals.GetFilter()->GetTailLength();
}

int CAudioPluginFromCore::CAudioProcessor::GetLatency() const
{
    return m_Internals.GetFilter()->GetLatency();
}

void CAudioPluginFromCore::CAudioProcessor::Init(double sampleRate, const DSP::CFilterInitParams& config)
{
    // A refused rate (the internals say why) leaves the processor as it was.
    if (!m_Internals.InitAudio(sampleRate, config))
        return;
    m_Config = config;
    // InitAudio has just seen the caller's own flag. The stored copy is what Start passes again,
    // and with the flag left on a restart would ask for the defaults once more.
    m_Config.resetToDefaults = false;
    m_SampleRate = sampleRate;
    m_Internals.PublishOutputs(this, nullptr);
}

// Initialises again with the rate and configuration of the last accepted Init, holding the DSP
// lock for that step only; the outputs are published after it is released.
void CAudioPluginFromCore::CAudioProcessor::Start()
{
    m_Internals.LockDSP();
    m_Internals.InitAudio(m_SampleRate, m_Config);
    m_Internals.UnlockDSP();
    m_Internals.PublishOutputs(this, nullptr);
}

void CAudioPluginFromCore::CAudioProcessor::Process(const DSP::CProcessBlock& block)
{
    // The block's MIDI events reach the internals in list order before any of its audio is
    // processed.
    if (block.midiInput)
        for (int i = 0; i < block.midiInput->GetCount(); ++i)
            m_Internals.ReceiveMIDIInputEvent(block.midiInput->GetItem(i));
    CHostBlock host;
    host.process = block;
    // Parameter 0 is the bypass switch, shared with SetBypass and IsBypassed: it is on above 0.5,
    // so exactly 0.5 is off.
    host.bypass = m_Params[0].GetValue() > 0.5;
    host.silence = this;
    host.outputTarget = this;
    m_Internals.ProcessBlock(host);
}

bool CAudioPluginFromCore::CAudioProcessor::IsInputSilent(const DSP::CProcessBlock& block, int) const
{
    if (!block.inputs)
        return true;
    // Only streams present both in the block and in the current configuration count. With 4
    // streams and 2 configured inputs, sound in the last two does not stop the input from being
    // silent.
    int count = block.inputs->GetCount();
    const int connected = GetCurrentIOConfiguration().GetInputs().GetCount();
    if (connected < count)
        count = connected;
    for (int i = 0; i < count; ++i)
        if (!DSP::IsAudioStreamSilent(block.inputs->GetItem(i), kSilenceThreshold))
            return false;
    return true;
}

void CAudioPluginFromCore::CAudioProcessor::Reset()
{
    m_Internals.GetBlockPipeline().ResetFilter();
}

void CAudioPluginFromCore::CAudioProcessor::Stop()
{
    // Takes the same lock as Start, so terminating the filter cannot overlap the initialisation
    // there.
    m_Internals.LockDSP();
    m_Internals.GetFilter()->Terminate();
    m_Internals.UnlockDSP();
}

void CAudioPluginFromCore::CAudioProcessor::SetBypass(bool bypass)
{
    DataModel::Objects::CMTCaptureParam& param = m_Params[0];
    // Read before BeginCapture changes it. A gesture that was already open belongs to someone else
    // and stays open; only one begun here is ended here.
    const bool captured = param.IsCaptured();
    param.BeginCapture();
    param.SetValue(bypass ? 1.0 : 0.0);
    if (!captured)
        param.EndCapture();
}

bool CAudioPluginFromCore::CAudioProcessor::IsBypassed() const
{
    return m_Params[0].GetValue() > 0.5;
}

void CAudioPluginFromCore::CAudioProcessor::SetParameter(int index, double value)
{
    // The index runs over the whole array, so numbers from the input count upwards address output
    // parameters.
    if (index < 0 || index >= m_Params.GetCount())
        return;
    DataModel::Objects::CMTCaptureParam& param = m_Params[index];
    param.SetValue(DataModel::Objects::HoldParamValue(value, param.GetInfo(), param.GetValue()));
}

// Runs as the output update command given to the internals. It does nothing without a filter, and
// stops at the shorter list when the filter and the descriptors disagree on the number of outputs.
void CAudioPluginFromCore::CAudioProcessor::CopyOutputValues()
{
    DSP::IFilter* filter = m_Internals.GetFilter();
    if (!filter)
        return;
    const Containers::IConstValueVector<double>& values = filter->GetOutputParamsValues();
    for (int i = 0; i < m_OutputParams.GetCount() && i < values.GetCount(); ++i)
        SetOutputValue(i, values.GetValue(i), false);
}

void CAudioPluginFromCore::CAudioProcessor::SetOutputValue(int index, double value, bool)
{
    // The index counts outputs only, hence the offset. The test for a negative index is needed as
    // well as the upper bound: with 3 inputs, index -1 would give position 2 and overwrite the
    // last input.
    const int position = m_InputParams.GetCount() + index;
    if (index >= 0 && position < m_Params.GetCount())
        m_Params[position].SetValue(value);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
