#pragma once

#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/DSP/CProcessBlock.h"
#include "Zolva/Audio/MIDI/CMIDIEvent.h"
#include "Zolva/Audio/Plugin/Processing/CPieceTransportInfo.h"
#include "Zolva/Core/Containers/TVectorAdapter.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"

#include <memory>

namespace Zolva {
namespace Audio {
namespace Plugin {

// One piece of a block that is longer than what the instance prepared for (its block piece size): the block's
// streams re-pointed at the piece's samples and the block's MIDI events that fall into the piece, timed from the
// piece's start. The host adapters cut such a block into consecutive pieces and run each through the filter as a
// block of its own, so that no block grows a buffer on the audio thread.
//
// Prepare runs on the main thread while no block is processed (it allocates); Cut runs on the audio thread and
// allocates nothing, locks nothing. The piece points into the block's buffers: it is valid while they are.
class CBlockPiece
{
public:
    CBlockPiece();
    CBlockPiece(const CBlockPiece&) = delete;
    CBlockPiece& operator=(const CBlockPiece&) = delete;

    // Room for up to `inputs` input streams, `outputs` output streams and `events` MIDI events per piece.
    void Prepare(int inputs, int outputs, int events);

    // Samples offset ... offset + count - 1 of block (0 <= offset, offset + count <= block.samplesCount): the
    // first `inputs` and `outputs` streams of the block (beyond what Prepare made room for they are left out)
    // over those samples with the block's strides (a stride-0 stream stays on its one sample), the events whose
    // time lies in the piece (the first piece also takes those timed before the block, the last those at or past
    // its end) with the piece's start subtracted (events beyond the room are dropped), and the block's transport
    // as the piece sees it at `sampleRate` (CPieceTransportInfo). The variations and the MIDI target are the
    // block's; the caller decides which piece gets the variations.
    DSP::CProcessBlock& Cut(const DSP::CProcessBlock& block, int offset, int count, double sampleRate);

private:
    typedef CoreUtilities::TDynamicCollection<MIDI::CMIDIEvent, MIDI::IConstMIDIEvent,
                                              Containers::IConstVector<MIDI::IConstMIDIEvent>>
        Events;
    typedef Containers::TVectorAdapter<DSP::IAudioStream, DSP::IAudioStream, Containers::IVector<DSP::IAudioStream>>
        StreamsView;

    std::unique_ptr<DSP::CAudioStreams> m_pInputs;
    std::unique_ptr<DSP::CAudioStreams> m_pOutputs;
    StreamsView m_InputsView;
    StreamsView m_OutputsView;
    Events m_Events;
    int m_EventsRoom;
    CPieceTransportInfo m_Transport;
    DSP::CProcessBlock m_Block;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
