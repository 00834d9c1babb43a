#pragma once

#include "VST3/FUnknown.h"

namespace VST3 {

// One event of a block: note on, note off or polyphonic pressure (the kinds our host sends and reads).
struct Event
{
    enum EventTypes : uint16_t
    {
        kNoteOnEvent = 0,
        kNoteOffEvent = 1,
        kDataEvent = 2,
        kPolyPressureEvent = 3,
    };

    struct NoteOnEvent
    {
        int16_t channel;
        int16_t pitch;
        float tuning;
        float velocity;
        int32 length;
        int32 noteId;
    };
    struct NoteOffEvent
    {
        int16_t channel;
        int16_t pitch;
        float velocity;
        int32 noteId;
        float tuning;
    };
    struct PolyPressureEvent
    {
        int16_t channel;
        int16_t pitch;
        float pressure;
        int32 noteId;
    };

    int32 busIndex;
    int32 sampleOffset;
    double ppqPosition;
    uint16_t flags;
    uint16_t type;
    union
    {
        NoteOnEvent noteOn;
        NoteOffEvent noteOff;
        PolyPressureEvent polyPressure;
    };
};

// The events of one block, in time order.
class IEventList : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x4576744C, 0x69737400, 0x0000000F);

    virtual int32 getEventCount() = 0;
    virtual tresult getEvent(int32 index, Event& e) = 0;
    virtual tresult addEvent(Event& e) = 0;
};

} // namespace VST3
