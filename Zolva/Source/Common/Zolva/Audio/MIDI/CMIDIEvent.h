#pragma once

#include "Zolva/Audio/MIDI/IMIDIEvent.h"

namespace Zolva {
namespace Audio {
namespace MIDI {

// One MIDI message held by value: four bytes, their count and a time in samples from the start of the block. A
// new record is a complete three-byte message of zeros at time 0, ready for the accessors of MIDIMessage.h.
// Copying copies all four bytes whatever the count. Records live in arrays and dynamic vectors and are handed
// out through the collection interfaces; no allocation, no lock.
class CMIDIEvent : public virtual IMIDIEvent
{
public:
    CMIDIEvent() : m_Data{0, 0, 0, 0}, m_Size(3), m_Time(0.0) {}

    // Count and time from the source, then all four of its bytes (none when it has no storage).
    explicit CMIDIEvent(const IConstMIDIEvent& other) : m_Data{0, 0, 0, 0}, m_Size(other.GetSize()), m_Time(other.GetTime())
    {
        CopyBytes(other.GetData());
    }

    CMIDIEvent(const CMIDIEvent& other) : IConstMIDIEvent(), IMIDIEvent(), m_Size(other.m_Size), m_Time(other.m_Time)
    {
        CopyBytes(other.m_Data);
    }

    CMIDIEvent& operator=(const CMIDIEvent& other)
    {
        CopyBytes(other.m_Data);
        m_Size = other.m_Size;
        m_Time = other.m_Time;
        return *this;
    }

    int GetSize() const override { return m_Size; }
    const unsigned char* GetData() const override { return m_Data; }
    double GetTime() const override { return m_Time; }

    void SetSize(int size) override { m_Size = size; }
    unsigned char* GetData() override { return m_Data; }
    void SetTime(double time) override { m_Time = time; }

private:
    void CopyBytes(const unsigned char* bytes)
    {
        if (!bytes)
            return;
        for (int i = 0; i < 4; ++i)
            m_Data[i] = bytes[i];
    }

    unsigned char m_Data[4];
    int m_Size;
    double m_Time;
};

} // namespace MIDI
} // namespace Audio
} // namespace Zolva
