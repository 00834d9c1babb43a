/*
 * Keeps the default skin, controller mappings, output refresh rate and program change channel, and
 * moves them to and from an XML settings file. SetParamsInfo has to come before Load, because it
 * sizes the mappings by the parameters and overwrites them with defaults. Load resets the skin,
 * mappings and rate, then reads the file over them; Save writes the current values. The skin, the
 * inputs and the outputs each have their own lock, taken one at a time, while the rates and the
 * channel are atomic. Change events are raised by setters, not by Load.
 */
#include "Zolva/Audio/Plugin/Settings/CAudioPluginDefaultSettings.h"

#include "Zolva/Audio/Plugin/MIDIControl/CopyMIDICCSettings.h"
#include "Zolva/Audio/Plugin/Paths/PluginFolders.h"
#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/Containers/TVectorDeSerializer.h"
#include "Zolva/Core/Serialization/Containers/TVectorSerializer.h"
#include "Zolva/Core/System/CFilePath.h"

#include <algorithm>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// Written with every save. DeSerialize compares a file's version with fixed numbers to know which
// values it holds, so a value added to the format needs a new version and a test there.
const int CurrentVersion = 4;
const double DefaultRefreshRate = 50.0;
const char* const ItemKey = "item";

// Fills count settings with channels and CC numbers that start at (channel, number) and advance one number per
// setting, the number wrapping from 127 to 0 with the channel going on (16 back to 1).
void FillMapping(Containers::IVector<IMIDICCSetting>& settings,
                 const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& descriptions, int channel,
                 int number, bool anyChannel, bool automation)
{
    // Settings beyond the shorter of the two lists are left untouched.
    const int count = std::min(settings.GetCount(), descriptions.GetCount());
    for (int i = 0; i < count; ++i)
    {
        IMIDICCSetting& setting = settings.GetItem(i);
        const DataModel::Objects::IConstParamInfo& description = descriptions.GetItem(i);
        setting.SetChannel(anyChannel ? 0 : channel);
        // With any channel the number is the plain index, so the caller must ask for that only
        // with at most 128 settings.
        setting.SetNumber(anyChannel ? i : number);
        // The mapping is filled in ready for use, but MIDI control stays off until it is enabled
        // for the setting.
        setting.SetMIDIEnabled(false);
        setting.SetAutomationEnabled(automation);
        setting.SetMin(description.GetMin());
        setting.SetMax(description.GetMax());
        // Starting at channel 1, number 1, the setting at index 126 gets number 127 and the one at
        // index 127 gets channel 2, number 0. After 16 * 128 = 2048 settings the pairs repeat.
        if (++number == 128)
        {
            number = 0;
            if (++channel > 16)
                channel = 1;
        }
    }
}

void CopyDescriptions(CAudioPluginDefaultSettings::Descriptions& target,
                      const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& source)
{
    const int count = source.GetCount();
    target.GetVector().Resize(count, true);
    for (int i = 0; i < count; ++i)
        target.GetVector()[i] = source.GetItem(i);
}

} // namespace

CAudioPluginDefaultSettings::CAudioPluginDefaultSettings(const IAudioPluginDataPath& dataPath)
    : m_DataPath(dataPath), m_ProgramChangeChannel(-1), m_OutputRefreshRate(DefaultRefreshRate),
      m_DefaultOutputRefreshRate(DefaultRefreshRate)
{
    m_SkinFile = m_DataPath.GetDefaultSkinFile();
    char* folder = nullptr;
    GetPluginDataFolder(folder);
    m_DataFolder.Attach(folder);
}

CAudioPluginDefaultSettings::~CAudioPluginDefaultSettings() {}

void CAudioPluginDefaultSettings::SetParamsInfo(
    const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& inputs,
    const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& outputs)
{
    {
        // The descriptions and the mapping change under one lock, so a reader that takes it never
        // meets a mapping sized for other parameters. The block ends before the output lock is
        // taken, so the two are never held together.
        Core::CAutoLock lock(m_InputLock);
        CopyDescriptions(m_InputDescriptions, inputs);
        m_InputCCSettings.GetVector().Resize(inputs.GetCount(), true);
        GetDefaultInputCCSettings(m_InputCCSettings);
    }
    Core::CAutoLock lock(m_OutputLock);
    CopyDescriptions(m_OutputDescriptions, outputs);
    m_OutputCCSettings.GetVector().Resize(outputs.GetCount(), true);
    GetDefaultOutputCCSettings(m_OutputCCSettings);
}

void CAudioPluginDefaultSettings::GetDefaultInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const
{
    // Up to 128 inputs fit the numbers of a single channel and can listen on any. With 129,
    // channels are assigned from 1 and the last input gets channel 2, number 0. No lock is taken
    // here: SetParamsInfo and Load already hold the input lock when they call.
    const bool anyChannel = std::min(settings.GetCount(), m_InputDescriptions.GetCount()) <= 128;
    FillMapping(settings, m_InputDescriptions, 1, 0, anyChannel, true);
}

void CAudioPluginDefaultSettings::GetDefaultOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const
{
    // Outputs always get a definite channel, beginning with number 1 on channel 1, and have
    // automation off.
    FillMapping(settings, m_OutputDescriptions, 1, 1, false, false);
}

void CAudioPluginDefaultSettings::Load()
{
    // Without a path nothing is reset either, so the current values stay.
    const char* path = m_DataPath.GetGlobalSettingsFile();
    if (!path || !*path)
        return;
    {
        Core::CAutoLock lock(m_SkinLock);
        // Asked for again because the paths may have been initialised after the constructor ran.
        m_SkinFile = m_DataPath.GetDefaultSkinFile();
    }
    {
        Core::CAutoLock lock(m_InputLock);
        GetDefaultInputCCSettings(m_InputCCSettings);
    }
    {
        Core::CAutoLock lock(m_OutputLock);
        GetDefaultOutputCCSettings(m_OutputCCSettings);
    }
    // Stored directly rather than through SetOutputRefreshRate, so no change event is raised.
    m_OutputRefreshRate.store(m_DefaultOutputRefreshRate.load());
    Serialization::CXmlDataObject document("Root");
    if (document.LoadFromFile(path))
        DeSerialize(document);
}

bool CAudioPluginDefaultSettings::Save()
{
    const char* path = m_DataPath.GetGlobalSettingsFile();
    if (!path || !*path)
        return false;
    // If any value fails to serialise, the save ends before the file is written.
    Serialization::CXmlDataObject document("GlobalSettings");
    // The document reports a file it cannot write; the file on disk stays as it was.
    return Serialize(document) && document.SaveToFile(path);
}

bool CAudioPluginDefaultSettings::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Results are joined with &= so that a failed write does not keep the later values from being
    // tried.
    bool result = stream.WriteInt("version", CurrentVersion);
    {
        Core::CAutoLock lock(m_SkinLock);
        System::CFilePath skin(m_SkinFile.GetString());
        // Kept relative to the data folder, so the setting still fits when that folder lies
        // elsewhere; DeSerialize makes it absolute again.
        skin.MakeRelativeTo(m_DataFolder.GetString());
        result &= stream.WriteString("skinFile", skin.GetString());
    }
    {
        Core::CAutoLock lock(m_InputLock);
        const Serialization::TVectorSerializer<SettingsVector> settings(m_InputCCSettings.GetVector(), ItemKey);
        result &= stream.WriteObject("inputCCSettings", settings);
    }
    {
        Core::CAutoLock lock(m_OutputLock);
        const Serialization::TVectorSerializer<SettingsVector> settings(m_OutputCCSettings.GetVector(), ItemKey);
        result &= stream.WriteObject("outputCCSettings", settings);
    }
    result &= stream.WriteDouble("outputRefreshRate", m_OutputRefreshRate.load());
    result &= stream.WriteInt("programChangeChannel", m_ProgramChangeChannel.load());
    return result;
}

bool CAudioPluginDefaultSettings::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // An incremental stream may carry just some of the values: the version tests are passed over,
    // and missing values do not make the call fail.
    const bool incremental = stream.IsIncremental();
    // 0 counts as older than every version tested below.
    int version = 0;
    bool result = stream.ReadInt("version", version);

    std::unique_ptr<char[]> skinFile;
    if (stream.ReadString("skinFile", skinFile))
    {
        System::CFilePath skin;
        // release() hands the buffer to the path, which leaves the smart pointer nothing to
        // delete.
        skin.Attach(skinFile.release());
        // Without a data folder a relative path stays as it is rather than becoming one below the root.
        if (!m_DataFolder.IsEmpty())
            skin.MakeAbsolute(m_DataFolder.GetString());
        Core::CAutoLock lock(m_SkinLock);
        m_SkinFile = skin.GetString();
    }
    else
        result = false;

    {
        Core::CAutoLock lock(m_InputLock);
        // Reads straight into the live mapping, hence the lock around the whole read.
        Serialization::TVectorDeSerializer<SettingsVector> settings(m_InputCCSettings.GetVector(), ItemKey);
        result &= stream.ReadObject("inputCCSettings", settings);
    }
    {
        Core::CAutoLock lock(m_OutputLock);
        Serialization::TVectorDeSerializer<SettingsVector> settings(m_OutputCCSettings.GetVector(), ItemKey);
        result &= stream.ReadObject("outputCCSettings", settings);
    }

    // A version 3 file has the rate but no program change channel: the rate is read and the
    // channel becomes -1. A version 2 file has neither, and the rate falls back to the default.
    if (version > 2 || incremental)
    {
        // Seeded with the current rate, so a read that leaves the variable alone stores the same
        // value back.
        double rate = m_OutputRefreshRate.load();
        result &= stream.ReadDouble("outputRefreshRate", rate);
        m_OutputRefreshRate.store(rate);
    }
    else
        m_OutputRefreshRate.store(GetDefaultOutputRefreshRate());

    if (version > 3 || incremental)
    {
        int channel = m_ProgramChangeChannel.load();
        result &= stream.ReadInt("programChangeChannel", channel);
        m_ProgramChangeChannel.store(channel);
    }
    else
        m_ProgramChangeChannel.store(-1);

    return result || incremental;
}

void CAudioPluginDefaultSettings::SetSkinFile(const char* path)
{
    Core::CAutoLock lock(m_SkinLock);
    m_SkinFile = path;
}

void CAudioPluginDefaultSettings::SetInputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings)
{
    Core::CAutoLock lock(m_InputLock);
    CopyMIDICCSettings(settings, m_InputCCSettings);
    // Notified inside the lock, so no other thread can replace the mapping between the copy and
    // the event.
    m_InputCCSettingsChanged.Notify();
}

void CAudioPluginDefaultSettings::SetOutputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings)
{
    Core::CAutoLock lock(m_OutputLock);
    CopyMIDICCSettings(settings, m_OutputCCSettings);
    m_OutputCCSettingsChanged.Notify();
}

void CAudioPluginDefaultSettings::SetOutputRefreshRate(double rate)
{
    const double stored = m_OutputRefreshRate.load();
    // False for an equal rate and for a NaN, so neither is stored or raises an event.
    if (!(rate < stored || rate > stored))
        return;
    m_OutputRefreshRate.store(rate);
    m_OutputRefreshRateChanged.Notify();
}

void CAudioPluginDefaultSettings::SetProgramChangeChannel(int channel)
{
    // Unlike the refresh rate, a new channel raises no event.
    m_ProgramChangeChannel.store(channel);
}

void CAudioPluginDefaultSettings::GetSkinFile(char*& path) const
{
    Core::CAutoLock lock(m_SkinLock);
    // The caller gets its own copy, made under the lock, so a later SetSkinFile cannot change it.
    path = m_SkinFile.Duplicate();
}

void CAudioPluginDefaultSettings::GetInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const
{
    Core::CAutoLock lock(m_InputLock);
    CopyMIDICCSettings(m_InputCCSettings, settings);
}

void CAudioPluginDefaultSettings::GetOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const
{
    Core::CAutoLock lock(m_OutputLock);
    CopyMIDICCSettings(m_OutputCCSettings, settings);
}

double CAudioPluginDefaultSettings::GetOutputRefreshRate() const
{
    return m_OutputRefreshRate.load();
}

int CAudioPluginDefaultSettings::GetProgramChangeChannel() const
{
    return m_ProgramChangeChannel.load();
}

void CAudioPluginDefaultSettings::GetDefaultSkinFile(char*& path) const
{
    // Comes from the data path and not from the stored skin, so the skin lock is not needed.
    path = Core::CCharString(m_DataPath.GetDefaultSkinFile()).Duplicate();
}

void CAudioPluginDefaultSettings::SetDefaultOutputRefreshRate(double rate)
{
    // The rate in use does not change; the new default counts from the next Load, or when
    // DeSerialize reads a file of version 2 or older.
    m_DefaultOutputRefreshRate.store(rate);
}

double CAudioPluginDefaultSettings::GetDefaultOutputRefreshRate() const
{
    return m_DefaultOutputRefreshRate.load();
}

Core::IEventProvider& CAudioPluginDefaultSettings::GetInputCCSettingsChangedEvent()
{
    return m_InputCCSettingsChanged;
}

Core::IEventProvider& CAudioPluginDefaultSettings::GetOutputCCSettingsChangedEvent()
{
    return m_OutputCCSettingsChanged;
}

Core::IEventProvider& CAudioPluginDefaultSettings::GetSpareChangedEvent()
{
    return m_SpareChanged;
}

Core::IEventProvider& CAudioPluginDefaultSettings::GetOutputRefreshRateChangedEvent()
{
    return m_OutputRefreshRateChanged;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
