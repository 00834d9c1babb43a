#pragma once

#include <string>

#include "Zolva/Core/Core/Geometry/C2DPoint.h"

namespace Zolva {
namespace GUI {
class IMenu;
} // namespace GUI
namespace Audio {
namespace PluginHost {

class CLoadAudioPluginAction;

// The plug-in shell's menu: the entries the shell's state offers, in their order, each a model action running one
// command of the shell (the menu owns them), with the "Presets", "Params Map", "MIDI Input" and "MIDI Output"
// sub-menus. The menu entries run the shell's own commands; the sub-menus' items those of CShellParamMapping.
//
// Threads: the model thread (the menu is modal). Owned by the shell, which must outlive it.
class CShellMenu
{
public:
    explicit CShellMenu(CLoadAudioPluginAction& shell);

    CShellMenu(const CShellMenu&) = delete;
    CShellMenu& operator=(const CShellMenu&) = delete;

    // Pops up the menu at the mouse position over the root widget; the chosen entry's command runs before Show
    // returns. Nothing without plug-in property or sample-rate parameter; the menu is not shown without root widget.
    void Show();
    // The shell menu's entries. Nothing without plug-in property or sample-rate parameter.
    void BuildMenu(GUI::IMenu& menu);

    // The shell menu's sub-menus: each appends its sub-menu (owned by the parent) with its check and enabled
    // state and answers the item's index in the parent; -1 (nothing added) when the sub-menu is not offered.
    // "Params Map": while a plug-in is loaded, the index is not -1 and the mapping property is bound.
    int AddParamsMapMenu(GUI::IMenu& parent);
    // "MIDI Input" and "MIDI Output": while there are such ports and the index is not -1.
    int AddMIDIInputMenu(GUI::IMenu& parent);
    int AddMIDIOutputMenu(GUI::IMenu& parent);
    // The "Params Map" item text of hosted parameter i: its name and, when assigned, " (<control name>)", or
    // " (Assign # <slot>)" for a slot without bound control.
    std::string GetParamMenuText(int pluginParamIndex) const;

    // Where the last menu popped up (screen coordinates): the place of the rename dialog.
    const Core::C2DPoint& GetPopupPosition() const { return m_PopupPosition; }

private:
    void AddPresetsMenu(GUI::IMenu& menu);

    CLoadAudioPluginAction& m_Shell;
    Core::C2DPoint m_PopupPosition;
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
