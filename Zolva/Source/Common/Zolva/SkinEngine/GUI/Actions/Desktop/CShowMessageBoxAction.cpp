/*
 * Collects the texts and settings of a message box, shows it and passes the answer on. Labels and
 * action ids are kept in parallel arrays by button index; Connect turns the ids into action
 * pointers, and Execute stores the answer before running the action of the same index. Until
 * Connect has run the pointers are null, so an answer goes nowhere.
 */
#include "Zolva/SkinEngine/GUI/Actions/Desktop/CShowMessageBoxAction.h"

#include "Zolva/GUI/Mac/MessageBoxes.h"

namespace Zolva {
namespace AppEngine {

CShowMessageBoxAction::CShowMessageBoxAction()
    : m_ButtonCount(0),
      m_CloseButton(-1),
      m_Style(0),
      m_TimeOut(-1),
      m_pActions{nullptr, nullptr, nullptr, nullptr},
      m_pResultParam(nullptr)
{
}

bool CShowMessageBoxAction::AddButton(const char* label)
{
    if (m_ButtonCount >= MaxButtons)
        return false;
    m_Buttons[m_ButtonCount++] = label ? label : "";
    return true;
}

void CShowMessageBoxAction::SetButtonActionId(int index, const char* id)
{
    if (index >= 0 && index < MaxButtons)
        m_ActionIds[index] = id ? id : "";
}

bool CShowMessageBoxAction::Connect(IAppModelConnect& model)
{
    Disconnect();
    bool result = true;
    // Resolve stands to the left of && so that the remaining ids are still resolved after one has
    // failed.
    for (int i = 0; i < m_ButtonCount; ++i)
        result = Resolve(model, m_ActionIds[i], m_pActions[i], ActionWord) && result;
    return Resolve(model, m_ResultParamId, m_pResultParam, WritableParamWord) && result;
}

void CShowMessageBoxAction::Execute()
{
    GUI::SMessageBoxDescription description;
    description.m_pText = m_Message.GetString();
    description.m_pTitle = m_Title.GetString();
    for (int i = 0; i < m_ButtonCount; ++i)
        description.m_Buttons[i] = m_Buttons[i].GetString();
    description.m_ButtonCount = m_ButtonCount;
    description.m_TimeOut = m_TimeOut;
    description.m_Kind = m_Style;
    int result = GUI::ShowMessageBox(&description);
    // With close button 1, an answer of -1 is stored as 1 and action 1 runs; with close button -1
    // it stays -1 and no action runs.
    if (result < 0)
        result = m_CloseButton;
    if (m_pResultParam)
    {
        m_pResultParam->BeginCapture();
        m_pResultParam->SetValue(result);
        m_pResultParam->EndCapture();
    }
    // The box's own answer is checked against the buttons it had: an action id of a button that does not exist
    // never runs.
    if (result >= 0 && result < MaxButtons && m_pActions[result])
        m_pActions[result]->Execute();
}

} // namespace AppEngine
} // namespace Zolva
