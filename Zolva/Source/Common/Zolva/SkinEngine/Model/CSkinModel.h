#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Runtime/CDynamicObject.h"
#include "Zolva/DataModel/IProxyValueUpdate.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurface.h"
#include "Zolva/SkinEngine/Collections/CCollectionItemBudget.h"
#include "Zolva/SkinEngine/Model/CDerivedObjectsPublisher.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/CDynamicObjectsDictionary.h"
#include "Zolva/SkinEngine/Objects/CSkinModelExposure.h"

#include <vector>

namespace Zolva {
namespace AppEngine {

class CModelState;

// The skin model (see ISkinModel). Its all-objects dictionary owns the dynamic objects that publish what was
// registered, never the registered objects themselves: those the model deletes through its owned list, newest
// first, so that derived objects go before what they derive from. The persistent and exposed dictionaries own
// nothing. Enabling brings the proxies up to date and resumes the pausables; disabling pauses them.
//
// The destructor runs DisconnectAll and Clear. Objects that the model does not own must outlive it. Not
// copyable; used on the thread of its invoker, which is also the only thread that may look up derived objects not
// stored as persistent or exposed (the first look-up makes them).
class CSkinModel : public virtual ISkinModel
{
public:
    // Any argument may be null. The log receives the all-objects dictionary's messages (taken ids, typed
    // lookups); neither it nor the providers are owned.
    CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
               Core::IMessageLog* messageLog);
    ~CSkinModel() override;
    CSkinModel(const CSkinModel&) = delete;
    CSkinModel& operator=(const CSkinModel&) = delete;

    // Captures the persistent objects into a new model state and writes it under "state"; the stream's result.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;

    const char* GetName() const override;
    void SetName(const char* name) override;

    Param& GetMissingParam() override;
    Curve& GetMissingCurve() override;
    String& GetMissingString() override;
    Surface& GetMissingSurface() override;
    Action& GetMissingAction() override;

    System::ITimerProvider* GetTimerProvider() override;
    System::IThreadInvoker* GetThreadInvoker() override;

    bool AddParam(const char* id, Param* param, ISkinModelExposure* required, bool owned) override;
    bool AddConnectedParam(const char* id, ConnectedParam* param, ISkinModelExposure* required, bool owned) override;
    bool AddParamMTProxy(const char* id, ParamProxy* param, ISkinModelExposure* required, bool owned) override;
    bool AddParamTimerProxy(const char* id, ParamTimerProxy* param, ISkinModelExposure* required,
                            bool owned) override;
    bool AddConstParam(const char* id, ConstParam* param, ISkinModelExposure* required, bool owned) override;
    bool AddConnectedConstParam(const char* id, ConnectedConstParam* param, ISkinModelExposure* required,
                                bool owned) override;
    bool AddConstParamMTProxy(const char* id, ConstParamProxy* param, ISkinModelExposure* required,
                              bool owned) override;
    bool AddConstParamTimerProxy(const char* id, ConstParamTimerProxy* param, ISkinModelExposure* required,
                                 bool owned) override;

    bool AddCurve(const char* id, Curve* curve, ISkinModelExposure* required, bool owned) override;
    bool AddCurveMTProxy(const char* id, CurveProxy* curve, ISkinModelExposure* required, bool owned) override;
    bool AddCurveTimerProxy(const char* id, CurveTimerProxy* curve, ISkinModelExposure* required,
                            bool owned) override;
    bool AddConstCurve(const char* id, ConstCurve* curve, ISkinModelExposure* required, bool owned) override;
    bool AddConnectedConstCurve(const char* id, ConnectedConstCurve* curve, ISkinModelExposure* required,
                                bool owned) override;
    bool AddConstCurveMTProxy(const char* id, ConstCurveProxy* curve, ISkinModelExposure* required,
                              bool owned) override;
    bool AddConstCurveTimerProxy(const char* id, ConstCurveTimerProxy* curve, ISkinModelExposure* required,
                                 bool owned) override;

    bool AddString(const char* id, String* string, ISkinModelExposure* required, bool owned) override;
    bool AddConnectedString(const char* id, ConnectedString* string, ISkinModelExposure* required,
                            bool owned) override;
    bool AddStringMTProxy(const char* id, StringProxy* string, ISkinModelExposure* required, bool owned) override;
    bool AddStringTimerProxy(const char* id, StringTimerProxy* string, ISkinModelExposure* required,
                             bool owned) override;
    bool AddConstString(const char* id, ConstString* string, ISkinModelExposure* required, bool owned) override;
    bool AddConnectedConstString(const char* id, ConnectedConstString* string, ISkinModelExposure* required,
                                 bool owned) override;
    bool AddConstStringMTProxy(const char* id, ConstStringProxy* string, ISkinModelExposure* required,
                               bool owned) override;
    bool AddConstStringTimerProxy(const char* id, ConstStringTimerProxy* string, ISkinModelExposure* required,
                                  bool owned) override;

    bool AddSurface(const char* id, Surface* surface, ISkinModelExposure* required, bool owned) override;
    bool AddSurfaceMTProxy(const char* id, SurfaceProxy* surface, ISkinModelExposure* required,
                           bool owned) override;
    bool AddSurfaceTimerProxy(const char* id, SurfaceTimerProxy* surface, ISkinModelExposure* required,
                              bool owned) override;
    bool AddConstSurface(const char* id, ConstSurface* surface, ISkinModelExposure* required, bool owned) override;
    bool AddConnectedConstSurface(const char* id, ConnectedConstSurface* surface, ISkinModelExposure* required,
                                  bool owned) override;
    bool AddConstSurfaceMTProxy(const char* id, ConstSurfaceProxy* surface, ISkinModelExposure* required,
                                bool owned) override;
    bool AddConstSurfaceTimerProxy(const char* id, ConstSurfaceTimerProxy* surface, ISkinModelExposure* required,
                                   bool owned) override;

    bool AddProperty(const char* id, Property* property, ISkinModelExposure* required, bool owned) override;
    bool AddPropertyMTProxy(const char* id, PropertyProxy* property, ISkinModelExposure* required,
                            bool owned) override;
    bool AddPropertyTimerProxy(const char* id, PropertyTimerProxy* property, ISkinModelExposure* required,
                               bool owned) override;
    bool AddConstProperty(const char* id, ConstProperty* property, ISkinModelExposure* required,
                          bool owned) override;
    bool AddConstPropertyMTProxy(const char* id, ConstPropertyProxy* property, ISkinModelExposure* required,
                                 bool owned) override;
    bool AddConstPropertyTimerProxy(const char* id, ConstPropertyTimerProxy* property, ISkinModelExposure* required,
                                    bool owned) override;

    bool AddAction(const char* id, Action* action, ISkinModelExposure* required, bool owned) override;
    bool AddConnectedAction(const char* id, ConnectedAction* action, ISkinModelExposure* required,
                            bool owned) override;

    bool AddConstCollection(const char* id, DataModel::IConstCollection* collection, ISkinModelExposure* required,
                            bool owned) override;
    bool AddCollection(const char* id, DataModel::ICollection* collection, ISkinModelExposure* required,
                       bool owned) override;

    bool AddEvent(const char* id, Core::IEventProvider* event, ISkinModelExposure* required, bool owned) override;

    bool AddGroup(const char* id, DataModel::IObjectsGroup* group, ISkinModelExposure* required,
                  bool owned) override;
    bool AddConstGroup(const char* id, DataModel::IConstObjectsGroup* group, ISkinModelExposure* required,
                       bool owned) override;

    void AddPausable(DataModel::IDisconnectAndPause* object, bool owned) override;
    void AddConnection(Core::IDisconnect* object, bool owned) override;
    void RemoveConnection(Core::IDisconnect* object) override;
    void AdoptObject(Core::IDestroy* object) override;

    ISkinModelExposure& GetRequiredIds() override;
    ISkinModelExposure& GetExposedIds() override;

    void SetProxyUpdatesEnabled(bool enabled) override;

    bool AddPersistent(const char* id, Runtime::IDynamicObject* object, bool tracked) override;
    bool AddExposed(const char* id, Runtime::IDynamicObject* object) override;

    ISkinDynamicObjectsDictionary& GetExposedObjects() override;
    const ISkinDynamicObjectsDictionary& GetExposedObjects() const override;
    ISkinDynamicObjectsDictionary& GetPersistentObjects() override;
    const ISkinDynamicObjectsDictionary& GetPersistentObjects() const override;
    ISkinDynamicObjectsDictionary& GetAllObjects() override;
    const ISkinDynamicObjectsDictionary& GetAllObjects() const override;

    void RemoveObject(const char* id) override;

    Core::IEventProvider& GetPersistentChangedEvent() override;
    Core::IEventProvider& GetTrackedChangedEvent() override;
    CCollectionItemBudget& GetCollectionItemBudget() override { return m_CollectionItemBudget; }

    // Disables the model, takes the change commands off the persistent objects, disconnects the connections and
    // then the pausables, and forgets the pausable, connection and proxy lists (nothing is deleted).
    virtual void DisconnectAll();
    // DisconnectAll, then empties the exposed, persistent and all-objects dictionaries (in that order) and deletes
    // the adopted objects, newest first. The id sets and the name stay; the model can be filled again.
    virtual void Clear();

    // Reads a model state from "state" and applies it to the persistent objects with the stream's incremental
    // flag, the model disabled around it when it was enabled. An incremental stream is read over a capture of the
    // current values, so that what it leaves out stays. A complete stream without "state" applies the empty
    // state, which returns every persistent object to its default; a "state" that cannot be read completely
    // changes nothing and is reported to the message log. The result of the read.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    bool IsEnabled() const override;
    // Nothing when unchanged. Enabling updates every proxy, resumes every pausable, then notifies; disabling
    // notifies, then pauses every pausable.
    void SetEnabled(bool enabled) override;
    Core::IEventProvider& GetEnabledEvent();
    // The same event under the name of the enable interface.
    Core::IEventProvider& GetEnabledChangedEvent() override;

    // Captures the persistent objects into `state`.
    void SaveState(CModelState& state) const;
    // Applies `state` to the persistent objects (see CModelState::Apply), the model disabled around it when it was
    // enabled: the enabled event is notified twice and the pausables stay paused while the values change.
    void LoadState(const CModelState& state, bool incremental);

    // Sets the log of the all-objects dictionary; returns the previous one.
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log);

private:
    // Which list a registered object joins.
    enum EListEntry
    {
        kNoListEntry,
        kConnectionEntry,
        kProxyEntry,
        kTimerProxyEntry
    };

    // The one registration behind every add operation: the kind I (TSkinModelKind, keyed by the kind's read-only
    // interface) says how the object is published and which derived objects it asks for, the entry which list it
    // joins; only AddParam asks for the writable parameter set (see the .cpp for the steps).
    template <class I, class O>
    bool Register(const char* id, O* object, ISkinModelExposure* required, bool owned, EListEntry entry,
                  bool writableSet = false);

    // The change event of a dynamic object: its value-changed event, else a collection's count-changed event.
    static Core::IEventProvider* FindChangeEvent(Runtime::IDynamicObject& object);
    // Makes a derived object published for first use now (see CDeferredDerivedObjects); others are left alone.
    static void MakeDeferredObject(Runtime::IDynamicObject& object);
    void DetachChangeCommands(Runtime::IDynamicObject& object);
    void OnPersistentChanged();
    void OnTrackedChanged();

    // First, so that it outlives every collection item the model's members may still destroy.
    CCollectionItemBudget m_CollectionItemBudget;
    std::vector<DataModel::IDisconnectAndPause*> m_Pausables;
    std::vector<Core::IDisconnect*> m_Connections;
    std::vector<DataModel::IProxyValueUpdate*> m_Proxies;
    // Oldest first: deleted from the back.
    std::vector<Core::IDestroy*> m_Owned;
    DataModel::Objects::CCaptureParam m_MissingParam;
    DataModel::Objects::CCaptureCurve m_MissingCurve;
    DataModel::Objects::CCaptureSurface m_MissingSurface;
    DataModel::Objects::CCaptureString m_MissingString;
    DataModel::Objects::CAction m_MissingAction;
    System::ITimerProvider* m_pTimerProvider;
    System::IThreadInvoker* m_pThreadInvoker;
    CDynamicObjectsDictionary m_PersistentObjects;
    CDynamicObjectsDictionary m_ExposedObjects;
    CDynamicObjectsDictionary m_AllObjects;
    Core::CCharString m_Name;
    Core::CEventProvider m_TrackedChangedEvent;
    Core::CEventProvider m_PersistentChangedEvent;
    Core::CEventProvider m_EnabledEvent;
    Core::TCommand<CSkinModel> m_PersistentChangeCommand;
    Core::TCommand<CSkinModel> m_TrackedChangeCommand;
    bool m_Enabled;
    CSkinModelExposure m_RequiredIds;
    CSkinModelExposure m_ExposedIds;
    // Publishes the derived objects of what is registered into the all-objects dictionary.
    CDerivedObjectsPublisher m_Derived;
};

} // namespace AppEngine
} // namespace Zolva
