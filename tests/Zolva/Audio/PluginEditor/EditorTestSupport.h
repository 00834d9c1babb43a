/*
 * Lets tests drive the plug-in editor without a host or a user, by wiring fakes into one
 * connections record and queueing the answers to modal windows in advance. The base fixture fills
 * the record with pointers to its own members, and the editor sees them once Connect is called, so
 * a test can prepare fakes or editor before that. The fakes answer from public fields that may be
 * changed in mid-test, and keep counters or lists to check afterwards. Answers must be queued
 * before the call that opens the box, and tear-down fails when one is left over. The window
 * fixture adds a parent view and a temporary skins folder.
 */
#pragma once

// The editor under test with a connections record of its own: fake data paths, default settings, presets manager,
// undo history and plug-in state, each recording what the editor asked of it; and the modal script helpers that
// answer the editor's message boxes and file panels.

#include "Support/TemporaryFolder.h"
#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"
#include "Zolva/Audio/PluginEditor/CEditorMainMenu.h"
#include "Zolva/Audio/PluginEditor/CEditorPresets.h"
#include "Zolva/Audio/PluginEditor/CEditorSkinLoader.h"
#include "Zolva/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zolva/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Zolva/Audio/Plugin/IPreset.h"
#include "Zolva/Audio/Plugin/IPresetsManager.h"
#include "Zolva/Audio/Plugin/Paths/CPackageInfo.h"
#include "Zolva/Core/Containers/Folder.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/Core/Serialization/History/IHistoryManager.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/Core/System/CClipboard.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Menus/IMenu.h"

#include "Zolva/GUI/Support/ModalSteps.h"
#include "Zolva/GUI/Support/TestViews.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Modal.h>
#include <CoreFoundation/CFRunLoop.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace EditorTest {

// Returns a new[] array holding the text and its terminator, so "abc" takes four bytes. The caller
// owns it and must release it with delete[]; the fakes use it where an interface hands out a char*
// rather than a const char*.
inline char* Duplicate(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Each path getter returns the buffer of a public field, so a test that assigns the field changes
// the answer of the next call. A pointer obtained earlier must not be used after such an
// assignment. The model, settings, preferences and user data locations are always empty.
class CFakeDataPath : public Zolva::Audio::Plugin::IAudioPluginDataPath
{
public:
    const char* GetPluginModelFile() const override { return ""; }
    const char* GetSharedModelFile() const override { return ""; }
    const char* GetGlobalModelFile() const override { return ""; }
    const char* GetManualFile() const override { return m_ManualFile.c_str(); }
    const char* GetAboutFile() const override { return m_AboutFile.c_str(); }
    const char* GetDefaultSkinFile() const override { return m_DefaultSkinFile.c_str(); }
    const char* GetFactoryPresetsFolder() const override { return m_FactoryPresets.c_str(); }
    const char* GetFactorySkinsFolder() const override { return m_FactorySkins.c_str(); }
    const char* GetLegalFolder() const override { return m_LegalFolder.c_str(); }
    const char* GetGlobalSettingsFile() const override { return ""; }
    const char* GetPreferencesFolder() const override { return ""; }
    const char* GetUserDataFolder() const override { return ""; }
    const char* GetUserPresetsFolder() const override { return m_UserPresets.c_str(); }
    const char* GetUserSkinsFolder() const override { return m_UserSkins.c_str(); }

    std::string m_DefaultSkinFile;
    std::string m_ManualFile;
    std::string m_AboutFile;
    std::string m_LegalFolder;
    std::string m_FactoryPresets;
    std::string m_FactorySkins;
    std::string m_UserPresets;
    std::string m_UserSkins;
};

// Skin path, refresh rate and program change channel are really stored and read back. The
// controller settings are not: writing them only raises a counter, and the getters leave the
// number of items in the caller's vector as it was.
class CFakeDefaultSettings : public Zolva::Audio::Plugin::IAudioPluginDefaultSettings
{
public:
    typedef Zolva::Containers::IVector<Zolva::Audio::Plugin::IMIDICCSetting> Settings;
    typedef Zolva::Containers::IConstVector<Zolva::Audio::Plugin::IMIDICCSetting> ConstSettings;

    void Load() override {}
    bool Save() override
    {
        ++m_Saves;
        return true;
    }
    // A null path is stored as an empty string, because constructing a std::string from null is
    // undefined.
    void SetSkinFile(const char* path) override { m_SkinFile = path ? path : ""; }
    void SetInputCCSettings(const ConstSettings&) override { ++m_InputWrites; }
    void SetOutputCCSettings(const ConstSettings&) override { ++m_OutputWrites; }
    void SetOutputRefreshRate(double rate) override { m_RefreshRate = rate; }
    void SetProgramChangeChannel(int channel) override { m_ProgramChangeChannel = channel; }
    void GetSkinFile(char*& path) const override { path = Duplicate(m_SkinFile); }
    // With a global channel set, every setting copied out takes it.
    void GetInputCCSettings(Settings& settings) const override
    {
        ++m_InputCopies;
        SetGlobalChannel(settings);
    }
    void GetOutputCCSettings(Settings& settings) const override
    {
        ++m_OutputCopies;
        SetGlobalChannel(settings);
    }
    double GetOutputRefreshRate() const override { return m_RefreshRate; }
    int GetProgramChangeChannel() const override { return m_ProgramChangeChannel; }
    void GetDefaultSkinFile(char*& path) const override { path = Duplicate(m_DefaultSkinFile); }
    void GetDefaultInputCCSettings(Settings&) const override {}
    void GetDefaultOutputCCSettings(Settings&) const override {}
    double GetDefaultOutputRefreshRate() const override { return 50.0; }
    // The four events share one provider, so a handler attached through one getter is attached for
    // all of them. Nothing in this class raises it: calling a setter sends no notification.
    Zolva::Core::IEventProvider& GetInputCCSettingsChangedEvent() override { return m_Event; }
    Zolva::Core::IEventProvider& GetOutputCCSettingsChangedEvent() override { return m_Event; }
    Zolva::Core::IEventProvider& GetSpareChangedEvent() override { return m_Event; }
    Zolva::Core::IEventProvider& GetOutputRefreshRateChangedEvent() override { return m_Event; }

    std::string m_SkinFile;
    std::string m_DefaultSkinFile;
    int m_ProgramChangeChannel = -1;
    int m_Saves = 0;
    int m_InputWrites = 0;
    int m_OutputWrites = 0;
    double m_RefreshRate = 50.0;
    // Mutable because the const getters count their calls.
    mutable int m_InputCopies = 0;
    mutable int m_OutputCopies = 0;
    // Any negative value means no global channel; 0 is already a real channel and is applied.
    int m_GlobalChannel = -1;

private:
    void SetGlobalChannel(Settings& settings) const
    {
        // Rewrites the items the caller already has and adds none. With m_GlobalChannel at 3 and
        // two settings passed in, both end on channel 3; an empty vector stays empty.
        if (m_GlobalChannel >= 0)
            for (int i = 0; i < settings.GetCount(); ++i)
                settings.GetItem(i).SetChannel(m_GlobalChannel);
    }

    Zolva::Core::CEventProvider m_Event;
};

// Declared ahead because preset and manager refer to each other: the preset needs only a pointer
// here, and Apply is defined once the manager is complete.
class CFakePresetsManager;

// A preset whose Apply makes it current in its manager.
class CFakePreset : public Zolva::Audio::Plugin::IPreset
{
public:
    CFakePreset() = default;
    // The base is default-constructed and only the name and the manager pointer are copied, so a
    // copy applies itself to the same manager as its source.
    CFakePreset(const CFakePreset& other) : IPreset(), m_Name(other.m_Name), m_pManager(other.m_pManager) {}
    CFakePreset& operator=(const CFakePreset& other)
    {
        m_Name = other.m_Name;
        m_pManager = other.m_pManager;
        return *this;
    }
    const char* GetName() const override { return m_Name.c_str(); }
    void Apply() override;

    std::string m_Name;
    // Not owned. While it is null, Apply does nothing; once set, the manager has to outlive every
    // call to Apply.
    CFakePresetsManager* m_pManager = nullptr;
};

// Each preset sits in its own allocation, so a reference from GetItem stays valid when a later Add
// makes the vector grow. Indexes are not checked: they must lie between 0 and GetCount() - 1.
class CPresetList : public Zolva::Containers::IVector<Zolva::Audio::Plugin::IPreset>
{
public:
    int GetCount() const override { return static_cast<int>(m_Presets.size()); }
    const Zolva::Audio::Plugin::IPreset& GetItem(int index) const override { return *m_Presets[index]; }
    Zolva::Audio::Plugin::IPreset& GetItem(int index) override { return *m_Presets[index]; }
    void Add(const std::string& name, CFakePresetsManager* manager)
    {
        m_Presets.emplace_back(new CFakePreset);
        m_Presets.back()->m_Name = name;
        m_Presets.back()->m_pManager = manager;
    }

private:
    std::vector<std::unique_ptr<CFakePreset>> m_Presets;
};

// The current preset is a name and a path, and SetCurrent is the one method here that changes the
// pair and raises the changed event. A successful save and a preset's Apply go through it;
// loading, rescanning and stepping to the next or previous preset only leave a record.
class CFakePresetsManager : public Zolva::Audio::Plugin::IPresetsManager
{
public:
    CFakePresetsManager() : m_Factory("Factory Presets"), m_User("User Presets") {}

    Zolva::Containers::IVector<Zolva::Audio::Plugin::IPreset>& GetLegacyPresets() override { return m_BuiltIn; }
    Zolva::Containers::IFolder<int>& GetFactoryPresets() override { return m_Factory; }
    Zolva::Containers::IVector<Zolva::Audio::Plugin::IPreset>& GetPresetFiles() override { return m_Files; }
    Zolva::Containers::IFolder<int>& GetUserPresets() override { return m_User; }
    void RescanPresets() override { ++m_Rescans; }
    void SelectPreviousPreset() override { ++m_Previous; }
    char* GetCurrentPresetName() override { return Duplicate(m_CurrentName); }
    char* GetCurrentPresetFilePath() override { return Duplicate(m_CurrentPath); }
    void SelectNextPreset() override { ++m_Next; }
    Zolva::Core::IEventProvider& GetPresetChangedEvent() override { return m_Changed; }
    // The path is recorded before the outcome is decided, so failed attempts show up in m_Saved
    // too. Success keeps the current name and replaces the path: with "Lead" current, saving to
    // "/home/u/Presets/x" leaves "Lead" at that path. With m_SaveSucceeds false nothing else
    // changes and no event is raised.
    bool SavePresetFile(const char* path) override
    {
        m_Saved.push_back(path ? path : "");
        if (m_SaveSucceeds)
            SetCurrent(m_CurrentName, path ? path : "");
        return m_SaveSucceeds;
    }
    // Reports the outcome chosen in m_LoadSucceeds but leaves the current preset alone, so a test
    // that needs a preset change after loading has to call SetCurrent itself.
    bool LoadPresetFile(const char* path) override
    {
        m_Loaded.push_back(path ? path : "");
        return m_LoadSucceeds;
    }
    bool SaveAsUserDefault() override
    {
        ++m_UserDefaultSaves;
        return true;
    }
    bool LoadDefault() override { return true; }
    void ClearUserDefault() override { ++m_UserDefaultClears; }

    // Both fields are set before the event is raised, so a listener that asks for the name and
    // path from its handler gets the new pair, never a mixture. The event is raised even when the
    // values are the same as before.
    void SetCurrent(const std::string& name, const std::string& path)
    {
        m_CurrentName = name;
        m_CurrentPath = path;
        m_Changed.Notify();
    }

    CPresetList m_BuiltIn;
    CPresetList m_Files;
    Zolva::Containers::Folder<int> m_Factory;
    Zolva::Containers::Folder<int> m_User;
    std::string m_CurrentName;
    std::string m_CurrentPath;
    bool m_SaveSucceeds = true;
    bool m_LoadSucceeds = true;
    std::vector<std::string> m_Saved;
    std::vector<std::string> m_Loaded;
    std::vector<std::string> m_Applied;
    int m_Rescans = 0;
    int m_Next = 0;
    int m_Previous = 0;
    int m_UserDefaultSaves = 0;
    int m_UserDefaultClears = 0;

private:
    Zolva::Core::CEventProvider m_Changed;
};

inline void CFakePreset::Apply()
{
    if (!m_pManager)
        return;
    // Recorded before SetCurrent, so a handler of the changed event already finds this name in
    // m_Applied.
    m_pManager->m_Applied.push_back(m_Name);
    // The empty path drops the one of any file saved earlier: applying "Lead" leaves the name
    // "Lead" and no path.
    m_pManager->SetCurrent(m_Name, "");
}

// Keeps no states at all: saving, updating, undoing and redoing only count calls. Redo is never
// available, while undo and restoring follow the public flags. Changing a flag raises no event, so
// an editor that has to notice must be made to ask again.
class CFakeHistory : public Zolva::Serialization::IHistoryManager
{
public:
    bool CanRedo() const override { return false; }
    bool CanUndo() const override { return m_CanUndo; }
    void Redo() override { ++m_Redos; }
    void Undo() override { ++m_Undos; }
    void SaveState() override { ++m_Saves; }
    void UpdateState() override { ++m_Updates; }
    void Clear() override {}
    bool IsRestoring() const override { return m_Restoring; }
    Zolva::Core::IEventProvider& GetCanRedoChangedEvent() override { return m_RedoEvent; }
    Zolva::Core::IEventProvider& GetCanUndoChangedEvent() override { return m_UndoEvent; }
    Zolva::Core::IEventProvider& GetHistoryChangedEvent() override { return m_HistoryEvent; }

    bool m_CanUndo = false;
    bool m_Restoring = false;
    int m_Saves = 0;
    int m_Updates = 0;
    int m_Undos = 0;
    int m_Redos = 0;

private:
    Zolva::Core::CEventProvider m_RedoEvent;
    Zolva::Core::CEventProvider m_UndoEvent;
    Zolva::Core::CEventProvider m_HistoryEvent;
};

// The whole plug-in state of the clipboard tests: one integer.
class CFakePluginState : public Zolva::Serialization::ISerializable
{
public:
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override
    {
        // The stream's own result is passed on, so a failed write reaches whoever serializes the
        // state; the read below does the same.
        return stream.WriteInt("value", m_Value);
    }
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override
    {
        return stream.ReadInt("value", m_Value);
    }
    int m_Value = 0;
};

// A message box or panel as a modal step saw it.
inline std::string AlertText(id string)
{
    // A nil string becomes an empty one. The characters are copied at once because the buffer
    // behind UTF8String lives only as long as the string object or the current autorelease pool.
    return string ? ObjCSend<const char*>(string, "UTF8String") : "";
}

// Answers the next message box with its button `button`, recording "<title>: <text>" into the list.
inline void AnswerBox(std::vector<std::string>& seen, long button = 0)
{
    // The step runs later, while the box is up, and holds the list by reference, so the list must
    // outlive the modal call. For several boxes in a row, call this once for each in the order
    // they appear.
    WidgetTest::QueueStep([&seen] {
        const id alert = CocoaStandInAlertOfWindow(CocoaStandInModalWindow());
        if (!alert)
        {
            // A modal window without an alert still adds an entry, so the test fails on a visible
            // text instead of on a shorter list.
            seen.push_back("(no alert)");
            return;
        }
        seen.push_back(AlertText(ObjCSend(alert, "messageText")) + ": " +
                       AlertText(ObjCSend(alert, "informativeText")));
    });
    // Queued after the reading step so that the texts are taken before the press ends the box.
    CocoaStandInQueueModalButtonPress(button, 0);
}

// The native menu as lines: an item's title, " [off]" when disabled, " [x]" when checked, "---" for a separator,
// and a sub-menu's title followed by " >" and its own lines indented by two spaces.
inline void DescribeMenu(id menu, std::vector<std::string>& lines, const std::string& indent = std::string())
{
    // The marks are added in a fixed order: a disabled, checked item "Skin" with a sub-menu, one
    // level down, reads "  Skin [off] [x] >". Expected lines in tests have to use the same order.
    const NSInteger count = ObjCSend<NSInteger>(menu, "numberOfItems");
    for (NSInteger i = 0; i < count; ++i)
    {
        const id item = ObjCSend<id, NSInteger>(menu, "itemAtIndex:", i);
        if (ObjCSend<BOOL>(item, "isSeparatorItem"))
        {
            lines.push_back(indent + "---");
            // A separator has no title or state worth showing, so the rest of the loop is skipped
            // for it.
            continue;
        }
        std::string line = indent + AlertText(ObjCSend(item, "title"));
        if (!ObjCSend<BOOL>(item, "isEnabled"))
            line += " [off]";
        // Any state other than off counts as checked, the mixed state included.
        if (ObjCSend<NSInteger>(item, "state") != 0)
            line += " [x]";
        const id sub = ObjCSend(item, "submenu");
        if (sub)
            line += " >";
        // The parent's line goes in before the recursion, which puts the lines of the sub-menu
        // directly beneath it.
        lines.push_back(line);
        if (sub)
            DescribeMenu(sub, lines, indent + "  ");
    }
}

// Starts from the native menu behind the toolkit's menu object, so the lines show what the
// platform would display rather than what the wrapper believes.
inline std::vector<std::string> DescribeMenu(Zolva::GUI::IMenu& menu)
{
    std::vector<std::string> lines;
    DescribeMenu(reinterpret_cast<id>(menu.GetNativeMenu()), lines);
    return lines;
}

// The log's texts, one per line.
inline std::string LogText(const Zolva::CoreUtilities::CMemMessageLog& log)
{
    // Every record ends with a line break, the last one too: two records "a" and "b" give
    // "a\nb\n", and an empty log gives an empty string.
    std::string text;
    for (int i = 0; i < log.GetRecordCount(); ++i)
        text += std::string(log.GetRecord(i).m_Text.GetString()) + "\n";
    return text;
}

// Passing false keeps the loop running for the full time even after it has handled a source. It
// returns early if the loop is stopped or the mode has nothing to wait for.
inline void Pump(double seconds)
{
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, seconds, false);
}

// Runs the loop in slices of at most 5 ms and returns to the condition after each handled source,
// so the wait ends soon after the condition holds. If it holds from the start, the loop isn't run
// at all. The steady clock keeps the limit independent of changes to the system time.
inline bool PumpUntil(const std::function<bool()>& done, double seconds = 5.0)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end)
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.005, true);
    // Asked once more so that a condition met during the very last slice still counts as success.
    // It is therefore called at least twice and must be repeatable without side effects.
    return done();
}

// The editor with a connections record over the fakes; Connect() hands it over.
class EditorFixture : public ::testing::Test
{
protected:
    EditorFixture() : m_Package("Maker", "Package", "Edition")
    {
        m_DataPath.m_FactorySkins = "/data/Skins/";
        m_DataPath.m_UserSkins = "/home/u/Skins/";
        m_DataPath.m_FactoryPresets = "/data/Presets/";
        m_DataPath.m_UserPresets = "/home/u/Presets/";
        m_DataPath.m_DefaultSkinFile = "/data/Skins/default.xml";
        m_Settings.m_SkinFile = "/data/Skins/default.xml";
        m_Settings.m_DefaultSkinFile = "/data/Skins/default.xml";
        // The record receives addresses of this fixture's members, so a test changes what the
        // editor sees by editing the member, with no need to set it in the record again.
        m_Connections.SetDataPath(&m_DataPath);
        m_Connections.SetDefaultSettings(&m_Settings);
        m_Connections.SetPresetsManager(&m_Presets);
        m_Connections.SetHistoryManager(&m_History);
        m_Connections.SetPluginState(&m_State);
        m_Connections.SetPackageInfo(&m_Package);
        m_Connections.SetUseGlobalInputCCSettings(&m_UseGlobalInput);
        m_Connections.SetUseGlobalOutputCCSettings(&m_UseGlobalOutput);
    }

    // Modal steps and the clipboard are shared by the whole process, so whatever an earlier test
    // left there is removed before this one starts.
    void SetUp() override
    {
        CocoaStandInClearModalSteps();
        Zolva::System::CClipboard::GetInstance().Clear();
    }
    void TearDown() override
    {
        // Checked before the clearing below, which would hide the leftovers. The clearing still
        // follows a failed check, so one test's unused answers can't reach the next.
        EXPECT_EQ(0u, CocoaStandInPendingModalSteps()) << "a message box or panel the test expected never came";
        CocoaStandInClearModalSteps();
    }

    void Connect() { m_Editor.Connect(&m_Connections); }

    // Declared first and so destroyed last: objects autoreleased while the editor and the fakes
    // are torn down still have a pool to go to.
    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
    CFakeDataPath m_DataPath;
    CFakeDefaultSettings m_Settings;
    CFakePresetsManager m_Presets;
    CFakeHistory m_History;
    CFakePluginState m_State;
    Zolva::Audio::Plugin::CPackageInfo m_Package;
    Zolva::Core::TValue<bool> m_UseGlobalInput{false};
    Zolva::Core::TValue<bool> m_UseGlobalOutput{false};
    Zolva::Audio::Plugin::CGUIConnections m_Connections;
    // Declared last and so destroyed first, while the record and the fakes it points to are still
    // alive. Keep it below them.
    Zolva::Audio::Plugin::CAudioPluginSkinGUI m_Editor;
};

// The editor fixture with a titled headless window whose content view is the editor's parent, and the skins
// folders in a temporary folder ("Skins" made, "UserSkins" named).
class EditorWindowFixture : public EditorFixture
{
protected:
    // Replaces the fixed skins folders after the constructor has set them and before the test
    // calls Connect. The default skin file and the one in the settings keep their "/data/Skins/"
    // paths, so a test that needs a loadable skin has to set its own.
    void SetUp() override
    {
        EditorFixture::SetUp();
        m_Window = TestViews::NewWindow(NSMakeRect(100, 100, 400, 300), NSTitledWindowMask);
        m_Parent = ObjCSend(m_Window, "contentView");
        m_DataPath.m_FactorySkins = m_Folder.Path() + "/Skins/";
        m_DataPath.m_UserSkins = m_Folder.Path() + "/UserSkins/";
        mkdir((m_Folder.Path() + "/Skins").c_str(), 0700);
    }
    void TearDown() override
    {
        // The editor closes first because its views live in the window's content view. The base
        // class comes last, so its check also covers answers queued for boxes that appear while
        // closing.
        m_Editor.Close();
        ObjCSend<void>(m_Window, "close");
        EditorFixture::TearDown();
    }

    TemporaryFolder m_Folder;
    id m_Window = nil;
    // Belongs to the window and is not retained here, so it must not be used once the window is
    // closed.
    id m_Parent = nil;
};

} // namespace EditorTest
