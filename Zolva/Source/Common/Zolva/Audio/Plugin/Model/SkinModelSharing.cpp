#include "Zolva/Audio/Plugin/Model/SkinModelSharing.h"

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/DataModel/TCaptureValueMTProxy.h"
#include "Zolva/DataModel/TObjectMTProxy.h"
#include "Zolva/DataModel/Objects/CParamFloatValueHolder.h"
#include "Zolva/DataModel/Objects/CStringValueHolder.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include <memory>
#include <vector>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

using AppEngine::ISkinModel;
namespace Objects = DataModel::Objects;

// The id of a source object in a target model: "<source name>.<id>", or the id alone for an unnamed source.
void MakeSharedObjectId(const ISkinModel& source, const char* id, Core::CCharString& out)
{
    const char* name = source.GetName();
    out = name ? name : "";
    if (!out.IsEmpty())
        out.Append(".");
    out.Append(id);
}

// Calls visit(id, object) for every exposed object of the source that the filter lets through, with the id the
// object gets in a target. The source's dictionary must not change meanwhile.
template <class Visitor>
void ForEachSharedObject(ISkinModel& source, AppEngine::ISkinModelExposure* filter, Visitor visit)
{
    AppEngine::ISkinDynamicObjectsDictionary& exposed = source.GetExposedObjects();
    std::unique_ptr<Containers::IConstValueIterator<const char*>> ids(exposed.GetIds());
    std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> objects(exposed.GetObjects());
    Core::CCharString id;
    for (ids->MoveToFirst(), objects->MoveToFirst(); !ids->IsAtEnd() && !objects->IsAtEnd();
         ids->MoveToNext(), objects->MoveToNext())
    {
        MakeSharedObjectId(source, ids->GetCurrent(), id);
        if (filter && !filter->Contains(id.GetString()))
            continue;
        visit(id.GetString(), objects->GetCurrent());
    }
}

template <class I>
I* FindModelInterface(Runtime::IDynamicObject& object)
{
    return Runtime::TDynamicInterface<I>::Find(object, AppEngine::TModelObjectKind<I>::GetId());
}

// The proxies of each kind: value proxies for parameters and strings, object proxies for the others.
typedef DataModel::TCaptureValueMTProxy<Objects::ICaptureParam, Objects::IConstCaptureParam, Objects::IConstParamInfo,
                                        double, Objects::CParamFloatValueHolder>
    ParamProxy;
typedef DataModel::TConstCaptureValueMTProxy<Objects::IConstCaptureParam, Objects::IConstParamInfo, double,
                                             Objects::CParamFloatValueHolder>
    ConstParamProxy;
typedef DataModel::TCaptureValueMTProxy<Objects::ICaptureString, Objects::IConstCaptureString,
                                        Objects::IConstStringInfo, const char*, Objects::CStringValueHolder>
    StringProxy;
typedef DataModel::TConstCaptureValueMTProxy<Objects::IConstCaptureString, Objects::IConstStringInfo, const char*,
                                             Objects::CStringValueHolder>
    ConstStringProxy;
typedef DataModel::TObjectMTProxy<Objects::ICaptureCurve, Objects::IConstCaptureCurve, Objects::IConstCurveInfo,
                                  Math::IFunction>
    CurveProxy;
typedef DataModel::TConstObjectMTProxy<Objects::IConstCaptureCurve, Objects::IConstCurveInfo, Math::IFunction>
    ConstCurveProxy;
typedef DataModel::TObjectMTProxy<Objects::ICaptureSurface, Objects::IConstCaptureSurface,
                                  Objects::IConstSurfaceInfo, Math::IBinaryFunction>
    SurfaceProxy;
typedef DataModel::TConstObjectMTProxy<Objects::IConstCaptureSurface, Objects::IConstSurfaceInfo,
                                       Math::IBinaryFunction>
    ConstSurfaceProxy;
typedef DataModel::TObjectMTProxy<Objects::ICaptureCustomProperty, Objects::IConstCaptureCustomProperty,
                                  Objects::IConstCustomPropertyInfo, Objects::IDynamicPropertyValue>
    PropertyProxy;
typedef DataModel::TConstObjectMTProxy<Objects::IConstCaptureCustomProperty, Objects::IConstCustomPropertyInfo,
                                       Objects::IDynamicPropertyValue>
    ConstPropertyProxy;

// One kind: when the object offers I, makes its proxy P over it and adds it to the target with Add (owned by
// the target); answers whether the object was of the kind, and the add's result in added.
template <class I, class P, class Proxy>
bool ExposeAs(Runtime::IDynamicObject& object, const char* id, ISkinModel& target, System::IThreadInvoker* proxyInvoker,
              System::IThreadInvoker& sourceInvoker, AppEngine::ISkinModelExposure* filter,
              bool (ISkinModel::*add)(const char*, Proxy*, AppEngine::ISkinModelExposure*, bool), bool& added)
{
    I* source = FindModelInterface<I>(object);
    if (!source)
        return false;
    added = (target.*add)(id, new P(*source, proxyInvoker, sourceInvoker), filter, true);
    return true;
}

} // namespace

bool LoadModelFile(const char* path, AppEngine::ISkinModel& model, Core::IMessageLog* log)
{
    AppEngine::CSkinParser parser(log);
    AppEngine::CSkinModelFactory factory(log, parser, model, nullptr);
    return factory.ParseModelFile(path, true);
}

bool ExposeObjectsToSkinModel(AppEngine::ISkinModel& target, AppEngine::ISkinModel& source,
                              AppEngine::ISkinModelExposure* filter)
{
    System::IThreadInvoker* proxyInvoker = target.GetThreadInvoker();
    System::IThreadInvoker* sourceInvoker = source.GetThreadInvoker();
    if (!sourceInvoker)
        return false;
    System::IThreadInvoker& from = *sourceInvoker;
    bool result = true;
    ForEachSharedObject(source, filter, [&](const char* id, Runtime::IDynamicObject& object) {
        bool added = true;
        ExposeAs<Objects::ICaptureSurface, SurfaceProxy>(object, id, target, proxyInvoker, from, filter,
                                                          &ISkinModel::AddSurfaceMTProxy, added) ||
            ExposeAs<Objects::IConstCaptureSurface, ConstSurfaceProxy>(object, id, target, proxyInvoker, from, filter,
                                                                        &ISkinModel::AddConstSurfaceMTProxy, added) ||
            ExposeAs<Objects::ICaptureCurve, CurveProxy>(object, id, target, proxyInvoker, from, filter,
                                                          &ISkinModel::AddCurveMTProxy, added) ||
            ExposeAs<Objects::IConstCaptureCurve, ConstCurveProxy>(object, id, target, proxyInvoker, from, filter,
                                                                    &ISkinModel::AddConstCurveMTProxy, added) ||
            ExposeAs<Objects::ICaptureCustomProperty, PropertyProxy>(object, id, target, proxyInvoker, from, filter,
                                                                      &ISkinModel::AddPropertyMTProxy, added) ||
            ExposeAs<Objects::IConstCaptureCustomProperty, ConstPropertyProxy>(
                object, id, target, proxyInvoker, from, filter, &ISkinModel::AddConstPropertyMTProxy, added) ||
            ExposeAs<Objects::ICaptureParam, ParamProxy>(object, id, target, proxyInvoker, from, filter,
                                                          &ISkinModel::AddParamMTProxy, added) ||
            ExposeAs<Objects::IConstCaptureParam, ConstParamProxy>(object, id, target, proxyInvoker, from, filter,
                                                                    &ISkinModel::AddConstParamMTProxy, added) ||
            ExposeAs<Objects::ICaptureString, StringProxy>(object, id, target, proxyInvoker, from, filter,
                                                            &ISkinModel::AddStringMTProxy, added) ||
            ExposeAs<Objects::IConstCaptureString, ConstStringProxy>(object, id, target, proxyInvoker, from, filter,
                                                                      &ISkinModel::AddConstStringMTProxy, added);
        result = added && result;
    });
    return result;
}

bool ShareObjectsWithSkinModel(AppEngine::ISkinModel& target, AppEngine::ISkinModel& source,
                               AppEngine::ISkinModelExposure* filter)
{
    AppEngine::ISkinDynamicObjectsDictionary& all = target.GetAllObjects();
    bool result = true;
    ForEachSharedObject(source, filter, [&](const char* id, Runtime::IDynamicObject& object) {
        result = all.Add(id, &object, false) && result;
    });
    return result;
}

void RemoveExposedObjects(AppEngine::ISkinModel& target, AppEngine::ISkinModel& other)
{
    // The ids first: removing from the target must not run while the other model's dictionary is walked (the
    // two may be the same model).
    std::vector<Core::CCharString> ids;
    {
        std::unique_ptr<Containers::IConstValueIterator<const char*>> it(other.GetAllObjects().GetIds());
        for (it->MoveToFirst(); !it->IsAtEnd(); it->MoveToNext())
            ids.push_back(Core::CCharString(it->GetCurrent()));
    }
    for (const Core::CCharString& id : ids)
        target.RemoveObject(id.GetString());
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
