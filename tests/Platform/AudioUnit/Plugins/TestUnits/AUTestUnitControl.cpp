/*
 * Keeps the one set-up object that units and tests share, and answers the requests tests send by
 * name. A request hands out that object, restores its defaults first, or makes the most recently
 * opened unit report a gesture or send MIDI. The non-null answers are all the address of the same
 * static object, so a pointer fetched earlier outlives a reset and sees the new contents.
 */
#include <cstring>

#include "AudioUnitPlugin/AUCallRecord.h"
#include "AudioUnitPlugin/AUComponentHooks.h"
#include "TestUnits/AUTestUnitState.h"
#include "TestUnits/CAUTestUnit.h"

AUTestUnitsSetup& GetAUTestUnitsSetup()
{
    static AUTestUnitsSetup setup{};
    return setup;
}

void ResetAUTestUnitsSetup()
{
    AUTestUnitsSetup& setups = GetAUTestUnitsSetup();
    // Assigning in place zeroes the observations too, while the references held by open units stay
    // valid.
    setups = AUTestUnitsSetup{};
    for (AUTestUnitSetup& unit : setups.units)
    {
        unit.gain = 1.0f;
        unit.inputBusCount = 1;
        unit.outputBusCount = 1;
        unit.channelInfoCount = 1;
        // Zero would be a valid parameter index, so -1 is what makes ReportGesture do nothing by
        // default.
        unit.gestureParameter = -1;
        for (int i = 0; i < 8; ++i)
            unit.inputChannels[i] = unit.outputChannels[i] = 2;
    }
    setups.units[kAUTestEffect].channelInfos[0][0] = -1;
    setups.units[kAUTestEffect].channelInfos[0][1] = -1;
    setups.units[kAUTestInstrument].inputBusCount = 0;
    setups.units[kAUTestInstrument].channelInfos[0][0] = 0;
    setups.units[kAUTestInstrument].channelInfos[0][1] = 2;
    setups.units[kAUTestConverter].channelInfos[0][0] = 2;
    setups.units[kAUTestConverter].channelInfos[0][1] = 2;
    AudioUnitPlugin::GetAUCallRecord().Clear();
}

// "setup": the set-ups (AUTestUnitsSetup); "reset": the defaults and an empty record, answers the set-ups;
// "gesture" and "midiout": the newest open instance reports its set-up's gesture or sends its MIDI, answers the
// set-ups (null without an instance).
void* AUComponentControl(const char* request)
{
    if (std::strcmp(request, "setup") == 0)
        return &GetAUTestUnitsSetup();
    if (std::strcmp(request, "reset") == 0)
    {
        ResetAUTestUnitsSetup();
        return &GetAUTestUnitsSetup();
    }
    const bool gesture = std::strcmp(request, "gesture") == 0;
    if (gesture || std::strcmp(request, "midiout") == 0)
    {
        CAUTestUnit* unit = CAUTestUnit::Newest();
        if (!unit)
            return nullptr;
        if (gesture)
            unit->ReportGesture();
        else
            unit->SendMIDIOut();
        return &GetAUTestUnitsSetup();
    }
    return nullptr;
}
