/*
 * Keeps one controller setting in step with the controller number and channel of a watched
 * message, through a listener registered from construction to destruction.
 */
#include "Zolva/Audio/Plugin/MIDIControl/CMIDILearner.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

CMIDILearner::CMIDILearner(IConstMIDICCMessage& source, IMIDICCSetting& target, bool enabled)
    : Core::CEnable(enabled), m_Source(source), m_Target(target), m_Listener(this, &CMIDILearner::OnCCMessageChanged)
{
    m_Source.GetChangeEvent().AddListener(&m_Listener);
}

CMIDILearner::~CMIDILearner()
{
    m_Source.GetChangeEvent().RemoveListener(&m_Listener);
}

void CMIDILearner::OnCCMessageChanged()
{
    // The listener stays registered while learning is off, so enabling copies nothing until the
    // next notification.
    if (!IsEnabled())
        return;
    m_Target.SetNumber(m_Source.GetNumber());
    m_Target.SetChannel(m_Source.GetChannel());
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
