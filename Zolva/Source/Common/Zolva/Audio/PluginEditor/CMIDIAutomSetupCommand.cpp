/*
 * Offers the MIDI mapping actions of one parameter in a popup menu and carries out the chosen one.
 * Execute builds the menu afresh from the current state and switches on the returned index. A
 * learner object exists only while learning is on, so its pointer doubles as the learning state.
 * The settings panel is made on first use and reports edits back through OnDialogEdit.
 */
#include "Zolva/Audio/PluginEditor/CMIDIAutomSetupCommand.h"

#include "Zolva/GUI/Mac/SystemServices.h"
#include "Zolva/GUI/Menus/CPopupMenu.h"
#include "Zolva/GUI/Menus/IMenu.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

CAudioPluginSkinGUI::CMIDIAutomSetupCommand::CMIDIAutomSetupCommand(
    GUI::IWidget& popupParent, IMIDICCSetting& setting, IConstMIDICCMessage& lastMessage,
    const DataModel::Objects::IConstParamInfo& paramInfo, Core::ICapture& editorCapture,
    Core::TIValue<bool>* useGlobal, bool output, Core::ICommand* editorListener)
    : m_PopupParent(popupParent),
      m_Setting(setting),
      m_LastMessage(lastMessage),
      m_ParamInfo(paramInfo),
      m_EditorCapture(editorCapture),
      m_pUseGlobal(useGlobal),
      m_IsOutput(output),
      m_pEditorListener(editorListener),
      m_DialogEditListener(this, &CMIDIAutomSetupCommand::OnDialogEdit)
{
    // Without an editor listener nothing is subscribed; the destructor tests the same conditions,
    // so additions and removals stay paired.
    if (!m_pEditorListener)
        return;
    m_Setting.GetChangeEvent().AddListener(m_pEditorListener);
    if (m_pUseGlobal)
        m_pUseGlobal->GetValueChangedEvent().AddListener(m_pEditorListener);
}

CAudioPluginSkinGUI::CMIDIAutomSetupCommand::~CMIDIAutomSetupCommand()
{
    // The listener is a member of this command, so it is unhooked before the panel goes; closing
    // the panel then cannot call OnDialogEdit on a half-destroyed object.
    if (m_pDialog)
        m_pDialog->GetEditEvent().RemoveListener(&m_DialogEditListener);
    m_pLearner.reset();
    m_pDialog.reset();
    if (!m_pEditorListener)
        return;
    m_Setting.GetChangeEvent().RemoveListener(m_pEditorListener);
    if (m_pUseGlobal)
        m_pUseGlobal->GetValueChangedEvent().RemoveListener(m_pEditorListener);
}

void CAudioPluginSkinGUI::CMIDIAutomSetupCommand::SwitchUseGlobalOff()
{
    if (m_pUseGlobal)
        m_pUseGlobal->SetValue(false);
}

void CAudioPluginSkinGUI::CMIDIAutomSetupCommand::BuildMenu(GUI::IMenu& menu) const
{
    // An item's position is the index that Execute switches on, so these four calls must keep the
    // order of EItem.
    menu.AddItem("MIDI Learn", nullptr);
    menu.AddItem("MIDI Unlearn", nullptr);
    menu.AddItem("Enable Automation", nullptr);
    menu.AddItem("Settings...", nullptr);
    menu.SetItemChecked(kLearnItem, m_pLearner != nullptr);
    menu.SetItemChecked(kAutomationItem, m_Setting.IsAutomationEnabled());
    menu.SetItemEnabled(kAutomationItem, m_IsOutput);
}

void CAudioPluginSkinGUI::CMIDIAutomSetupCommand::Execute()
{
    m_EditorCapture.BeginCapture();
    GUI::CPopupMenu menu;
    BuildMenu(menu);
    // Taken before the menu opens, so the panel appears where the menu was called up and not where
    // the item was clicked.
    const Core::C2DPoint position = GUI::GetMouseScreenPosition();
    switch (menu.Show(m_PopupParent, position))
    {
    case kLearnItem:
        // Choosing the item while learning only cancels it; the MIDI flag and the use-global flag
        // keep their values.
        if (m_pLearner)
            m_pLearner.reset();
        else
        {
            m_pLearner.reset(new CMIDILearner(m_LastMessage, m_Setting, false));
            m_pLearner->SetEnabled(true);
            SwitchUseGlobalOff();
            m_Setting.SetMIDIEnabled(true);
        }
        break;
    case kUnlearnItem:
        // Dropped before MIDI goes off, so no learner is left to write a later message into the
        // setting.
        m_pLearner.reset();
        m_Setting.SetMIDIEnabled(false);
        break;
    case kAutomationItem:
        SwitchUseGlobalOff();
        m_Setting.SetAutomationEnabled(!m_Setting.IsAutomationEnabled());
        break;
    case kSettingsItem:
        ShowSettings(position);
        break;
    // Any other result changes nothing, but still reaches EndCapture, which must match the
    // BeginCapture above.
    default:
        break;
    }
    m_EditorCapture.EndCapture();
}

void CAudioPluginSkinGUI::CMIDIAutomSetupCommand::ShowSettings(const Core::C2DPoint& position)
{
    // The panel object and its native window are tested separately: the object and its listener
    // are set up once, while the window is made again whenever it no longer exists.
    if (!m_pDialog)
    {
        m_pDialog.reset(new CGUIControlSetupDialog(m_Setting, m_LastMessage, m_ParamInfo, m_EditorCapture, m_IsOutput));
        m_pDialog->GetEditEvent().AddListener(&m_DialogEditListener);
    }
    if (!m_pDialog->IsCreated())
    {
        m_pDialog->SetVisible(false);
        m_pDialog->CreateOn(m_PopupParent);
    }
    m_pDialog->ShowOnTop();
    m_pDialog->SetPosition(position);
    m_pDialog->SetVisible(true);
}

void CAudioPluginSkinGUI::CMIDIAutomSetupCommand::OnDialogEdit()
{
    if (!m_pUseGlobal)
        return;
    // This is called from the panel's edit event and not from a menu choice, so it opens a gesture
    // of its own.
    m_EditorCapture.BeginCapture();
    m_pUseGlobal->SetValue(false);
    m_EditorCapture.EndCapture();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
