#pragma once

#include "Zolva/Core/Core/Flags/CEnable.h"
#include "Zolva/Core/Core/Events/TIConnect.h"
#include "Zolva/DataModel/Controls/CBaseParamViewer.h"
#include "Zolva/DataModel/Controls/IParamControl.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

// The parameter control that knobs, sliders, buttons, switches, lists, pads and text fields own, one per
// controlled parameter. Starts enabled, fine ratio 10, fine mode off; the coarse ratio is 5.
//
// Gestures: IsCaptured and the begin-capture and end-capture events report the gesture made through this control
// only; the parameter's gesture state, whoever makes it, is GetParamCapture. BeginCapture sets the control's flag,
// notifies its begin-capture event, then begins capture on the parameter (whose event then reaches the mirror);
// EndCapture is symmetric. A control that is destroyed, or connected to another parameter, while its gesture is
// under way ends that gesture first, so a host never sees a parameter left touched by a control that is gone.
//
// Fine mode: on a stepped configuration of n positions, turning it on sets (n - 1) * ratio + 1 positions, or is
// refused (flag back off, count unchanged) when the descriptor allows fewer; turning it off restores
// (n - 1) / ratio + 1 without a configuration-changed notification. On a continuous configuration only the flag
// changes: gesture handlers divide their travel by the ratio themselves.
//
// Not synchronised: used on the thread that notifies the parameter. The parameter must outlive the control or be
// replaced with Connect before it dies. Not copyable.
class CParamControl : public CBaseParamViewer,
                      public virtual IParamControl,
                      public virtual Core::TIConnect<Objects::ICaptureParam>
{
public:
    explicit CParamControl(Objects::ICaptureParam& param);
    // Ends the control's own gesture when one is under way, then releases the enable state and the viewer.
    ~CParamControl() override;

    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() override;
    // Ends the control's own gesture on the current parameter first, then moves the viewer to the parameter.
    void Connect(Objects::ICaptureParam& param) override;
    void BeginCapture() override;
    // A position that is not a number is ignored.
    void SetNormalizedValue(double position) override;
    void ResetToDefault() override;
    void EndCapture() override;
    Objects::ICaptureParam& GetControlledParam() const override;
    double GetCoarseRatio() const override;
    void SetFineMode(bool fine) override;
    bool IsFineMode() const override;
    void SetFineRatio(int ratio) override;
    int GetFineRatio() const override;
    void BeginParamCapture() override;
    void EndParamCapture() override;
    // Begin and end of the control's own gesture alone: the flag and the begin-capture (end-capture) event of the
    // control, the parameter untouched. Each returns false, doing nothing, when the flag already had that state.
    // For those that bracket a gesture on the control's position while the parameter is bracketed elsewhere
    // (a published value property).
    using CBaseParamViewer::BeginOwnCapture;
    using CBaseParamViewer::EndOwnCapture;

    static const double s_CoarseRatio;

private:
    // The read-only face would leave the controlled parameter behind: moving goes through Connect.
    using CBaseParamViewer::SetParam;

    Core::CEnable m_Enable;
    Objects::ICaptureParam* m_pControlledParam;
    int m_FineRatio;
    bool m_FineMode;
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
