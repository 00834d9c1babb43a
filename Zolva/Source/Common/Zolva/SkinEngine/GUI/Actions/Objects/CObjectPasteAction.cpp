/*
 * Pastes the object clipboard into a model object and keeps an enable parameter in step with what
 * can be pasted. Connect resolves the objects and starts a periodic check; UpdateEnabledState does
 * the check, and Execute does the paste independently of it. m_pTimerProvider doubles as the mark
 * that the timer is registered, so the teardown paths all go through RemoveTimer.
 */
#include "Zolva/SkinEngine/GUI/Actions/Objects/CObjectPasteAction.h"

#include "Zolva/Core/Serialization/Clipboard/CObjectClipboard.h"
#include "Zolva/Core/System/CClipboard.h"
#include "Zolva/Core/System/ITimerProvider.h"
#include "Zolva/GUI/Mac/MessageBoxes.h"
#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CModelObjectDeserializer.h"

namespace Zolva {
namespace AppEngine {

namespace {

const int s_PasteCheckPeriod = 500;

} // namespace

CObjectPasteAction::CObjectPasteAction(const char* applicativeType, const char* enableParamId, const char* objectId)
    : m_ApplicativeType(applicativeType ? applicativeType : ""),
      m_EnableParamId(enableParamId ? enableParamId : ""),
      m_ObjectId(objectId ? objectId : ""),
      m_pObject(nullptr),
      m_pAlive(nullptr),
      m_pEnable(nullptr),
      m_pTimerProvider(nullptr),
      m_LastChangeCount(-1),
      m_CheckCommand(this, &CObjectPasteAction::UpdateEnabledState)
{
}

CObjectPasteAction::~CObjectPasteAction()
{
    // The timer provider holds a pointer to m_CheckCommand, a member, so it must be unregistered
    // before the action is gone.
    RemoveTimer();
}

bool CObjectPasteAction::Connect(IAppModelConnect& model)
{
    // Drops an earlier connection first, so connecting twice does not register the check command
    // twice.
    Disconnect();
    const bool object = Resolve(model, m_ObjectId, m_pObject, ObjectWord);
    const bool alive = Resolve(model, Core::CCharString("alive"), m_pAlive, ObjectWord);
    System::ITimerProvider* timers = model.GetTimerProvider();
    // A missing enable parameter or timer provider just means no periodic check; the result of
    // Connect is unaffected.
    if (Resolve(model, m_EnableParamId, m_pEnable, WritableParamWord, false) && m_pEnable && timers)
    {
        m_pTimerProvider = timers;
        timers->AddTimer(s_PasteCheckPeriod, &m_CheckCommand);
        UpdateEnabledState();
    }
    return object && alive;
}

void CObjectPasteAction::Disconnect()
{
    RemoveTimer();
    ForgetObjects();
}

void CObjectPasteAction::ReleaseObject(const char* id)
{
    CBaseCustomAction::ReleaseObject(id);
    // The base class may just have forgotten the enable parameter; the check then has nothing to
    // set. Releasing another object leaves the timer running.
    if (!m_pEnable)
        RemoveTimer();
}

void CObjectPasteAction::RemoveTimer()
{
    // Null means nothing is registered, which makes repeated calls harmless, such as Disconnect
    // followed by the destructor.
    if (!m_pTimerProvider)
        return;
    m_pTimerProvider->RemoveTimer(&m_CheckCommand, false);
    m_pTimerProvider = nullptr;
}

void CObjectPasteAction::UpdateEnabledState()
{
    if (!m_pEnable)
        return;
    System::CClipboard& systemClipboard = System::CClipboard::GetInstance();
    const int changeCount = systemClipboard.GetChangeCount();
    // With a stored count of 7, a check that still finds 7 stops here; one that finds 8 goes on to
    // examine the contents.
    if (changeCount == m_LastChangeCount)
        return;
    m_LastChangeCount = changeCount;
    const Serialization::CObjectClipboard clipboard(&systemClipboard);
    // Sampled before BeginCapture, since afterwards it could not tell whether a gesture was
    // already under way.
    const bool captured = m_pEnable->IsCaptured();
    m_pEnable->BeginCapture();
    // Asks with the same type and scope that Execute pastes with, so the parameter reflects what
    // this action accepts.
    m_pEnable->SetValue(clipboard.CanPaste(BuiltInActionRules::GetClipboardTypeId(m_pObject).GetString(),
                                           BuiltInActionRules::GetClipboardScope(m_ApplicativeType))
                            ? 1
                            : 0);
    if (!captured)
        m_pEnable->EndCapture();
}

void CObjectPasteAction::Execute()
{
    if (!m_pObject)
        return;
    // When "alive" already reads 0 it is left alone at both ends, so a paste does not switch it
    // on.
    const bool wasAlive = m_pAlive && m_pAlive->GetValue() != 0;
    if (wasAlive)
        m_pAlive->SetValue(0);
    CModelObjectDeserializer deserializer(*m_pObject);
    const Serialization::CObjectClipboard clipboard(&System::CClipboard::GetInstance());
    const bool pasted = clipboard.Paste(deserializer, BuiltInActionRules::GetClipboardTypeId(m_pObject).GetString(),
                                        BuiltInActionRules::GetClipboardScope(m_ApplicativeType));
    // Restored before the error box, so that "alive" does not stay at 0 while the message is
    // shown.
    if (wasAlive && m_pAlive)
        m_pAlive->SetValue(1);
    if (!pasted)
        GUI::ShowErrorMessageBox(nullptr, "Could not paste data from clipboard.", "Paste Error");
}

} // namespace AppEngine
} // namespace Zolva
