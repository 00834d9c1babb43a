#pragma once

#include "RTAS/CEffectMIDINode.h"

#include <memory>

// MIDI output of an instance: the plug-in posts 16-byte records on the audio thread, the host takes them after
// the block. Holds at most its buffer size of records. No allocation or lock after construction.
class CEffectMIDIRTASBufferedOutputNode : public CEffectMIDINode
{
public:
    CEffectMIDIRTASBufferedOutputNode(CEffectMIDIPart* part, const char* name, int32_t bufferSize);
    ~CEffectMIDIRTASBufferedOutputNode() override;

    bool IsInput() const override;

    // kRTASErrNodeUnavailable when the node is not connected or its buffer is full.
    int32_t PostMIDIRecord(const SMIDIBufferedRecord& record);

    // Host side: moves up to maxCount records to out, oldest first.
    int32_t TakeRecords(SMIDIBufferedRecord* out, int32_t maxCount);

private:
    std::unique_ptr<SMIDIBufferedRecord[]> m_Records;
    int32_t m_Count = 0;
};
