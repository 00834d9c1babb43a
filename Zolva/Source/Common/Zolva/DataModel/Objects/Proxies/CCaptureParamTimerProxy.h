#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/Proxies/CConstCaptureParamTimerProxy.h"
#include "Zolva/DataModel/TICaptureObjectTimerProxy.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The writable timer proxy of a parameter: a CConstCaptureParamTimerProxy that passes every write and every
// gesture straight through to its source, on the caller's thread (the timer provider's). What the plug-in core
// publishes as "dsp.input%d" and over the MIDI controller settings. A source that other threads also read or
// write must itself be safe for that.
class CCaptureParamTimerProxy : public virtual TICaptureObjectTimerProxy<IConstCaptureParam, ICaptureParam>,
                                public CConstCaptureParamTimerProxy
{
public:
    // As the read-only proxy, over the same object.
    CCaptureParamTimerProxy(ICaptureParam& source, System::ITimerProvider& timerProvider);
    ~CCaptureParamTimerProxy() override;

    void BeginCapture() override;
    void EndCapture() override;
    // Writes the source, drops the change that the write signalled and reads the source back, so the proxy
    // shows the value the source took (a clamped one, for a value outside the range), never one it refused.
    // Notifies the value-changed event when that value differs from the previous local copy (NaN counts as
    // equal) or when a change was pending before the write.
    void SetValue(double value) override;

private:
    ICaptureParam* m_pWritableSource;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
