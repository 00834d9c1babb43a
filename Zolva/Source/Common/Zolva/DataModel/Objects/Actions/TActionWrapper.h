#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/DataModel/Objects/Actions/CActionInfo.h"
#include "Zolva/DataModel/Objects/Actions/CActionRunState.h"
#include "Zolva/DataModel/Objects/Actions/IAction.h"
#include "Zolva/DataModel/TMemberFunctionCaller.h"

#include <cstddef>

namespace Zolva {
namespace DataModel {
namespace Objects {

// Turns a member operation of an owner object (void, no argument) into an action that runs it at once, on the
// caller's thread: the editor's "Save", "Copy", "Paste" and similar entries of menus, buttons and skins. The
// descriptor starts empty; the owner names the action through GetInfo.
//
// Enabled state: with an enabled query (a member of T returning bool), IsEnabled asks the owner every time and
// remembers the answer; without one it reports a flag of its own, initially true. SetEnabled stores a different
// value, calls the owner's enabled setter when there is one, and notifies the wrapper's enabled-changed event,
// except when the owner has both a setter and an enabled-event getter: then the owner's own event, relayed,
// notifies it. With an enabled-event getter (a member of T returning the owner's enabled-changed event) every
// notification of that event is relayed to the wrapper's event. Execute does not consult the enabled state:
// disabled widgets and menu items decide for themselves.
//
// Running: Execute notifies running-changed when the outermost call starts and when it ends (CActionRunState); the
// operation may execute the action again (nested, no notification) or destroy the wrapper.
//
// Ownership: the owner is not owned and must outlive the wrapper (the destructor asks it for its event once
// more). Threads: the owner's thread only (the editor's GUI thread); no lock. Not copyable.
template <class T>
class TActionWrapper : public virtual IAction
{
public:
    typedef typename Core::TCommand<T>::Method Method;

    // Query, event getter and setter are member-function pointers of T (or of a base of T), or nullptr when the
    // owner has none: bool () [const], Core::IEventProvider& () and void (bool). With an event getter the relay
    // is added to the owner's event here.
    template <class Query = std::nullptr_t, class EventGetter = std::nullptr_t, class Setter = std::nullptr_t>
    TActionWrapper(T* owner, Method execute, Query query = nullptr, EventGetter eventGetter = nullptr,
                   Setter setter = nullptr)
        : m_Info(nullptr, nullptr, nullptr, false), m_Execute(owner, execute), m_Query(query),
          m_Setter(setter), m_EventGetter(eventGetter), m_Relay(this, &TActionWrapper::OnOwnerEnabledChanged),
          m_Enabled(true)
    {
        if (m_EventGetter.IsSet())
            m_EventGetter.Call(*owner).AddListener(&m_Relay);
    }

    // Removes the relay from the owner's event (every registration of it).
    ~TActionWrapper() override
    {
        if (m_EventGetter.IsSet())
            m_EventGetter.Call(*m_Execute.GetTarget()).RemoveListener(&m_Relay);
    }

    TActionWrapper(const TActionWrapper&) = delete;
    TActionWrapper& operator=(const TActionWrapper&) = delete;

    bool IsEnabled() const override
    {
        if (m_Query.IsSet())
            m_Enabled = m_Query.Call(*m_Execute.GetTarget());
        return m_Enabled;
    }

    Core::IEventProvider& GetEnabledChangedEvent() override { return m_EnabledChangedEvent; }
    bool IsRunning() const override { return m_RunState.IsRunning(); }
    Core::IEventProvider& GetRunningChangedEvent() override { return m_RunState.GetRunningChangedEvent(); }
    IActionInfo& GetInfo() override { return m_Info; }

    void SetEnabled(bool enabled) override
    {
        if (enabled == m_Enabled)
            return;
        m_Enabled = enabled;
        if (m_Setter.IsSet())
            m_Setter.Call(*m_Execute.GetTarget(), enabled);
        if (!(m_Setter.IsSet() && m_EventGetter.IsSet()))
            m_EnabledChangedEvent.Notify();
    }

    void Execute() override { m_RunState.Run(m_Execute); }

    T* GetOwner() const { return m_Execute.GetTarget(); }

private:
    void OnOwnerEnabledChanged() { m_EnabledChangedEvent.Notify(); }

    CActionInfo m_Info;
    Core::TCommand<T> m_Execute;
    TMemberFunctionCaller<T, bool> m_Query;
    TMemberFunctionCaller<T, void, bool> m_Setter;
    TMemberFunctionCaller<T, Core::IEventProvider&> m_EventGetter;
    Core::CEventProvider m_EnabledChangedEvent;
    Core::TCommand<TActionWrapper> m_Relay;
    mutable bool m_Enabled;
    CActionRunState m_RunState;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
