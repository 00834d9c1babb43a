/*
 * Carries out the shell menu's commands by reading the shell's bindings afresh in each command and
 * writing the results back through the bound property, name string and parameters. Copy puts up to
 * three separate entries on the system clipboard, and Paste and PasteWithMap read them back. A
 * changed plug-in value is not edited in place: Paste and EditAudioIO build a new value, connect
 * it to the host environment, fill it and only then hand it to the property, so a failure on the
 * way leaves the current plug-in as it was. The rename dialog is the one object kept between
 * commands.
 */
#include "Zolva/Audio/PluginHost/Shell/CShellCommands.h"

#include "Zolva/Audio/Plugin/HostEnvironment/ConnectPluginEnvironment.h"
#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Audio/Plugin/IPreset.h"
#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"
#include "Zolva/Audio/PluginHost/Shell/CShellEditorControl.h"
#include "Zolva/Audio/PluginHost/Shell/CShellMenu.h"
#include "Zolva/Audio/PluginHost/Shell/CShellParamIndexItem.h"
#include "Zolva/Audio/PluginHost/Shell/CShellParamMapping.h"
#include "Zolva/Audio/PluginHost/Shell/Windows/CAudioPluginIOWindow.h"
#include "Zolva/Core/Core/IConstBuffer.h"
#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Clipboard/CObjectClipboard.h"
#include "Zolva/Core/Serialization/Containers/TStdContainerDeSerializer.h"
#include "Zolva/Core/Serialization/Containers/TStdContainerSerializer.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/System/CClipboard.h"
#include "Zolva/DataModel/Objects/Descriptors/CEmptyDynamicPropertyValue.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Mac/MessageBoxes.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysStringFineEditDialog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Zolva {
namespace Audio {
namespace PluginHost {

namespace {

typedef std::vector<CShellParamIndexItem> ShellParamIndexList;

// The object clipboard's default scope, in which the plug-in value is stored and looked for.
const char* const kShellValueScope = "";

const char* ShellPluginTypeId()
{
    return Runtime::TTypeInfo<IAudioPluginPropertyValue>::GetInstance().GetId();
}

// Copy and ReadShellClipboardName both take the format name from here; if the two differed, a
// copied name would not be found again.
Core::CCharString ShellNameFormat()
{
    Core::CCharString format;
    Serialization::CObjectClipboard::MakeFormatName(format, CShellCommands::kClipboardNameScope,
                                                    CShellCommands::kClipboardNameType);
    return format;
}

// The custom name on the clipboard: at most the stored bytes, up to the first NUL. False when there is none.
bool ReadShellClipboardName(System::IClipboard& clipboard, std::string& name)
{
    // The buffer is released when this function returns, which is why the name is copied out into
    // a string.
    std::unique_ptr<Core::IConstBuffer> data(clipboard.GetData(ShellNameFormat().GetString()));
    if (!data || !data->GetData())
        return false;
    const char* bytes = static_cast<const char*>(data->GetData());
    const size_t size = data->GetSize();
    // The search is bounded by the stored size because the bytes need not contain a NUL. Five
    // bytes "Bass" plus NUL give "Bass"; the four bytes alone give the same through the size
    // branch.
    const void* end = std::memchr(bytes, 0, size);
    name.assign(bytes, end ? static_cast<size_t>(static_cast<const char*>(end) - bytes) : size);
    return true;
}

} // namespace

CShellCommands::CShellCommands(CLoadAudioPluginAction& shell) : m_Shell(shell)
{
}

// Defined here, where the dialog's type is complete; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
CShellCommands::~CShellCommands() = default;

void CShellCommands::Disconnect()
{
    m_pRenameDialog.reset();
}

bool CShellCommands::CanEditAudioIO() const
{
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    return m_Shell.IsPluginLoaded() && bound.pConnectedInputsParam && bound.pConnectedOutputsParam;
}

bool CShellCommands::CanPastePlugin() const
{
    const Serialization::CObjectClipboard clipboard(&System::CClipboard::GetInstance());
    return clipboard.CanPaste(ShellPluginTypeId(), kShellValueScope);
}

bool CShellCommands::CanPastePluginWithMap() const
{
    const Serialization::CObjectClipboard clipboard(&System::CClipboard::GetInstance());
    // Copy stores the parameter list without a type id, so the scope alone identifies it.
    return clipboard.CanPaste(nullptr, kClipboardParamsScope);
}

GUI::CWindow* CShellCommands::GetRenameDialog() const
{
    return m_pRenameDialog.get();
}

void CShellCommands::ToggleBypass()
{
    Plugin::IAudioProcessor* processor = m_Shell.GetProcessor();
    if (!processor)
        return;
    // The new state is derived from the processor, not from the bound parameter, so the processor
    // decides if the two disagree. The parameter is then brought into line.
    const bool bypass = !processor->IsBypassed();
    processor->SetBypass(bypass);
    if (DataModel::Objects::ICaptureParam* param = m_Shell.GetBindings().pBypassParam)
        param->SetValue(bypass ? 1.0 : 0.0);
}

void CShellCommands::ApplyPreset(Plugin::IPreset* preset)
{
    if (preset && m_Shell.IsPluginLoaded())
        preset->Apply();
}

// Does nothing when no plug-in value is held, which leaves the earlier clipboard content in place.
void CShellCommands::Copy()
{
    if (!m_Shell.HoldsPluginValue())
        return;
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    System::IClipboard& system = System::CClipboard::GetInstance();
    Serialization::CObjectClipboard clipboard(&system);
    // The name and the parameter list below are written only when present. Without clearing first,
    // those of an earlier copy could be pasted together with this plug-in.
    clipboard.Clear();
    clipboard.Copy(bound.pPluginProperty->GetValue(), ShellPluginTypeId(), kShellValueScope);
    if (bound.pCustomNameString)
        if (const char* name = bound.pCustomNameString->GetValue())
            system.SetData(name, static_cast<unsigned>(std::strlen(name) + 1), ShellNameFormat().GetString());
    ShellParamIndexList mapped;
    for (int index : m_Shell.GetMapping().GetAssignedParams())
        mapped.emplace_back(index);
    // An empty list is not stored, so after copying a plug-in without mapped parameters
    // CanPastePluginWithMap has no list to find.
    if (!mapped.empty())
        clipboard.Copy(Serialization::TStdContainerSerializer<ShellParamIndexList>(mapped, kClipboardParamsItem),
                       nullptr, kClipboardParamsScope);
}

void CShellCommands::Cut()
{
    // The copy has to come first, since RemovePlugin empties the property and the name that Copy
    // reads.
    Copy();
    RemovePlugin();
}

void CShellCommands::Paste()
{
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    if (!bound.pPluginProperty)
        return;
    System::IClipboard& system = System::CClipboard::GetInstance();
    const Serialization::CObjectClipboard clipboard(&system);
    // The cast relies on the type id passed to CreateForPaste naming this same interface. The
    // object is owned here and freed on return.
    std::unique_ptr<IAudioPluginPropertyValue> value(
        static_cast<IAudioPluginPropertyValue*>(clipboard.CreateForPaste(ShellPluginTypeId(), kShellValueScope)));
    if (!value)
        return;
    const DSP::AudioInitInfo info = m_Shell.GetAudioInitConfig();
    // The environment and audio settings are connected before the clipboard data is read in, so
    // they are in place while the value is being restored.
    Plugin::ConnectPluginEnvironment(value.get(), &bound.pPluginProperty->GetInfo(), m_Shell.GetPreferences(), &info);
    // Nothing bound has been written up to this point, so leaving here keeps the current plug-in,
    // its name and its mapping.
    if (!clipboard.Paste(*value, ShellPluginTypeId(), kShellValueScope))
        return;
    // The mapping is dealt with while the old plug-in is still in the property, before its
    // parameter indices could be taken for those of the new one.
    m_Shell.GetMapping().ToggleParamMapping(-1);
    if (bound.pCustomNameString)
    {
        std::string name;
        // Without a name on the clipboard the string is blanked, so the replaced plug-in's name
        // does not stay on the new one.
        bound.pCustomNameString->SetValue(ReadShellClipboardName(system, name) ? name.c_str() : "");
    }
    bound.pPluginProperty->SetValue(*value);
    CShellEditorControl& editor = m_Shell.GetEditorControl();
    // If no editor window is open, this opens one, updates the show parameter and reports a
    // plug-in that did not load.
    if (!editor.IsEditorWindowOpen())
        editor.ShowEditorOrReport(true, true);
}

void CShellCommands::PasteWithMap()
{
    // Paste changes the mapping and the plug-in, so the parameters can only be assigned after it.
    Paste();
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    if (!bound.pMappingProperty)
        return;
    const Serialization::CObjectClipboard clipboard(&System::CClipboard::GetInstance());
    ShellParamIndexList pasted;
    // The reader appends into pasted, and its item name must be the one Copy gave the serializer.
    Serialization::TStdContainerDeSerializer<ShellParamIndexList> reader(pasted, kClipboardParamsItem);
    if (!clipboard.Paste(reader, nullptr, kClipboardParamsScope))
        return;
    std::vector<int> indices;
    for (const CShellParamIndexItem& item : pasted)
        indices.push_back(item.GetIndex());
    if (!m_Shell.GetMapping().AssignParams(indices) && bound.pRootWidget)
        GUI::ShowErrorMessageBox(bound.pRootWidget->GetNativeHandle(), kPasteMapFailedText, kPasteMapFailedTitle);
}

void CShellCommands::RemovePlugin()
{
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    if (!bound.pPluginProperty)
        return;
    m_Shell.GetMapping().ToggleParamMapping(-1);
    if (bound.pCustomNameString)
        bound.pCustomNameString->SetValue("");
    const DataModel::Objects::CEmptyDynamicPropertyValue empty;
    // Unloading means writing an empty value in a gesture; the property itself stays bound and can
    // take another plug-in.
    CLoadAudioPluginAction::SetInGesture(bound.pPluginProperty, empty);
}

void CShellCommands::Rename()
{
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    if (!bound.pCustomNameString || !bound.pRootWidget)
        return;
    // Destroying the old dialog in a separate step means two dialogs never edit the same string at
    // once; reset with the new object alone would build the second before deleting the first.
    m_pRenameDialog.reset();
    m_pRenameDialog.reset(new DataModel::GUIWidgets::CGUISysStringFineEditDialog(*bound.pCustomNameString));
    DataModel::GUIWidgets::CGUISysStringFineEditDialog& dialog = *m_pRenameDialog;
    dialog.SetEditWidth(kRenameEditWidth);
    // Kept hidden until it is created, placed and focused, so it does not show at a wrong position
    // first.
    dialog.SetVisible(false);
    if (!dialog.CreateOn(*bound.pRootWidget))
        return;
    dialog.SetPosition(m_Shell.GetMenu().GetPopupPosition());
    dialog.SetFocus(true);
    dialog.BringToFront();
    dialog.SetVisible(true);
    dialog.RunModal();
}

// Lets the user edit a copy of the routing and, if it changed, replaces the property's value with
// a rebuilt one that carries the new routing.
void CShellCommands::EditAudioIO()
{
    const CLoadAudioPluginAction::SBindings& bound = m_Shell.GetBindings();
    const IAudioPluginPropertyValue* value = m_Shell.GetPluginValue();
    Plugin::IAudioProcessor* processor = m_Shell.GetProcessor();
    if (!value || !processor || !CanEditAudioIO())
        return;
    DSP::CProcessorIOMap map(value->GetIOMap());
    // Adding 0.5 before truncating rounds to the nearest count, so 1.9999 becomes 2. The larger
    // count serves both sides: 2 inputs and 6 outputs give a window of 6 by 6.
    const int channels = std::max(static_cast<int>(bound.pConnectedInputsParam->GetValue() + 0.5),
                                  static_cast<int>(bound.pConnectedOutputsParam->GetValue() + 0.5));
    CAudioPluginIOWindow window(map, *processor, channels, channels);
    const char* custom = bound.pCustomNameString ? bound.pCustomNameString->GetValue() : nullptr;
    const char* name = custom && *custom ? custom : value->GetPluginName();
    window.SetTitle((std::string(name ? name : "") + kAudioIOTitleSuffix).c_str());
    if (!window.RunModal(bound.pRootWidget))
        return;
    // The property may have changed while the window ran.
    value = m_Shell.GetPluginValue();
    // The value is fetched again after the modal run because the earlier pointer may be stale. An
    // unchanged map ends here, so no needless edit is written.
    if (!value || map == value->GetIOMap())
        return;

    // The current value is cloned by serializing it and reading the data into a new object of the
    // same type id, so its other settings survive the change of routing.
    const DataModel::Objects::IDynamicPropertyValue& currentValue = bound.pPluginProperty->GetValue();
    Serialization::CMemDataObject saved;
    if (!currentValue.Serialize(saved))
        return;
    std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> created(
        static_cast<DataModel::Objects::IDynamicPropertyValue*>(Runtime::CreateObject(
            currentValue.GetTypeId(),
            Runtime::TTypeInfo<DataModel::Objects::IDynamicPropertyValue>::GetInstance().GetId())));
    if (!created)
        return;
    const DSP::AudioInitInfo info = m_Shell.GetAudioInitConfig();
    Plugin::ConnectPluginEnvironment(created.get(), &bound.pPluginProperty->GetInfo(), m_Shell.GetPreferences(), &info);
    if (!created->DeSerialize(saved))
        return;
    // The clone is held through the general property interface; the plug-in interface is queried
    // from it, and a null result ends the command before the property is written.
    IAudioPluginPropertyValue* recreated = dynamic_cast<IAudioPluginPropertyValue*>(
        created->GetObject(Runtime::TTypeInfo<IAudioPluginPropertyValue>::GetInstance().GetId()));
    if (!recreated)
        return;
    recreated->SetIOMap(map);
    CLoadAudioPluginAction::SetInGesture(bound.pPluginProperty, *created);
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
