#pragma once

#include "Zolva/Core/Core/Capture/CCapture.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"

#include <atomic>

namespace Zolva {
namespace DataModel {
namespace Objects {

// The live parameter: a double kept within the range of its embedded descriptor, with the capture protocol.
// The parameter object of plug-in models, skin models, settings panes and widgets.
//
// From construction on, the value lies in [minimum, maximum] of the descriptor after every operation (the
// maximum when the minimum exceeds it): SetValue clamps, and a change of the descriptor's range moves the value
// to the nearest bound. The parameter does not apply the descriptor's default by itself: its creator configures
// the descriptor through GetParamInfo and then calls SetValue with GetDefaultValue.
//
// Not synchronised: used on its owner's thread; listeners run synchronously inside the operation that notifies.
// SetValue, GetValue, BeginCapture and EndCapture allocate nothing. Not copyable.
class CCaptureParam : public virtual ICaptureParam, public Core::CCapture
{
public:
    // A real-valued descriptor with range and default 0 and empty texts; the value is 0.
    CCaptureParam();
    // Notifies nothing; listeners still registered on the parameter's events are forgotten, not deleted.
    ~CCaptureParam() override;

    CCaptureParam(const CCaptureParam&) = delete;
    CCaptureParam& operator=(const CCaptureParam&) = delete;

    Core::IEventProvider& GetValueChangedEvent() override;
    double GetValue() const override;
    const IConstParamInfo& GetInfo() const override;
    const IConstParamInfo& GetInfo() override;
    // Clamps the value into the descriptor's range (NaN gives the maximum); notifies the value-changed event
    // when the stored value changed (0.0 equals -0.0), then the value-set event in every case.
    void SetValue(double value) override;

    // The embedded descriptor, for configuring it. Range changes re-clamp the value.
    CParamInfo& GetParamInfo();
    // Notified at the end of every SetValue, whether or not the value changed, after the value-changed event.
    Core::IEventProvider& GetValueSetEvent();

private:
    // Run by the descriptor's change event: re-clamps the value, notifying value-changed when it moved.
    void OnInfoChanged();
    double Clamp(double value) const;

    CParamInfo m_Info;
    Core::TCommand<CCaptureParam> m_InfoListener;
    // Read on other threads than the writer's (the audio thread, a state written while a model timer writes).
    std::atomic<double> m_Value;
    Core::CEventProvider m_ValueChangedEvent;
    Core::CEventProvider m_ValueSetEvent;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
