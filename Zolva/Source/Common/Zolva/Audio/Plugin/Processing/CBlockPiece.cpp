/*
 * Turns a range of a long block into a block of its own without copying audio: streams are
 * re-pointed and events are copied with shifted times. Prepare sets the room, and each Cut then
 * rewrites the same members, so the returned block holds its piece until the next Cut.
 */
#include "Zolva/Audio/Plugin/Processing/CBlockPiece.h"

#include <algorithm>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// Points `piece` at samples offset ... offset + count - 1 of `source`.
void PointAtPiece(DSP::CAudioStream& piece, const DSP::IAudioStream& source, int offset, int count)
{
    const int stride = source.GetStride();
    float* data = const_cast<float*>(source.GetData());
    // Offsets count samples, so they are scaled by the stride: offset 512 at stride 2 starts 1024
    // floats in. The product is taken in long long so that it cannot overflow an int.
    piece.m_Buffer = data ? data + static_cast<long long>(offset) * stride : nullptr;
    piece.m_Offset = 0;
    piece.m_Size = count;
    piece.m_Stride = stride;
    piece.m_OwnsBuffer = false;
    piece.m_Silent = source.IsSilent();
}

} // namespace

CBlockPiece::CBlockPiece() : m_EventsRoom(0)
{
}

void CBlockPiece::Prepare(int inputs, int outputs, int events)
{
    m_pInputs.reset(new DSP::CAudioStreams(inputs > 0 ? inputs : 0));
    m_pOutputs.reset(new DSP::CAudioStreams(outputs > 0 ? outputs : 0));
    m_EventsRoom = events > 0 ? events : 0;
    // Growing to the full room and then emptying leaves storage for the Add calls in Cut, which
    // stop at m_EventsRoom.
    m_Events.GetVector().Resize(m_EventsRoom, true);
    m_Events.GetVector().Resize(0, false);
}

DSP::CProcessBlock& CBlockPiece::Cut(const DSP::CProcessBlock& block, int offset, int count, double sampleRate)
{
    m_Block = block;
    m_Block.samplesCount = count;
    if (block.transport)
    {
        m_Transport.Set(block.transport, offset, sampleRate);
        m_Block.transport = &m_Transport;
    }

    const int inputs = block.inputs && m_pInputs ? std::min(block.inputs->GetCount(), m_pInputs->GetCount()) : 0;
    for (int i = 0; i < inputs; ++i)
        PointAtPiece(m_pInputs->GetStream(i), block.inputs->GetItem(i), offset, count);
    m_InputsView.SetSource(m_pInputs.get(), 0, inputs);
    m_Block.inputs = block.inputs ? &m_InputsView : nullptr;

    const int outputs =
        block.outputs && m_pOutputs ? std::min(block.outputs->GetCount(), m_pOutputs->GetCount()) : 0;
    for (int o = 0; o < outputs; ++o)
        PointAtPiece(m_pOutputs->GetStream(o), block.outputs->GetItem(o), offset, count);
    m_OutputsView.SetSource(m_pOutputs.get(), 0, outputs);
    m_Block.outputs = block.outputs ? &m_OutputsView : nullptr;

    m_Events.GetVector().Resize(0, false);
    if (block.midiInput)
    {
        // With 1000 samples cut at 512, the second piece has offset 512 and count 488. An event at
        // 700 lands in it at 188, and one at 1000, past the end, is taken too, at 488.
        const bool last = offset + count >= block.samplesCount;
        for (int e = 0; e < block.midiInput->GetCount(); ++e)
        {
            const MIDI::IConstMIDIEvent& event = block.midiInput->GetItem(e);
            const double time = event.GetTime();
            const bool inside = time >= offset && (time < offset + count || last);
            // The first piece also takes events timed before the block (and those without a number).
            const bool early = offset == 0 && !(time >= 0.0);
            if ((!inside && !early) || m_Events.GetCount() >= m_EventsRoom)
                continue;
            MIDI::CMIDIEvent copy(event);
            copy.SetTime(early ? time : time - offset);
            m_Events.GetVector().Add(copy);
        }
        m_Block.midiInput = &m_Events;
    }
    return m_Block;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
