#pragma once

#include "Zolva/Core/Runtime/CDynamicObject.h"
#include "Zolva/SkinEngine/Model/CDeferredDerivedObjects.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/CDynamicObjectsDictionary.h"

namespace Zolva {
namespace DataModel {
namespace Objects {
class CCaptureParam;
}
} // namespace DataModel
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

// The derived objects that a skin model publishes with a registered object (id + suffix): its descriptors, the
// fields of a parameter's descriptor, live states and its change event, each only when the required set (null:
// everything) contains its own id. Each operation answers true when every object it had to make was added (or it
// had nothing to make), false when an id was taken. The objects go into the model's all-objects dictionary and
// the model adopts what they need deleted; the publisher owns nothing and lives inside the model, on its thread.
class CDerivedObjectsPublisher
{
public:
    CDerivedObjectsPublisher(CDynamicObjectsDictionary& allObjects, ISkinModel& model)
        : m_AllObjects(allObjects), m_Model(model)
    {
    }
    CDerivedObjectsPublisher(const CDerivedObjectsPublisher&) = delete;
    CDerivedObjectsPublisher& operator=(const CDerivedObjectsPublisher&) = delete;

    // ".info": the parameter's live descriptor.
    bool AddParamInfoObject(ISkinModel::ConstParam& param, const char* id, ISkinModelExposure* required);
    // ".x_info", ".y_info": the curve descriptor's axes; stops at the first that fails.
    bool AddCurveInfoObjects(ISkinModel::ConstCurve& curve, const char* id, ISkinModelExposure* required);
    // ".x_info", ".y_info", ".z_info": the surface descriptor's axes; stops at the first that fails.
    bool AddSurfaceInfoObjects(ISkinModel::ConstSurface& surface, const char* id, ISkinModelExposure* required);
    // Read-only ".default", ".min", ".max", ".unit", ".name", then ".capturing"; all are attempted.
    bool AddConstParamDerivedObjects(const char* id, ISkinModel::ConstParam& param, ISkinModelExposure* required);
    // Writable ".default", ".min", ".max", ".unit", ".name" over the parameter's own descriptor, then
    // ".capturing"; all are attempted. These wrappers, like those of ".length" and ".capturing", are made when
    // first looked up (through one of their interfaces or their ".value_changed"), from the source's descriptor as
    // it is now (see CDeferredDerivedObjects); AddPersistent and AddExposed make them at once.
    bool AddParamDerivedObjects(const char* id, DataModel::Objects::CCaptureParam& param,
                                ISkinModelExposure* required);
    // ".length" (bytes of the current text), then ".capturing" (also after a failed ".length").
    bool AddStringLengthObject(const char* id, ISkinModel::ConstString& string, ISkinModelExposure* required);
    // ".capturing": 1 while the source is captured.
    bool AddCapturingObject(const char* id, Core::IConstCapture& source, ISkinModelExposure* required);
    // ".running": 1 while the action runs.
    bool AddRunningObject(const char* id, ISkinModel::Action& action, ISkinModelExposure* required);
    // ".value_changed": the source's own value-changed event, through the model's AddEvent, not owned.
    bool AddValueChangedEvent(const char* id, Core::IValueChangedEventProvider& source,
                              ISkinModelExposure* required);
    // Starts fetching the dictionary's slots of the ids a parameter's (or a string's) registration adds, so that
    // their cache misses overlap.
    void PrefetchRegistration(const char* id, bool parameter) const;

private:
    // Publishes a derived wrapper under its id; on success adopts the auxiliary object (if any) and the wrapper,
    // then adds the id's ".value_changed"; on failure deletes both.
    bool PublishDerived(const char* derivedId, Runtime::CDynamicObject* published, Core::IDestroy* wrapper,
                        Core::IDestroy* auxiliary, Core::IValueChangedEventProvider& events,
                        ISkinModelExposure* required);
    // A record of derived objects made on first use, adopted now (see CDeferredDerivedObjects).
    CDeferredDerivedObjects* NewDeferredDerivedObjects(const char* id);
    // Publishes a stand-in of the record's field under its id, then (when required) one of its value-changed
    // event under the id's ".value_changed".
    bool PublishDeferred(const char* derivedId, CDeferredDerivedObjects& objects,
                         CDeferredDerivedObjects::EField field, const char* const* faces,
                         ISkinModelExposure* required);
    // ".capturing" through the record of the source's other derived objects (made here when null).
    bool AddCapturingObject(const char* id, Core::IConstCapture& source, ISkinModelExposure* required,
                            CDeferredDerivedObjects*& deferred);
    // The ".info"-like object: one descriptor under the parameter-info interface.
    bool PublishInfo(const char* id, const char* suffix, const DataModel::Objects::IConstParamInfo& info,
                     ISkinModelExposure* required);

    CDynamicObjectsDictionary& m_AllObjects;
    ISkinModel& m_Model;
};

} // namespace AppEngine
} // namespace Zolva
