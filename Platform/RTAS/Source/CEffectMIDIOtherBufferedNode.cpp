/*
 * Queues MIDI events for an input node at absolute sample times and hands them out block by block.
 * QueueEvents sorts incoming events into m_Pending; DeliverBufferedEvents copies the due ones into
 * the record array given at construction and moves the stream position on by one block. Until
 * SetStreamPosition is called, each block therefore starts where the last one ended.
 */
#include "RTAS/CEffectMIDIOtherBufferedNode.h"

#include "RTAS/RTASCallRecord.h"

#include <cstring>

CEffectMIDIOtherBufferedNode::CEffectMIDIOtherBufferedNode(CEffectMIDIPart* part, int32_t bufferSize, int32_t value,
                                                           const char* name, void* records)
    : CEffectMIDINode(part, name, bufferSize), m_Records(static_cast<SMIDIBufferedRecord*>(records)),
      m_Pending(new SPending[size_t(GetBufferSize())])
{
    RTASCallRecord().Append("CEffectMIDIOtherBufferedNode::CEffectMIDIOtherBufferedNode(%d, %d, %s)",
                            int(bufferSize), int(value), GetName().c_str());
}

CEffectMIDIOtherBufferedNode::~CEffectMIDIOtherBufferedNode()
{
    RTASCallRecord().Append("CEffectMIDIOtherBufferedNode::~CEffectMIDIOtherBufferedNode()");
}

bool CEffectMIDIOtherBufferedNode::IsInput() const
{
    return true;
}

void CEffectMIDIOtherBufferedNode::SetStreamPosition(int64_t position)
{
    RTASCallRecord().Append("CEffectMIDIOtherBufferedNode::SetStreamPosition(%lld)", static_cast<long long>(position));
    m_Position = position;
}

int32_t CEffectMIDIOtherBufferedNode::DeliverBufferedEvents(int32_t sampleCount, int32_t* count)
{
    RTASCallRecord().Append("CEffectMIDIOtherBufferedNode::DeliverBufferedEvents(%d)", int(sampleCount));
    if (count)
        *count = 0;
    if (!IsConnected() || !count || sampleCount < 0)
        return kRTASErrNodeUnavailable;
    const int64_t end = m_Position + sampleCount;
    int32_t delivered = 0;
    // The queue is sorted by time, so the loop can stop at the first event that is not yet due.
    // With position 512 and 256 samples, an event at 600 gets offset 88, one at 500 gets 0, and
    // one at 768 waits for the next block.
    while (delivered < m_PendingCount && delivered < GetBufferSize() && m_Pending[delivered].m_Time < end)
    {
        SMIDIBufferedRecord record = m_Pending[delivered].m_Record;
        const int64_t offset = m_Pending[delivered].m_Time - m_Position;
        record.fTimestamp = uint32_t(offset > 0 ? offset : 0); // late events at the block start
        if (m_Records)
            m_Records[delivered] = record;
        ++delivered;
    }
    // Without a record array nothing was handed out, so the events stay queued.
    if (!m_Records)
        delivered = 0;
    // The rest moves to the front, so that index 0 is again the earliest event.
    std::memmove(m_Pending.get(), m_Pending.get() + delivered, sizeof(SPending) * size_t(m_PendingCount - delivered));
    m_PendingCount -= delivered;
    m_Position = end;
    *count = delivered;
    return kRTASNoError;
}

int32_t CEffectMIDIOtherBufferedNode::QueueEvents(const SMIDIBufferedRecord* records, int32_t count,
                                                  int64_t blockStart)
{
    int32_t queued = 0;
    // Once the queue is full the remaining events are dropped; the answer tells how many fitted.
    for (int32_t i = 0; records && i < count && m_PendingCount < GetBufferSize(); ++i)
    {
        const int64_t time = blockStart + records[i].fTimestamp;
        int32_t at = m_PendingCount;
        while (at > 0 && m_Pending[at - 1].m_Time > time) // stable: equal times keep their order
        {
            m_Pending[at] = m_Pending[at - 1];
            --at;
        }
        m_Pending[at] = SPending{time, records[i]};
        m_Pending[at].m_Record.fReserved = 0;
        ++m_PendingCount;
        ++queued;
    }
    return queued;
}
