#pragma once

#include "Zolva/Core/Core/Capture/CCapture.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Flags/IEnable.h"
#include "Zolva/Core/Core/IRefreshTime.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/TIConnect.h"
#include "Zolva/Core/System/ITimerProvider.h"
#include "Zolva/DataModel/IDisconnectAndPause.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/Links/CCaptureParamTimeLink.h"
#include "Zolva/DataModel/TICaptureObjectWrapper.h"

#include <memory>

namespace Zolva {
namespace DataModel {
namespace Objects {

// The parameter animator: a parameter of its own that stands for another one, the animated parameter. Writing
// the animator's value moves the animated parameter there along a transition of the transition time (250 ms unless
// set), stepped on a timer provider by an owned parameter time link whose source is the animator and whose target
// is the animated parameter; disabled, the animator moves it at once. Changes of the animated parameter that do not
// come from the animator (the user, automation, a preset) are adopted, so that both show the same value whenever no
// transition runs. The animator shows a copy of the animated parameter's descriptor, kept up to date; its value is
// not clamped to it (the animated parameter clamps what the link writes).
//
// Gestures follow the capture protocol over the animator's own flag; the link repeats them on the animated
// parameter and keeps the gesture open until a running transition has finished.
//
// Ownership: the animated parameter is not owned; whoever connects the animator disconnects it (or destroys it)
// before the parameter goes away. The timer provider must outlive the animator. Threads: the thread of the skin
// model that holds it, where its timer provider runs the steps; no lock. Not copyable.
class CCaptureParamAnimation : public virtual TICaptureObjectWrapper<double, IConstParamInfo>,
                               public virtual Core::TIConnect<ICaptureParam>,
                               public virtual Core::IEnable,
                               public virtual IDisconnectAndPause,
                               public virtual Core::IRefreshTime
{
public:
    static constexpr int DefaultTransitionTime = 250;

    // Value 0, enabled, transition time 250 ms; the link runs on the timer provider. Connects the animated
    // parameter when one is given.
    explicit CCaptureParamAnimation(System::ITimerProvider& timerProvider, ICaptureParam* animated = nullptr);
    // Disconnects, then destroys the link.
    ~CCaptureParamAnimation() override;

    CCaptureParamAnimation(const CCaptureParamAnimation&) = delete;
    CCaptureParamAnimation& operator=(const CCaptureParamAnimation&) = delete;

    // Stops listening to the animated parameter and disconnects the link (which ends a gesture it began there).
    void Disconnect() override;
    // Makes the parameter the animated one: copies its descriptor, adopts its value and listens to its value and
    // descriptor. No transition starts.
    void Connect(ICaptureParam& animated) override;

    // The copy of the animated parameter's descriptor (a real-valued [0, 0] one while unconnected).
    const IConstParamInfo& GetInfo() const override;
    const IConstParamInfo& GetInfo() override;
    double GetValue() const override;
    // Stores a value that differs (a comparison involving NaN counts as equal), unclamped, and notifies the
    // value-changed event, which starts the transition of the animated parameter.
    void SetValue(double value) override;
    void BeginCapture() override;
    void EndCapture() override;
    Core::IEventProvider& GetValueChangedEvent() override;
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    bool IsCaptured() const override;

    // Animated transitions on or off; switching off finishes a running transition at once (unless paused).
    // Notifies the enabled-changed event on a change.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() override;
    // The link's step period.
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override;
    // Pauses or resumes the link.
    void Pause(bool paused) override;

    // The duration of transitions while enabled; set while disabled, it takes effect at the next enabling.
    void SetTransitionTime(int milliseconds);
    int GetTransitionTime() const;
    // The animated parameter, null when unconnected.
    ICaptureParam* GetAnimated() const;

protected:
    // As the public constructor, over a link of the caller's (owned from now on; tests give one on their own
    // clock). The link must have neither source nor target.
    CCaptureParamAnimation(CCaptureParamTimeLink* link, ICaptureParam* animated);

private:
    void OnAnimatedValueChanged();
    void OnAnimatedInfoChanged();

    double m_Value;
    bool m_Enabled;
    int m_TransitionTime;
    Core::CEventProvider m_ValueChangedEvent;
    // The animator's own gesture: the captured flag and the begin-capture and end-capture events.
    Core::CCapture m_Capture;
    Core::CEventProvider m_EnabledChangedEvent;
    std::unique_ptr<CCaptureParamTimeLink> m_pLink;
    CParamInfo m_Info;
    Core::TCommand<CCaptureParamAnimation> m_AnimatedValueListener;
    Core::TCommand<CCaptureParamAnimation> m_AnimatedInfoListener;
    // True while the animator's own SetValue runs.
    bool m_Setting;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
