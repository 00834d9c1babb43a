/*
 * Lets the user pick a plug-in file and puts its plug-in into the shell's plug-in property. The
 * three load commands pass one row of a constant table to a shared routine, which runs the file
 * dialog, an optional choice among the file's plug-ins and the load into a fresh value, then
 * stores that value or reports the failure. Relocating works on a clone of the value held and asks
 * again until a file fits or the user cancels. In both paths the property is written just after a
 * success, so leaving early keeps the value that was there.
 */
#include "Zolva/Audio/PluginHost/Shell/CShellLoadDialogs.h"

#include "Zolva/Audio/Plugin/HostEnvironment/ConnectPluginEnvironment.h"
#include "Zolva/Audio/PluginHost/PropertyValue/CHostedPluginKind.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginsFolderPolicy.h"
#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"
#include "Zolva/Audio/PluginHost/Shell/CShellEditorControl.h"
#include "Zolva/Audio/PluginHost/Shell/CShellParamMapping.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Dialogs/CDropDownDialog.h"
#include "Zolva/GUI/Dialogs/CFileOpenDialog.h"
#include "Zolva/GUI/Mac/MessageBoxes.h"

#include <memory>
#include <string>
#include <vector>

namespace Zolva {
namespace Audio {
namespace PluginHost {

// What differs between the kinds the load dialog offers.
struct CShellLoadDialogs::SLoadKind
{
    // Key for CHostedPluginKind::Find; when no kind answers to it, RunLoad returns before a dialog
    // appears.
    const char* valueClassId;
    const char* description;
    const char* pattern;
    const char* choiceTitle;
    // Ends the failure sentence right after kBitnessText, hence the full stop in the text: "...
    // compatible 32-bit VST3 plug-in."
    const char* errorTail;
    // The VST path string may give the start folder.
    bool vstStartFolder;
};

namespace {

// A dialog's path, freed with delete[].
struct SShellPickedPath
{
    // Deleting null does nothing, so a cancelled dialog needs no special case.
    ~SShellPickedPath() { delete[] m_pPath; }
    char* m_pPath = nullptr;
};

// The order of the rows matters: LoadVST takes row 0, LoadVST3 row 1 and LoadAU row 2, and
// Relocate reads the description and pattern of row 0. Moving a row means changing those indices
// too.
const CShellLoadDialogs::SLoadKind kShellLoadKinds[] = {
    {CLoadAudioPluginAction::kVSTValueClassId, "VST Plug-In", "*.vst", "VST Plug-In Shell - Select", "VST plug-in.",
     true},
    {CLoadAudioPluginAction::kVST3ValueClassId, "VST3 Plug-In", "*.vst3", "VST3 Plug-In Shell - Select",
     "VST3 plug-in.", false},
    {CLoadAudioPluginAction::kAUValueClassId, "Audio Unit", "*.component", "AU Plug-In Shell - Select",
     "Audio Unit plug-in.", false},
};

// Sets up the file dialog the load and relocate commands share.
void SetUpShellFileDialog(GUI::Dialogs::CFileOpenDialog& dialog, const std::string& title, const std::string& folder,
                          const std::string& description, const char* pattern)
{
    dialog.SetTitle(title.c_str());
    // On the Mac a plug-in bundle is a folder on disk; treated as a package it can be picked as
    // one item instead of being opened like a directory.
    dialog.SetTreatPackagesAsDirectories(false);
    dialog.SetFileMustExist(true);
    dialog.SetInitialDirectory(folder.c_str());
    dialog.SetFilter(description.c_str(), pattern);
}

} // namespace

CShellLoadDialogs::CShellLoadDialogs(CLoadAudioPluginAction& shell) : m_Shell(shell)
{
}

void CShellLoadDialogs::LoadVST()
{
    RunLoad(kShellLoadKinds[0]);
}

void CShellLoadDialogs::LoadVST3()
{
    RunLoad(kShellLoadKinds[1]);
}

void CShellLoadDialogs::LoadAU()
{
    RunLoad(kShellLoadKinds[2]);
}

std::string CShellLoadDialogs::GetVSTStartFolder() const
{
    const DataModel::Objects::ICaptureString* path = m_Shell.GetBindings().pVSTPathString;
    const char* bound = path ? path->GetValue() : nullptr;
    // An unbound string, a null value and an empty value all fall through to the folder of the
    // kind.
    if (bound && *bound)
        return bound;
    const CHostedPluginKind* kind = CHostedPluginKind::Find(CLoadAudioPluginAction::kVSTValueClassId);
    return kind ? GetPluginsFolder(kind->GetDefaultPluginsFolder()) : std::string();
}

void CShellLoadDialogs::RunLoad(const SLoadKind& loadKind)
{
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    const CHostedPluginKind* kind = CHostedPluginKind::Find(loadKind.valueClassId);
    if (!kind || !bound.pPluginProperty)
        return;

    // 1. The file.
    const std::string description = std::string(loadKind.description) + kBitnessSuffix;
    const std::string folder =
        loadKind.vstStartFolder ? GetVSTStartFolder() : GetPluginsFolder(kind->GetDefaultPluginsFolder());
    // Declared outside the dialog's block because the path is needed until the load, while the
    // file dialog is destroyed before the choice dialog opens.
    SShellPickedPath path;
    {
        GUI::Dialogs::CFileOpenDialog dialog;
        SetUpShellFileDialog(dialog, "Open " + description, folder, description, loadKind.pattern);
        // A confirmed dialog that delivers no path is handled like a cancel.
        if (!dialog.Show(nullptr, path.m_pPath) || !path.m_pPath)
            return;
    }
    NotePickedPluginPath(path.m_pPath);

    // 2. The plug-in of the file: the user's choice when it holds several.
    const std::vector<SHostedPluginEntry> entries = kind->ListPlugins(path.m_pPath);
    // Stays -1 when the user was not asked: the file lists fewer than two plug-ins, or there is no
    // root widget to carry the choice dialog. LoadPlugin receives the -1 as it is.
    int chosen = -1;
    if (entries.size() >= 2 && bound.pRootWidget)
    {
        GUI::Dialogs::CDropDownDialog choice;
        choice.SetTitle(loadKind.choiceTitle);
        choice.SetMessage(kChoiceMessage);
        for (const SHostedPluginEntry& entry : entries)
            choice.AddItem(entry.name.c_str());
        if (!choice.CreateOn(*bound.pRootWidget))
            return;
        int index = -1;
        // The index is checked against the list before use: with three entries 0 to 2 pass, while
        // -1 or 3 ends the command with nothing changed.
        if (!choice.RunModal(index) || index < 0 || index >= static_cast<int>(entries.size()))
            return;
        chosen = index;
    }

    // 3. and 4. A new value in the model's environment, loaded.
    std::unique_ptr<IAudioPluginPropertyValue> value(kind->CreateValue());
    if (!value)
        return;
    const DSP::AudioInitInfo info = m_Shell.GetAudioInitConfig();
    // The environment is connected before LoadPlugin, so the value already has the model's
    // preferences and audio settings when the plug-in is loaded.
    Plugin::ConnectPluginEnvironment(value.get(), &bound.pPluginProperty->GetInfo(), m_Shell.GetPreferences(), &info);
    const bool loaded = kind->LoadPlugin(*value, path.m_pPath, entries, chosen);
    delete[] path.m_pPath;
    // Without the null the destructor of path would free the same memory a second time.
    path.m_pPath = nullptr;

    if (loaded)
    {
        // 5. The new plug-in starts without assignments and custom name, with its editor open.
        m_Shell.GetMapping().ToggleParamMapping(-1);
        if (bound.pCustomNameString)
            bound.pCustomNameString->SetValue("");
        // Written after the mapping and the custom name are cleared, so whatever reacts to the new
        // value no longer finds those of the previous plug-in.
        CLoadAudioPluginAction::SetInGesture(bound.pPluginProperty, *value);
        if (!m_Shell.GetEditorControl().IsEditorWindowOpen())
            m_Shell.GetEditorControl().ShowEditorOrReport(true, true);
    }
    else if (bound.pRootWidget)
    {
        // 6. Which plug-in did not load.
        const char* name = value->GetPluginName();
        std::string text = "Could not load \"";
        text += name ? name : "";
        text += "\"\n\nPlease check that this is a compatible ";
        text += kBitnessText;
        text += loadKind.errorTail;
        GUI::ShowErrorMessageBox(bound.pRootWidget->GetNativeHandle(), text.c_str(), kLoadErrorTitle);
    }
}

void CShellLoadDialogs::Relocate()
{
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    const IAudioPluginPropertyValue* current = m_Shell.GetPluginValue();
    const CHostedPluginKind* kind = CHostedPluginKind::Find(CLoadAudioPluginAction::kVSTValueClassId);
    const DataModel::Objects::IDynamicPropertyValue* vst =
        current ? dynamic_cast<const DataModel::Objects::IDynamicPropertyValue*>(
                      current->GetObject(CLoadAudioPluginAction::kVSTValueClassId))
                : nullptr;
    if (!vst || !kind || !bound.pPluginProperty)
        return;
    // Relocation changes this clone, not the value in the property; a cancel simply drops it. The
    // pointer relocated below is another view of the same object, which copy owns.
    std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> copy(vst->Clone());
    IAudioPluginPropertyValue* relocated = dynamic_cast<IAudioPluginPropertyValue*>(copy.get());
    if (!relocated)
        return;

    const char* shown = relocated->GetPluginName();
    const std::string name = std::string(shown ? shown : "") + kBitnessSuffix;
    const std::string description = std::string(kShellLoadKinds[0].description) + kBitnessSuffix;
    // One dialog object serves all rounds of the loop, so its title, folder and filter are set
    // once.
    GUI::Dialogs::CFileOpenDialog dialog;
    SetUpShellFileDialog(dialog, "Locate " + name, GetVSTStartFolder(), description, kShellLoadKinds[0].pattern);
    for (;;)
    {
        // Declared inside the loop, so the path of a rejected file is freed before the dialog is
        // shown again.
        SShellPickedPath path;
        if (!dialog.Show(nullptr, path.m_pPath) || !path.m_pPath)
            return;
        NotePickedPluginPath(path.m_pPath);
        if (kind->RelocatePlugin(*relocated, path.m_pPath))
        {
            CLoadAudioPluginAction::SetInGesture(bound.pPluginProperty, *copy);
            return;
        }
        // Without a root widget the box is skipped and the file dialog just comes back.
        if (bound.pRootWidget)
        {
            const std::string text = "Could not reload \"" + name +
                                     "\" from this file.\n\nPlease select a compatible plug-in.";
            GUI::ShowErrorMessageBox(bound.pRootWidget->GetNativeHandle(), text.c_str(), kRelocateErrorTitle);
        }
    }
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
