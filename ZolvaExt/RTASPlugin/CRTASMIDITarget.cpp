/*
 * Turns each MIDI event into a fixed-size record on the stack and posts it to the host's output
 * node.
 */
#include "ZolvaExt/RTASPlugin/CRTASMIDITarget.h"

#include "RTAS/CEffectMIDIRTASBufferedOutputNode.h"

namespace ZolvaExt {
namespace RTASPlugin {

CRTASMIDITarget::CRTASMIDITarget(CEffectMIDIRTASBufferedOutputNode* node) : m_pNode(node) {}

CRTASMIDITarget::~CRTASMIDITarget() {}

bool CRTASMIDITarget::SendEvent(const Zolva::Audio::MIDI::IConstMIDIEvent& event)
{
    if (!m_pNode)
        return false;
    SMIDIBufferedRecord record{0, 0, {0, 0, 0, 0}, 0};
    const double time = event.GetTime();
    // Fractions are cut, so 10.9 becomes 10. Negative, too large and NaN times become 0, because
    // converting them to uint32_t would be undefined.
    record.fTimestamp = time > 0.0 && time < 4294967295.0 ? static_cast<uint32_t>(time) : 0;
    const int size = event.GetSize();
    // The record has four data bytes: a size of 6 is cut to 4, a negative one counts as 0.
    const int length = size < 0 ? 0 : size > 4 ? 4 : size;
    record.fLength = length;
    const unsigned char* data = event.GetData();
    for (int i = 0; data && i < length; ++i)
        record.fData[i] = data[i];
    return m_pNode->PostMIDIRecord(record) != kRTASErrNodeUnavailable;
}

bool CRTASMIDITarget::SendEvents(const Zolva::Containers::IConstVector<Zolva::Audio::MIDI::IConstMIDIEvent>& events)
{
    bool result = true;
    for (int i = 0; i < events.GetCount() && result; ++i)
        result = SendEvent(events.GetItem(i));
    return result;
}

} // namespace RTASPlugin
} // namespace ZolvaExt
