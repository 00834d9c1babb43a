#pragma once

#include "Zolva/Audio/Plugin/IMIDICCSetting.h"
#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/Core/System/CMTEventProvider.h"

#include <atomic>

namespace Zolva {
namespace Audio {
namespace Plugin {

// A MIDI CC setting held by value in the settings collections: channel 0, number 0, MIDI off, curve "Linear",
// type "CC", min and max 0, and host automation as the constructor's flag (also the automation value given to a
// setting read from a stream of version 2 or lower, which has no automation key).
//
// Saved form (named keys, written in this order): "channel", "version" (3), "number", "midiEnabled",
// "automationEnabled", "curve" (the curve's name), "min", "max", "type" ("CC", "NoteOnOff", "Note"). Versions 0 to
// 2 are read as well: version 0 and 1 have one "enabled" flag and no "type", version 2 adds "type".
//
// Threads: the values are atomics, written by the editor or the state reader while the audio thread reads them
// (each value is whole; a reader may see some values of a change before the others). The change event is
// thread-safe and runs its listeners on the thread of the change. Assignment copies the values without notifying.
class CMIDICCSetting : public virtual IMIDICCSetting, public virtual Serialization::ISerializable
{
public:
    explicit CMIDICCSetting(bool automationEnabled = false);
    // Every value; the old-format automation default, which the interface does not show, takes the automation
    // flag. The change event is new.
    explicit CMIDICCSetting(const IMIDICCSetting& other);
    // All values, the old-format default included; the change event is new.
    CMIDICCSetting(const CMIDICCSetting& other);
    // Notifies nothing; listeners still registered are forgotten, not deleted.
    ~CMIDICCSetting() override;

    // All values, the old-format default included, without notification.
    CMIDICCSetting& operator=(const CMIDICCSetting& other);
    // Channel, number, both flags, min, max, type and curve; not the old-format default.
    bool operator==(const CMIDICCSetting& other) const;
    bool operator!=(const CMIDICCSetting& other) const { return !(*this == other); }

    void SetMIDIEnabled(bool enabled) override;
    bool IsMIDIEnabled() const override;
    int GetType() const override;
    void SetType(int type) override;
    int GetChannel() const override;
    void SetChannel(int channel) override;
    int GetNumber() const override;
    void SetNumber(int number) override;
    void SetAutomationEnabled(bool enabled) override;
    bool IsAutomationEnabled() const override;
    DataModel::EResponseCurve GetCurve() const override;
    void SetCurve(int curve) override;
    double GetMin() const override;
    void SetMin(double min) override;
    double GetMax() const override;
    void SetMax(double max) override;
    Core::IEventProvider& GetChangeEvent() override;

    // Writes every key; false when a write failed or the curve or type has no name (its key is then left out).
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads what the stream's version holds; the values read stay also when the result is false. Notifies the
    // change event once when any value changed. A full read without a known "curve" resets the curve to "Linear";
    // an incremental (undo) read without "curve" keeps it. False when a key is missing or a name is unknown.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // The names under which the message types are stored; null outside 0-2.
    static const char* GetTypeName(int type);

private:
    void CopyValues(const CMIDICCSetting& other);

    std::atomic<int> m_Channel;
    std::atomic<int> m_Number;
    std::atomic<bool> m_MIDIEnabled;
    std::atomic<bool> m_AutomationEnabled;
    std::atomic<bool> m_OldFormatAutomation;
    std::atomic<double> m_Min;
    std::atomic<double> m_Max;
    std::atomic<int> m_Curve;
    std::atomic<int> m_Type;
    System::CMTEventProvider m_ChangeEvent;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
