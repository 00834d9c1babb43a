#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/DataModel/CChangeChainStep.h"
#include "Zolva/Core/Core/Flags/IEnable.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TArgCommandWrapper.h"
#include "Zolva/DataModel/IDisconnectAndPause.h"

#include <algorithm>
#include <list>
#include <vector>

namespace Zolva {
namespace DataModel {

// A multi-link combines the values of several sources (read-only face S) into one value and writes it into several
// targets (writable face T), through UpdateTargets; gestures on any source are repeated on every target. A target
// may also be a source: the propagation of one change never re-enters itself (the updating flag), so a group of
// objects can be kept in step; the setters of derived classes update without that flag.
//
// It forwards while enabled and not paused. Enabling, resuming and each addition bring the targets up to date,
// unless trigger on modify is set: then only a change of a source writes.
//
// Gestures: a source's begin-capture begins the gesture on every target that is not that source and not captured;
// a source's end-capture ends it on every such target that is captured, even while another source is still
// captured. Whoever begins a gesture ends it: disabling, Disconnect and destruction end the gestures the link
// itself began on its targets and that are still under way.
//
// Targets are listened to as well, so that objects joined only as targets (the settings panes' rows behind an
// "All" value) act together: a target's begin-capture begins the gesture on every other target that is not
// captured, its end-capture ends it on every other target that is captured, and a change of its value
// re-evaluates the link from it (UpdateTargets with that target, seen through its read-only face). None of this
// happens while the link itself writes (any WriteTargets in progress) or repeats a gesture (the two guards), so the
// link's own writes never come back to it through its targets, nor for a target that is also a source: its source
// listeners answer for it. With trigger on modify a target's value change writes nothing either: only a source's
// change writes, so that editing one row behind an "All" value leaves the other rows as they are.
//
// Each change it propagates is a step of CChangeChainStep (the depth bound). A write into a target that the running
// chain of changes already passed (a loop of links) is left out, the target keeping its value; the derived
// classes ask ClosesLoop before each write, and the loop is reported, with the names given by SetEndNames, when the
// write would have changed the target.
//
// Ownership: sources and targets are not owned; whoever connects the link disconnects it before they go away.
// Neither list is checked for duplicates. Threads: one thread, the one that notifies the sources; no lock. Not
// copyable.
template <class S, class T>
class TMultipleCaptureObjectLink : public virtual Core::IEnable, public virtual IDisconnectAndPause
{
protected:
    typedef Core::TArgCommandWrapper<Core::TArgCommand<TMultipleCaptureObjectLink, S*>> Listener;
    typedef Core::TArgCommandWrapper<Core::TArgCommand<TMultipleCaptureObjectLink, T*>> TargetListener;

public:
    typedef S Source;
    typedef T Target;

    // One source and the three listeners it notifies, owned by the item.
    class CItem
    {
    public:
        CItem(TMultipleCaptureObjectLink* link, S* source)
            : m_pSource(source),
              m_pBeginCaptureListener(new Listener(link, &TMultipleCaptureObjectLink::OnSourceBeginCapture, source)),
              m_pEndCaptureListener(new Listener(link, &TMultipleCaptureObjectLink::OnSourceEndCapture, source)),
              m_pValueListener(new Listener(link, &TMultipleCaptureObjectLink::OnSourceValueChanged, source))
        {
        }
        ~CItem()
        {
            delete m_pBeginCaptureListener;
            delete m_pEndCaptureListener;
            delete m_pValueListener;
        }
        CItem(const CItem&) = delete;
        CItem& operator=(const CItem&) = delete;

        void Attach()
        {
            m_pSource->GetBeginCaptureEvent().AddListener(m_pBeginCaptureListener);
            m_pSource->GetEndCaptureEvent().AddListener(m_pEndCaptureListener);
            m_pSource->GetValueChangedEvent().AddListener(m_pValueListener);
        }
        void Detach()
        {
            m_pSource->GetBeginCaptureEvent().RemoveListener(m_pBeginCaptureListener);
            m_pSource->GetEndCaptureEvent().RemoveListener(m_pEndCaptureListener);
            m_pSource->GetValueChangedEvent().RemoveListener(m_pValueListener);
        }

        S* m_pSource;
        Listener* m_pBeginCaptureListener;
        Listener* m_pEndCaptureListener;
        Listener* m_pValueListener;
    };
    // One target and the three listeners through which it notifies the link, owned by the item.
    class CTargetItem
    {
    public:
        CTargetItem(TMultipleCaptureObjectLink* link, T* target)
            : m_pTarget(target),
              m_BeginCaptureListener(link, &TMultipleCaptureObjectLink::OnTargetBeginCapture, target),
              m_EndCaptureListener(link, &TMultipleCaptureObjectLink::OnTargetEndCapture, target),
              m_ValueListener(link, &TMultipleCaptureObjectLink::OnTargetValueChanged, target)
        {
        }
        CTargetItem(const CTargetItem&) = delete;
        CTargetItem& operator=(const CTargetItem&) = delete;

        void Attach()
        {
            m_pTarget->GetBeginCaptureEvent().AddListener(&m_BeginCaptureListener);
            m_pTarget->GetEndCaptureEvent().AddListener(&m_EndCaptureListener);
            m_pTarget->GetValueChangedEvent().AddListener(&m_ValueListener);
        }
        void Detach()
        {
            m_pTarget->GetBeginCaptureEvent().RemoveListener(&m_BeginCaptureListener);
            m_pTarget->GetEndCaptureEvent().RemoveListener(&m_EndCaptureListener);
            m_pTarget->GetValueChangedEvent().RemoveListener(&m_ValueListener);
        }

        T* m_pTarget;
        TargetListener m_BeginCaptureListener;
        TargetListener m_EndCaptureListener;
        TargetListener m_ValueListener;
    };
    typedef std::list<CItem> Items;
    typedef std::list<T*> Targets;
    typedef std::list<CTargetItem> TargetItems;

    TMultipleCaptureObjectLink()
        : m_Enabled(false),
          m_Paused(false),
          m_TriggerOnModify(false),
          m_Updating(false),
          m_BeginGuard(false),
          m_EndGuard(false)
    {
    }

    TMultipleCaptureObjectLink(const TMultipleCaptureObjectLink&) = delete;
    TMultipleCaptureObjectLink& operator=(const TMultipleCaptureObjectLink&) = delete;

    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() override { return m_EnabledChangedEvent; }

    // Disables the link (ending the gestures it began) and removes its sources and targets.
    ~TMultipleCaptureObjectLink() override
    {
        SetEnabled(false);
        RemoveAllSources();
        RemoveAllTargets();
    }

    // Enabling begins the gesture on the uncaptured targets when a source is captured (unless paused), then brings
    // the targets up to date (unless trigger on modify). Disabling ends the gestures the link began. Notifies the
    // enabled-changed event when the flag changes.
    void SetEnabled(bool enabled) override
    {
        const bool previous = m_Enabled;
        if (enabled && !previous)
        {
            m_Enabled = true;
            if (!m_Paused && !m_BeginGuard && AnySourceCaptured())
            {
                m_BeginGuard = true;
                for (T* target : m_Targets)
                    BeginTargetCapture(*target);
                m_BeginGuard = false;
            }
            if (!m_TriggerOnModify)
                Propagate(nullptr);
        }
        else if (!enabled)
        {
            m_Enabled = false;
            EndOwnCaptures();
        }
        if (enabled != previous)
            m_EnabledChangedEvent.Notify();
    }

    // Resuming an enabled link disables and enables it again, which notifies the enabled-changed event twice.
    void Pause(bool paused) override
    {
        if (paused == m_Paused)
            return;
        m_Paused = paused;
        if (!paused && m_Enabled)
        {
            SetEnabled(false);
            SetEnabled(true);
        }
    }

    // Removes every target and every source, then ends the gestures the link began (so that their ends reach no
    // other target). The flags keep their values.
    void Disconnect() override
    {
        RemoveAllTargets();
        RemoveAllSources();
        EndOwnCaptures();
    }

protected:
    // Writes the targets from the sources; `changed` is the source whose change is propagated, or null.
    virtual void UpdateTargets(S* changed) = 0;
    // The hooks do nothing here.
    virtual void OnSourceAdded() {}
    virtual void OnSourcesRemoved() {}

public:
    // Null is ignored. Listens to the source, appends it, runs OnSourceAdded, then propagates its presence (unless
    // trigger on modify); the new source itself is not written.
    void AddSource(S* source)
    {
        if (!source)
            return;
        m_Items.emplace_back(this, source);
        m_Items.back().Attach();
        OnSourceAdded();
        if (!m_TriggerOnModify)
            Propagate(source);
    }

    // Null is ignored. Listens to the target, appends it, then brings the targets up to date (unless trigger on
    // modify).
    void AddTarget(T* target)
    {
        if (!target)
            return;
        m_TargetItems.emplace_back(this, target);
        m_TargetItems.back().Attach();
        m_Targets.push_back(target);
        if (!m_TriggerOnModify)
            Propagate(nullptr);
    }

    // Stops listening to the first entry of the source and drops it, then runs OnSourcesRemoved; an absent source
    // (or null) changes nothing. The targets are not written.
    void RemoveSource(S* source)
    {
        for (typename Items::iterator it = m_Items.begin(); it != m_Items.end(); ++it)
        {
            if (it->m_pSource == source)
            {
                it->Detach();
                m_Items.erase(it);
                OnSourcesRemoved();
                return;
            }
        }
    }

    // Stops listening to the first entry of the target and drops it, ending a gesture the link began on it; an
    // absent target (or null) changes nothing.
    void RemoveTarget(T* target)
    {
        for (typename TargetItems::iterator it = m_TargetItems.begin(); it != m_TargetItems.end(); ++it)
        {
            if (it->m_pTarget == target)
            {
                it->Detach();
                m_TargetItems.erase(it);
                break;
            }
        }
        for (typename Targets::iterator it = m_Targets.begin(); it != m_Targets.end(); ++it)
        {
            if (*it == target)
            {
                m_Targets.erase(it);
                if (std::find(m_OwnCaptures.begin(), m_OwnCaptures.end(), target) != m_OwnCaptures.end())
                    EndTargetCapture(*target);
                return;
            }
        }
    }

    // Stops listening to every target and empties the target list, then ends the gestures the link began on them
    // (their ends no longer reach the link).
    void RemoveAllTargets()
    {
        for (CTargetItem& item : m_TargetItems)
            item.Detach();
        m_TargetItems.clear();
        m_Targets.clear();
        EndOwnCaptures();
    }

    // Stops listening to every source, empties the list and runs OnSourcesRemoved.
    void RemoveAllSources()
    {
        for (CItem& item : m_Items)
            item.Detach();
        m_Items.clear();
        OnSourcesRemoved();
    }

    bool IsPaused() const { return m_Paused; }
    const Items& GetSources() const { return m_Items; }
    const Targets& GetTargets() const { return m_Targets; }

    // The listeners' entry points; each does nothing unless the link is enabled and not paused.
    void OnSourceBeginCapture(S* source)
    {
        if (!IsForwarding() || m_BeginGuard)
            return;
        const CChangeChainStep step(m_pMessageLog);
        if (!step.IsAllowed())
            return;
        m_BeginGuard = true;
        for (T* target : m_Targets)
            if (!IsSource(*target, source))
                BeginTargetCapture(*target);
        m_BeginGuard = false;
    }

    void OnSourceEndCapture(S* source)
    {
        if (!IsForwarding() || m_EndGuard)
            return;
        const CChangeChainStep step(m_pMessageLog);
        if (!step.IsAllowed())
            return;
        m_EndGuard = true;
        for (T* target : m_Targets)
            if (!IsSource(*target, source) && target->IsCaptured())
                EndTargetCapture(*target);
        m_EndGuard = false;
    }

    // Trigger on modify does not restrict this path.
    void OnSourceValueChanged(S* source)
    {
        if (!IsForwarding())
            return;
        const CChangeChainStep step(m_pMessageLog, {CChangeChainStep::Identity(source), m_SourceNames.GetString()},
                                    {});
        if (step.IsAllowed())
            Propagate(source);
    }

    // The target listeners' entry points; each does nothing unless the link is enabled and not paused, nothing
    // while the link itself repeats a gesture or writes, and nothing for a target that is also a source.
    void OnTargetBeginCapture(T* target)
    {
        if (!IsForwarding() || m_BeginGuard || IsListedSource(target))
            return;
        const CChangeChainStep step(m_pMessageLog);
        if (!step.IsAllowed())
            return;
        m_BeginGuard = true;
        for (T* other : m_Targets)
            if (other != target)
                BeginTargetCapture(*other);
        m_BeginGuard = false;
    }

    void OnTargetEndCapture(T* target)
    {
        if (!IsForwarding() || m_EndGuard || IsListedSource(target))
            return;
        const CChangeChainStep step(m_pMessageLog);
        if (!step.IsAllowed())
            return;
        m_EndGuard = true;
        for (T* other : m_Targets)
            if (other != target && other->IsCaptured())
                EndTargetCapture(*other);
        m_EndGuard = false;
    }

    void OnTargetValueChanged(T* target)
    {
        if (m_WriteDepth != 0 || m_TriggerOnModify || IsListedSource(target))
            return;
        const CChangeChainStep step(m_pMessageLog, {CChangeChainStep::Identity(target), m_TargetNames.GetString()},
                                    {});
        if (step.IsAllowed())
            Propagate(target);
    }

    // Where a change stopped for a chain too long (CChangeChainStep) is reported (not owned; null: nowhere). It
    // must outlive the link.
    void SetMessageLog(Core::IMessageLog* log) { m_pMessageLog = log; }
    // The names that a reported loop gives the sources and the targets (copied; null: none).
    void SetEndNames(const char* sourceNames, const char* targetNames)
    {
        m_SourceNames = sourceNames ? sourceNames : "";
        m_TargetNames = targetNames ? targetNames : "";
    }

private:
    bool m_Enabled;
    bool m_Paused;
    Core::IMessageLog* m_pMessageLog = nullptr;
    Core::CCharString m_SourceNames;
    Core::CCharString m_TargetNames;

public:
    // Set by the creator before the link is connected and enabled.
    bool m_TriggerOnModify;

protected:
    bool IsForwarding() const { return m_Enabled && !m_Paused; }

    // Calls UpdateTargets; what the targets report meanwhile is the link's own write. The derived setters update
    // through it, without the updating flag.
    void WriteTargets(S* changed)
    {
        ++m_WriteDepth;
        UpdateTargets(changed);
        --m_WriteDepth;
    }

    // Whether a write into the target would bring the running chain of changes back to an object it passed: the
    // caller then leaves the target as it is. `changes` tells whether the write would change the target; only then
    // is the loop reported.
    bool ClosesLoop(const T& target, bool changes) const
    {
        const void* object = CChangeChainStep::Identity(&target);
        if (!CChangeChainStep::IsOnPath(object))
            return false;
        if (changes)
            CChangeChainStep::ReportLoop(m_pMessageLog, {object, m_TargetNames.GetString()});
        return true;
    }

    // A target counts as the source when its read-only face is that object.
    static bool IsSource(T& target, const S* source) { return static_cast<const S*>(&target) == source; }

private:
    void Propagate(S* source)
    {
        if (!IsForwarding() || m_Updating)
            return;
        m_Updating = true;
        WriteTargets(source);
        m_Updating = false;
    }

    bool IsListedSource(const T* target) const
    {
        for (const CItem& item : m_Items)
            if (IsSource(*const_cast<T*>(target), item.m_pSource))
                return true;
        return false;
    }

    bool AnySourceCaptured() const
    {
        for (const CItem& item : m_Items)
            if (item.m_pSource->IsCaptured())
                return true;
        return false;
    }

    void BeginTargetCapture(T& target)
    {
        if (target.IsCaptured())
            return;
        target.BeginCapture();
        if (std::find(m_OwnCaptures.begin(), m_OwnCaptures.end(), &target) == m_OwnCaptures.end())
            m_OwnCaptures.push_back(&target);
    }

    void EndTargetCapture(T& target)
    {
        m_OwnCaptures.erase(std::remove(m_OwnCaptures.begin(), m_OwnCaptures.end(), &target), m_OwnCaptures.end());
        target.EndCapture();
    }

    // Ends the gestures the link began and that are still under way.
    void EndOwnCaptures()
    {
        std::vector<T*> captures;
        captures.swap(m_OwnCaptures);
        for (T* target : captures)
            if (target->IsCaptured())
                target->EndCapture();
    }

    Items m_Items;
    Targets m_Targets;
    TargetItems m_TargetItems;
    // Number of WriteTargets calls in progress.
    int m_WriteDepth = 0;
    bool m_Updating;
    bool m_BeginGuard;
    bool m_EndGuard;
    Core::CEventProvider m_EnabledChangedEvent;
    // The targets on which the link called BeginCapture and has not called EndCapture since.
    std::vector<T*> m_OwnCaptures;
};

} // namespace DataModel
} // namespace Zolva
