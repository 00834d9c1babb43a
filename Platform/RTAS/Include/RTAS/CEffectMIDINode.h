#pragma once

#include "RTAS/RTASTypes.h"

#include <string>

class CEffectMIDIPart;

// A MIDI endpoint of an instance, made on its MIDI part and owned by the plug-in. Connected nodes take part in
// the host's MIDI; deleting a node disconnects it.
class CEffectMIDINode
{
public:
    CEffectMIDINode(CEffectMIDIPart* part, const char* name, int32_t bufferSize);
    virtual ~CEffectMIDINode();

    CEffectMIDINode(const CEffectMIDINode&) = delete;
    CEffectMIDINode& operator=(const CEffectMIDINode&) = delete;

    virtual bool IsInput() const = 0;
    const std::string& GetName() const { return m_Name; }
    int32_t GetBufferSize() const { return m_BufferSize; }
    bool IsConnected() const { return m_Connected; }
    uint16_t GetChannelMask() const { return m_ChannelMask; }
    CEffectMIDIPart* GetPart() const { return m_Part; }

    // Library internals (CEffectMIDIPart::ConnectNode and DisconnectNode).
    void SetConnection(bool connected, uint16_t channelMask);

private:
    CEffectMIDIPart* m_Part;
    std::string m_Name;
    int32_t m_BufferSize;
    bool m_Connected = false;
    uint16_t m_ChannelMask = 0;
};
