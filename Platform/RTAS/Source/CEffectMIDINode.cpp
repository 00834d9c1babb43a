/*
 * Holds what input and output nodes share: part, name, buffer size, connection state and channel
 * mask.
 */
#include "RTAS/CEffectMIDINode.h"

#include "RTAS/CEffectMIDIPart.h"

CEffectMIDINode::CEffectMIDINode(CEffectMIDIPart* part, const char* name, int32_t bufferSize)
    : m_Part(part), m_Name(name ? name : ""), m_BufferSize(bufferSize > 0 ? bufferSize : 0)
{
}

CEffectMIDINode::~CEffectMIDINode()
{
    // A connected node leaves the part's list, which would otherwise keep a dangling pointer.
    if (m_Connected && m_Part)
        m_Part->DisconnectNode(this);
}

void CEffectMIDINode::SetConnection(bool connected, uint16_t channelMask)
{
    m_Connected = connected;
    m_ChannelMask = connected ? channelMask : 0;
}
