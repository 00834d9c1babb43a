/*
 * Keeps the list of MIDI nodes connected to one instance, which the host side walks to queue and
 * collect events. The list does not own the nodes.
 */
#include "RTAS/CEffectMIDIPart.h"

#include "RTAS/CEffectMIDINode.h"
#include "RTAS/RTASCallRecord.h"

#include <algorithm>
#include <cstdio>

CEffectMIDIPart::CEffectMIDIPart(CEffectProcess* process) : m_Process(process)
{
}

CEffectMIDIPart::~CEffectMIDIPart()
{
    // Marks the nodes as disconnected, so that their own destructors do not call back into this
    // deleted part.
    for (CEffectMIDINode* node : m_Nodes)
        node->SetConnection(false, 0);
}

int32_t CEffectMIDIPart::ConnectNode(CEffectMIDINode* node, uint16_t channelMask, int32_t value)
{
    RTASCallRecord().Append("CEffectMIDIPart::ConnectNode(%s, 0x%x, %d)", node ? node->GetName().c_str() : "null",
                            unsigned(channelMask), int(value));
    if (!node || node->GetPart() != this)
    {
        std::fprintf(stderr, "RTAS stand-in: connecting a MIDI node of another instance\n");
        return kRTASErrBadArgument;
    }
    if (m_TornDown)
        return kRTASErrNoMIDI;
    // Connecting again only changes the channel mask; the node must not be listed twice.
    if (!node->IsConnected())
        m_Nodes.push_back(node);
    node->SetConnection(true, channelMask);
    return kRTASNoError;
}

void CEffectMIDIPart::DisconnectNode(CEffectMIDINode* node)
{
    m_Nodes.erase(std::remove(m_Nodes.begin(), m_Nodes.end(), node), m_Nodes.end());
    if (node)
        node->SetConnection(false, 0);
}

void CEffectMIDIPart::TearDown()
{
    for (CEffectMIDINode* node : m_Nodes)
        node->SetConnection(false, 0);
    m_Nodes.clear();
    // This is final: ConnectNode answers kRTASErrNoMIDI from now on.
    m_TornDown = true;
}
