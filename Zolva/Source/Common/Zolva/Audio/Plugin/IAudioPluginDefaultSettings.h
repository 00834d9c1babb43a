#pragma once

#include "Zolva/Audio/Plugin/IMIDICCSetting.h"
#include "Zolva/Core/Containers/IConstVector.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Core/IEventProvider.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The user's global settings of a plug-in: the global skin, the default MIDI mapping of every input and output
// parameter, the output refresh rate (Hz) and the MIDI channel on which program changes select presets (-1
// ignored, 0 any channel, 1-16 that channel); with their defaults and change events. Saved in the settings file
// by Save, read back by Load.
class IAudioPluginDefaultSettings
{
public:
    virtual void Load() = 0;
    // False when the settings file could not be written.
    virtual bool Save() = 0;
    virtual void SetSkinFile(const char* path) = 0;
    virtual void SetInputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings) = 0;
    virtual void SetOutputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings) = 0;
    virtual void SetOutputRefreshRate(double rate) = 0;
    virtual void SetProgramChangeChannel(int channel) = 0;
    // A new[] copy of the skin file that the caller frees.
    virtual void GetSkinFile(char*& path) const = 0;
    // Copy the settings into the given vector (the first min(counts) entries).
    virtual void GetInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const = 0;
    virtual void GetOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const = 0;
    virtual double GetOutputRefreshRate() const = 0;
    // Any thread, the audio thread included; no lock.
    virtual int GetProgramChangeChannel() const = 0;
    virtual void GetDefaultSkinFile(char*& path) const = 0;
    virtual void GetDefaultInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const = 0;
    virtual void GetDefaultOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const = 0;
    virtual double GetDefaultOutputRefreshRate() const = 0;
    virtual Core::IEventProvider& GetInputCCSettingsChangedEvent() = 0;
    virtual Core::IEventProvider& GetOutputCCSettingsChangedEvent() = 0;
    virtual Core::IEventProvider& GetSpareChangedEvent() = 0;
    virtual Core::IEventProvider& GetOutputRefreshRateChangedEvent() = 0;
    virtual ~IAudioPluginDefaultSettings() {}
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
