/*
 * Delays audio by a fixed number of samples and multiplies it by a gain. That gain, m_Gain, has
 * three sources: control 2, a saved text chunk and MIDI controller 7. SetUpInstance creates the
 * controls and MIDI nodes first; RenderAudio then handles the block's MIDI before its samples. The
 * chunk methods share one text format, so size, content and comparison agree.
 */
#include "CGainProcess.h"

#include "CGainControl.h"
#include "CGainView.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace RTASTestPlugIn {

CGainProcess::CGainProcess()
{
    AddChunk(kStateChunk, "Gain State", -152);
}

CGainProcess::~CGainProcess()
{
    // The nodes are deleted only after MIDI has been torn down successfully.
    if (m_MIDI && TearDownMIDI() == kRTASNoError)
    {
        delete m_Input;
        delete m_Output;
    }
    delete m_Transport;
}

// Returns the length without the terminator, so callers add 1: a gain of 1 gives "gain=1", length
// 6, and 7 bytes of data.
int32_t CGainProcess::StateText(char* text, int32_t size) const
{
    return std::snprintf(text, size_t(size), "gain=%.9g", m_Gain.load());
}

int32_t CGainProcess::GetChunkSize(OSType chunkID, int32_t* size)
{
    if (chunkID != kStateChunk)
        return CEffectProcessRTAS::GetChunkSize(chunkID, size);
    char text[64];
    *size = kSFicPlugInChunkHeaderSize + StateText(text, sizeof(text)) + 1;
    return kRTASNoError;
}

int32_t CGainProcess::GetChunk(OSType chunkID, SFicPlugInChunk* chunk)
{
    if (chunkID != kStateChunk)
        return CEffectProcessRTAS::GetChunk(chunkID, chunk);
    char text[64];
    const int32_t length = StateText(text, sizeof(text));
    // On entry fSize is the room available, on return the size used. A chunk that is too small is
    // refused before anything is written.
    if (chunk->fSize < kSFicPlugInChunkHeaderSize + length + 1)
        return kRTASErrBadArgument;
    chunk->fSize = kSFicPlugInChunkHeaderSize + length + 1;
    std::memcpy(chunk->fData, text, size_t(length) + 1);
    return kRTASNoError;
}

// Bad text is refused before the gain or the base class state changes; a valid state chunk is also
// passed on to the base class.
int32_t CGainProcess::SetChunk(OSType chunkID, SFicPlugInChunk* chunk)
{
    if (chunkID == kStateChunk)
    {
        const int32_t length = chunk->fSize - kSFicPlugInChunkHeaderSize;
        const char* text = chunk->fData;
        // Seven bytes are the prefix, one digit and the terminator. The terminator is checked
        // before parsing, so strtod cannot run past the data.
        if (length < 7 || text[length - 1] != '\0' || std::strncmp(text, "gain=", 5) != 0)
            return kRTASErrBadArgument;
        char* end = nullptr;
        const double gain = std::strtod(text + 5, &end);
        // The range test is negated so that NaN, which fails both comparisons, is refused as well.
        if (end == text + 5 || *end != '\0' || !(gain >= 0.0 && gain <= 2.0))
            return kRTASErrBadArgument;
        m_Gain = gain;
        PostControlValue(2, CGainControl::FromGain(gain));
    }
    return CEffectProcessRTAS::SetChunk(chunkID, chunk);
}

int32_t CGainProcess::GetViewRect(Rect* rect)
{
    if (!GetPlugInView())
        return CEffectProcessRTAS::GetViewRect(rect);
    *rect = Rect{0, 0, 100, 200};
    return kRTASNoError;
}

CCustomView* CGainProcess::CreateCustomPlugInView()
{
    return new CGainView();
}

int32_t CGainProcess::GetControlPageTable(OSType kind, const int16_t** table)
{
    static const int16_t s_Table[] = {16, 1, 16, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (kind != RTASFourCC("PcTL"))
        return CEffectProcessRTAS::GetControlPageTable(kind, table);
    *table = s_Table;
    return kRTASNoError;
}

void CGainProcess::SetUpInstance()
{
    // The order sets the control numbers: bypass becomes 1 and gain 2. The bypass index below and
    // each use of control 2 in this class depend on it.
    AddControl(new CPluginControl_OnOff(RTASFourCC("bypa"), "Bypass\nByp", false, 1));
    DefineMasterBypassControlIndex(1);
    AddControl(new CGainControl());
    if (GetSideChainInputNum() != 0)
        AddAOSInfo(CAOSInfo(0, 2, "Aux", 1));
    if (SetUpMIDI() == kRTASNoError)
    {
        m_MIDI = true;
        m_Input = new CEffectMIDIOtherBufferedNode(GetMIDIPart(), 8192, 0, "Gain", m_Records);
        // If the input node cannot be connected it is dropped, and HandleMIDI then does nothing.
        if (GetMIDIPart()->ConnectNode(m_Input, 0xffff, 1) != kRTASNoError)
        {
            delete m_Input;
            m_Input = nullptr;
        }
        m_Output = new CEffectMIDIRTASBufferedOutputNode(GetMIDIPart(), "Gain Out", 8192);
        GetMIDIPart()->ConnectNode(m_Output, 0xffff);
        m_Transport = new CEffectMIDITransport(GetMIDIPart());
    }
}

// Must match the delay RenderAudio applies, so both use kLatency.
int32_t CGainProcess::GetLatency(int32_t* samples)
{
    *samples = kLatency;
    return kRTASNoError;
}

void CGainProcess::HandleMIDI(int32_t sampleCount)
{
    const CEffectRenderContext* context = GetRenderContext();
    if (!m_Input || !context)
        return;
    // After a jump in the timeline the input stream is moved to the block's position before events
    // are fetched.
    if (context->GetSamplePosition() != m_Input->GetStreamPosition())
        m_Input->SetStreamPosition(context->GetSamplePosition());
    int32_t count = 0;
    if (m_Input->DeliverBufferedEvents(sampleCount, &count) != kRTASNoError)
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        const SMIDIBufferedRecord& record = m_Records[i];
        if (m_Output)
            m_Output->PostMIDIRecord(record);
        // Masking the low four bits accepts a control change on any channel; controller 7 is
        // channel volume.
        if (record.fLength == 3 && (record.fData[0] & 0xf0) == 0xb0 && record.fData[1] == 7)
        {
            // Maps 0 to 127 onto 0 to 2, so 64 gives about 1.008. The control is then set to
            // match.
            m_Gain = 2.0 * record.fData[2] / 127.0;
            SetControlValue(2, CGainControl::FromGain(m_Gain));
        }
    }
}

void CGainProcess::RenderAudio(float** inputs, float** outputs, int32_t sampleCount)
{
    // MIDI comes first so that a volume change in this block already counts when the gain is read,
    // once for the whole block.
    HandleMIDI(sampleCount);
    if (m_Transport)
    {
        double tempo = 0.0;
        m_Transport->GetCurrentTempo(&tempo);
    }
    // Bypass only sets the gain to 1; the delay still runs, so the latency stays the same.
    const float gain = IsBypassed() ? 1.0f : float(m_Gain.load());
    // The side chain input is numbered from 1, hence the minus 1 below, and 0 means there is none.
    const int32_t sideChain = IsSideChainConnected() ? GetSideChainInputNum() : 0;
    for (int32_t c = 0; c < GetNumOutputs() && c < 8; ++c)
    {
        const float* in = c < GetNumInputs() ? inputs[c] : nullptr;
        float* delay = m_Delay[c];
        for (int32_t n = 0; n < sampleCount; ++n)
        {
            // Read before the output is written, so a channel may use one buffer for both. An
            // output without an input gets silence.
            const float next = in ? in[n] : 0.0f;
            // The oldest sample leaves before the line shifts. With a kLatency of 4, a sample
            // stored in slot 3 at n reaches slot 0 after three shifts and is heard at n + 4.
            float out = delay[0] * gain;
            // The side chain is added after the gain and without delay.
            if (sideChain)
                out += inputs[sideChain - 1][n];
            for (int32_t d = 0; d + 1 < kLatency; ++d)
                delay[d] = delay[d + 1];
            delay[kLatency - 1] = next;
            outputs[c][n] = out;
        }
    }
}

int32_t CGainProcess::CompareChunk(SFicPlugInChunk* chunk, int32_t* equal)
{
    const int32_t result = CEffectProcessRTAS::CompareChunk(chunk, equal);
    // The base class decides first; only a state chunk it calls equal has its text compared. The
    // size is checked before the bytes, so memcmp stays within the chunk.
    if (result != kRTASNoError || !*equal || chunk->fChunkID != kStateChunk)
        return result;
    char text[64];
    const int32_t length = StateText(text, sizeof(text));
    *equal = chunk->fSize == kSFicPlugInChunkHeaderSize + length + 1 && std::memcmp(chunk->fData, text, size_t(length) + 1) == 0;
    return kRTASNoError;
}

int32_t CGainProcess::UpdateControlValue(int32_t control, int32_t value)
{
    // The gain follows the control here, before the base class handles the change.
    if (control == 2)
        m_Gain = CGainControl::ToGain(value);
    return CEffectProcessRTAS::UpdateControlValue(control, value);
}

int32_t CGainProcess::HandleLibraryRequest(int32_t selector, int32_t argument)
{
    if (selector == 1)
        return TouchControl(argument);
    if (selector == 2)
        return ReleaseControl(argument);
    return CEffectProcessRTAS::HandleLibraryRequest(selector, argument);
}

} // namespace RTASTestPlugIn
