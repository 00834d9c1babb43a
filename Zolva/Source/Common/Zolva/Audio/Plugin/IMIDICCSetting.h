#pragma once

#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/DataModel/ResponseCurves.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// How one plug-in parameter is tied to MIDI and to host automation: MIDI control on or off, channel (1-16; 0
// matches any channel for input settings), controller number, message type (0 "CC", 1 "NoteOnOff", 2 "Note"),
// host automation on or off, and the mapping of a normalised control position to a parameter value (a response
// curve, DataModel::EResponseCurve, and the values at positions 0 and 1). Every setter stores and notifies the
// change event only when the value differs; no setter checks ranges.
class IMIDICCSetting
{
public:
    virtual void SetMIDIEnabled(bool enabled) = 0;
    virtual bool IsMIDIEnabled() const = 0;
    virtual int GetType() const = 0;
    virtual void SetType(int type) = 0;
    virtual int GetChannel() const = 0;
    virtual void SetChannel(int channel) = 0;
    virtual int GetNumber() const = 0;
    virtual void SetNumber(int number) = 0;
    virtual void SetAutomationEnabled(bool enabled) = 0;
    virtual bool IsAutomationEnabled() const = 0;
    virtual DataModel::EResponseCurve GetCurve() const = 0;
    virtual void SetCurve(int curve) = 0;
    virtual double GetMin() const = 0;
    // A value unordered with the stored one (a NaN on either side) counts as equal and is not stored.
    virtual void SetMin(double min) = 0;
    virtual double GetMax() const = 0;
    virtual void SetMax(double max) = 0;
    // Thread-safe; notified on the thread that made the change.
    virtual Core::IEventProvider& GetChangeEvent() = 0;
    virtual ~IMIDICCSetting() {}
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
