// The presets manager of the instance internals: factory and user presets, the current preset, preset files and
// the user default preset.

#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Audio/Plugin/IAudioPluginDataPath.h"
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

// Includes the dot because it is compared with the whole result of GetExtension. The comparison is
// exact, so "Lead.PRESET" is not listed.
const char* const kPresetExtension = ".preset";
// Matched exactly by RescanPresets, first against user presets and then against factory presets,
// to choose the preset that LoadDefault applies.
const char* const kDefaultPresetName = "Default";
// Has to stay kDefaultPresetName plus kPresetExtension: SavePresetFile takes the preset name from
// the file name, and the scan accepts no other extension.
const char* const kUserDefaultFile = "Default.preset";
// Written as the root by SavePresetFile and demanded by LoadPresetFile, so changing it makes
// preset files already on disk unreadable.
const char* const kPresetRoot = "Preset";

// A real folder, not a symbolic link to one: the scan never follows links into folders, so a link loop in the
// user's folder cannot make it recurse without end.
bool IsRealDirectory(const char* path)
{
    struct stat info;
    // lstat describes the link itself where stat would describe its target, and a path that cannot
    // be examined counts as no folder.
    return lstat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

Core::CCharString JoinPath(const char* folder, const char* name)
{
    Core::CCharString path(folder ? folder : "");
    // Adds the separator only when it is needed: "/a" and "/a/" both give "/a/x" for the name "x",
    // while an empty or null folder gives just "x", a relative path.
    if (path.GetLength() > 0 && path.GetString()[path.GetLength() - 1] != '/')
        path.Append("/");
    path.Append(name);
    return path;
}

// Returns a new array that the caller must free with delete[]. The size counts the terminating
// zero, so "Init" takes five bytes, and an empty text still gives a valid one-byte string.
char* CopyText(const Core::CCharString& text)
{
    const size_t size = std::strlen(text.GetString()) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text.GetString(), size);
    return copy;
}

} // namespace

// Needs the factory bank to be set, since the pointer is dereferenced without a test.
// GetFactoryPresetsCount can be called without a bank and then gives 0.
Containers::IVector<IPreset>& CAudioPluginInternalsBase::GetLegacyPresets()
{
    return *m_pFactoryPresets;
}

Containers::IFolder<int>& CAudioPluginInternalsBase::GetFactoryPresets()
{
    return m_FactoryPresetsFolder;
}

Containers::IVector<IPreset>& CAudioPluginInternalsBase::GetPresetFiles()
{
    return m_PresetFiles;
}

Containers::IFolder<int>& CAudioPluginInternalsBase::GetUserPresets()
{
    return m_UserPresetsFolder;
}

int CAudioPluginInternalsBase::GetFactoryPresetsCount() const
{
    return m_pFactoryPresets ? m_pFactoryPresets->GetCount() : 0;
}

int CAudioPluginInternalsBase::GetCurrentPresetIndex() const
{
    Core::CAutoLock lock(m_StateLock);
    return m_CurrentPresetIndex;
}

// Maps one running index over both lists, factory presets first. With 3 factory presets and 2
// files, 0 to 2 are factory presets, 3 and 4 are files 0 and 1, and -1 or 5 gives null. The
// pointer refers into the list, so one to a file must not be kept across RescanPresets, which
// empties that list.
IPreset* CAudioPluginInternalsBase::GetCombinedPreset(int index)
{
    const int factoryCount = GetFactoryPresetsCount();
    if (index >= 0 && index < factoryCount)
        return &m_pFactoryPresets->GetItem(index);
    if (index >= factoryCount && index - factoryCount < m_PresetFiles.GetCount())
        return &m_PresetFiles.GetItem(index - factoryCount);
    return nullptr;
}

// Walks the folder twice: subfolders first, by recursion, then the preset files of the folder
// itself. All files go into the one flat list, while the folder tree stores only their positions
// in it. Returns the number of presets found here and below, which moves the start of the next
// bank.
int CAudioPluginInternalsBase::ScanPresetsFolder(const char* path, PresetFolder& folder, PresetFiles& files,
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
        // Without this test the walk would enter the folder itself and its parent again and again.
        if (!name || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        const Core::CCharString full = JoinPath(path, name);
        if (!IsRealDirectory(full.GetString()))
            continue;
        PresetFolder& child = folder.AddSubFolder(name);
        // Passes null for bankStarts, so only the direct subfolders of the top folder open banks;
        // deeper folders belong to the bank of the one that holds them.
        const int count = ScanPresetsFolder(full.GetString(), child, files, manager, base + found, nullptr);
        // Uses found before the child's count is added, which is the index of the child's first
        // preset. With 3 factory presets, folder A holding 2 files and B holding 1, the starts are
        // 3 and 5. An empty folder also gets an entry, equal to the next start.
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
        // The extension arrives as an array owned by this code, so the smart pointer frees it on
        // each continue as well.
        std::unique_ptr<char[]> extension(System::CFilePath(full.GetString()).GetExtension());
        if (!extension || std::strcmp(extension.get(), kPresetExtension) != 0)
            continue;
        // Files lying directly in the top folder form one last bank, opened by the first of them.
        // In the example of A and B above it starts at 6.
        if (bankStarts && first)
            bankStarts->push_back(base + found);
        first = false;
        const int position = files.GetCount();
        files.GetVector().Resize(position + 1, false);
        CXMLPresetFile& file = files.GetVector()[position];
        file.SetPresetsManager(manager);
        file.Init(base + position, full.GetString());
        // Stores the position in the flat list, not the combined index, so readers of the tree
        // look it up in the file list directly.
        folder.AddItem(position);
        ++found;
    }
    return found;
}

// Rebuilds the file list, the folder tree and the bank starts together under the lock, because
// tree and starts hold numbers that only fit the list they were built with. Afterwards it chooses
// the default preset anew.
void CAudioPluginInternalsBase::RescanPresets()
{
    Core::CAutoLock lock(m_StateLock);
    m_PresetFiles.GetVector().Resize(0, true);
    m_UserPresetsFolder.Clear();
    m_BankStarts.clear();
    if (m_pStaticSettings)
        ScanPresetsFolder(m_pStaticSettings->GetFilePaths().GetUserPresetsFolder(), m_UserPresetsFolder,
                          m_PresetFiles, this, GetFactoryPresetsCount(), &m_BankStarts);

    // The old pointer may refer to an entry of the list just emptied. The search comes after the
    // scan because growing the list can move its entries.
    m_pDefaultPreset = nullptr;
    Containers::IVector<int>& userItems = m_UserPresetsFolder.GetItems();
    for (int i = 0; i < userItems.GetCount() && !m_pDefaultPreset; ++i)
    {
        IPreset& preset = m_PresetFiles.GetItem(userItems.GetItem(i));
        if (std::strcmp(preset.GetName(), kDefaultPresetName) == 0)
            m_pDefaultPreset = &preset;
    }
    // A factory preset is considered only when no user preset matched, so the user's default takes
    // precedence.
    if (!m_pDefaultPreset && m_pFactoryPresets)
    {
        Containers::IVector<int>& factoryItems = m_FactoryPresetsFolder.GetItems();
        for (int i = 0; i < factoryItems.GetCount() && !m_pDefaultPreset; ++i)
        {
            const int index = factoryItems.GetItem(i);
            // The factory folder is filled separately from the factory list, so an entry outside
            // the list is passed over.
            if (index < 0 || index >= m_pFactoryPresets->GetCount())
                continue;
            IPreset& preset = m_pFactoryPresets->GetItem(index);
            if (std::strcmp(preset.GetName(), kDefaultPresetName) == 0)
                m_pDefaultPreset = &preset;
        }
    }
}

// Records which preset is current, with its name and MIDI bank, but does not apply it. The index
// is a combined one and must not be negative.
void CAudioPluginInternalsBase::SetCurrentPresetIndex(int index)
{
    {
        Core::CAutoLock lock(m_StateLock);
        m_CurrentPresetIndex = index;
        const int factoryCount = GetFactoryPresetsCount();
        if (index < factoryCount)
        {
            m_MIDIBank.store(0);
            m_CurrentPresetName.Assign(m_pFactoryPresets->GetItem(index).GetName());
        }
        else
        {
            // An index beyond the last file keeps the previous name, although the index and the
            // bank are still stored.
            if (index - factoryCount < m_PresetFiles.GetCount())
                m_CurrentPresetName.Assign(m_PresetFiles.GetItem(index - factoryCount).GetName());
            int bank = 0;
            // Counts the starts that are not above the index; they ascend, so the loop can stop
            // early. With starts 3, 5 and 6, index 4 gives bank 1 and index 5 gives bank 2. Bank 0
            // stays reserved for factory presets.
            for (int start : m_BankStarts)
            {
                if (start > index)
                    break;
                ++bank;
            }
            m_MIDIBank.store(bank);
        }
    }
    // Sent after the inner block has released the lock, so listeners run without it and can query
    // the new name or index.
    m_PresetChangedEvent.Notify();
}

// Expects the caller to hold m_StateLock, as both selectors below do, and wraps an index that was
// moved by one step. With 5 presets, 5 becomes 0 and -1 becomes 4. With none, the index settles at
// 0, the lookup gives null and nothing is applied.
void CAudioPluginInternalsBase::ApplyPresetAtIndex()
{
    const int count = GetFactoryPresetsCount() + m_PresetFiles.GetCount();
    if (m_CurrentPresetIndex >= count)
        m_CurrentPresetIndex = 0;
    if (m_CurrentPresetIndex < 0)
        m_CurrentPresetIndex = count > 0 ? count - 1 : 0;
    if (IPreset* preset = GetCombinedPreset(m_CurrentPresetIndex))
        preset->Apply();
}

void CAudioPluginInternalsBase::SelectNextPreset()
{
    Core::CAutoLock lock(m_StateLock);
    ++m_CurrentPresetIndex;
    ApplyPresetAtIndex();
}

void CAudioPluginInternalsBase::SelectPreviousPreset()
{
    Core::CAutoLock lock(m_StateLock);
    --m_CurrentPresetIndex;
    ApplyPresetAtIndex();
}

// Copies under the lock, so the text cannot change while it is read; the caller frees the result
// with delete[].
char* CAudioPluginInternalsBase::GetCurrentPresetName()
{
    Core::CAutoLock lock(m_StateLock);
    return CopyText(m_CurrentPresetName);
}

char* CAudioPluginInternalsBase::GetCurrentPresetFilePath()
{
    Core::CAutoLock lock(m_StateLock);
    return CopyText(m_CurrentPresetFilePath);
}

Core::IEventProvider& CAudioPluginInternalsBase::GetPresetChangedEvent()
{
    return m_PresetChangedEvent;
}

bool CAudioPluginInternalsBase::SavePresetFile(const char* path)
{
    const char* target = path ? path : "";
    {
        // Name and path are set before serializing because Serialize writes the current name as
        // "progName"; set later, the file would carry the name of the previous preset.
        Core::CAutoLock lock(m_StateLock);
        std::unique_ptr<char[]> name(System::CFilePath(target).GetFileNameWithoutExtension());
        m_CurrentPresetName.Assign(name ? name.get() : "");
        m_CurrentPresetFilePath.Assign(target);
    }
    Serialization::CXmlDataObject document(kPresetRoot, Serialization::CXmlDataObject::ModeAttributes);
    bool result = false;
    // With saveState off, the file gets only the bare root element and none of the instance state.
    if (m_Settings.saveState)
        result = Serialize(document) && document.SaveToFile(target);
    else
        result = document.SaveToFile(target);
    // Runs whatever the result, so that a file saved inside the user folder appears in the list
    // and can become the default preset.
    RescanPresets();
    m_PresetChangedEvent.Notify();
    return result;
}

bool CAudioPluginInternalsBase::LoadPresetFile(const char* path)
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
    const bool result = DeSerialize(document);
    {
        // Has to follow DeSerialize, which clears the path for a stream without the undo context.
        // DeSerialize has already notified once by then, so the event is sent again with the path
        // in place.
        Core::CAutoLock lock(m_StateLock);
        m_CurrentPresetFilePath.Assign(path);
    }
    m_PresetChangedEvent.Notify();
    return result;
}

// Goes through SavePresetFile, so the current preset name and path become those of the default
// file too, and the rescan there looks for the default again.
bool CAudioPluginInternalsBase::SaveAsUserDefault()
{
    if (!m_pStaticSettings)
        return false;
    const Core::CCharString path = JoinPath(m_pStaticSettings->GetFilePaths().GetUserPresetsFolder(), kUserDefaultFile);
    return SavePresetFile(path.GetString());
}

void CAudioPluginInternalsBase::ClearUserDefault()
{
    if (m_pStaticSettings)
    {
        const Core::CCharString path =
            JoinPath(m_pStaticSettings->GetFilePaths().GetUserPresetsFolder(), kUserDefaultFile);
        System::CFilePath::RemoveFile(path.GetString());
    }
    // Drops the removed file from the list; the default then falls back to a factory preset named
    // "Default", or to none.
    RescanPresets();
}

// Reports true in both cases, since without a default preset the instance is reset instead.
bool CAudioPluginInternalsBase::LoadDefault()
{
    if (IPreset* preset = m_pDefaultPreset)
    {
        preset->Apply();
        return true;
    }
    ResetToDefaults();
    return true;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
