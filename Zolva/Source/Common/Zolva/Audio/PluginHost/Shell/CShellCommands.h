#pragma once

#include <memory>

namespace Zolva {
namespace GUI {
class CWindow;
} // namespace GUI
namespace DataModel {
namespace GUIWidgets {
class CGUISysStringFineEditDialog;
} // namespace GUIWidgets
} // namespace DataModel
namespace Audio {
namespace Plugin {
class IPreset;
} // namespace Plugin
namespace PluginHost {

class CLoadAudioPluginAction;

// The plug-in shell menu's commands on the plug-in property and the plug-in held: the clipboard (the plug-in value,
// its custom name and this plug-in's mapped parameters), unloading, renaming, bypass, presets and the audio routing
// window. Each command writes the property or the bound objects as the user's edit.
//
// The clipboard formats: the plug-in value (the object clipboard's XML, typed with the hosted value interface id,
// default scope), the custom name (raw text with its NUL, under the format of the name scope and type) and the mapped
// parameters (a list of hosted-parameter indices, the object clipboard's XML). The clipboard is outside input: a
// name is read up to its first NUL within the stored bytes, and indices the plug-in does not have are passed over.
//
// Threads: the model thread (the dialogs are modal). Owned by the shell, which must outlive it.
class CShellCommands
{
public:
    static constexpr const char* kClipboardNameScope = "PluginName";
    static constexpr const char* kClipboardNameType = "{A4DF3AE3-ED5B-4804-9290-FDBC9350A708}";
    static constexpr const char* kClipboardParamsScope = "PluginParamsMap";
    static constexpr const char* kClipboardParamsItem = "item";
    // The box of "Paste with Map" when the mapping slots run out.
    static constexpr const char* kPasteMapFailedText = "Could not map all parameters: all controls are already assigned.";
    static constexpr const char* kPasteMapFailedTitle = "Incomplete Parameter Mapping";
    static constexpr const char* kAudioIOTitleSuffix = " Audio I/O";
    static constexpr int kRenameEditWidth = 120;

    explicit CShellCommands(CLoadAudioPluginAction& shell);
    ~CShellCommands();

    CShellCommands(const CShellCommands&) = delete;
    CShellCommands& operator=(const CShellCommands&) = delete;

    // Destroys the rename dialog (the shell's Disconnect).
    void Disconnect();

    void ToggleBypass();
    void Copy();
    void Cut();
    void Paste();
    void PasteWithMap();
    void RemovePlugin();
    void Rename();
    void EditAudioIO();
    void ApplyPreset(Plugin::IPreset* preset);
    // Whether the clipboard holds a hosted plug-in value (and, for the second, also mapped parameters).
    bool CanPastePlugin() const;
    bool CanPastePluginWithMap() const;
    // "Audio I/O..." is offered: loaded, and both connected-count parameters bound.
    bool CanEditAudioIO() const;
    // The rename dialog of the last Rename, null before one and after Disconnect.
    GUI::CWindow* GetRenameDialog() const;

private:
    CLoadAudioPluginAction& m_Shell;
    std::unique_ptr<DataModel::GUIWidgets::CGUISysStringFineEditDialog> m_pRenameDialog;
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
