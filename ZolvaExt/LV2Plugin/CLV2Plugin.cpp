// The LV2 instance: creation from the host's features, the audio set-up, ports, the block and the UI's getters.
// The state interface has a file of its own.

#include "ZolvaExt/LV2Plugin/CLV2Plugin.h"

#include "ZolvaExt/LV2Plugin/ILV2ControlListener.h"

#include "Zolva/Audio/DSP/Configuration/IOConfigurationHelpers.h"
#include "Zolva/Audio/DSP/IFilter.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/Plugin/HostEnvironment/ChannelConfigurations.h"
#include "Zolva/Audio/Plugin/Processing/CHostBlock.h"
#include "Zolva/Audio/Plugin/Processing/HostChannelSilence.h"
#include "Zolva/Audio/Plugin/Internals/ProductInitParams.h"
#include "Zolva/Audio/Plugin/ProductHooks.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace ZolvaExt {
namespace LV2Plugin {

namespace {

using Zolva::Audio::DSP::IIOConfiguration;

// A feature array ends with a null pointer, and a null array counts as empty. The result is null
// both for an absent feature and for one whose data is null, so callers treat the two alike.
const void* FindFeature(const LV2_Feature* const* features, const char* uri)
{
    for (const LV2_Feature* const* f = features; f && *f; ++f)
        if ((*f)->URI && std::strcmp((*f)->URI, uri) == 0)
            return (*f)->data;
    return nullptr;
}

// The largest block the host announces (bufsz:maxBlockLength, else bufsz:nominalBlockLength), or -1.
int FindMaxBlockLength(const LV2_Options_Option* options, LV2_URID_Map* map)
{
    if (!options)
        return -1;
    const LV2_URID maxKey = map->map(map->handle, LV2_BUF_SIZE__maxBlockLength);
    const LV2_URID nominalKey = map->map(map->handle, LV2_BUF_SIZE__nominalBlockLength);
    const LV2_URID intType = map->map(map->handle, LV2_ATOM__Int);
    int maximum = -1;
    int nominal = -1;
    // The option array ends at the entry whose key is 0. Entries of another type or size are
    // skipped, because the cast below reads exactly 32 bits as an integer.
    for (const LV2_Options_Option* o = options; o->key != 0; ++o)
    {
        if (o->type != intType || o->size != sizeof(int32_t) || !o->value)
            continue;
        const int32_t value = *static_cast<const int32_t*>(o->value);
        if (value <= 0)
            continue;
        if (o->key == maxKey)
            maximum = value;
        else if (o->key == nominalKey)
            nominal = value;
    }
    // The order of the options does not matter: nominal 512 and maximum 4096 give 4096, nominal
    // 512 alone gives 512, and neither leaves the initial -1.
    return maximum > 0 ? maximum : nominal;
}

// With a stride of 0 each sample index falls on the same float, which lets a single zero or dummy
// sample stand for a block of any length.
void PointAt(Zolva::Audio::DSP::CAudioStream& stream, float* buffer, int sampleCount, int stride)
{
    // The block's streams never own a buffer, so re-pointing frees nothing.
    stream.SetBuffer(buffer, sampleCount, 0, stride);
    // The stream objects live from block to block, so a silent mark from an earlier one must not
    // stay on new data.
    stream.SetSilent(false);
}

} // namespace

// The log is made before the first check so that each refusal can be reported. The map must be
// known to exist before the options are read and the constructor runs, as both call it without a
// test. The caller owns the returned instance.
CLV2Plugin* CLV2Plugin::Create(double sampleRate, const char* bundlePath, const LV2_Feature* const* features)
{
    (void)bundlePath; // the data folder is found from the plug-in's own module, which lies in the bundle
    LV2_URID_Map* map = static_cast<LV2_URID_Map*>(const_cast<void*>(FindFeature(features, LV2_URID__map)));
    const LV2_Log_Log* hostLog = static_cast<const LV2_Log_Log*>(FindFeature(features, LV2_LOG__log));
    const CLV2Log log(hostLog, map);
    const char* name = Zolva::Audio::Plugin::GetFilterProductInfo().GetName();
    if (!map)
    {
        log.Error("%s: the host gives no URID map (%s): the plug-in cannot run", name ? name : "", LV2_URID__map);
        return nullptr;
    }
    if (!Zolva::Audio::Plugin::CAudioPluginInternalsBase::IsSampleRateSupported(sampleRate))
    {
        log.Error("%s: the host's sample rate of %.17g Hz is refused", name ? name : "", sampleRate);
        return nullptr;
    }
    const auto* options = static_cast<const LV2_Options_Option*>(FindFeature(features, LV2_OPTIONS__options));
    CLV2Plugin* plugin = new CLV2Plugin(sampleRate, map, log, FindMaxBlockLength(options, map));
    // Set-up that can fail is kept out of the constructor, so a refusal comes back as false and
    // the destructor still shuts the internals down.
    if (!plugin->InitAudio())
    {
        log.Error("%s: the plug-in could not be set up for %.17g Hz", name ? name : "", sampleRate);
        delete plugin;
        return nullptr;
    }
    return plugin;
}

// The order of the steps matters: the filter is initialised first because the stream counts, the
// configuration and the channel count are read from it, and the adapters are built before
// AttachHost receives their addresses.
CLV2Plugin::CLV2Plugin(double sampleRate, LV2_URID_Map* map, const CLV2Log& log, int maxBlockLength)
    : m_Internals(Zolva::Audio::Plugin::MakeInitParamsFromProductHooks()), m_SampleRate(sampleRate), m_pMap(map),
      m_Log(log),
      m_MaxBlockLength(maxBlockLength), m_ConfigurationIndex(-1), m_Channels(1), m_AtomString(0),
      m_Activated(false), m_Deactivated(false), m_pInputStreams(nullptr), m_InputStreamsCount(0),
      m_pOutputStreams(nullptr), m_OutputStreamsCount(0), m_ZeroSample(0.0f), m_DummySample(0.0f),
      m_pInputChangeListener(nullptr)
{
    m_AtomString = map->map(map->handle, LV2_ATOM__String);
    Zolva::Audio::Plugin::InitializeFilterAtInitialRate(m_Internals);
    Zolva::Audio::DSP::IFilter* filter = m_Internals.GetFilter();
    if (filter)
    {
        const Zolva::Audio::DSP::IProcessInfo& info = filter->GetProcessInfo();
        m_InputStreamsCount = info.GetInputs().GetCount();
        m_OutputStreamsCount = info.GetOutputs().GetCount();
        if (m_InputStreamsCount > 0)
            m_pInputStreams = new Zolva::Audio::DSP::CAudioStream[m_InputStreamsCount];
        if (m_OutputStreamsCount > 0)
            m_pOutputStreams = new Zolva::Audio::DSP::CAudioStream[m_OutputStreamsCount];

        // The first configuration the host adapters offer: the one an RTAS host instantiates first.
        const Zolva::Core::Array<int> offered = Zolva::Audio::Plugin::SelectIOConfigurations(info);
        // Both lists need an entry before an offer is used as an index. Otherwise the index stays
        // -1 and the filter's own process info serves as the configuration below.
        if (offered.GetCount() > 0 && info.GetIOConfigurations().GetCount() > 0)
            m_ConfigurationIndex = offered[0];
        const IIOConfiguration& configuration =
            m_ConfigurationIndex >= 0 ? Zolva::Audio::DSP::GetIOConfiguration(info, m_ConfigurationIndex) : info;
        int inputs = 0;
        int outputs = 0;
        Zolva::Audio::Plugin::GetMainChannelCounts(configuration, inputs, outputs);
        // One count serves both directions and is held between 1 and 2: 0 inputs with 2 outputs
        // give 2, 1 with 1 gives 1, none at all gives 1, and 6 with 6 give 2.
        m_Channels = std::min(std::max(std::max(inputs, outputs), 1), 2);
    }

    Zolva::Audio::Plugin::IMIDIController& controller = m_Internals.GetMIDIController();
    m_InputAdapters.Build(m_Internals.GetInputParamsInfo(), controller.GetInputCCSettings());
    m_OutputAdapters.Build(m_Internals.GetOutputParamsInfo(), controller.GetOutputCCSettings());
    m_pInputChangeListener = new Zolva::Core::TCommand<CLV2Plugin>(this, &CLV2Plugin::OnInputObjectsChanged);
    m_Internals.AttachHost(&m_InputAdapters, &m_OutputAdapters, m_pInputChangeListener, nullptr);
}

CLV2Plugin::~CLV2Plugin()
{
    // This must come first, while the adapters and the listener passed to AttachHost still exist.
    // Members are destroyed in reverse order of declaration, so the adapters are gone before
    // m_Internals is.
    m_Internals.Shutdown();
    delete[] m_pInputStreams;
    delete[] m_pOutputStreams;
    // Shutdown removed the listener from the internals' events.
    delete m_pInputChangeListener;
}

// Create calls this once, straight after the constructor, and deletes the instance on false. The
// other methods use m_pLayout without a null test, so an instance must not be used before this has
// succeeded.
bool CLV2Plugin::InitAudio()
{
    if (!m_Internals.GetFilter())
        return false;
    Zolva::Audio::DSP::CFilterInitParams init;
    // The instance stands at its defaults already (with what its plug-in model set as it loaded); the user's
    // default settings go over that when there are some, as in every host adapter.
    init.resetToDefaults = m_Internals.GetDefaultPreset() != nullptr;
    init.maxBlockSize = m_MaxBlockLength;
    init.maxChangePoints = 1;
    init.ioConfigurationIndex = m_ConfigurationIndex;
    init.inputsCount = m_Channels;
    init.outputsCount = m_Channels;
    if (!m_Internals.InitAudio(m_SampleRate, init))
        return false;

    // The values are read after the core's audio set-up, which may have laid the user's default
    // settings over the initial ones, so the layout receives what the instance now holds.
    std::vector<double> values;
    for (int i = 0; i < m_InputAdapters.GetCount(); ++i)
        values.push_back(m_InputAdapters.GetAdapter(i).GetValue());
    m_pLayout.reset(new CLV2PortLayout(m_Channels, m_Internals.GetInputParamsInfo(), values,
                                       m_Internals.GetOutputParamsInfo()));
    for (int i = 0; i < m_InputAdapters.GetCount(); ++i)
    {
        m_InputAdapters.GetAdapter(i).SetPortIndex(m_pLayout->GetInputParamPort(i));
        m_InputAdapters.GetAdapter(i).SetInverted(i == 0);
    }
    for (int j = 0; j < m_OutputAdapters.GetCount(); ++j)
        m_OutputAdapters.GetAdapter(j).SetPortIndex(m_pLayout->GetOutputParamPort(j));
    m_Ports.assign(m_pLayout->GetPortCount(), nullptr);
    // NaN equals nothing, itself included, so the first number found in each port counts as a
    // change, even a 0.
    m_LastPortValues.assign(m_pLayout->GetPortCount(), std::numeric_limits<float>::quiet_NaN());

    const int pieceSize = std::max(m_Internals.GetBlockPieceSize(), 1);
    // The copies are allocated here so that Run need not allocate. They hold at least one sample,
    // because Run advances by their size and would never finish an aliased block with a size of 0.
    m_InputCopies.assign(static_cast<size_t>(m_Channels), std::vector<float>(static_cast<size_t>(pieceSize), 0.0f));
    m_BlockInputs.assign(static_cast<size_t>(m_Channels), nullptr);
    return true;
}

void CLV2Plugin::ConnectPort(uint32_t port, void* data)
{
    if (port < m_Ports.size())
        m_Ports[port] = data;
}

void CLV2Plugin::Activate()
{
    // A new activation starts from silence, as the first one does.
    if (m_Deactivated)
        m_Internals.GetBlockPipeline().ResetFilter();
    m_Activated = true;
    m_Deactivated = false;
}

void CLV2Plugin::Deactivate()
{
    // The flag is set only if the instance was active, so a Deactivate with no Activate before it
    // does not make the next Activate reset the filter.
    m_Deactivated = m_Activated;
    m_Activated = false;
}

int CLV2Plugin::GetParameterPort(int parameter) const
{
    if (parameter < 0 || parameter >= m_pLayout->GetInputParamCount())
        return -1;
    return static_cast<int>(m_pLayout->GetInputParamPort(parameter));
}

void CLV2Plugin::SetControlListener(ILV2ControlListener* listener)
{
    // Only the input adapters get the listener. The output adapters keep a null one, and their
    // changes reach the host through the ports that Run writes.
    for (int i = 0; i < m_InputAdapters.GetCount(); ++i)
        m_InputAdapters.GetAdapter(i).SetListener(listener);
}

double CLV2Plugin::GetControlValue(uint32_t port) const
{
    // The enabled port is answered apart because its parameter means the opposite: bypass on reads
    // as 0. The loop below starts at 1 for the same reason, and a port that is no control input
    // gives 0.
    if (port == m_pLayout->GetEnabledPort())
        return IsBypassed() ? 0.0 : 1.0;
    for (int i = 1; i < m_InputAdapters.GetCount(); ++i)
        if (m_pLayout->GetInputParamPort(i) == port)
            return CLV2ParamAdapter::ValueToPort(m_InputAdapters.GetAdapter(i).GetValue());
    return 0.0;
}

void CLV2Plugin::ReadControlPorts()
{
    for (int i = 0; i < m_InputAdapters.GetCount(); ++i)
        m_InputAdapters.GetAdapter(i).RetryNotification();

    const uint32_t enabledPort = m_pLayout->GetEnabledPort();
    if (const float* enabled = static_cast<const float*>(m_Ports[enabledPort]))
    {
        const float value = *enabled;
        // Only a value that differs from the last one read is passed on, so a parameter moved in
        // the editor is not pulled back by a port the host left unchanged. NaN is neither passed
        // on nor remembered.
        if (!std::isnan(value) && !(value == m_LastPortValues[enabledPort]))
        {
            m_LastPortValues[enabledPort] = value;
            // The master bypass stands for input parameter 0, the core's "Bypass".
            if (m_InputAdapters.GetCount() > 0)
                m_InputAdapters.GetAdapter(0).SetFromHost(
                    value > 0.5f ? 0 : Zolva::Audio::Plugin::CHostParamAdapter::kMaximumHostValue, false);
        }
    }
    for (int i = 1; i < m_InputAdapters.GetCount(); ++i)
    {
        CLV2ParamAdapter& adapter = m_InputAdapters.GetAdapter(i);
        const uint32_t port = adapter.GetPortIndex();
        const float* data = static_cast<const float*>(m_Ports[port]);
        if (!data)
            continue;
        const float value = *data;
        if (std::isnan(value) || value == m_LastPortValues[port])
            continue;
        // The raw port value is remembered, not the value the parameter ends up with, so rounding
        // on the control grid is not mistaken for a new change in the next block.
        m_LastPortValues[port] = value;
        adapter.SetFromHost(adapter.PortToHostValue(value), false);
    }
}

bool CLV2Plugin::IsBypassed() const
{
    if (m_InputAdapters.GetCount() == 0)
        return false;
    const CLV2ParamAdapter& bypass = m_InputAdapters.GetAdapter(0);
    // The test is made on the integer host value. ReadControlPorts writes 0 there for running and
    // the maximum for bypassed, and anything above 0 counts as bypassed.
    return bypass.ToHostValue(bypass.GetValue()) > 0;
}

// Values are recorded without being passed to the parameters. If a port holds 0.3 now, its
// parameter follows the port again only once the host writes something other than 0.3.
void CLV2Plugin::MarkPortValuesSeen()
{
    for (int i = 0; i < m_InputAdapters.GetCount(); ++i)
    {
        const uint32_t port = m_pLayout->GetInputParamPort(i);
        if (const float* data = static_cast<const float*>(m_Ports[port]))
            m_LastPortValues[port] = *data;
    }
}

// The control ports are read first so that their changes apply to this block, and the latency and
// output ports are written last so that they show the state after it.
void CLV2Plugin::Run(uint32_t sampleCount)
{
    ReadControlPorts();

    // Inputs that share memory with an output are copied first, in pieces that fit the copies; any other block
    // runs from the host's buffers in one call.
    bool aliased = false;
    // Each input is compared with each output, because input 1 may share memory with output 0, and
    // writing that output would destroy samples not yet read. The null test keeps two unconnected
    // ports from passing as shared.
    for (int c = 0; c < m_Channels; ++c)
        for (int o = 0; o < m_Channels; ++o)
            if (m_Ports[m_pLayout->GetAudioInputPort(c)] &&
                m_Ports[m_pLayout->GetAudioInputPort(c)] == m_Ports[m_pLayout->GetAudioOutputPort(o)])
                aliased = true;
    if (!aliased)
        ProcessChunk(0, sampleCount, false);
    else
    {
        // With room for 512 samples, a block of 1200 runs as 512, 512 and 176. A piece writes only
        // its own range of the outputs, so the input beyond it is still intact when its turn to be
        // copied comes.
        const uint32_t room = static_cast<uint32_t>(m_InputCopies[0].size());
        uint32_t offset = 0;
        // The test stands at the end so that a block of 0 samples still reaches ProcessChunk once,
        // as it does on the path without copies.
        do
        {
            const uint32_t n = std::min(room, sampleCount - offset);
            for (int c = 0; c < m_Channels; ++c)
                if (const float* input = static_cast<const float*>(m_Ports[m_pLayout->GetAudioInputPort(c)]))
                    std::memcpy(m_InputCopies[static_cast<size_t>(c)].data(), input + offset, n * sizeof(float));
            ProcessChunk(offset, n, true);
            offset += n;
        } while (offset < sampleCount);
    }

    if (float* latency = static_cast<float*>(m_Ports[m_pLayout->GetLatencyPort()]))
        *latency = static_cast<float>(m_Internals.GetBypassManager().GetLatency());
    for (int j = 0; j < m_OutputAdapters.GetCount(); ++j)
        if (float* output = static_cast<float*>(m_Ports[m_pLayout->GetOutputParamPort(j)]))
            *output = CLV2ParamAdapter::ValueToPort(m_OutputAdapters.GetAdapter(j).GetValue());
}

// Points the streams at this piece's memory and hands them to the core as one block. m_BlockInputs
// has to be filled before ProcessBlock, since IsInputSilent reads it.
void CLV2Plugin::ProcessChunk(uint32_t offset, uint32_t sampleCount, bool fromCopies)
{
    const int n = static_cast<int>(sampleCount);
    const Zolva::Audio::DSP::IFilter* filter = m_Internals.GetFilter();
    int inputsCount = 0;
    int outputsCount = 0;
    if (filter)
    {
        // The current configuration decides how many streams are used, but never more than the
        // constructor allocated, so the loops below stay inside both arrays.
        const IIOConfiguration& current = filter->GetCurrentIOConfiguration();
        inputsCount = std::min(current.GetInputs().GetCount(), m_InputStreamsCount);
        outputsCount = std::min(current.GetOutputs().GetCount(), m_OutputStreamsCount);
    }
    for (int c = 0; c < m_Channels; ++c)
    {
        const float* input = static_cast<const float*>(m_Ports[m_pLayout->GetAudioInputPort(c)]);
        // Each piece is copied to the start of the copies, so the offset applies only to the
        // host's own buffers.
        m_BlockInputs[static_cast<size_t>(c)] =
            !input ? nullptr : (fromCopies ? m_InputCopies[static_cast<size_t>(c)].data() : input + offset);
    }

    int stream = 0;
    for (; stream < inputsCount && stream < m_Channels; ++stream)
    {
        // An input port the host left unconnected reads as silence.
        const float* input = m_BlockInputs[static_cast<size_t>(stream)];
        // The const is cast away only because PointAt serves inputs and outputs alike and takes a
        // writable pointer.
        if (input)
            PointAt(m_pInputStreams[stream], const_cast<float*>(input), n, 1);
        else
            PointAt(m_pInputStreams[stream], &m_ZeroSample, n, 0);
    }
    // Streams beyond the instance's channels have no port. With 4 filter inputs and 2 channels,
    // streams 2 and 3 read the zero sample.
    for (; stream < inputsCount; ++stream)
        PointAt(m_pInputStreams[stream], &m_ZeroSample, n, 0);
    // Unwanted output goes to m_DummySample and not to m_ZeroSample, which has to stay 0 for the
    // inputs that read it as silence.
    for (int o = 0; o < outputsCount; ++o)
    {
        float* output = o < m_Channels ? static_cast<float*>(m_Ports[m_pLayout->GetAudioOutputPort(o)]) : nullptr;
        // An output port the host left unconnected is never written through.
        if (output)
            PointAt(m_pOutputStreams[o], output + offset, n, 1);
        else
            PointAt(m_pOutputStreams[o], &m_DummySample, n, 0);
    }

    Zolva::Audio::DSP::CAudioStreams inputStreams(inputsCount, m_pInputStreams, false);
    Zolva::Audio::DSP::CAudioStreams outputStreams(outputsCount, m_pOutputStreams, false);
    Zolva::Audio::Plugin::CHostBlock block;
    block.process.inputs = &inputStreams;
    block.process.outputs = &outputStreams;
    block.process.samplesCount = n;
    // Run has already read the enabled port by now, so a change of bypass holds from the first
    // sample of the host's block.
    block.bypass = IsBypassed();
    block.silence = this;
    block.outputTarget = this;
    m_Internals.ProcessBlock(block);
}

bool CLV2Plugin::IsInputSilent(const Zolva::Audio::DSP::CProcessBlock& block, int offset) const
{
    // A filter without inputs always takes its normal path.
    if (!block.inputs || block.inputs->GetCount() == 0)
        return false;
    // The pointers already start at the current piece, so offset counts from there and not from
    // the start of the host's block. Unconnected inputs are passed over and count as silent; one
    // connected input with signal is enough for false.
    for (int c = 0; c < m_Channels; ++c)
        if (const float* input = m_BlockInputs[static_cast<size_t>(c)])
            if (!Zolva::Audio::Plugin::IsHostChannelSilent(input + offset, block.samplesCount))
                return false;
    return true;
}

// The value is stored in the adapter only. Run writes the port once, after the whole host block,
// so of several values set during a block the host sees just the final state. An index outside the
// adapters is ignored.
void CLV2Plugin::SetOutputValue(int index, double value, bool automated)
{
    if (index < 0 || index >= m_OutputAdapters.GetCount())
        return;
    CLV2ParamAdapter& adapter = m_OutputAdapters.GetAdapter(index);
    if (automated)
        adapter.PublishValue(value);
    else
        adapter.SetValueFromDSP(value);
}

} // namespace LV2Plugin
} // namespace ZolvaExt
