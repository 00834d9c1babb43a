#pragma once

#include "Zolva/Core/Core/Events/IDisconnect.h"
#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/Core/Core/Flags/IEnable.h"
#include "Zolva/Core/Core/Ownership/IDestroy.h"
#include "Zolva/Core/Runtime/IDynamicObject.h"
#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/Core/System/IThreadInvoker.h"
#include "Zolva/Core/System/ITimerProvider.h"
#include "Zolva/DataModel/ICollection.h"
#include "Zolva/DataModel/IConstCollection.h"
#include "Zolva/DataModel/IDisconnectAndPause.h"
#include "Zolva/DataModel/IObjectsGroup.h"
#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/DataModel/Objects/Actions/IConstActionWrapper.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCustomProperty.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureSurface.h"
#include "Zolva/DataModel/TICaptureObjectProxy.h"
#include "Zolva/DataModel/TICaptureObjectTimerProxy.h"
#include "Zolva/DataModel/TICaptureObjectWrapper.h"
#include "Zolva/SkinEngine/Objects/ISkinDynamicObjectsDictionary.h"
#include "Zolva/SkinEngine/Objects/ISkinModelExposure.h"

namespace Zolva {
namespace AppEngine {

class CCollectionItemBudget;

// The live model behind a skin window, a collection item or a plug-in's model files: the named data objects that
// widgets, links, triggers, timers and scripts reach by id, the lists of what it pauses, updates, disconnects and
// deletes, its persistent and exposed objects, and the placeholders that stand in for objects not found.
//
// The add operations register an object under an id, wrapped as a dynamic object answering the interfaces of
// its kind, when the required set is null or contains the id; they also publish the object's derived objects
// (id + ".info", ".min", ".value_changed" ...), each only when its own id is required. With `owned` the model
// deletes the object at Clear whatever the outcome. They answer false when an id (the object's or a derived one)
// was taken; the dictionary reports that to the model's message log. Connected variants (and collections and
// groups) also keep the object's IDisconnect face, MTProxy and TimerProxy variants its IProxyValueUpdate face
// (TimerProxy variants also publish its IRefreshTime face). An owned object of the former that they answer false
// for is disconnected at once, as it is in no list. Used on the thread of the model's invoker; nothing locks.
class ISkinModel : public virtual Serialization::ISerializable, public virtual Core::IEnable
{
public:
    // The object types of the variants of each kind.
    typedef DataModel::Objects::ICaptureParam Param;
    typedef DataModel::Objects::IConstCaptureParam ConstParam;
    typedef DataModel::TICaptureObjectWrapper<double, DataModel::Objects::IConstParamInfo> ConnectedParam;
    typedef DataModel::TIConstCaptureObjectWrapper<double, DataModel::Objects::IConstParamInfo> ConnectedConstParam;
    typedef DataModel::TICaptureObjectProxy<ConstParam, Param> ParamProxy;
    typedef DataModel::TIConstCaptureObjectProxy<ConstParam> ConstParamProxy;
    typedef DataModel::TICaptureObjectTimerProxy<ConstParam, Param> ParamTimerProxy;
    typedef DataModel::TIConstCaptureObjectTimerProxy<ConstParam> ConstParamTimerProxy;

    typedef DataModel::Objects::ICaptureCurve Curve;
    typedef DataModel::Objects::IConstCaptureCurve ConstCurve;
    typedef DataModel::TIConstCaptureObjectWrapper<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>
        ConnectedConstCurve;
    typedef DataModel::TICaptureObjectProxy<ConstCurve, Curve> CurveProxy;
    typedef DataModel::TIConstCaptureObjectProxy<ConstCurve> ConstCurveProxy;
    typedef DataModel::TICaptureObjectTimerProxy<ConstCurve, Curve> CurveTimerProxy;
    typedef DataModel::TIConstCaptureObjectTimerProxy<ConstCurve> ConstCurveTimerProxy;

    typedef DataModel::Objects::ICaptureString String;
    typedef DataModel::Objects::IConstCaptureString ConstString;
    typedef DataModel::TICaptureObjectWrapper<const char*, DataModel::Objects::IConstStringInfo> ConnectedString;
    typedef DataModel::TIConstCaptureObjectWrapper<const char*, DataModel::Objects::IConstStringInfo>
        ConnectedConstString;
    typedef DataModel::TICaptureObjectProxy<ConstString, String> StringProxy;
    typedef DataModel::TIConstCaptureObjectProxy<ConstString> ConstStringProxy;
    typedef DataModel::TICaptureObjectTimerProxy<ConstString, String> StringTimerProxy;
    typedef DataModel::TIConstCaptureObjectTimerProxy<ConstString> ConstStringTimerProxy;

    typedef DataModel::Objects::ICaptureSurface Surface;
    typedef DataModel::Objects::IConstCaptureSurface ConstSurface;
    typedef DataModel::TIConstCaptureObjectWrapper<const Math::IBinaryFunction&,
                                                   DataModel::Objects::IConstSurfaceInfo>
        ConnectedConstSurface;
    typedef DataModel::TICaptureObjectProxy<ConstSurface, Surface> SurfaceProxy;
    typedef DataModel::TIConstCaptureObjectProxy<ConstSurface> ConstSurfaceProxy;
    typedef DataModel::TICaptureObjectTimerProxy<ConstSurface, Surface> SurfaceTimerProxy;
    typedef DataModel::TIConstCaptureObjectTimerProxy<ConstSurface> ConstSurfaceTimerProxy;

    typedef DataModel::Objects::ICaptureCustomProperty Property;
    typedef DataModel::Objects::IConstCaptureCustomProperty ConstProperty;
    typedef DataModel::TICaptureObjectProxy<ConstProperty, Property> PropertyProxy;
    typedef DataModel::TIConstCaptureObjectProxy<ConstProperty> ConstPropertyProxy;
    typedef DataModel::TICaptureObjectTimerProxy<ConstProperty, Property> PropertyTimerProxy;
    typedef DataModel::TIConstCaptureObjectTimerProxy<ConstProperty> ConstPropertyTimerProxy;

    typedef DataModel::Objects::IConstAction Action;
    typedef DataModel::Objects::IConstActionWrapper ConnectedAction;

    ~ISkinModel() override {}

    // The model's name; "" until set, never null.
    virtual const char* GetName() const = 0;
    virtual void SetName(const char* name) = 0;

    // The placeholders that bindings hold until their ids resolve; never found by id.
    virtual Param& GetMissingParam() = 0;
    virtual Curve& GetMissingCurve() = 0;
    virtual String& GetMissingString() = 0;
    virtual Surface& GetMissingSurface() = 0;
    virtual Action& GetMissingAction() = 0;

    // Given at construction, not owned; may be null.
    virtual System::ITimerProvider* GetTimerProvider() = 0;
    virtual System::IThreadInvoker* GetThreadInvoker() = 0;

    // Parameters. Only AddParam of a concrete CCaptureParam publishes writable ".default", ".min", ".max", ".unit"
    // and ".name" objects (writing them changes the parameter's descriptor); every other parameter publishes them
    // read-only.
    virtual bool AddParam(const char* id, Param* param, ISkinModelExposure* required, bool owned) = 0;
    virtual bool AddConnectedParam(const char* id, ConnectedParam* param, ISkinModelExposure* required,
                                   bool owned) = 0;
    virtual bool AddParamMTProxy(const char* id, ParamProxy* param, ISkinModelExposure* required, bool owned) = 0;
    virtual bool AddParamTimerProxy(const char* id, ParamTimerProxy* param, ISkinModelExposure* required,
                                    bool owned) = 0;
    virtual bool AddConstParam(const char* id, ConstParam* param, ISkinModelExposure* required, bool owned) = 0;
    virtual bool AddConnectedConstParam(const char* id, ConnectedConstParam* param, ISkinModelExposure* required,
                                        bool owned) = 0;
    virtual bool AddConstParamMTProxy(const char* id, ConstParamProxy* param, ISkinModelExposure* required,
                                      bool owned) = 0;
    virtual bool AddConstParamTimerProxy(const char* id, ConstParamTimerProxy* param, ISkinModelExposure* required,
                                         bool owned) = 0;

    // Curves.
    virtual bool AddCurve(const char* id, Curve* curve, ISkinModelExposure* required, bool owned) = 0;
    virtual bool AddCurveMTProxy(const char* id, CurveProxy* curve, ISkinModelExposure* required, bool owned) = 0;
    virtual bool AddCurveTimerProxy(const char* id, CurveTimerProxy* curve, ISkinModelExposure* required,
                                    bool owned) = 0;
    virtual bool AddConstCurve(const char* id, ConstCurve* curve, ISkinModelExposure* required, bool owned) = 0;
    virtual bool AddConnectedConstCurve(const char* id, ConnectedConstCurve* curve, ISkinModelExposure* required,
                                        bool owned) = 0;
    virtual bool AddConstCurveMTProxy(const char* id, ConstCurveProxy* curve, ISkinModelExposure* required,
                                      bool owned) = 0;
    virtual bool AddConstCurveTimerProxy(const char* id, ConstCurveTimerProxy* curve, ISkinModelExposure* required,
                                         bool owned) = 0;

    // Strings.
    virtual bool AddString(const char* id, String* string, ISkinModelExposure* required, bool owned) = 0;
    virtual bool AddConnectedString(const char* id, ConnectedString* string, ISkinModelExposure* required,
                                    bool owned) = 0;
    virtual bool AddStringMTProxy(const char* id, StringProxy* string, ISkinModelExposure* required,
                                  bool owned) = 0;
    virtual bool AddStringTimerProxy(const char* id, StringTimerProxy* string, ISkinModelExposure* required,
                                     bool owned) = 0;
    virtual bool AddConstString(const char* id, ConstString* string, ISkinModelExposure* required, bool owned) = 0;
    virtual bool AddConnectedConstString(const char* id, ConnectedConstString* string, ISkinModelExposure* required,
                                         bool owned) = 0;
    virtual bool AddConstStringMTProxy(const char* id, ConstStringProxy* string, ISkinModelExposure* required,
                                       bool owned) = 0;
    virtual bool AddConstStringTimerProxy(const char* id, ConstStringTimerProxy* string,
                                          ISkinModelExposure* required, bool owned) = 0;

    // Surfaces.
    virtual bool AddSurface(const char* id, Surface* surface, ISkinModelExposure* required, bool owned) = 0;
    virtual bool AddSurfaceMTProxy(const char* id, SurfaceProxy* surface, ISkinModelExposure* required,
                                   bool owned) = 0;
    virtual bool AddSurfaceTimerProxy(const char* id, SurfaceTimerProxy* surface, ISkinModelExposure* required,
                                      bool owned) = 0;
    virtual bool AddConstSurface(const char* id, ConstSurface* surface, ISkinModelExposure* required,
                                 bool owned) = 0;
    virtual bool AddConnectedConstSurface(const char* id, ConnectedConstSurface* surface,
                                          ISkinModelExposure* required, bool owned) = 0;
    virtual bool AddConstSurfaceMTProxy(const char* id, ConstSurfaceProxy* surface, ISkinModelExposure* required,
                                        bool owned) = 0;
    virtual bool AddConstSurfaceTimerProxy(const char* id, ConstSurfaceTimerProxy* surface,
                                           ISkinModelExposure* required, bool owned) = 0;

    // Custom properties.
    virtual bool AddProperty(const char* id, Property* property, ISkinModelExposure* required, bool owned) = 0;
    virtual bool AddPropertyMTProxy(const char* id, PropertyProxy* property, ISkinModelExposure* required,
                                    bool owned) = 0;
    virtual bool AddPropertyTimerProxy(const char* id, PropertyTimerProxy* property, ISkinModelExposure* required,
                                       bool owned) = 0;
    virtual bool AddConstProperty(const char* id, ConstProperty* property, ISkinModelExposure* required,
                                  bool owned) = 0;
    virtual bool AddConstPropertyMTProxy(const char* id, ConstPropertyProxy* property, ISkinModelExposure* required,
                                         bool owned) = 0;
    virtual bool AddConstPropertyTimerProxy(const char* id, ConstPropertyTimerProxy* property,
                                            ISkinModelExposure* required, bool owned) = 0;

    // Actions.
    virtual bool AddAction(const char* id, Action* action, ISkinModelExposure* required, bool owned) = 0;
    virtual bool AddConnectedAction(const char* id, ConnectedAction* action, ISkinModelExposure* required,
                                    bool owned) = 0;

    // Collections, kept among the connections.
    virtual bool AddConstCollection(const char* id, DataModel::IConstCollection* collection,
                                    ISkinModelExposure* required, bool owned) = 0;
    virtual bool AddCollection(const char* id, DataModel::ICollection* collection, ISkinModelExposure* required,
                               bool owned) = 0;

    // Events: registered whatever the required set holds; with `owned` the dictionary entry deletes the event.
    virtual bool AddEvent(const char* id, Core::IEventProvider* event, ISkinModelExposure* required, bool owned) = 0;

    // Objects groups, kept among the connections.
    virtual bool AddGroup(const char* id, DataModel::IObjectsGroup* group, ISkinModelExposure* required,
                          bool owned) = 0;
    virtual bool AddConstGroup(const char* id, DataModel::IConstObjectsGroup* group, ISkinModelExposure* required,
                               bool owned) = 0;

    // Paused while the model is disabled (at once when it is disabled now), disconnected by DisconnectAll.
    virtual void AddPausable(DataModel::IDisconnectAndPause* object, bool owned) = 0;
    // Disconnected by DisconnectAll.
    virtual void AddConnection(Core::IDisconnect* object, bool owned) = 0;
    // Forgets every registration of the object as a connection; neither disconnects nor deletes it.
    virtual void RemoveConnection(Core::IDisconnect* object) = 0;
    // Deleted at Clear, newest first.
    virtual void AdoptObject(Core::IDestroy* object) = 0;

    virtual ISkinModelExposure& GetRequiredIds() = 0;
    virtual ISkinModelExposure& GetExposedIds() = 0;

    // Passed to every proxy: whether it takes pending values over when asked to update.
    virtual void SetProxyUpdatesEnabled(bool enabled) = 0;

    // Makes the object (null: the one registered under the id) persistent; its changes notify the persistent-changed
    // event and, when tracked, the tracked-changed event. False when there is no object or the id is persistent.
    virtual bool AddPersistent(const char* id, Runtime::IDynamicObject* object, bool tracked) = 0;
    // Offers the object (null: the one registered under the id) to other models; false as for AddPersistent.
    virtual bool AddExposed(const char* id, Runtime::IDynamicObject* object) = 0;

    virtual ISkinDynamicObjectsDictionary& GetExposedObjects() = 0;
    virtual const ISkinDynamicObjectsDictionary& GetExposedObjects() const = 0;
    virtual ISkinDynamicObjectsDictionary& GetPersistentObjects() = 0;
    virtual const ISkinDynamicObjectsDictionary& GetPersistentObjects() const = 0;
    virtual ISkinDynamicObjectsDictionary& GetAllObjects() = 0;
    virtual const ISkinDynamicObjectsDictionary& GetAllObjects() const = 0;

    // Takes the id out of the exposed, persistent and all-objects dictionaries; adopted objects stay adopted.
    virtual void RemoveObject(const char* id) = 0;

    // The budget of the collection items built for this model, nested collections included.
    virtual CCollectionItemBudget& GetCollectionItemBudget() = 0;

    // Notified on a change of any persistent object.
    virtual Core::IEventProvider& GetPersistentChangedEvent() = 0;
    // Notified on a change of a persistent object registered as tracked.
    virtual Core::IEventProvider& GetTrackedChangedEvent() = 0;
};

} // namespace AppEngine
} // namespace Zolva
