#include "Zolva/Scripting/AppEngineAngelScript/ProxyKinds.h"

#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/Core/Runtime/TypeTexts.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureCurveProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureParamProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureStringProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureSurfaceProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASCollectionProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASConstActionProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASEventProviderProxy.h"

#include <algorithm>

namespace Zolva {
namespace AppEngineAngelScript {

namespace {

template <class I>
bool OffersProxyFace(Runtime::IDynamicObject& object, const char* id)
{
    return Runtime::TDynamicInterface<I>::Find(object, id) != nullptr;
}

constexpr int ProxyAlignment()
{
    return static_cast<int>(std::max({alignof(CASProxyBase), alignof(CASCaptureParamProxy),
                                      alignof(CASCaptureStringProxy), alignof(CASCaptureCurveProxy),
                                      alignof(CASCaptureSurfaceProxy), alignof(CASConstActionProxy),
                                      alignof(CASCollectionProxy), alignof(CASEventProviderProxy)}));
}

template <class P>
constexpr int AlignedProxySize()
{
    return (static_cast<int>(sizeof(P)) + ProxyAlignment() - 1) / ProxyAlignment() * ProxyAlignment();
}

} // namespace

int GetProxyKind(Runtime::IDynamicObject* object)
{
    if (!object)
        return kProxyObject;
    namespace Objects = DataModel::Objects;
    namespace Ids = Runtime::TypeTexts;
    if (OffersProxyFace<Objects::ICaptureParam>(*object, Ids::ICaptureParamId))
        return kProxyParam;
    if (OffersProxyFace<Objects::IConstCaptureParam>(*object, Ids::IConstCaptureParamId))
        return kProxyConstParam;
    if (OffersProxyFace<Objects::ICaptureString>(*object, Ids::ICaptureStringId))
        return kProxyString;
    if (OffersProxyFace<Objects::IConstCaptureString>(*object, Ids::IConstCaptureStringId))
        return kProxyConstString;
    if (OffersProxyFace<Objects::ICaptureCurve>(*object, Ids::ICaptureCurveId))
        return kProxyCurve;
    if (OffersProxyFace<Objects::IConstCaptureCurve>(*object, Ids::IConstCaptureCurveId))
        return kProxyConstCurve;
    if (OffersProxyFace<Objects::ICaptureSurface>(*object, Ids::ICaptureSurfaceId))
        return kProxySurface;
    if (OffersProxyFace<Objects::IConstCaptureSurface>(*object, Ids::IConstCaptureSurfaceId))
        return kProxyConstSurface;
    if (OffersProxyFace<Objects::IConstAction>(*object, Ids::IConstActionId))
        return kProxyAction;
    if (OffersProxyFace<DataModel::IConstCollection>(*object, Ids::IConstCollectionId))
        return kProxyCollection;
    if (OffersProxyFace<Core::IEventProvider>(*object, Ids::IEventProviderId))
        return kProxyEvent;
    return kProxyObject;
}

int GetProxySize(int kind)
{
    switch (kind)
    {
    case kProxyParam:
        return AlignedProxySize<CASCaptureParamProxy>();
    case kProxyConstParam:
        return AlignedProxySize<CASConstCaptureParamProxy>();
    case kProxyString:
        return AlignedProxySize<CASCaptureStringProxy>();
    case kProxyConstString:
        return AlignedProxySize<CASConstCaptureStringProxy>();
    case kProxyCurve:
        return AlignedProxySize<CASCaptureCurveProxy>();
    case kProxyConstCurve:
        return AlignedProxySize<CASConstCaptureCurveProxy>();
    case kProxySurface:
        return AlignedProxySize<CASCaptureSurfaceProxy>();
    case kProxyConstSurface:
        return AlignedProxySize<CASConstCaptureSurfaceProxy>();
    case kProxyAction:
        return AlignedProxySize<CASConstActionProxy>();
    case kProxyCollection:
        return AlignedProxySize<CASCollectionProxy>();
    case kProxyEvent:
        return AlignedProxySize<CASEventProviderProxy>();
    default:
        return AlignedProxySize<CASProxyBase>();
    }
}

const char* GetProxyTypeName(int kind)
{
    static const char* const s_Names[] = {"Object", "Param", "ConstParam", "String", "ConstString", "Curve",
                                          "ConstCurve", "Surface", "ConstSurface", "Action", "Collection",
                                          "Event"};
    return kind >= kProxyParam && kind <= kProxyEvent ? s_Names[kind] : s_Names[kProxyObject];
}

} // namespace AppEngineAngelScript
} // namespace Zolva
