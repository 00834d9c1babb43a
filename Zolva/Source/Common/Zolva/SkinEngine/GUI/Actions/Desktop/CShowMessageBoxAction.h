#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/SkinEngine/Actions/CBaseCustomAction.h"

namespace Zolva {
namespace AppEngine {

// "DisplayMessageBox": a modal box with a title (the main text), a message, up to four buttons and an optional
// time-out. The index of the button that closed the box (0 when it had none; on a time-out the close button's,
// -1 without one) goes into the result parameter as a user gesture, and that button's action runs. Connect
// resolves the actions of the buttons that exist and the result parameter (writable); each counts. GUI thread.
class CShowMessageBoxAction : public CBaseCustomAction
{
public:
    static const int MaxButtons = 4;

    CShowMessageBoxAction();
    ~CShowMessageBoxAction() override {}

    bool Connect(IAppModelConnect& model) override;
    void Execute() override;

    void SetTitle(const char* title) { m_Title = title; }
    void SetMessage(const char* message) { m_Message = message; }
    // 0 none, 1 info, 2 error, 3 warning.
    void SetStyle(int style) { m_Style = style; }
    // Seconds; below 1: none.
    void SetTimeOut(int seconds) { m_TimeOut = seconds; }
    // Adds the next button (at most four); false when there are four already.
    bool AddButton(const char* label);
    void SetButtonActionId(int index, const char* id);
    // -1: none.
    void SetCloseButton(int index) { m_CloseButton = index; }
    void SetResultParamId(const char* id) { m_ResultParamId = id; }

    const Core::CCharString& GetTitle() const { return m_Title; }
    const Core::CCharString& GetMessage() const { return m_Message; }
    int GetStyle() const { return m_Style; }
    int GetTimeOut() const { return m_TimeOut; }
    int GetButtonCount() const { return m_ButtonCount; }
    const Core::CCharString& GetButton(int index) const { return m_Buttons[index]; }
    const Core::CCharString& GetButtonActionId(int index) const { return m_ActionIds[index]; }
    int GetCloseButton() const { return m_CloseButton; }
    const Core::CCharString& GetResultParamId() const { return m_ResultParamId; }

private:
    Core::CCharString m_Buttons[MaxButtons];
    Core::CCharString m_ActionIds[MaxButtons];
    int m_ButtonCount;
    int m_CloseButton;
    int m_Style;
    int m_TimeOut;
    Core::CCharString m_ResultParamId;
    Core::CCharString m_Title;
    Core::CCharString m_Message;
    DataModel::Objects::IConstAction* m_pActions[MaxButtons];
    DataModel::Objects::ICaptureParam* m_pResultParam;
};

} // namespace AppEngine
} // namespace Zolva
