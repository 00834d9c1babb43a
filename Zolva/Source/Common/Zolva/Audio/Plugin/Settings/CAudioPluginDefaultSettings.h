#pragma once

#include "Zolva/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zolva/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCSetting.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCSettings.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/Core/System/CMTEventProvider.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"

#include <atomic>

namespace Zolva {
namespace Audio {
namespace Plugin {

// The global settings of one plug-in configuration and their settings file (the data path's
// GetGlobalSettingsFile, "global.pref" for a bundle): XML root "GlobalSettings", "version" 4, "skinFile" (relative
// to the plug-in's data folder when inside it, absolute otherwise), "inputCCSettings" and "outputCCSettings" (item
// vectors of MIDI CC settings), "outputRefreshRate" (from version 3) and "programChangeChannel" (from version 4).
// A file is read whatever its root element is called.
//
// The default mapping comes from the parameter descriptions given once by SetParamsInfo: inputs on any channel
// with CC numbers from 0 (with more than 128 inputs, channels 1-16 with CC 0-127 in turn), outputs on channel 1
// with CC numbers from 1; MIDI off; automation on for inputs, off for outputs; each parameter's range.
//
// Threads: the editor changes and saves the settings on the main thread; instances read them on the main thread,
// the program-change channel on the audio thread. The input settings and descriptions, the output ones and the
// skin file each have their own lock; the refresh rates and the channel are atomics. Events are notified on the
// setter's thread (the two CC events while that side's lock is held). The data path is not owned and must
// outlive the object.
class CAudioPluginDefaultSettings : public virtual Serialization::ISerializable,
                                    public virtual IAudioPluginDefaultSettings
{
public:
    typedef CMIDICCSettings Settings;
    typedef CMIDICCSettings::Vector SettingsVector;
    typedef CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo,
                                              Containers::IConstVector<DataModel::Objects::IConstParamInfo>>
        Descriptions;

    // No parameters yet; skin file = the data path's default skin (now), program changes ignored, 50 Hz.
    explicit CAudioPluginDefaultSettings(const IAudioPluginDataPath& dataPath);
    ~CAudioPluginDefaultSettings() override;

    CAudioPluginDefaultSettings(const CAudioPluginDefaultSettings&) = delete;
    CAudioPluginDefaultSettings& operator=(const CAudioPluginDefaultSettings&) = delete;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Resets the skin, the CC settings and the refresh rate to their defaults, then reads the settings file when it
    // can be read (the program-change channel is kept when the file has none). Nothing without a settings path.
    void Load() override;
    // Writes the settings file (replacing it whole). False when it could not be written (the file stays as it
    // was) or when there is no settings path.
    bool Save() override;
    void SetSkinFile(const char* path) override;
    // Copies the given settings into the first entries and notifies, changed or not.
    void SetInputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings) override;
    void SetOutputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings) override;
    // Stores and notifies when the rate differs (a NaN changes nothing).
    void SetOutputRefreshRate(double rate) override;
    void SetProgramChangeChannel(int channel) override;
    void GetSkinFile(char*& path) const override;
    void GetInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const override;
    void GetOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const override;
    double GetOutputRefreshRate() const override;
    int GetProgramChangeChannel() const override;
    void GetDefaultSkinFile(char*& path) const override;
    void GetDefaultInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const override;
    void GetDefaultOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const override;
    void SetDefaultOutputRefreshRate(double rate);
    double GetDefaultOutputRefreshRate() const override;
    Core::IEventProvider& GetInputCCSettingsChangedEvent() override;
    Core::IEventProvider& GetOutputCCSettingsChangedEvent() override;
    // Never notified by this class.
    Core::IEventProvider& GetSpareChangedEvent() override;
    Core::IEventProvider& GetOutputRefreshRateChangedEvent() override;

    // Copies the parameter descriptions, sizes the CC settings to them and gives them the default mapping.
    void SetParamsInfo(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& inputs,
                       const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& outputs);

private:
    Settings m_InputCCSettings;
    Settings m_OutputCCSettings;
    Core::CCharString m_SkinFile;
    const IAudioPluginDataPath& m_DataPath;
    std::atomic<int> m_ProgramChangeChannel;
    System::CMTEventProvider m_InputCCSettingsChanged;
    System::CMTEventProvider m_OutputCCSettingsChanged;
    System::CMTEventProvider m_SpareChanged;
    System::CMTEventProvider m_OutputRefreshRateChanged;
    Descriptions m_InputDescriptions;
    Descriptions m_OutputDescriptions;
    mutable System::CCriticalSection m_InputLock;
    mutable System::CCriticalSection m_OutputLock;
    mutable System::CCriticalSection m_SkinLock;
    Core::CCharString m_DataFolder;
    std::atomic<double> m_OutputRefreshRate;
    std::atomic<double> m_DefaultOutputRefreshRate;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
