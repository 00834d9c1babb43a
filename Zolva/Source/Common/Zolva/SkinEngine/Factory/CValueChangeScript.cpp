/*
 * Runs a command when a parameter changes and puts the parameter back when another script's run
 * changes it in return. Execute marks this object as innermost on the thread and afterwards
 * restores the previous mark; the watch reads that mark to tell the script's own writes from those
 * of nested scripts.
 */
#include "Zolva/SkinEngine/Factory/CValueChangeScript.h"

#include "Zolva/DataModel/CChangeChainStep.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"

namespace Zolva {
namespace AppEngine {

using DataModel::CChangeChainStep;

namespace {

// The value-change script running innermost on this thread; null when none runs.
thread_local const CValueChangeScript* t_pInnermost = nullptr;

} // namespace

CValueChangeScript::CValueChangeScript(DataModel::Objects::ICaptureParam& param, const char* name,
                                       Core::ICommand& script, Core::IMessageLog* log)
    : m_Param(param), m_Name(name ? name : ""), m_Script(script), m_pLog(log), m_Watch(*this), m_Running(false),
      m_StartValue(0.0)
{
}

CValueChangeScript::~CValueChangeScript() {}

CChangeChainStep::CEnd CValueChangeScript::Self() const
{
    return CChangeChainStep::CEnd{CChangeChainStep::Identity(&m_Param), m_Name.GetString()};
}

void CValueChangeScript::Execute()
{
    if (m_Running)
        return;
    const CChangeChainStep step(m_pLog, Self(), CChangeChainStep::CEnd{nullptr, nullptr});
    if (!step.IsAllowed())
        return;
    m_Running = true;
    m_StartValue = m_Param.GetValue();
    const CValueChangeScript* const outer = t_pInnermost;
    t_pInnermost = this;
    m_Script.Execute();
    t_pInnermost = outer;
    m_Running = false;
}

void CValueChangeScript::OnChangeWhileRunning()
{
    // Example: a is 5 when its script starts and sets b, whose script sets a to 7. The innermost
    // script is then b's and 7 differs from 5, so a returns to 5.
    if (!m_Running || t_pInnermost == this || m_Param.GetValue() == m_StartValue)
        return;
    CChangeChainStep::ReportLoop(m_pLog, Self());
    // Notifies the watch again, which then finds the start value.
    m_Param.SetValue(m_StartValue);
}

} // namespace AppEngine
} // namespace Zolva
