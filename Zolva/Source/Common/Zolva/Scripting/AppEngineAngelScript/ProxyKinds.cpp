/*
 * Maps a model object to the script proxy that represents it. One constant table holds, per kind,
 * the script type name, the interface to probe for, the storage size and the functions that
 * register the type and construct the proxy. GetProxyKind picks the kind, GetProxySize tells how
 * much storage to reserve for it, and ConstructProxyOfKind builds the proxy there. The kind number
 * is the index into the table, which the static asserts enforce at compile time.
 */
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
#include "Zolva/Scripting/AppEngineAngelScript/ProxyRegistration.h"
#include "Zolva/Scripting/AppEngineAngelScript/SProxyPlacement.h"

#include <algorithm>
#include <new>

namespace Zolva {
namespace AppEngineAngelScript {

namespace {

namespace Objects = DataModel::Objects;
namespace Ids = Runtime::TypeTexts;

// The strictest alignment among the listed classes. A proxy class that needs a stricter one has to
// be added here, or proxies placed one after another could end up misaligned.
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
    // Rounds up to a multiple of the common alignment. With alignment 8, a size of 20 gives (20 +
    // 7) / 8 * 8 = 24, while 24 stays 24.
    return (static_cast<int>(sizeof(P)) + ProxyAlignment() - 1) / ProxyAlignment() * ProxyAlignment();
}

// Null for a null object as well as for one without the interface; the proxy is then constructed
// with a null face.
template <class TFace>
TFace* FindFace(Runtime::IDynamicObject* object, const char* id)
{
    return object ? Runtime::TDynamicInterface<TFace>::Find(*object, id) : nullptr;
}

template <class TFace>
bool OffersFace(Runtime::IDynamicObject& object, const char* id)
{
    return Runtime::TDynamicInterface<TFace>::Find(object, id) != nullptr;
}

// The address must have room for the row's size. The base constructor appends the new proxy to the
// pool, which later runs its destructor, so the caller must not delete the result.
template <class TProxy, class TFace>
CASProxyBase* ConstructFaceProxy(const SProxyPlacement& at, const char* id)
{
    return new (at.address) TProxy(at.pool, FindFace<TFace>(at.object, id));
}

CASProxyBase* ConstructBaseProxy(const SProxyPlacement& at, const char*)
{
    return new (at.address) CASProxyBase(at.pool);
}

// Needs its own function because a collection proxy also takes the item storage size and the two
// change commands from the placement.
CASProxyBase* ConstructCollectionProxy(const SProxyPlacement& at, const char* id)
{
    return new (at.address) CASCollectionProxy(at.pool, FindFace<DataModel::IConstCollection>(at.object, id),
                                               at.itemStorageSize, at.beginChange, at.endChange);
}

// Adapts the three-argument registration to the two-argument signature that the table's
// registerType pointer requires.
bool RegisterCollectionProxyTypeWithoutItems(AngelScript::asIScriptEngine* engine, const char* typeName)
{
    return RegisterCollectionProxyType(engine, typeName, nullptr);
}

// One row of the kind table.
struct SProxyKindRow
{
    EProxyKind kind;
    const char* typeName;
    // The interface id the object is asked for (null for the base kind, which every object falls back to).
    const char* faceId;
    // Already rounded by AlignedProxySize, so offsets can be summed from it directly.
    int size;
    // Null in the base row, so a probing loop has to start after that row.
    bool (*offers)(Runtime::IDynamicObject& object, const char* id);
    bool (*registerType)(AngelScript::asIScriptEngine* engine, const char* typeName);
    // Receives the row's own faceId, so the proxy gets the same interface that the probe found.
    CASProxyBase* (*construct)(const SProxyPlacement& at, const char* id);
};

// Takes the size, the probe and the constructor from the same pair of types, so these three cannot
// disagree within a row.
template <class TProxy, class TFace>
constexpr SProxyKindRow FaceRow(EProxyKind kind, const char* typeName, const char* faceId,
                                bool (*registerType)(AngelScript::asIScriptEngine*, const char*))
{
    return {kind,          typeName, faceId, AlignedProxySize<TProxy>(), &OffersFace<TFace>,
            registerType, &ConstructFaceProxy<TProxy, TFace>};
}

// In kind order: the row of a kind is at its number, and the faces are asked for in this order.
constexpr SProxyKindRow s_Kinds[] = {
    {kProxyObject, "Object", nullptr, AlignedProxySize<CASProxyBase>(), nullptr, &RegisterObjectProxyType,
     &ConstructBaseProxy},
    FaceRow<CASCaptureParamProxy, Objects::ICaptureParam>(kProxyParam, "Param", Ids::ICaptureParamId,
                                                          &RegisterParamProxyType),
    FaceRow<CASConstCaptureParamProxy, Objects::IConstCaptureParam>(
        kProxyConstParam, "ConstParam", Ids::IConstCaptureParamId, &RegisterConstParamProxyType),
    FaceRow<CASCaptureStringProxy, Objects::ICaptureString>(kProxyString, "String", Ids::ICaptureStringId,
                                                            &RegisterStringProxyType),
    FaceRow<CASConstCaptureStringProxy, Objects::IConstCaptureString>(
        kProxyConstString, "ConstString", Ids::IConstCaptureStringId, &RegisterConstStringProxyType),
    FaceRow<CASCaptureCurveProxy, Objects::ICaptureCurve>(kProxyCurve, "Curve", Ids::ICaptureCurveId,
                                                          &RegisterCurveProxyType),
    FaceRow<CASConstCaptureCurveProxy, Objects::IConstCaptureCurve>(
        kProxyConstCurve, "ConstCurve", Ids::IConstCaptureCurveId, &RegisterConstCurveProxyType),
    FaceRow<CASCaptureSurfaceProxy, Objects::ICaptureSurface>(kProxySurface, "Surface", Ids::ICaptureSurfaceId,
                                                              &RegisterSurfaceProxyType),
    FaceRow<CASConstCaptureSurfaceProxy, Objects::IConstCaptureSurface>(
        kProxyConstSurface, "ConstSurface", Ids::IConstCaptureSurfaceId, &RegisterConstSurfaceProxyType),
    FaceRow<CASConstActionProxy, Objects::IConstAction>(kProxyAction, "Action", Ids::IConstActionId,
                                                        &RegisterActionProxyType),
    {kProxyCollection, "Collection", Ids::IConstCollectionId, AlignedProxySize<CASCollectionProxy>(),
     &OffersFace<DataModel::IConstCollection>, &RegisterCollectionProxyTypeWithoutItems, &ConstructCollectionProxy},
    FaceRow<CASEventProviderProxy, Core::IEventProvider>(kProxyEvent, "Event", Ids::IEventProviderId,
                                                         &RegisterEventProxyType),
};

constexpr int s_KindCount = static_cast<int>(sizeof(s_Kinds) / sizeof(s_Kinds[0]));
// The array takes its length from its rows, so a forgotten row would only shrink the count, here
// from 12 to 11, and shift the later kinds. The check relies on kProxyEvent being the last kind.
static_assert(s_KindCount == kProxyEvent + 1, "one row per kind");

// Catches what the count cannot: two swapped rows leave 12 entries but put a kind at the wrong
// index.
constexpr bool KindsInOrder()
{
    for (int kind = 0; kind < s_KindCount; ++kind)
        if (s_Kinds[kind].kind != kind)
            return false;
    return true;
}
static_assert(KindsInOrder(), "the row of a kind is at its number");

// The row of the kind; the base kind's outside 1..11.
const SProxyKindRow& KindRow(int kind)
{
    // Kinds such as -1 or 12 never reach the array as an index; they get row 0, so the functions
    // below treat them as a plain Object.
    return kind > kProxyObject && kind < s_KindCount ? s_Kinds[kind] : s_Kinds[kProxyObject];
}

} // namespace

EProxyKind GetProxyKind(Runtime::IDynamicObject* object)
{
    if (!object)
        return kProxyObject;
    // The first match wins, so the order of the rows decides. An object offering both
    // ICaptureParam and IConstCaptureParam becomes kProxyParam, because that row is 1 and the
    // const row is 2; with the rows exchanged it would become ConstParam.
    for (int kind = kProxyObject + 1; kind < s_KindCount; ++kind)
        if (s_Kinds[kind].offers(*object, s_Kinds[kind].faceId))
            return s_Kinds[kind].kind;
    // An object with none of the probed interfaces still gets a proxy, of the base kind.
    return kProxyObject;
}

int GetProxySize(int kind)
{
    return KindRow(kind).size;
}

const char* GetProxyTypeName(int kind)
{
    return KindRow(kind).typeName;
}

bool RegisterProxyKindType(AngelScript::asIScriptEngine* engine, int kind, const char* typeName)
{
    // The type is registered under the caller's name, which may differ from the row's typeName.
    return KindRow(kind).registerType(engine, typeName);
}

CASProxyBase* ConstructProxyOfKind(int kind, const SProxyPlacement& placement)
{
    // The kind is not checked against the object. If the object lacks that interface, the proxy is
    // still constructed, with a null face.
    const SProxyKindRow& row = KindRow(kind);
    return row.construct(placement, row.faceId);
}

} // namespace AppEngineAngelScript
} // namespace Zolva
