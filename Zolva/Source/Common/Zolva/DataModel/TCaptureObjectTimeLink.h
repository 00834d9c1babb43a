#pragma once

#include "Zolva/Core/Core/IRefreshTime.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/System/CPreciseCPUWatch.h"
#include "Zolva/Core/System/ITimerProvider.h"
#include "Zolva/DataModel/ClampRefreshTime.h"
#include "Zolva/DataModel/TBaseCaptureObjectLink.h"

namespace Zolva {
namespace DataModel {

// A link that glides: a change of the source starts a transition that moves the target from its current value to
// the source's value in a straight line over the duration (250 ms unless set), one step per step period (50 ms
// unless set) on a timer provider; a duration of 0 or less moves it at once. A change during a transition starts a
// new line from wherever the target is. A gesture forwarded to the target stays open until the transition that
// runs when the source lets go has finished. Derived classes say how a transition starts and how a step is written
// (StartTransition, ApplyTransition); see TBaseCaptureObjectLink for enabling, pausing, connecting and gestures.
//
// The step command is registered with the timer provider from construction to destruction; an idle step returns at
// once. Threads: the timer provider runs the steps on the thread of the source and target (the skin model's), so
// steps, changes and gestures never overlap; no lock. The timer provider is not owned and must outlive the link.
template <class S, class T>
class TCaptureObjectTimeLink : public TBaseCaptureObjectLink<S, T>, public virtual Core::IRefreshTime
{
    typedef TBaseCaptureObjectLink<S, T> Base;

public:
    static constexpr int DefaultStepPeriod = 50;
    static constexpr int DefaultDuration = 250;

    // The base link over source and target (either may be null; disabled), a duration of 250 ms, and the step
    // command registered at 50 ms.
    TCaptureObjectTimeLink(System::ITimerProvider& timerProvider, S* source, T* target)
        : Base(source, target), m_TransitionRunning(false), m_Applying(false), m_EndOfGesturePending(false),
          m_pTimerProvider(&timerProvider), m_Duration(DefaultDuration), m_StepPeriod(DefaultStepPeriod),
          m_StepCommand(this, &TCaptureObjectTimeLink::OnRefreshTimer)
    {
        m_pTimerProvider->AddTimer(m_StepPeriod, &m_StepCommand);
    }

    // Removes the step command from the timer provider, then disconnects (base).
    ~TCaptureObjectTimeLink() override { m_pTimerProvider->RemoveTimer(&m_StepCommand, false); }

    // Registers the step command again at the new period, at least MinRefreshTime (nothing for an unchanged one).
    void SetRefreshTime(int milliseconds) override
    {
        const int period = ClampRefreshTime(milliseconds);
        if (period == m_StepPeriod)
            return;
        m_StepPeriod = period;
        m_pTimerProvider->RemoveTimer(&m_StepCommand, false);
        m_pTimerProvider->AddTimer(m_StepPeriod, &m_StepCommand);
    }
    int GetRefreshTime() const override { return m_StepPeriod; }

    // The duration of the next transitions. Going from a positive duration to 0 or less while not paused finishes a
    // running transition at once.
    virtual void SetDuration(int milliseconds)
    {
        const double duration = milliseconds;
        if (duration == m_Duration)
            return;
        const double previous = m_Duration;
        m_Duration = duration;
        if (milliseconds <= 0 && previous > 0.0 && !Base::IsPaused())
            OnRefreshTimer();
    }
    double GetDuration() const { return m_Duration; }

    // True only while the link writes a step into the target (for the target's listeners that must tell the link's
    // own changes from others).
    bool IsApplying() const { return m_Applying; }
    bool IsTransitionRunning() const { return m_TransitionRunning; }

    // One step: t is the elapsed share of the duration, clamped to [0, 1] (1 for a duration of 0 or less). Writes
    // the step; the transition is over at t = 1, or when ApplyTransition says so. Then a pending end of gesture
    // ends the target's gesture.
    void OnRefreshTimer()
    {
        if (!m_TransitionRunning)
            return;
        double t = 1.0;
        if (m_Duration > 0.0)
            t = GetElapsedMilliseconds() / m_Duration;
        if (!(t > 0.0))
            t = 0.0;
        if (t > 1.0)
            t = 1.0;
        if (t == 1.0)
            m_TransitionRunning = false;
        m_Applying = true;
        const bool goesOn = ApplyTransition(t);
        m_Applying = false;
        if (goesOn && t < 1.0)
            return;
        m_TransitionRunning = false;
        ReleasePendingEndOfGesture();
    }

    // Does nothing when the link already forwards a gesture (a pending end stays pending); otherwise begins the
    // target's gesture as the base link does and drops a pending end.
    void OnSourceBeginCapture() override
    {
        if (Base::IsCaptureForwarded())
            return;
        Base::OnSourceBeginCapture();
        m_EndOfGesturePending = false;
    }

    // Ends the forwarded gesture, or, while a transition runs, keeps it open until the transition is over.
    void OnSourceEndCapture() override
    {
        if (!Base::IsCaptureForwarded())
            return;
        if (m_TransitionRunning)
        {
            m_EndOfGesturePending = true;
            return;
        }
        Base::OnSourceEndCapture();
    }

protected:
    // Starts a transition towards the source's value; true when one runs (false also without source or target).
    virtual bool StartTransition() = 0;
    // Writes the step at t into the target; true while the transition goes on.
    virtual bool ApplyTransition(double t) = 0;

    // The clock of the transitions: the stopwatch, started when a transition starts (tests give their own clock).
    virtual void StartStopwatch() { m_Stopwatch.Start(); }
    // The milliseconds since StartStopwatch.
    virtual double GetElapsedMilliseconds() const { return m_Stopwatch.GetElapsedMilliseconds(); }

    // Starts a transition from the target's value; without one, a pending end of gesture is released at once. A
    // duration of 0 or less applies the transition at once.
    void UpdateTarget() override
    {
        StartStopwatch();
        m_TransitionRunning = StartTransition();
        if (!m_TransitionRunning)
            ReleasePendingEndOfGesture();
        if (m_Duration <= 0.0)
            OnRefreshTimer();
    }

private:
    void ReleasePendingEndOfGesture()
    {
        if (!m_EndOfGesturePending)
            return;
        m_EndOfGesturePending = false;
        Base::EndForwardedCapture();
    }

    System::CPreciseCPUWatch m_Stopwatch;
    bool m_TransitionRunning;
    bool m_Applying;
    bool m_EndOfGesturePending;
    System::ITimerProvider* m_pTimerProvider;
    double m_Duration;
    int m_StepPeriod;
    Core::TCommand<TCaptureObjectTimeLink> m_StepCommand;
};

} // namespace DataModel
} // namespace Zolva
