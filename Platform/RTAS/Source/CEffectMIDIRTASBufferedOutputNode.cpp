/*
 * Buffers the MIDI events a plug-in sends until the host collects them. PostMIDIRecord appends at
 * the end and TakeRecords removes from the front, so events leave in the order they were sent. The
 * record array is allocated once in the constructor and does not grow.
 */
#include "RTAS/CEffectMIDIRTASBufferedOutputNode.h"

#include "RTAS/RTASCallRecord.h"

#include <cstring>

CEffectMIDIRTASBufferedOutputNode::CEffectMIDIRTASBufferedOutputNode(CEffectMIDIPart* part, const char* name,
                                                                     int32_t bufferSize)
    : CEffectMIDINode(part, name, bufferSize), m_Records(new SMIDIBufferedRecord[size_t(GetBufferSize())])
{
    RTASCallRecord().Append("CEffectMIDIRTASBufferedOutputNode::CEffectMIDIRTASBufferedOutputNode(%s, %d)",
                            GetName().c_str(), int(bufferSize));
}

CEffectMIDIRTASBufferedOutputNode::~CEffectMIDIRTASBufferedOutputNode()
{
    RTASCallRecord().Append("CEffectMIDIRTASBufferedOutputNode::~CEffectMIDIRTASBufferedOutputNode()");
}

bool CEffectMIDIRTASBufferedOutputNode::IsInput() const
{
    return false;
}

int32_t CEffectMIDIRTASBufferedOutputNode::PostMIDIRecord(const SMIDIBufferedRecord& record)
{
    RTASCallRecord().Append("CEffectMIDIRTASBufferedOutputNode::PostMIDIRecord(%u, %d, %02x %02x %02x %02x)",
                            unsigned(record.fTimestamp), int(record.fLength), record.fData[0], record.fData[1],
                            record.fData[2], record.fData[3]);
    // A full buffer refuses the new record and keeps the ones it has.
    if (!IsConnected() || m_Count >= GetBufferSize())
        return kRTASErrNodeUnavailable;
    m_Records[m_Count++] = record;
    return kRTASNoError;
}

int32_t CEffectMIDIRTASBufferedOutputNode::TakeRecords(SMIDIBufferedRecord* out, int32_t maxCount)
{
    int32_t taken = 0;
    while (out && taken < maxCount && taken < m_Count)
    {
        out[taken] = m_Records[taken];
        ++taken;
    }
    // Closes the gap at the front: after 2 of 5 records are taken, the last 3 start at index 0
    // again. The two ranges may overlap, hence memmove.
    std::memmove(m_Records.get(), m_Records.get() + taken, sizeof(SMIDIBufferedRecord) * size_t(m_Count - taken));
    m_Count -= taken;
    return taken;
}
