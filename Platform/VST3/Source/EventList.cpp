/*
 * Holds a block's events in slots made once at construction, so that adding one only copies it
 * into the next free slot. The first m_Count slots are the valid ones, and reads beyond them are
 * refused.
 */
#include "VST3/EventList.h"
#include "VST3/ReferenceCount.h"

namespace VST3 {

// A negative size becomes 0, giving a list that refuses every event.
EventList::EventList(int32 maxSize) : m_References(1), m_Events(maxSize > 0 ? maxSize : 0), m_Count(0) {}

EventList::~EventList() {}

tresult EventList::queryInterface(const TUID iid, void** object)
{
    if (!object)
        return kInvalidArgument;
    const bool found = IdsEqual(iid, IEventList::iid) || IdsEqual(iid, FUnknown::iid);
    return AnswerInterface(found ? static_cast<IEventList*>(this) : nullptr, object, m_References);
}

uint32 EventList::addRef() { return ++m_References; }

uint32 EventList::release()
{
    return ReleaseReference(m_References, [this] { delete this; });
}

int32 EventList::getEventCount() { return m_Count; }

tresult EventList::getEvent(int32 index, Event& e)
{
    if (index < 0 || index >= m_Count)
        return kInvalidArgument;
    e = m_Events[index];
    return kResultOk;
}

tresult EventList::addEvent(Event& e)
{
    // With room for 2, the third event is refused and the stored two stay as they are.
    if (m_Count >= static_cast<int32>(m_Events.size()))
        return kResultFalse;
    m_Events[m_Count++] = e;
    return kResultOk;
}

} // namespace VST3
