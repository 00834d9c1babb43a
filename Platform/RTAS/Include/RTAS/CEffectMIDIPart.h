#pragma once

#include "RTAS/RTASTypes.h"

#include <vector>

class CEffectMIDINode;
class CEffectProcess;

// The MIDI side of an instance, made by a successful MIDI set-up: the nodes connected to the host and the host
// transport behind the transport accessor. Owned by CEffectProcessMIDI; lives until the instance is destroyed.
class CEffectMIDIPart
{
public:
    explicit CEffectMIDIPart(CEffectProcess* process);
    ~CEffectMIDIPart();

    CEffectMIDIPart(const CEffectMIDIPart&) = delete;
    CEffectMIDIPart& operator=(const CEffectMIDIPart&) = delete;

    // Connects a node made on this part for the channels in the mask; kRTASErrBadArgument for a node of another
    // part, kRTASErrNoMIDI after the teardown.
    int32_t ConnectNode(CEffectMIDINode* node, uint16_t channelMask, int32_t value = 0);
    void DisconnectNode(CEffectMIDINode* node);
    // Disconnects every node and refuses new connections.
    void TearDown();

    CEffectProcess* GetProcess() const { return m_Process; }
    const std::vector<CEffectMIDINode*>& GetConnectedNodes() const { return m_Nodes; }

private:
    CEffectProcess* m_Process;
    std::vector<CEffectMIDINode*> m_Nodes;
    bool m_TornDown = false;
};
