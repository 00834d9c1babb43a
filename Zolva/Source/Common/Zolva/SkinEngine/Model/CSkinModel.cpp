/*
 * Keeps a skin model running and takes it down after its objects have been registered.
 * AddPersistent and AddExposed pick registered objects by id; the persistent ones get change
 * commands that forward their changes to two model-wide events. SetEnabled refreshes the proxies
 * and pauses or resumes the pausables, starting from a disabled model. Teardown runs in a fixed
 * order: disable, detach the commands, disconnect, empty the dictionaries, delete the adopted
 * objects.
 */
#include "Zolva/SkinEngine/Model/CSkinModel.h"

#include "Zolva/Core/CoreUtilities/TDestroyAdapter.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/SkinEngine/Model/CDeferredDerivedObject.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"

#include <algorithm>
#include <memory>

namespace Zolva {
namespace AppEngine {

using DataModel::Objects::CParamInfo;

// The persistent and exposed dictionaries get a null log, so only the all-objects dictionary
// reports messages. The publisher is handed that dictionary and the model itself by reference; it
// is the last member declared, so it is built after and destroyed before everything it refers to.
CSkinModel::CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                       Core::IMessageLog* messageLog)
    : m_pTimerProvider(timerProvider), m_pThreadInvoker(threadInvoker), m_PersistentObjects(nullptr),
      m_ExposedObjects(nullptr), m_AllObjects(messageLog),
      m_PersistentChangeCommand(this, &CSkinModel::OnPersistentChanged),
      m_TrackedChangeCommand(this, &CSkinModel::OnTrackedChanged), m_Enabled(false), m_Derived(m_AllObjects, *this)
{
    // Every placeholder describes a real value of range 0 to 0 named and measured in "?".
    const CParamInfo unknown(2, 0, 0, 0, "?", "?", "");

    // The copied info already brings the name "?"; the curve, surface, string and action
    // placeholders need a SetName of their own.
    m_MissingParam.GetParamInfo().CopyFrom(unknown);
    m_MissingParam.GetParamInfo().SetComment("Parameter not found");
    m_MissingParam.SetValue(0);

    m_MissingCurve.GetCurveInfo().SetXInfo(unknown);
    m_MissingCurve.GetCurveInfo().SetYInfo(unknown);
    m_MissingCurve.GetCurveInfo().SetComment("Curve not found");
    m_MissingCurve.GetCurveInfo().SetName("?");

    m_MissingSurface.GetSurfaceInfo().SetXInfo(unknown);
    m_MissingSurface.GetSurfaceInfo().SetYInfo(unknown);
    m_MissingSurface.GetSurfaceInfo().SetZInfo(unknown);
    m_MissingSurface.GetSurfaceInfo().SetComment("Surface not found");
    m_MissingSurface.GetSurfaceInfo().SetName("?");

    m_MissingString.GetStringInfo().SetName("?");
    m_MissingString.GetStringInfo().SetComment("String not found");
    m_MissingString.SetValue("?");

    m_MissingAction.GetInfo().SetName("?");
    m_MissingAction.GetInfo().SetComment("Action not found");
}

// Virtual calls made here reach this class's own DisconnectAll and Clear, not an override in a
// derived class. Clear runs DisconnectAll again, which then finds the model disabled and its three
// lists empty.
CSkinModel::~CSkinModel()
{
    DisconnectAll();
    Clear();
}

// Callers get an empty text instead of null, so the result can be used without a check.
const char* CSkinModel::GetName() const
{
    const char* name = m_Name.GetString();
    return name ? name : "";
}

void CSkinModel::SetName(const char* name)
{
    m_Name.Assign(name ? name : "");
}

ISkinModel::Param& CSkinModel::GetMissingParam()
{
    return m_MissingParam;
}

ISkinModel::Curve& CSkinModel::GetMissingCurve()
{
    return m_MissingCurve;
}

ISkinModel::String& CSkinModel::GetMissingString()
{
    return m_MissingString;
}

ISkinModel::Surface& CSkinModel::GetMissingSurface()
{
    return m_MissingSurface;
}

ISkinModel::Action& CSkinModel::GetMissingAction()
{
    return m_MissingAction;
}

// Null when the constructor was given null; the same holds for the thread invoker.
System::ITimerProvider* CSkinModel::GetTimerProvider()
{
    return m_pTimerProvider;
}

System::IThreadInvoker* CSkinModel::GetThreadInvoker()
{
    return m_pThreadInvoker;
}

// A null object is ignored. While the model is enabled the object is left in the state it comes
// in; ownership affects only its deletion in Clear.
void CSkinModel::AddPausable(DataModel::IDisconnectAndPause* object, bool owned)
{
    if (!object)
        return;
    // Brings a latecomer in line with a disabled model; the next SetEnabled(true) resumes it with
    // the others.
    if (!m_Enabled)
        object->Pause(true);
    m_Pausables.push_back(object);
    if (owned)
        AdoptObject(new CoreUtilities::TDestroyAdapter<DataModel::IDisconnectAndPause>(object));
}

// Duplicates are not filtered: an object added twice is disconnected twice by DisconnectAll.
void CSkinModel::AddConnection(Core::IDisconnect* object, bool owned)
{
    if (!object)
        return;
    m_Connections.push_back(object);
    if (owned)
        AdoptObject(new CoreUtilities::TDestroyAdapter<Core::IDisconnect>(object));
}

// Drops every entry of the object without disconnecting it. An owned one stays in the owned list
// and is still deleted by Clear.
void CSkinModel::RemoveConnection(Core::IDisconnect* object)
{
    m_Connections.erase(std::remove(m_Connections.begin(), m_Connections.end(), object), m_Connections.end());
}

// The order of the calls fixes the order of deletion, so adopt a source before what reads it.
// Adopt an object once only, because Clear deletes each entry.
void CSkinModel::AdoptObject(Core::IDestroy* object)
{
    if (object)
        m_Owned.push_back(object);
}

ISkinModelExposure& CSkinModel::GetRequiredIds()
{
    return m_RequiredIds;
}

ISkinModelExposure& CSkinModel::GetExposedIds()
{
    return m_ExposedIds;
}

// Reaches the proxies registered so far; one added later is not told of the setting.
void CSkinModel::SetProxyUpdatesEnabled(bool enabled)
{
    for (DataModel::IProxyValueUpdate* proxy : m_Proxies)
        proxy->EnableProxyValueUpdate(enabled);
}

// The value-changed event wins when an object offers both. Null means that it has neither, and
// AddPersistent then stores it without listening to it.
Core::IEventProvider* CSkinModel::FindChangeEvent(Runtime::IDynamicObject& object)
{
    if (Core::IValueChangedEventProvider* values = Runtime::TDynamicInterface<Core::IValueChangedEventProvider>::Find(
            object, TModelObjectKind<Core::IValueChangedEventProvider>::GetId()))
        return &values->GetValueChangedEvent();
    typedef Runtime::TDynamicInterface<DataModel::ICollection> CCollectionFace;
    if (DataModel::ICollection* collection =
            CCollectionFace::Find(object, TModelObjectKind<DataModel::ICollection>::GetId()))
        return &collection->GetCountChangedEvent();
    return nullptr;
}

// Nothing records whether an object was stored as tracked, so both commands are taken off;
// RemoveListener must therefore accept a command that was not added.
void CSkinModel::DetachChangeCommands(Runtime::IDynamicObject& object)
{
    if (Core::IEventProvider* event = FindChangeEvent(object))
    {
        event->RemoveListener(&m_PersistentChangeCommand);
        event->RemoveListener(&m_TrackedChangeCommand);
    }
}

void CSkinModel::MakeDeferredObject(Runtime::IDynamicObject& object)
{
    if (const CDeferredDerivedObject* deferred = dynamic_cast<const CDeferredDerivedObject*>(&object))
        deferred->Make();
}

// A null object is looked up by id. A tracked object gets both commands, so one change of it
// raises both the persistent and the tracked event; an untracked one raises only the first.
bool CSkinModel::AddPersistent(const char* id, Runtime::IDynamicObject* object, bool tracked)
{
    if (!object)
        object = m_AllObjects.Find(id);
    if (!object)
        return false;
    MakeDeferredObject(*object);
    // The commands are attached only after the id was accepted: DisconnectAll finds the objects to
    // detach through this dictionary and would miss a refused one.
    if (!m_PersistentObjects.Add(id, object, false))
        return false;
    if (Core::IEventProvider* event = FindChangeEvent(*object))
    {
        event->AddListener(&m_PersistentChangeCommand);
        if (tracked)
            event->AddListener(&m_TrackedChangeCommand);
    }
    return true;
}

// Resolves the object as AddPersistent does but listens to nothing.
bool CSkinModel::AddExposed(const char* id, Runtime::IDynamicObject* object)
{
    if (!object)
        object = m_AllObjects.Find(id);
    if (!object)
        return false;
    MakeDeferredObject(*object);
    return m_ExposedObjects.Add(id, object, false);
}

ISkinDynamicObjectsDictionary& CSkinModel::GetExposedObjects()
{
    return m_ExposedObjects;
}

const ISkinDynamicObjectsDictionary& CSkinModel::GetExposedObjects() const
{
    return m_ExposedObjects;
}

ISkinDynamicObjectsDictionary& CSkinModel::GetPersistentObjects()
{
    return m_PersistentObjects;
}

const ISkinDynamicObjectsDictionary& CSkinModel::GetPersistentObjects() const
{
    return m_PersistentObjects;
}

ISkinDynamicObjectsDictionary& CSkinModel::GetAllObjects()
{
    return m_AllObjects;
}

const ISkinDynamicObjectsDictionary& CSkinModel::GetAllObjects() const
{
    return m_AllObjects;
}

// Takes out the published object only: the registered object behind it stays in the lists and in
// the owned list until DisconnectAll and Clear. An id that the all-objects dictionary does not
// know changes nothing.
void CSkinModel::RemoveObject(const char* id)
{
    Runtime::IDynamicObject* object = m_AllObjects.Find(id);
    if (!object)
        return;
    // A derived object not made yet has no change commands (storing it as persistent makes it).
    const CDeferredDerivedObject* deferred = dynamic_cast<const CDeferredDerivedObject*>(object);
    if (!deferred || deferred->IsMade())
        DetachChangeCommands(*object);
    // The all-objects dictionary owns the object, so it comes last; the other two hold plain
    // pointers to it.
    m_ExposedObjects.Remove(id);
    m_PersistentObjects.Remove(id);
    m_AllObjects.Remove(id);
}

Core::IEventProvider& CSkinModel::GetPersistentChangedEvent()
{
    return m_PersistentChangedEvent;
}

Core::IEventProvider& CSkinModel::GetTrackedChangedEvent()
{
    return m_TrackedChangedEvent;
}

// With the commands off before the first Disconnect, value changes caused by disconnecting no
// longer raise the model's change events.
void CSkinModel::DisconnectAll()
{
    SetEnabled(false);
    std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> persistent(m_PersistentObjects.GetObjects());
    for (persistent->MoveToFirst(); !persistent->IsAtEnd(); persistent->MoveToNext())
        DetachChangeCommands(persistent->GetCurrent());
    persistent.reset();
    // The lists are walked as they stand now; a disconnection that changes them does not disturb the walk.
    const std::vector<Core::IDisconnect*> connections(m_Connections);
    const std::vector<DataModel::IDisconnectAndPause*> pausables(m_Pausables);
    for (Core::IDisconnect* connection : connections)
        connection->Disconnect();
    for (DataModel::IDisconnectAndPause* pausable : pausables)
        pausable->Disconnect();
    m_Pausables.clear();
    m_Connections.clear();
    m_Proxies.clear();
}

void CSkinModel::Clear()
{
    DisconnectAll();
    // The published objects go before the registered ones that they give access to.
    m_ExposedObjects.Clear();
    m_PersistentObjects.Clear();
    m_AllObjects.Clear();
    // Newest first: derived objects before their sources, wrappers before what they read.
    while (!m_Owned.empty())
    {
        // Taken off the list before its deletion, so a destructor that calls back into the model
        // does not meet the dying object there. Objects adopted as A, B, C are deleted as C, B, A.
        Core::IDestroy* object = m_Owned.back();
        m_Owned.pop_back();
        delete object;
    }
}

bool CSkinModel::IsEnabled() const
{
    return m_Enabled;
}

// The lists are walked directly here, not over copies as in DisconnectAll, so a proxy update or a
// Pause must not add or remove entries.
void CSkinModel::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    if (enabled)
    {
        for (DataModel::IProxyValueUpdate* proxy : m_Proxies)
            proxy->UpdateProxyValue();
        for (DataModel::IDisconnectAndPause* pausable : m_Pausables)
            pausable->Pause(false);
        // Set before the notification, so that a listener asking IsEnabled gets the new state.
        m_Enabled = true;
        m_EnabledEvent.Notify();
    }
    else
    {
        m_Enabled = false;
        m_EnabledEvent.Notify();
        for (DataModel::IDisconnectAndPause* pausable : m_Pausables)
            pausable->Pause(true);
    }
}

Core::IEventProvider& CSkinModel::GetEnabledEvent()
{
    return m_EnabledEvent;
}

Core::IEventProvider& CSkinModel::GetEnabledChangedEvent()
{
    return m_EnabledEvent;
}

// The model keeps no log of its own; DeSerialize also reports through the one set here.
Core::IMessageLog* CSkinModel::SetMessageLog(Core::IMessageLog* log)
{
    return m_AllObjects.SetMessageLog(log);
}

void CSkinModel::OnPersistentChanged()
{
    m_PersistentChangedEvent.Notify();
}

void CSkinModel::OnTrackedChanged()
{
    m_TrackedChangedEvent.Notify();
}

} // namespace AppEngine
} // namespace Zolva
