/*
 * Parses model files into a skin model and carries objects from one model into another in two
 * ways. Both ways walk the source's exposed objects through ForEachSharedObject, which builds the
 * target id, applies the filter and hands the object to a visitor. ExposeObjectsToSkinModel wraps
 * the object in a thread proxy of the first kind that matches, for models on different threads;
 * ShareObjectsWithSkinModel enters the object itself, for models on one thread. No state is kept
 * here between calls, so the lifetime of the source model is the caller's concern.
 */
#include "Zolva/Audio/Plugin/Model/SkinModelSharing.h"

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/DataModel/TCaptureValueMTProxy.h"
#include "Zolva/DataModel/TObjectMTProxy.h"
#include "Zolva/DataModel/Objects/CParamFloatValueHolder.h"
#include "Zolva/DataModel/Objects/CStringValueHolder.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/Model/RemoveModelObjects.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include <memory>
#include <vector>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// The id of a source object in a target model: "<source name>.<id>", or the id alone for an unnamed source.
void MakeSharedObjectId(const AppEngine::ISkinModel& source, const char* id, Core::CCharString& out)
{
    // A null name is treated like an empty one. A source named "shared" turns the id "gain" into
    // "shared.gain"; an unnamed source leaves it as "gain", so objects of two unnamed sources can
    // meet under the same id in one target.
    const char* name = source.GetName();
    out = name ? name : "";
    if (!out.IsEmpty())
        out.Append(".");
    out.Append(id);
}

// Calls visit(id, object) for every exposed object of the source that the filter lets through, with the id the
// object gets in a target. The source's dictionary must not change meanwhile.
template <class Visitor>
void ForEachSharedObject(AppEngine::ISkinModel& source, AppEngine::ISkinModelExposure* filter, Visitor visit)
{
    // Only the exposed dictionary is walked, so an object that the source holds without exposing
    // it never reaches a target.
    AppEngine::ISkinDynamicObjectsDictionary& exposed = source.GetExposedObjects();
    // The dictionary hands out new iterators that belong to the caller, hence the owning pointers.
    std::unique_ptr<Containers::IConstValueIterator<const char*>> ids(exposed.GetIds());
    std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> objects(exposed.GetObjects());
    Core::CCharString id;
    // Ids and objects come from two separate iterators that are paired by position alone. Both
    // must list the dictionary in the same order and must be moved together; a step on just one of
    // them would give every later object the wrong id.
    for (ids->MoveToFirst(), objects->MoveToFirst(); !ids->IsAtEnd() && !objects->IsAtEnd();
         ids->MoveToNext(), objects->MoveToNext())
    {
        // The filter is asked about the id in the target, prefix included, and not about the
        // source's own id: for "gain" of a source named "shared" it must contain "shared.gain".
        MakeSharedObjectId(source, ids->GetCurrent(), id);
        if (filter && !filter->Contains(id.GetString()))
            continue;
        // The id text lives in a string that the next round overwrites, so a visitor that needs
        // the id after it returns has to copy it.
        visit(id.GetString(), objects->GetCurrent());
    }
}

// Looks an interface up by the kind id registered for it; null means that the object does not
// offer that kind, which the callers use as their test.
template <class I>
I* FindSharedObjectInterface(Runtime::IDynamicObject& object)
{
    return Runtime::TDynamicInterface<I>::Find(object, AppEngine::TModelObjectKind<I>::GetId());
}

// The proxies of each kind: value proxies for parameters and strings, object proxies for the others.
typedef DataModel::TCaptureValueMTProxy<DataModel::Objects::ICaptureParam, DataModel::Objects::IConstCaptureParam,
                                        DataModel::Objects::IConstParamInfo, double,
                                        DataModel::Objects::CParamFloatValueHolder>
    SharedParamProxy;
// The read-only proxies name no writable interface in their arguments; a target that gets one can
// read the object but has no interface to change it.
typedef DataModel::TConstCaptureValueMTProxy<DataModel::Objects::IConstCaptureParam,
                                             DataModel::Objects::IConstParamInfo, double,
                                             DataModel::Objects::CParamFloatValueHolder>
    SharedConstParamProxy;
// Strings use the same value proxy as parameters, with const char* in place of double and a holder
// made for text.
typedef DataModel::TCaptureValueMTProxy<DataModel::Objects::ICaptureString, DataModel::Objects::IConstCaptureString,
                                        DataModel::Objects::IConstStringInfo, const char*,
                                        DataModel::Objects::CStringValueHolder>
    SharedStringProxy;
typedef DataModel::TConstCaptureValueMTProxy<DataModel::Objects::IConstCaptureString,
                                             DataModel::Objects::IConstStringInfo, const char*,
                                             DataModel::Objects::CStringValueHolder>
    SharedConstStringProxy;
// Object proxies are given the interface of the content, here a function of one variable, where
// the value proxies are given a value type and a holder.
typedef DataModel::TObjectMTProxy<DataModel::Objects::ICaptureCurve, DataModel::Objects::IConstCaptureCurve,
                                  DataModel::Objects::IConstCurveInfo, Math::IFunction>
    SharedCurveProxy;
typedef DataModel::TConstObjectMTProxy<DataModel::Objects::IConstCaptureCurve, DataModel::Objects::IConstCurveInfo,
                                       Math::IFunction>
    SharedConstCurveProxy;
// Same template as for curves, but the content is a function of two variables.
typedef DataModel::TObjectMTProxy<DataModel::Objects::ICaptureSurface, DataModel::Objects::IConstCaptureSurface,
                                  DataModel::Objects::IConstSurfaceInfo, Math::IBinaryFunction>
    SharedSurfaceProxy;
typedef DataModel::TConstObjectMTProxy<DataModel::Objects::IConstCaptureSurface, DataModel::Objects::IConstSurfaceInfo,
                                       Math::IBinaryFunction>
    SharedConstSurfaceProxy;
typedef DataModel::TObjectMTProxy<
    DataModel::Objects::ICaptureCustomProperty, DataModel::Objects::IConstCaptureCustomProperty,
    DataModel::Objects::IConstCustomPropertyInfo, DataModel::Objects::IDynamicPropertyValue>
    SharedPropertyProxy;
typedef DataModel::TConstObjectMTProxy<DataModel::Objects::IConstCaptureCustomProperty,
                                       DataModel::Objects::IConstCustomPropertyInfo,
                                       DataModel::Objects::IDynamicPropertyValue>
    SharedConstPropertyProxy;

// One kind: when the object offers I, makes its proxy P over it and adds it to the target with Add (owned by
// the target); answers whether the object was of the kind, and the add's result in added.
template <class I, class P, class Proxy>
bool ExposeSharedObjectAs(Runtime::IDynamicObject& object, const char* id, AppEngine::ISkinModel& target,
                          System::IThreadInvoker* proxyInvoker, System::IThreadInvoker& sourceInvoker,
                          AppEngine::ISkinModelExposure* filter,
                          bool (AppEngine::ISkinModel::*add)(const char*, Proxy*, AppEngine::ISkinModelExposure*, bool),
                          bool& added)
{
    // A miss leaves added untouched, so the caller's starting value survives until a kind matches.
    I* source = FindSharedObjectInterface<I>(object);
    if (!source)
        return false;
    // The add method is passed in as a member pointer because each kind has its own one in the
    // model; its proxy type must agree with P. The final true makes the target the owner of the
    // new proxy, which refers to the source object and does not own it.
    added = (target.*add)(id, new P(*source, proxyInvoker, sourceInvoker), filter, true);
    return true;
}

} // namespace

bool LoadModelFile(const char* path, AppEngine::ISkinModel& model, Core::IMessageLog* log)
{
    // The factory works with the parser, so the parser is declared first and is destroyed last.
    AppEngine::CSkinParser parser(log);
    AppEngine::CSkinModelFactory factory(log, parser, model, nullptr);
    return factory.ParseModelFile(path, true);
}

bool ExposeObjectsToSkinModel(AppEngine::ISkinModel& target, AppEngine::ISkinModel& source,
                              AppEngine::ISkinModelExposure* filter)
{
    // Proxies serve their readers on the target's invoker and send changes to the source's
    // invoker; swapping the two would run each side's work on the wrong thread.
    System::IThreadInvoker* proxyInvoker = target.GetThreadInvoker();
    System::IThreadInvoker* sourceInvoker = source.GetThreadInvoker();
    // The proxies take the source's invoker by reference, so a missing one ends the call before
    // the first object is visited.
    if (!sourceInvoker)
        return false;
    System::IThreadInvoker& from = *sourceInvoker;
    bool result = true;
    ForEachSharedObject(source, filter, [&](const char* id, Runtime::IDynamicObject& object) {
        // Starts as true so that an object of none of the listed kinds, such as an action, is
        // passed over without turning the whole result to false.
        bool added = true;
        // The chain stops at the first kind the object offers, so each object gets at most one
        // proxy. In each pair the writable kind is tried before the read-only one; the other way
        // round, an object that offers both would be exposed as read-only. A failed add ends the
        // chain as well, because the helper answers whether the kind matched and reports the add
        // separately.
        ExposeSharedObjectAs<DataModel::Objects::ICaptureSurface, SharedSurfaceProxy>(
            object, id, target, proxyInvoker, from, filter, &AppEngine::ISkinModel::AddSurfaceMTProxy, added) ||
            ExposeSharedObjectAs<DataModel::Objects::IConstCaptureSurface, SharedConstSurfaceProxy>(
                object, id, target, proxyInvoker, from, filter, &AppEngine::ISkinModel::AddConstSurfaceMTProxy,
                added) ||
            ExposeSharedObjectAs<DataModel::Objects::ICaptureCurve, SharedCurveProxy>(
                object, id, target, proxyInvoker, from, filter, &AppEngine::ISkinModel::AddCurveMTProxy, added) ||
            ExposeSharedObjectAs<DataModel::Objects::IConstCaptureCurve, SharedConstCurveProxy>(
                object, id, target, proxyInvoker, from, filter, &AppEngine::ISkinModel::AddConstCurveMTProxy, added) ||
            ExposeSharedObjectAs<DataModel::Objects::ICaptureCustomProperty, SharedPropertyProxy>(
                object, id, target, proxyInvoker, from, filter, &AppEngine::ISkinModel::AddPropertyMTProxy, added) ||
            ExposeSharedObjectAs<DataModel::Objects::IConstCaptureCustomProperty, SharedConstPropertyProxy>(
                object, id, target, proxyInvoker, from, filter, &AppEngine::ISkinModel::AddConstPropertyMTProxy,
                added) ||
            ExposeSharedObjectAs<DataModel::Objects::ICaptureParam, SharedParamProxy>(
                object, id, target, proxyInvoker, from, filter, &AppEngine::ISkinModel::AddParamMTProxy, added) ||
            ExposeSharedObjectAs<DataModel::Objects::IConstCaptureParam, SharedConstParamProxy>(
                object, id, target, proxyInvoker, from, filter, &AppEngine::ISkinModel::AddConstParamMTProxy, added) ||
            ExposeSharedObjectAs<DataModel::Objects::ICaptureString, SharedStringProxy>(
                object, id, target, proxyInvoker, from, filter, &AppEngine::ISkinModel::AddStringMTProxy, added) ||
            ExposeSharedObjectAs<DataModel::Objects::IConstCaptureString, SharedConstStringProxy>(
                object, id, target, proxyInvoker, from, filter, &AppEngine::ISkinModel::AddConstStringMTProxy, added);
        // One failed add makes the final result false, but the walk goes on and the remaining
        // objects are still exposed.
        result = added && result;
    });
    return result;
}

bool ShareObjectsWithSkinModel(AppEngine::ISkinModel& target, AppEngine::ISkinModel& source,
                               AppEngine::ISkinModelExposure* filter)
{
    // Objects go straight into the dictionary of all objects, whatever their kind, so actions and
    // collections, which have no proxy here, can be shared this way too.
    AppEngine::ISkinDynamicObjectsDictionary& all = target.GetAllObjects();
    bool result = true;
    ForEachSharedObject(source, filter, [&](const char* id, Runtime::IDynamicObject& object) {
        // The add stands before the && so that it still runs after an earlier failure; with result
        // first, one failure would skip every later object. The false leaves ownership with the
        // source.
        result = all.Add(id, &object, false) && result;
    });
    return result;
}

// The order of the arguments matters: the first model loses objects, the second only supplies the
// ids.
void RemoveExposedObjects(AppEngine::ISkinModel& target, AppEngine::ISkinModel& other)
{
    AppEngine::RemoveModelObjects(target, other);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
