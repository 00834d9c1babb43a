#pragma once

#include "RTAS/CEffectMIDINode.h"

#include <memory>

// MIDI input of an instance. The host queues events at absolute sample times; DeliverBufferedEvents writes the
// events of one block, as 16-byte records with times relative to the block, into the record buffer given at
// construction, never more than the node's buffer size (in records). Audio thread: no allocation, no lock.
class CEffectMIDIOtherBufferedNode : public CEffectMIDINode
{
public:
    // bufferSize: records the node holds and delivers per block; value: a library value; records: the
    // plug-in's buffer of bufferSize records.
    CEffectMIDIOtherBufferedNode(CEffectMIDIPart* part, int32_t bufferSize, int32_t value, const char* name,
                                 void* records);
    ~CEffectMIDIOtherBufferedNode() override;

    bool IsInput() const override;

    // The sample position the node takes as the start of the next block.
    int64_t GetStreamPosition() const { return m_Position; }
    void SetStreamPosition(int64_t position);
    // Writes the events of the block [position, position + sampleCount) to the record buffer, sets count and
    // moves the position on by sampleCount. kRTASErrNodeUnavailable when the node is not connected.
    int32_t DeliverBufferedEvents(int32_t sampleCount, int32_t* count);

    // Host side: adds events (absolute times); answers how many fitted.
    int32_t QueueEvents(const SMIDIBufferedRecord* records, int32_t count, int64_t blockStart);

private:
    SMIDIBufferedRecord* m_Records;
    int64_t m_Position = 0;
    // Pending events, in time order, with absolute times.
    struct SPending
    {
        int64_t m_Time;
        SMIDIBufferedRecord m_Record;
    };
    std::unique_ptr<SPending[]> m_Pending;
    int32_t m_PendingCount = 0;
};
