#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/DataModel/CChangeChainStep.h"
#include "Zolva/Core/Core/Flags/IEnable.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/IDisconnectAndPause.h"

namespace Zolva {
namespace DataModel {

// A link makes one capture object (the target, writable face T) follow another (the source, read-only face S):
// each change of the source's value is written into the target through UpdateTarget, and each gesture on the
// source (begin and end capture) is repeated on the target, so that a host recording automation sees one
// continuous gesture on the target. The link forwards only while it is enabled, not paused and has a source (and,
// for writes and gestures, a target). Enabling, resuming and connecting a target bring the target up to date,
// unless trigger on modify is set: then only a change of the source writes.
//
// Gestures: whoever begins a gesture on the target ends it. Disabling, Disconnect, SetTarget and destruction end a
// gesture the link began on its target; pausing keeps it (the source's end of gesture is then ignored, and
// resuming ends it and begins it again if the source is still captured).
//
// Ownership: source and target are not owned; whoever connects the link disconnects it (or destroys it) before
// either goes away. Threads: runs on the thread that notifies the source's events and calls its operations; no
// lock. Two links that feed each other settle only because capture objects notify only real changes.
//
// A long chain of links (p0 -> p1 -> ...) forwards one change per step of CChangeChainStep: past its depth the
// link forwards nothing and reports once to the log set with SetMessageLog (none by default). A change of the
// source whose chain already passed the target (a loop of links) is not written either: the target keeps the
// value it has, and when the write would have changed it (WouldChangeTarget) the loop is reported, with the names
// given by SetEndNames.
//
// Construction runs the base hooks only (a derived constructor runs its own attach hooks itself); a new link is
// disabled, so constructing it writes nothing. Not copyable.
template <class S, class T>
class TBaseCaptureObjectLink : public virtual Core::IEnable, public virtual IDisconnectAndPause
{
public:
    typedef S Source;
    typedef T Target;

    TBaseCaptureObjectLink(S* source, T* target)
        : m_TriggerOnModify(false),
          m_pSource(nullptr),
          m_pTarget(nullptr),
          m_CaptureForwarded(false),
          m_ValueListener(this, &TBaseCaptureObjectLink::OnSourceValueChanged),
          m_BeginCaptureListener(this, &TBaseCaptureObjectLink::OnSourceBeginCapture),
          m_EndCaptureListener(this, &TBaseCaptureObjectLink::OnSourceEndCapture),
          m_Enabled(false),
          m_Paused(false)
    {
        SetSource(source);
        SetTarget(target);
    }

    TBaseCaptureObjectLink(const TBaseCaptureObjectLink&) = delete;
    TBaseCaptureObjectLink& operator=(const TBaseCaptureObjectLink&) = delete;

    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() override { return m_EnabledChangedEvent; }

    // Disconnects with the base hooks (an enabled link notifies its enabled-changed event twice on the way, as for
    // SetSource), then clears the enabled flag silently.
    ~TBaseCaptureObjectLink() override
    {
        Disconnect();
        m_Enabled = false;
    }

    // Enabling with a source begins the gesture on the target when the source is captured, runs OnEnabled, then
    // updates the target (unless trigger on modify); disabling ends a gesture the link began on the target and runs
    // OnDisabled. Notifies the enabled-changed event when the flag changes.
    void SetEnabled(bool enabled) override
    {
        if (enabled == m_Enabled)
            return;
        if (m_pSource)
        {
            if (enabled)
                RunEnabling();
            else
                RunDisabling();
        }
        m_Enabled = enabled;
        m_EnabledChangedEvent.Notify();
    }

    // Pausing stops forwarding and changes nothing else. Resuming an enabled link with a source runs the disabling
    // and then the enabling sequence, without notification.
    void Pause(bool paused) override
    {
        if (paused == m_Paused)
            return;
        m_Paused = paused;
        if (paused || !m_Enabled || !m_pSource)
            return;
        RunDisabling();
        RunEnabling();
    }

    // Ends a gesture the link began, forgets the target (with the target hooks), then SetSource (null). The enabled
    // and paused flags keep their values; the link can be connected again.
    void Disconnect() override
    {
        EndForwardedCapture();
        OnTargetDetaching();
        m_pTarget = nullptr;
        OnTargetAttached();
        SetSource(nullptr);
    }

protected:
    // Writes the source's value (as the link maps it) into the target.
    virtual void UpdateTarget() = 0;
    // Whether UpdateTarget would change the target's value; asked only for a write that would close a loop, to
    // tell a loop from two links that keep their objects in step. True here (a write that cannot be foreseen).
    virtual bool WouldChangeTarget() const { return true; }
    // The hooks do nothing here.
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnSourceDetaching() {}
    virtual void OnSourceAttached() {}
    virtual void OnTargetDetaching() {}
    virtual void OnTargetAttached() {}

public:
    // The listeners' entry points.
    virtual void OnSourceBeginCapture()
    {
        if (!IsForwarding() || !m_pTarget)
            return;
        const CChangeChainStep step(m_pMessageLog);
        if (!step.IsAllowed())
            return;
        m_CaptureForwarded = true;
        m_pTarget->BeginCapture();
    }

    virtual void OnSourceValueChanged()
    {
        if (!IsForwarding())
            return;
        const CChangeChainStep step(m_pMessageLog, GetSourceEnd(), GetTargetEnd());
        if (step.IsAllowed())
            UpdateTarget();
        else if (step.ClosesLoop() && WouldChangeTarget())
            step.ReportLoop();
    }

    // Ends the target's gesture whether or not the link began it.
    virtual void OnSourceEndCapture()
    {
        if (!IsForwarding() || !m_pTarget)
            return;
        const CChangeChainStep step(m_pMessageLog);
        if (!step.IsAllowed())
            return;
        m_CaptureForwarded = false;
        m_pTarget->EndCapture();
    }

    // Where a change stopped for a chain too long is reported (not owned; null: nowhere). It must outlive the
    // link.
    void SetMessageLog(Core::IMessageLog* log) { m_pMessageLog = log; }
    // The names that a reported loop gives the source and the target (copied; null: none).
    void SetEndNames(const char* sourceName, const char* targetName)
    {
        m_SourceName = sourceName ? sourceName : "";
        m_TargetName = targetName ? targetName : "";
    }

    // Moves the link to another source (null for none): the link is disabled, moved and enabled again when it was
    // enabled, so the enabled-changed event is notified twice.
    void SetSource(S* source)
    {
        const bool enabled = m_Enabled;
        SetEnabled(false);
        if (m_pSource)
        {
            m_pSource->GetValueChangedEvent().RemoveListener(&m_ValueListener);
            m_pSource->GetBeginCaptureEvent().RemoveListener(&m_BeginCaptureListener);
            m_pSource->GetEndCaptureEvent().RemoveListener(&m_EndCaptureListener);
        }
        OnSourceDetaching();
        m_pSource = source;
        if (m_pSource)
        {
            m_pSource->GetValueChangedEvent().AddListener(&m_ValueListener);
            m_pSource->GetBeginCaptureEvent().AddListener(&m_BeginCaptureListener);
            m_pSource->GetEndCaptureEvent().AddListener(&m_EndCaptureListener);
        }
        OnSourceAttached();
        SetEnabled(enabled);
    }

    // Moves the link to another target (null for none), ending first a gesture it began on the previous one; then
    // brings the new target up to date unless trigger on modify.
    void SetTarget(T* target)
    {
        EndForwardedCapture();
        OnTargetDetaching();
        m_pTarget = target;
        OnTargetAttached();
        if (!m_TriggerOnModify && m_pTarget)
            OnSourceValueChanged();
    }

    S* GetSource() const { return m_pSource; }
    T* GetTarget() const { return m_pTarget; }
    bool IsPaused() const { return m_Paused; }

    // Set by the creator before the link is connected and enabled.
    bool m_TriggerOnModify;

protected:
    bool IsForwarding() const { return m_Enabled && !m_Paused; }
    // Whether the link began the target's gesture and has not ended it yet.
    bool IsCaptureForwarded() const { return m_CaptureForwarded; }

    // Ends a gesture the link began on the target (clears the flag, then calls EndCapture when a target is set).
    void EndForwardedCapture()
    {
        if (!m_CaptureForwarded)
            return;
        m_CaptureForwarded = false;
        if (m_pTarget)
            m_pTarget->EndCapture();
    }

private:
    CChangeChainStep::CEnd GetSourceEnd() const
    {
        return {CChangeChainStep::Identity(m_pSource), m_SourceName.GetString()};
    }
    CChangeChainStep::CEnd GetTargetEnd() const
    {
        return {CChangeChainStep::Identity(m_pTarget), m_TargetName.GetString()};
    }

    // The enabling sequence with a source; the flag is set first so that the gesture and the update go through.
    void RunEnabling()
    {
        m_Enabled = true;
        if (m_pSource->IsCaptured())
            OnSourceBeginCapture();
        OnEnabled();
        if (!m_TriggerOnModify)
            OnSourceValueChanged();
    }

    void RunDisabling()
    {
        m_Enabled = false;
        EndForwardedCapture();
        OnDisabled();
    }

    S* m_pSource;
    T* m_pTarget;
    bool m_CaptureForwarded;
    Core::TCommand<TBaseCaptureObjectLink> m_ValueListener;
    Core::TCommand<TBaseCaptureObjectLink> m_BeginCaptureListener;
    Core::TCommand<TBaseCaptureObjectLink> m_EndCaptureListener;
    bool m_Enabled;
    bool m_Paused;
    Core::CEventProvider m_EnabledChangedEvent;
    Core::IMessageLog* m_pMessageLog = nullptr;
    Core::CCharString m_SourceName;
    Core::CCharString m_TargetName;
};

} // namespace DataModel
} // namespace Zolva
