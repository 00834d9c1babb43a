#include "Zolva/DataModel/Objects/Proxies/CCaptureParamTimerProxy.h"

#include "Zolva/DataModel/Objects/CaptureObjects/ClampParamValue.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CCaptureParamTimerProxy::CCaptureParamTimerProxy(ICaptureParam& source, System::ITimerProvider& timerProvider)
    : CConstCaptureParamTimerProxy(source, timerProvider), m_pWritableSource(&source)
{
}

CCaptureParamTimerProxy::~CCaptureParamTimerProxy() {}

void CCaptureParamTimerProxy::BeginCapture()
{
    const bool changed = SetCapturedFlag(true);
    m_pWritableSource->BeginCapture();
    if (changed)
        NotifyCaptureEvent(true);
}

void CCaptureParamTimerProxy::EndCapture()
{
    const bool changed = SetCapturedFlag(false);
    m_pWritableSource->EndCapture();
    if (changed)
        NotifyCaptureEvent(false);
}

void CCaptureParamTimerProxy::SetValue(double value)
{
    const double previous = m_Value.load();
    const bool wasPending = m_ChangePending.load();
    m_pWritableSource->SetValue(value);
    // Drops the echo of this write. A change signalled before this point is in the value read back below; one
    // signalled after it stays pending.
    m_ChangePending.store(false);
    const double taken = ReadSource();
    m_Value.store(taken);
    if (ParamValueDiffers(taken, previous) || wasPending)
        m_ValueChangedEvent.Notify();
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
