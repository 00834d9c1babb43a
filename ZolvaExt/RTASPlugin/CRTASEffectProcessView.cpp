/*
 * Ties the effect process to its editor window through one helper, made on first need and then
 * shared by the size query and the view port calls. As long as the internals have no editor, no
 * helper is made, the base class answers alone, and the next call tries again.
 */
#include "ZolvaExt/RTASPlugin/CRTASEffectProcess.h"

#include "ZolvaExt/RTASPlugin/CRTASPluginView.h"
#include "ZolvaExt/RTASPlugin/CRTASPluginViewHelper.h"

#include "RTAS/RTASTypes.h"

namespace ZolvaExt {
namespace RTASPlugin {

void CRTASEffectProcess::SViewHelperDeleter::operator()(CRTASPluginViewHelper* helper) const
{
    delete helper;
}

CRTASPluginViewHelper* CRTASEffectProcess::GetViewHelper()
{
    if (!m_pViewHelper && m_Internals.GetEditor())
        m_pViewHelper.reset(new CRTASPluginViewHelper(m_Internals.GetEditor(), this));
    return m_pViewHelper.get();
}

int32_t CRTASEffectProcess::GetViewRect(Rect* rect)
{
    CRTASPluginViewHelper* helper = GetViewHelper();
    // A null rectangle goes to the base class too, so the helper is asked only with a place to
    // write.
    if (!helper || !rect)
        return CEffectProcessRTAS::GetViewRect(rect);
    helper->GetViewRect(rect);
    return kRTASNoError;
}

CCustomView* CRTASEffectProcess::CreateCustomPlugInView()
{
    // Without an editor there is no view, and the host learns that the plug-in has none.
    if (!m_Internals.GetEditor())
        return CEffectProcessRTAS::CreateCustomPlugInView();
    return new CRTASPluginView(m_Internals.GetEditor());
}

void CRTASEffectProcess::SetViewPort(GrafPtr port)
{
    // A null port is passed on as well, and the helper then closes the editor.
    CEffectProcessRTAS::SetViewPort(port);
    if (CRTASPluginViewHelper* helper = GetViewHelper())
        helper->AttachToPort(port);
}

} // namespace RTASPlugin
} // namespace ZolvaExt
