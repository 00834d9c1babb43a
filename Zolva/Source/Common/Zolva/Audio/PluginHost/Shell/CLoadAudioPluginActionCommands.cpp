// The plug-in shell's menu and its commands (members of CLoadAudioPluginAction): editor, bypass, presets, the
// clipboard, unloading, renaming, undo tracking and the audio routing window.

#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"

#include "Zolva/Audio/Plugin/HostEnvironment/ConnectPluginEnvironment.h"
#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Audio/Plugin/IPreset.h"
#include "Zolva/Audio/PluginHost/Shell/CShellParamIndexItem.h"
#include "Zolva/Audio/PluginHost/Shell/Windows/CAudioPluginIOWindow.h"
#include "Zolva/Audio/PluginHost/Shell/Windows/CPluginEditorWindow.h"
#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TArgCommandWrapper.h"
#include "Zolva/Core/Core/IConstBuffer.h"
#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Clipboard/CObjectClipboard.h"
#include "Zolva/Core/Serialization/Containers/TStdContainerDeSerializer.h"
#include "Zolva/Core/Serialization/Containers/TStdContainerSerializer.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/System/CClipboard.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysStringFineEditDialog.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/DataModel/Objects/Actions/TActionWrapper.h"
#include "Zolva/DataModel/Objects/Descriptors/CEmptyDynamicPropertyValue.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Mac/MessageBoxes.h"
#include "Zolva/GUI/Mac/SystemServices.h"
#include "Zolva/GUI/Menus/CMenu.h"
#include "Zolva/GUI/Menus/CPopupMenu.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Zolva {
namespace Audio {
namespace PluginHost {

namespace {

// Builds the shell's popup menu from the current state of the plug-in property and carries out the
// command behind each entry. Commands that exchange, remove or re-route the plug-in write a new
// value to the property, while bypass and presets act on the hosted plug-in directly. Copy puts up
// to three separate items on the clipboard (the plug-in value, its custom name and the indices of
// its mapped parameters), and Paste and PasteWithMap read them back under the same type ids,
// scopes and format name. The popup position stored by Execute is reused by Rename, and the undo
// tracking flag is read and flipped under m_Lock.
typedef DataModel::Objects::TActionWrapper<CLoadAudioPluginAction> ShellMenuAction;
typedef Core::TArgCommandWrapper<Core::TArgCommand<CLoadAudioPluginAction, Plugin::IPreset*>> ShellPresetCommand;
typedef std::vector<CShellParamIndexItem> ShellParamIndexList;

// Appends an entry running the shell's command (the menu owns its action); answers its index.
int AddShellCommandEntry(GUI::IMenu& menu, const char* title, ShellMenuAction::Method command,
                         CLoadAudioPluginAction& shell, bool enabled = true, bool checked = false)
{
    ShellMenuAction* action = new ShellMenuAction(&shell, command);
    action->GetInfo().SetName(title);
    action->SetEnabled(enabled);
    const int index = menu.AddActionItem(*action, true, nullptr);
    menu.SetItemChecked(index, checked);
    return index;
}

// The object clipboard's default scope, in which the plug-in value is stored and looked for.
const char* const kShellValueScope = "";

// Copy, CanPastePlugin and Paste take the id from here, so the type stored and the type looked for
// agree. It is the id of the interface, not of one concrete value class.
const char* ShellPluginTypeId()
{
    return Runtime::TTypeInfo<IAudioPluginPropertyValue>::GetInstance().GetId();
}

// Writer (Copy) and reader (ReadShellClipboardName) must build the same format name, or a copied
// custom name would not be found again.
Core::CCharString ShellNameFormat()
{
    Core::CCharString format;
    Serialization::CObjectClipboard::MakeFormatName(format, CLoadAudioPluginAction::kClipboardNameScope,
                                                    CLoadAudioPluginAction::kClipboardNameType);
    return format;
}

// The custom name on the clipboard: at most the stored bytes, up to the first NUL. False when there is none.
bool ReadShellClipboardName(System::IClipboard& clipboard, std::string& name)
{
    std::unique_ptr<Core::IConstBuffer> data(clipboard.GetData(ShellNameFormat().GetString()));
    if (!data || !data->GetData())
        return false;
    const char* bytes = static_cast<const char*>(data->GetData());
    const size_t size = data->GetSize();
    // The search is bounded by the stored size, since clipboard data need not end in a NUL. Four
    // bytes "Amp" plus NUL give "Amp"; three bytes without NUL give all three; a size of 0 gives
    // an empty name and still answers true.
    const void* end = std::memchr(bytes, 0, size);
    name.assign(bytes, end ? static_cast<size_t>(static_cast<const char*>(end) - bytes) : size);
    return true;
}

} // namespace

void CLoadAudioPluginAction::Execute()
{
    if (!m_pPluginProperty || !m_pSampleRateParam)
        return;
    GUI::CPopupMenu menu;
    BuildMenu(menu);
    if (!m_pRootWidget)
        return;
    // Stored before Show, because the chosen command runs inside it and Rename places its dialog
    // at this position.
    m_PopupPosition = GUI::GetMouseScreenPosition();
    menu.Show(*m_pRootWidget, m_PopupPosition);
}

// The entries follow from two flags. With neither set, the menu offers only loading, pasting and
// Track Undo. A plug-in value whose plug-in is missing (holds, not loaded) adds More Info, a
// disabled Bypass and No Plug-in. A loaded plug-in adds presets, cut and copy, mapping, routing
// and renaming as far as the objects they need are bound.
void CLoadAudioPluginAction::BuildMenu(GUI::IMenu& menu)
{
    if (!m_pPluginProperty || !m_pSampleRateParam)
        return;
    const bool holds = HoldsPluginValue();
    const bool loaded = IsPluginLoaded();
    CLoadAudioPluginAction& self = *this;

    // Stays -1 when no Bypass entry is added; the check mark at the end is set only for a real
    // index.
    int bypassIndex = -1;
    if (holds)
    {
        const char* editorTitle = !loaded ? "More Info" : IsEditorShown() ? "Hide Editor" : "Show Editor";
        AddShellCommandEntry(menu, editorTitle, &CLoadAudioPluginAction::ToggleEditor, self);
        const IAudioPluginPropertyValue* value = GetPluginValue();
        // Asking the value for the VST class id tells whether it is a VST value, so a missing
        // plug-in of another kind gets no Relocate entry.
        if (!loaded && value && value->GetObject(kVSTValueClassId))
            AddShellCommandEntry(menu, "Relocate...", &CLoadAudioPluginAction::Relocate, self);
        bypassIndex = AddShellCommandEntry(menu, "Bypass", &CLoadAudioPluginAction::ToggleBypass, self, loaded);
    }
    if (loaded)
    {
        Containers::IVector<Plugin::IPreset>& presets = m_pPlugin->Get()->GetPresets();
        GUI::CMenu* presetsMenu = new GUI::CMenu("Presets");
        for (int i = 0; i < presets.GetCount(); ++i)
        {
            // The entry's command keeps the address of this preset and hands it to ApplyPreset, so
            // the preset has to stay in place while the menu is up.
            Plugin::IPreset& preset = presets.GetItem(i);
            DataModel::Objects::CAction* action = new DataModel::Objects::CAction(
                new ShellPresetCommand(this, &CLoadAudioPluginAction::ApplyPreset, &preset), true);
            action->GetInfo().SetName(preset.GetName());
            presetsMenu->AddActionItem(*action, true, nullptr);
        }
        const int presetsIndex = menu.AddSubMenu(*presetsMenu, true);
        // The sub-menu is added even without presets and is then greyed out, which keeps the
        // layout the same for every loaded plug-in.
        menu.SetItemEnabled(presetsIndex, presets.GetCount() > 0);
        AddShellCommandEntry(menu, "Cut", &CLoadAudioPluginAction::Cut, self);
        AddShellCommandEntry(menu, "Copy", &CLoadAudioPluginAction::Copy, self);
        AddShellCommandEntry(menu, "Center Editor", &CLoadAudioPluginAction::CenterEditor, self);
    }
    if (holds)
        menu.AddSeparator();
    AddShellCommandEntry(menu, "Load VST...", &CLoadAudioPluginAction::LoadVST, self);
    AddShellCommandEntry(menu, "Load AU...", &CLoadAudioPluginAction::LoadAU, self);
    const bool canPaste = CanPastePlugin();
    AddShellCommandEntry(menu, "Paste", &CLoadAudioPluginAction::Paste, self, canPaste);
    // Needs both clipboard items: the plug-in value and the list of parameter indices. Without a
    // bound mapping property the entry is left out rather than disabled.
    if (m_pMappingProperty)
        AddShellCommandEntry(menu, "Paste with Map", &CLoadAudioPluginAction::PasteWithMap, self,
                             canPaste && CanPastePluginWithMap());
    if (holds)
        AddShellCommandEntry(menu, "No Plug-in", &CLoadAudioPluginAction::RemovePlugin, self);
    menu.AddSeparator();
    if (loaded)
    {
        AddParamsMapMenu(menu);
        if (m_pRoutingProperty)
        {
            AddMIDIInputMenu(menu);
            AddMIDIOutputMenu(menu);
        }
        if (CanEditAudioIO())
            AddShellCommandEntry(menu, "Audio I/O...", &CLoadAudioPluginAction::EditAudioIO, self);
        menu.AddSeparator();
        if (m_pNameString && m_pCustomNameString)
            AddShellCommandEntry(menu, "Rename...", &CLoadAudioPluginAction::Rename, self);
    }
    AddShellCommandEntry(menu, "Track Undo", &CLoadAudioPluginAction::ToggleTrackUndo, self, true, IsTrackUndo());
    if (bypassIndex >= 0)
    {
        // The check mark shows the processor's own state, not the bypass parameter's. Without a
        // processor the entry is unchecked.
        Plugin::IAudioProcessor* processor = GetProcessor();
        menu.SetItemChecked(bypassIndex, processor && processor->IsBypassed());
    }
}

bool CLoadAudioPluginAction::IsEditorShown() const
{
    // A bound show-editor parameter decides; the window itself is asked only when there is none.
    return m_pShowEditorParam ? m_pShowEditorParam->GetValue() != 0.0 : IsEditorWindowOpen();
}

bool CLoadAudioPluginAction::IsTrackUndo()
{
    Core::CAutoLock lock(m_Lock);
    return m_TrackUndo;
}

bool CLoadAudioPluginAction::CanEditAudioIO() const
{
    // EditAudioIO reads both count parameters without testing them again, so this check has to
    // cover both.
    return IsPluginLoaded() && m_pConnectedInputsParam && m_pConnectedOutputsParam;
}

bool CLoadAudioPluginAction::CanPastePlugin() const
{
    const Serialization::CObjectClipboard clipboard(&System::CClipboard::GetInstance());
    return clipboard.CanPaste(ShellPluginTypeId(), kShellValueScope);
}

bool CLoadAudioPluginAction::CanPastePluginWithMap() const
{
    const Serialization::CObjectClipboard clipboard(&System::CClipboard::GetInstance());
    // The index list is stored without a type id, so its scope alone identifies it. Copy must pass
    // the same null type and scope.
    return clipboard.CanPaste(nullptr, kClipboardParamsScope);
}

GUI::CWindow* CLoadAudioPluginAction::GetRenameDialog() const
{
    return m_pRenameDialog.get();
}

// Serves Show Editor, Hide Editor and More Info alike: it asks for the opposite of what
// IsEditorShown answers.
void CLoadAudioPluginAction::ToggleEditor()
{
    ShowEditorOrReport(!IsEditorShown(), true);
}

void CLoadAudioPluginAction::CenterEditor()
{
    if (!IsEditorWindowOpen())
        SetEditorVisible(true, true);
    // Tested again because the attempt to open the editor may have left no window.
    if (!m_pEditorWindow)
        return;
    m_pEditorWindow->CenterOnScreen();
    m_pEditorWindow->SetFocus(true);
    m_pEditorWindow->BringToFront();
}

void CLoadAudioPluginAction::ToggleBypass()
{
    Plugin::IAudioProcessor* processor = GetProcessor();
    if (!processor)
        return;
    // The new state is derived from the processor, and the processor is switched before the
    // parameter, so whoever reacts to the parameter finds it already in the new state.
    const bool bypass = !processor->IsBypassed();
    processor->SetBypass(bypass);
    if (m_pBypassParam)
        m_pBypassParam->SetValue(bypass ? 1.0 : 0.0);
}

void CLoadAudioPluginAction::ApplyPreset(Plugin::IPreset* preset)
{
    if (preset && IsPluginLoaded())
        preset->Apply();
}

void CLoadAudioPluginAction::Copy()
{
    if (!HoldsPluginValue())
        return;
    System::IClipboard& system = System::CClipboard::GetInstance();
    Serialization::CObjectClipboard clipboard(&system);
    // Must come before the items are added; a later Clear would drop those already stored.
    clipboard.Clear();
    clipboard.Copy(m_pPluginProperty->GetValue(), ShellPluginTypeId(), kShellValueScope);
    if (m_pCustomNameString)
        if (const char* name = m_pCustomNameString->GetValue())
            system.SetData(name, static_cast<unsigned>(std::strlen(name) + 1), ShellNameFormat().GetString());
    const CParamsMappingTable* table = GetMappingTable();
    // An index of -1 means that the property's id carries no number, so no table entry can be
    // matched to this plug-in.
    if (m_pMappingProperty && table && m_PluginPropertyIndex != -1)
    {
        ShellParamIndexList mapped;
        for (int i = 0; i < table->GetEntries().GetCount(); ++i)
        {
            const CParamsMappingTable::PluginParamIndex& entry = table->GetEntries()[i];
            // The table can also hold entries of other plug-in properties and unassigned ones.
            // With property index 3, the entries (3, 7), (2, 4) and (3, -1) leave just parameter
            // 7.
            if (entry.pluginPropIndex == m_PluginPropertyIndex && entry.paramIndex >= 0)
                mapped.emplace_back(entry.paramIndex);
        }
        // An empty list is not stored, so Paste with Map stays disabled after copying a plug-in
        // without mapped parameters.
        if (!mapped.empty())
            clipboard.Copy(Serialization::TStdContainerSerializer<ShellParamIndexList>(mapped, kClipboardParamsItem),
                           nullptr, kClipboardParamsScope);
    }
}

void CLoadAudioPluginAction::Cut()
{
    // Copy has to run first, since RemovePlugin empties both the property and the custom name that
    // Copy reads.
    Copy();
    RemovePlugin();
}

void CLoadAudioPluginAction::Paste()
{
    if (!m_pPluginProperty)
        return;
    System::IClipboard& system = System::CClipboard::GetInstance();
    const Serialization::CObjectClipboard clipboard(&system);
    std::unique_ptr<IAudioPluginPropertyValue> value(
        static_cast<IAudioPluginPropertyValue*>(clipboard.CreateForPaste(ShellPluginTypeId(), kShellValueScope)));
    if (!value)
        return;
    const DSP::AudioInitInfo info = GetAudioInitConfig();
    // The environment is connected before the value is read from the clipboard, because reading it
    // loads the plug-in, which needs the preferences and the audio set-up by then.
    Plugin::ConnectPluginEnvironment(value.get(), &m_pPluginProperty->GetInfo(), m_pPreferences, &info);
    // The data is read into a separate value, so a failure here leaves the property, the custom
    // name and the mapping as they were.
    if (!clipboard.Paste(*value, ShellPluginTypeId(), kShellValueScope))
        return;
    ToggleParamMapping(-1);
    if (m_pCustomNameString)
    {
        std::string name;
        // Without a name on the clipboard the custom name is cleared; otherwise the previous
        // plug-in's name would stick to the pasted one.
        m_pCustomNameString->SetValue(ReadShellClipboardName(system, name) ? name.c_str() : "");
    }
    m_pPluginProperty->SetValue(*value);
    if (!IsEditorWindowOpen())
        ShowEditorOrReport(true, true);
}

void CLoadAudioPluginAction::PasteWithMap()
{
    Paste();
    if (!m_pMappingProperty)
        return;
    const Serialization::CObjectClipboard clipboard(&System::CClipboard::GetInstance());
    ShellParamIndexList pasted;
    Serialization::TStdContainerDeSerializer<ShellParamIndexList> reader(pasted, kClipboardParamsItem);
    if (!clipboard.Paste(reader, nullptr, kClipboardParamsScope))
        return;
    m_pMappingProperty->BeginCapture();
    const CParamsMappingTable* current = GetMappingTable();
    // Assignments are collected in a copy of the table, so the property receives one new value
    // instead of one per parameter.
    CParamsMappingTable copy = current ? CParamsMappingTable(*current) : CParamsMappingTable();
    Plugin::IAudioProcessor::Parameters* parameters = GetHostedParameters();
    const int count = parameters ? parameters->GetCount() : 0;
    bool assigned = false;
    bool failed = false;
    for (const CShellParamIndexItem& item : pasted)
    {
        // Indices the plug-in does not have (the clipboard is outside input) are passed over.
        if (item.GetIndex() < 0 || item.GetIndex() >= count)
            continue;
        // The first failure ends the loop but keeps what was assigned. With 100 parameters and
        // pasted indices 7, 200, 9 and 12, 7 is assigned and 200 skipped; if 9 fails, 12 is not
        // tried, the table with 7 is stored and the message appears.
        if (!AssignParam(copy, item.GetIndex()))
        {
            failed = true;
            break;
        }
        assigned = true;
    }
    if (assigned)
        m_pMappingProperty->SetValue(copy);
    m_pMappingProperty->EndCapture();
    // Shown after EndCapture, so the gesture on the mapping property is not held open while the
    // message box waits.
    if (failed && m_pRootWidget)
        GUI::ShowErrorMessageBox(m_pRootWidget->GetNativeHandle(), kPasteMapFailedText, kPasteMapFailedTitle);
}

void CLoadAudioPluginAction::RemovePlugin()
{
    if (!m_pPluginProperty)
        return;
    ToggleParamMapping(-1);
    if (m_pCustomNameString)
        m_pCustomNameString->SetValue("");
    // No plug-in is expressed by an empty value, not by a null; HoldsPluginValue then answers
    // false.
    const DataModel::Objects::CEmptyDynamicPropertyValue empty;
    m_pPluginProperty->BeginCapture();
    m_pPluginProperty->SetValue(empty);
    m_pPluginProperty->EndCapture();
}

void CLoadAudioPluginAction::Rename()
{
    if (!m_pCustomNameString || !m_pRootWidget)
        return;
    // Reset on its own first, so the old dialog is destroyed before the new one is constructed; a
    // single reset with the new object would let both exist for a moment.
    m_pRenameDialog.reset();
    m_pRenameDialog.reset(new DataModel::GUIWidgets::CGUISysStringFineEditDialog(*m_pCustomNameString));
    DataModel::GUIWidgets::CGUISysStringFineEditDialog& dialog = *m_pRenameDialog;
    dialog.SetEditWidth(kRenameEditWidth);
    // Kept hidden until it is created, positioned and focused, so it does not appear elsewhere
    // first.
    dialog.SetVisible(false);
    if (!dialog.CreateOn(*m_pRootWidget))
        return;
    dialog.SetPosition(m_PopupPosition);
    dialog.SetFocus(true);
    dialog.BringToFront();
    dialog.SetVisible(true);
    dialog.RunModal();
}

void CLoadAudioPluginAction::ToggleTrackUndo()
{
    bool track;
    {
        Core::CAutoLock lock(m_Lock);
        m_TrackUndo = !m_TrackUndo;
        // The new state is copied under the lock and the parameter set after the lock is released,
        // so listeners of the parameter do not run with m_Lock held.
        track = m_TrackUndo;
    }
    SetInGesture(m_pTrackUndoParam, track ? 1.0 : 0.0);
}

void CLoadAudioPluginAction::EditAudioIO()
{
    const IAudioPluginPropertyValue* value = GetPluginValue();
    Plugin::IAudioProcessor* processor = GetProcessor();
    if (!value || !processor || !CanEditAudioIO())
        return;
    // The window edits a copy, so cancelling leaves the plug-in value untouched and the result can
    // be compared with the current map afterwards.
    DSP::CProcessorIOMap map(value->GetIOMap());
    // Adding 0.5 before truncating rounds the counts to the nearest integer. The larger one serves
    // both sides: 2 connected inputs and 6 outputs give a window of 6 by 6.
    const int channels = std::max(static_cast<int>(m_pConnectedInputsParam->GetValue() + 0.5),
                                  static_cast<int>(m_pConnectedOutputsParam->GetValue() + 0.5));
    CAudioPluginIOWindow window(map, *processor, channels, channels);
    const char* custom = m_pCustomNameString ? m_pCustomNameString->GetValue() : nullptr;
    const char* name = custom && *custom ? custom : value->GetPluginName();
    // A null name is replaced by an empty text, since a std::string must not be built from a null
    // pointer.
    window.SetTitle((std::string(name ? name : "") + kAudioIOTitleSuffix).c_str());
    if (!window.RunModal(m_pRootWidget))
        return;
    // The property may have changed while the window ran.
    value = GetPluginValue();
    if (!value || map == value->GetIOMap())
        return;

    // The property hands out its value as const, so the new map goes into a second value of the
    // same type, rebuilt from the serialized state. Each failing step returns before SetValue and
    // leaves the property unchanged.
    const DataModel::Objects::IDynamicPropertyValue& currentValue = m_pPluginProperty->GetValue();
    Serialization::CMemDataObject saved;
    if (!currentValue.Serialize(saved))
        return;
    std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> created(
        static_cast<DataModel::Objects::IDynamicPropertyValue*>(Runtime::CreateObject(
            currentValue.GetTypeId(),
            Runtime::TTypeInfo<DataModel::Objects::IDynamicPropertyValue>::GetInstance().GetId())));
    if (!created)
        return;
    const DSP::AudioInitInfo info = GetAudioInitConfig();
    // As in Paste, the environment must be connected before DeSerialize, which loads the plug-in.
    Plugin::ConnectPluginEnvironment(created.get(), &m_pPluginProperty->GetInfo(), m_pPreferences, &info);
    if (!created->DeSerialize(saved))
        return;
    IAudioPluginPropertyValue* recreated = dynamic_cast<IAudioPluginPropertyValue*>(
        created->GetObject(Runtime::TTypeInfo<IAudioPluginPropertyValue>::GetInstance().GetId()));
    if (!recreated)
        return;
    // Set after DeSerialize, so that restoring the saved state cannot overwrite the edited map.
    // recreated is only another interface of the object that created owns.
    recreated->SetIOMap(map);
    m_pPluginProperty->BeginCapture();
    m_pPluginProperty->SetValue(*created);
    m_pPluginProperty->EndCapture();
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
