// The presets manager of the instance internals: factory and user presets, the current preset, preset files and
// the user default preset.

#include "Zolva/Audio/Plugin/Presets/CInstancePresets.h"

#include "Zolva/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Audio/Plugin/Presets/CAudioPluginLegacyPresets.h"
#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Serialization/CXmlDataObject.h"
#include "Zolva/Core/System/CDirectoryWalker.h"
#include "Zolva/Core/System/CFilePath.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

const char* const kPresetExtension = ".preset";
const char* const kDefaultPresetName = "Default";
const char* const kUserDefaultFile = "Default.preset";
const char* const kPresetRoot = "Preset";

// A real folder, not a symbolic link to one: the scan never follows links into folders, so a link loop in the
// user's folder cannot make it recurse without end.
bool IsRealDirectory(const char* path)
{
    struct stat info;
    return lstat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

Core::CCharString JoinPath(const char* folder, const char* name)
{
    Core::CCharString path(folder ? folder : "");
    if (path.GetLength() > 0 && path.GetString()[path.GetLength() - 1] != '/')
        path.Append("/");
    path.Append(name);
    return path;
}

char* CopyText(const Core::CCharString& text)
{
    const size_t size = std::strlen(text.GetString()) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text.GetString(), size);
    return copy;
}

} // namespace





CInstancePresets::CInstancePresets(CAudioPluginInternalsBase& owner)
    : m_Owner(owner),
      m_pFactoryPresets(nullptr),
      m_FactoryPresetsFolder("Factory Presets"),
      m_UserPresetsFolder("User Presets"),
      m_pDefaultPreset(nullptr),
      m_CurrentPresetName("Default Settings"),
      m_CurrentPresetIndex(-1)
{
}

CInstancePresets::~CInstancePresets()
{
    delete m_pFactoryPresets;
}

void CInstancePresets::Initialize(int legacyCount)
{
    // Built-in presets: the filter's own, or the preset files of the factory presets folder.
    if (legacyCount > 0)
    {
        m_pFactoryPresets = new CAudioPluginLegacyPresets(&m_Owner);
        for (int i = 0; i < legacyCount; ++i)
            m_FactoryPresetsFolder.AddItem(i);
    }
    else
    {
        PresetFiles* files = new PresetFiles();
        m_pFactoryPresets = files;
        if (IStaticSettings* staticSettings = m_Owner.GetStaticSettings())
            ScanPresetsFolder(staticSettings->GetFilePaths().GetFactoryPresetsFolder(), m_FactoryPresetsFolder, *files,
                              &m_Owner, 0, nullptr);
    }
    RescanPresets();
}

int CInstancePresets::GetFactoryPresetsCount() const
{
    return m_pFactoryPresets ? m_pFactoryPresets->GetCount() : 0;
}

int CInstancePresets::GetCurrentPresetIndex() const
{
    Core::CAutoLock lock(m_Owner.GetStateLock());
    return m_CurrentPresetIndex;
}

IPreset* CInstancePresets::GetCombinedPreset(int index)
{
    const int factoryCount = GetFactoryPresetsCount();
    if (index >= 0 && index < factoryCount)
        return &m_pFactoryPresets->GetItem(index);
    if (index >= factoryCount && index - factoryCount < m_PresetFiles.GetCount())
        return &m_PresetFiles.GetItem(index - factoryCount);
    return nullptr;
}

int CInstancePresets::ScanPresetsFolder(const char* path, PresetFolder& folder, PresetFiles& files,
                                                 CAudioPluginInternalsBase* manager, int base,
                                                 std::vector<int>* bankStarts)
{
    int found = 0;
    if (!path || !*path)
        return 0;
    System::CDirectoryWalker walker(path);
    for (walker.First(); !walker.IsEnd(); walker.Next())
    {
        const char* name = walker.GetName();
        if (!name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        const Core::CCharString full = JoinPath(path, name);
        if (!IsRealDirectory(full.GetString()))
            continue;
        PresetFolder& child = folder.AddSubFolder(name);
        const int count = ScanPresetsFolder(full.GetString(), child, files, manager, base + found, nullptr);
        if (bankStarts)
            bankStarts->push_back(base + found);
        found += count;
    }
    bool first = true;
    for (walker.First(); !walker.IsEnd(); walker.Next())
    {
        const char* name = walker.GetName();
        if (!name)
            continue;
        const Core::CCharString full = JoinPath(path, name);
        // Folders, and links to folders, are not presets; links to preset files are.
        if (System::CFilePath::IsDirectory(full.GetString()))
            continue;
        std::unique_ptr<char[]> extension(System::CFilePath(full.GetString()).GetExtension());
        if (!extension || std::strcmp(extension.get(), kPresetExtension) != 0)
            continue;
        if (bankStarts && first)
            bankStarts->push_back(base + found);
        first = false;
        const int position = files.GetCount();
        files.GetVector().Resize(position + 1, false);
        CXMLPresetFile& file = files.GetVector()[position];
        file.SetPresetsManager(manager);
        file.Init(base + position, full.GetString());
        folder.AddItem(position);
        ++found;
    }
    return found;
}

void CInstancePresets::RescanPresets()
{
    Core::CAutoLock lock(m_Owner.GetStateLock());
    m_PresetFiles.GetVector().Resize(0, true);
    m_UserPresetsFolder.Clear();
    m_BankStarts.clear();
    if (IStaticSettings* staticSettings = m_Owner.GetStaticSettings())
        ScanPresetsFolder(staticSettings->GetFilePaths().GetUserPresetsFolder(), m_UserPresetsFolder,
                          m_PresetFiles, &m_Owner, GetFactoryPresetsCount(), &m_BankStarts);

    m_pDefaultPreset = nullptr;
    Containers::IVector<int>& userItems = m_UserPresetsFolder.GetItems();
    for (int i = 0; i < userItems.GetCount() && !m_pDefaultPreset; ++i)
    {
        IPreset& preset = m_PresetFiles.GetItem(userItems.GetItem(i));
        if (std::strcmp(preset.GetName(), kDefaultPresetName) == 0)
            m_pDefaultPreset = &preset;
    }
    if (!m_pDefaultPreset && m_pFactoryPresets)
    {
        Containers::IVector<int>& factoryItems = m_FactoryPresetsFolder.GetItems();
        for (int i = 0; i < factoryItems.GetCount() && !m_pDefaultPreset; ++i)
        {
            const int index = factoryItems.GetItem(i);
            if (index < 0 || index >= m_pFactoryPresets->GetCount())
                continue;
            IPreset& preset = m_pFactoryPresets->GetItem(index);
            if (std::strcmp(preset.GetName(), kDefaultPresetName) == 0)
                m_pDefaultPreset = &preset;
        }
    }
}

void CInstancePresets::SetCurrentPresetIndex(int index)
{
    {
        Core::CAutoLock lock(m_Owner.GetStateLock());
        m_CurrentPresetIndex = index;
        const int factoryCount = GetFactoryPresetsCount();
        if (index < factoryCount)
        {
            m_Owner.GetMIDIDispatch().GetProgramState().SetBank(0);
            m_CurrentPresetName.Assign(m_pFactoryPresets->GetItem(index).GetName());
        }
        else
        {
            if (index - factoryCount < m_PresetFiles.GetCount())
                m_CurrentPresetName.Assign(m_PresetFiles.GetItem(index - factoryCount).GetName());
            int bank = 0;
            for (int start : m_BankStarts)
            {
                if (start > index)
                    break;
                ++bank;
            }
            m_Owner.GetMIDIDispatch().GetProgramState().SetBank(bank);
        }
    }
    NotifyPresetChanged();
}

void CInstancePresets::ApplyPresetAtIndex()
{
    const int count = GetFactoryPresetsCount() + m_PresetFiles.GetCount();
    if (m_CurrentPresetIndex >= count)
        m_CurrentPresetIndex = 0;
    if (m_CurrentPresetIndex < 0)
        m_CurrentPresetIndex = count > 0 ? count - 1 : 0;
    if (IPreset* preset = GetCombinedPreset(m_CurrentPresetIndex))
        preset->Apply();
}

void CInstancePresets::SelectNextPreset()
{
    Core::CAutoLock lock(m_Owner.GetStateLock());
    ++m_CurrentPresetIndex;
    ApplyPresetAtIndex();
}

void CInstancePresets::SelectPreviousPreset()
{
    Core::CAutoLock lock(m_Owner.GetStateLock());
    --m_CurrentPresetIndex;
    ApplyPresetAtIndex();
}

char* CInstancePresets::GetCurrentPresetName()
{
    Core::CAutoLock lock(m_Owner.GetStateLock());
    return CopyText(m_CurrentPresetName);
}

char* CInstancePresets::GetCurrentPresetFilePath()
{
    Core::CAutoLock lock(m_Owner.GetStateLock());
    return CopyText(m_CurrentPresetFilePath);
}

bool CInstancePresets::SavePresetFile(const char* path)
{
    const char* target = path ? path : "";
    std::unique_ptr<char[]> name(System::CFilePath(target).GetFileNameWithoutExtension());
    // The file carries its own name; it becomes the current preset only once it is written.
    Serialization::CXmlDataObject document(kPresetRoot, Serialization::CXmlDataObject::ModeAttributes);
    bool result = false;
    if (m_Owner.GetSettings().saveState)
        result = m_Owner.GetState().Write(document, name ? name.get() : "") && document.SaveToFile(target);
    else
        result = document.SaveToFile(target);
    if (result)
    {
        Core::CAutoLock lock(m_Owner.GetStateLock());
        m_CurrentPresetName.Assign(name ? name.get() : "");
        m_CurrentPresetFilePath.Assign(target);
    }
    RescanPresets();
    NotifyPresetChanged();
    return result;
}

bool CInstancePresets::LoadPresetFile(const char* path)
{
    if (!path)
        return false;
    Serialization::CXmlDataObject document(kPresetRoot, Serialization::CXmlDataObject::ModeAttributes);
    if (!document.LoadFromFile(path))
        return false;
    // Any XML file could be named *.preset: only a document whose root is a preset is read, so a foreign file
    // never resets the instance.
    const char* root = document.GetElementName();
    if (!root || std::strcmp(root, kPresetRoot) != 0)
    {
        std::fprintf(stderr, "%s: Cannot load the preset \"%s\": its root element is not \"Preset\"\n",
                     Core::IMessageLog::GetTypeName(Core::IMessageLog::kError), path);
        return false;
    }
    // A preset of another edition is refused by the state reader and changes nothing.
    if (!m_Owner.DeSerialize(document))
        return false;
    {
        Core::CAutoLock lock(m_Owner.GetStateLock());
        m_CurrentPresetFilePath.Assign(path);
    }
    NotifyPresetChanged();
    return true;
}

bool CInstancePresets::SaveAsUserDefault()
{
    IStaticSettings* staticSettings = m_Owner.GetStaticSettings();
    if (!staticSettings)
        return false;
    const Core::CCharString path = JoinPath(staticSettings->GetFilePaths().GetUserPresetsFolder(), kUserDefaultFile);
    return SavePresetFile(path.GetString());
}

void CInstancePresets::ClearUserDefault()
{
    if (IStaticSettings* staticSettings = m_Owner.GetStaticSettings())
    {
        const Core::CCharString path = JoinPath(staticSettings->GetFilePaths().GetUserPresetsFolder(), kUserDefaultFile);
        System::CFilePath::RemoveFile(path.GetString());
    }
    RescanPresets();
}

bool CInstancePresets::LoadDefault()
{
    if (IPreset* preset = m_pDefaultPreset)
    {
        preset->Apply();
        return true;
    }
    m_Owner.ResetToDefaults();
    return true;
}

void CInstancePresets::SelectPresetByBankAndProgram(int bank, int program)
{
    if (bank < 0 || program < 0)
        return;
    // The preset is found under the state lock, keeping what the load needs; it is loaded outside the lock, so
    // that a state read which hops to other threads never waits while this thread holds the state lock.
    IPreset* factoryPreset = nullptr;
    Core::CCharString path;
    {
        Core::CAutoLock lock(m_Owner.GetStateLock());
        int start = 0;
        int end = 0;
        const int factoryCount = GetFactoryPresetsCount();
        if (bank == 0)
            end = factoryCount;
        else
        {
            RescanPresets();
            const int banks = static_cast<int>(m_BankStarts.size());
            if (banks < bank)
                return;
            start = m_BankStarts[bank - 1];
            end = bank < banks ? m_BankStarts[bank] : factoryCount + m_PresetFiles.GetCount();
        }
        // A program past the end of its bank selects nothing (a huge one too: no overflow).
        if (program >= end - start)
            return;
        const int index = start + program;
        SetCurrentPresetIndex(index);
        if (index < factoryCount)
            factoryPreset = &m_pFactoryPresets->GetItem(index);
        else
            path.Assign(m_PresetFiles.GetVector()[index - factoryCount].GetPath());
    }
    // The factory list never changes after construction.
    if (factoryPreset)
        factoryPreset->Apply();
    else
        LoadPresetFile(path.GetString());
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
