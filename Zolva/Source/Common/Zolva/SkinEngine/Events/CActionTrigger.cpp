/*
 * Turns event notifications into action runs in two steps: Execute takes in the firing, and
 * RunAction carries it out, directly or through a posted CPostedTriggerRun. Both steps test the
 * pause, because it may begin between a post and its run. They share the pending flag and the
 * count of capture levels. Disconnect has to come before destruction, since the destructor only
 * clears the run token.
 */
#include "Zolva/SkinEngine/Events/CActionTrigger.h"

#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/Core/System/IThreadInvoker.h"
#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/SkinEngine/Events/CPostedTriggerRun.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"

#include <cmath>

namespace Zolva {
namespace AppEngine {

CActionTrigger::CActionTrigger(System::IThreadInvoker* invoker, ISkinUI* skinUI)
    : m_pEventProvider(nullptr), m_pAction(nullptr), m_Paused(false), m_Pending(false), m_Async(false),
      m_pInvoker(invoker), m_pSkinUI(skinUI), m_CaptureHolds(0),
      m_pRunToken(std::make_shared<CActionTrigger*>(this))
{
}

CActionTrigger::~CActionTrigger()
{
    *m_pRunToken = nullptr;
}

void CActionTrigger::SetEventProvider(Core::IEventProvider* provider)
{
    if (m_pEventProvider)
    {
        m_pEventProvider->RemoveListener(static_cast<Core::ICommand*>(this));
        m_pEventProvider = nullptr;
    }
    if (provider)
    {
        m_pEventProvider = provider;
        provider->AddListener(static_cast<Core::ICommand&>(*this));
    }
}

void CActionTrigger::SetAction(DataModel::Objects::IConstAction* action)
{
    m_pAction = action;
}

void CActionTrigger::SetCondition(const std::shared_ptr<Condition>& condition)
{
    m_pCondition.reset();
    m_pCondition = condition;
}

void CActionTrigger::SetAsync(bool async)
{
    m_Async = async;
}

void CActionTrigger::Disconnect()
{
    SetEventProvider(nullptr);
    m_pAction = nullptr;
    if (m_pCondition)
        m_pCondition->Disconnect();
    // The loop ends because Execute counts a hold only when there is a skin user interface, so
    // each call lowers the count. A run still posted then finds 0 holds and gives nothing back.
    while (m_CaptureHolds > 0)
        ReleaseCaptureHold();
}

void CActionTrigger::Pause(bool paused)
{
    if (paused == m_Paused)
        return;
    m_Paused = paused;
    if (!paused && m_Pending)
    {
        // Cleared before the call, so that a pause beginning during the run can record a new
        // pending firing that is not wiped afterwards.
        m_Pending = false;
        Execute();
    }
}

void CActionTrigger::Execute()
{
    if (m_Paused)
    {
        m_Pending = true;
        return;
    }
    if (m_pSkinUI && m_pSkinUI->IsCaptured())
    {
        ++m_CaptureHolds;
        m_pSkinUI->BeginCapture();
    }
    if (m_Async && m_pInvoker)
    {
        m_pInvoker->Post(new CPostedTriggerRun(m_pRunToken), true);
        return;
    }
    RunAction();
}

void CActionTrigger::RunAction()
{
    if (m_Paused)
    {
        m_Pending = true;
        // The level goes back at once; when the pause ends, Execute takes a new one if the
        // interface is captured then.
        ReleaseCaptureHold();
        return;
    }
    if (m_pAction)
    {
        bool run = true;
        if (m_pCondition)
        {
            const double value = m_pCondition->GetValue();
            // NaN compares unequal to 0.0, so it needs its own test; 0.5 and -1 both let the
            // action run.
            run = value != 0.0 && !std::isnan(value);
        }
        if (run)
        {
            // The action may take the model down, and this trigger with it (after Disconnect gave its holds back).
            const std::shared_ptr<CActionTrigger*> token(m_pRunToken);
            m_pAction->Execute();
            if (!*token)
                return;
        }
    }
    ReleaseCaptureHold();
}

void CActionTrigger::ReleaseCaptureHold()
{
    if (m_CaptureHolds <= 0 || !m_pSkinUI)
        return;
    // Counted down before the call, so that code reached from EndCapture finds the level already
    // given back.
    --m_CaptureHolds;
    m_pSkinUI->EndCapture();
}

} // namespace AppEngine
} // namespace Zolva
