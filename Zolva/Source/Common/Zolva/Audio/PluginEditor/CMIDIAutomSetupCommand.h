#pragma once

#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"
#include "Zolva/Audio/PluginEditor/CGUIControlSetupDialog.h"
#include "Zolva/Audio/Plugin/IConstMIDICCMessage.h"
#include "Zolva/Audio/Plugin/IMIDICCSetting.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDILearner.h"
#include "Zolva/Core/Core/Capture/ICapture.h"
#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Values/TIValue.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"

#include <memory>

namespace Zolva {
namespace GUI {
class IMenu;
class IWidget;
} // namespace GUI
namespace Audio {
namespace Plugin {

// The skin action "Show_dsp.input<i>_ControlSetup" or "Show_dsp.output<i>_ControlSetup" of one parameter: a menu
// at the mouse with "MIDI Learn" (toggles learning the channel and CC number from the next received CC message),
// "MIDI Unlearn" (stops learning and switches MIDI off), "Enable Automation" (toggles the automation flag; shown
// disabled for input parameters) and "Settings..." (the parameter's control setup panel, kept for reuse). Each run
// is one gesture of the editor's capture. Learning, toggling automation and editing in the panel give the parameter
// a mapping of its own, so they switch its direction's use-global flag off.
//
// The editor's change listener is added to the setting's changed event and to the use-global value's change event
// at construction and removed at destruction. The popup parent, the setting, the last message, the parameter's
// descriptor, the editor's capture and the use-global value are not owned and must outlive the command. GUI thread
// only.
class CAudioPluginSkinGUI::CMIDIAutomSetupCommand : public Core::ICommand
{
public:
    // The menu's items, by index.
    enum EItem
    {
        kLearnItem = 0,
        kUnlearnItem = 1,
        kAutomationItem = 2,
        kSettingsItem = 3
    };

    CMIDIAutomSetupCommand(GUI::IWidget& popupParent, IMIDICCSetting& setting, IConstMIDICCMessage& lastMessage,
                           const DataModel::Objects::IConstParamInfo& paramInfo, Core::ICapture& editorCapture,
                           Core::TIValue<bool>* useGlobal, bool output, Core::ICommand* editorListener);
    // Stops learning and deletes the panel (closing it), then removes the editor's listener.
    ~CMIDIAutomSetupCommand() override;

    CMIDIAutomSetupCommand(const CMIDIAutomSetupCommand&) = delete;
    CMIDIAutomSetupCommand& operator=(const CMIDIAutomSetupCommand&) = delete;

    // Shows the menu at the mouse and carries out the chosen item, inside one gesture of the editor's capture.
    void Execute() override;
    // Fills the menu with the four items, in item order: "MIDI Learn" checked while learning, "Enable Automation"
    // checked while the automation flag is set and enabled for output parameters only.
    void BuildMenu(GUI::IMenu& menu) const;
    // A gesture began in the panel: the direction's use-global flag goes off (inside one gesture).
    void OnDialogEdit();

    bool IsLearning() const { return m_pLearner != nullptr; }
    CGUIControlSetupDialog* GetDialog() { return m_pDialog.get(); }

private:
    void SwitchUseGlobalOff();
    void ShowSettings(const Core::C2DPoint& position);

    GUI::IWidget& m_PopupParent;
    IMIDICCSetting& m_Setting;
    IConstMIDICCMessage& m_LastMessage;
    const DataModel::Objects::IConstParamInfo& m_ParamInfo;
    Core::ICapture& m_EditorCapture;
    Core::TIValue<bool>* m_pUseGlobal;
    bool m_IsOutput;
    std::unique_ptr<CMIDILearner> m_pLearner;
    std::unique_ptr<CGUIControlSetupDialog> m_pDialog;
    Core::ICommand* m_pEditorListener;
    Core::TCommand<CMIDIAutomSetupCommand> m_DialogEditListener;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
