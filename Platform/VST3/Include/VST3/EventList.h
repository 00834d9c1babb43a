#pragma once

#include <atomic>
#include <vector>

#include "VST3/IEventList.h"

namespace VST3 {

// The events of one block, with room for a fixed number of events reserved at construction, so that adding and
// clearing allocate nothing; an event beyond the room is refused (kResultFalse). Created with one reference.
class EventList : public IEventList
{
public:
    explicit EventList(int32 maxSize = 50);
    virtual ~EventList();

    tresult queryInterface(const TUID iid, void** object) override;
    uint32 addRef() override;
    uint32 release() override;
    int32 getEventCount() override;
    tresult getEvent(int32 index, Event& e) override;
    tresult addEvent(Event& e) override;

    void clear() { m_Count = 0; }

private:
    std::atomic<uint32> m_References;
    std::vector<Event> m_Events;
    int32 m_Count;
};

} // namespace VST3
