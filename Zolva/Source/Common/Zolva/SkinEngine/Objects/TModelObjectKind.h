#pragma once

#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/Core/Core/IRefreshTime.h"
#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/Core/Runtime/TypeTexts.h"
#include "Zolva/DataModel/IObjectsGroup.h"
#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCustomProperty.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureSurface.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"

// The collection interfaces belong to the skin collections; their kinds are known here before them.
namespace Zolva {
namespace DataModel {
class IConstCollection;
class ICollection;
} // namespace DataModel
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

// How the named objects of a skin model answer for an interface I: the interface id under which an object offers
// I (GetId), and the kind word that the typed lookup puts into its "wrong object type" message (GetWord). The
// words are the skin model's own and differ from the interface names of TTypeInfo. The id of any other interface
// is its TTypeInfo id; such an interface has no word of its own, and lookups of it name the kind they expect.
template <class I>
struct TModelObjectKind
{
    static const char* GetId() { return Runtime::TTypeInfo<I>::GetInstance().GetId(); }
};

// The kinds of model objects. Part of the messages that users read and of the ids kept in files: never change.
#define ZOLVA_MODEL_OBJECT_KIND(Interface, Id, Word)                                                                   \
    template <>                                                                                                        \
    struct TModelObjectKind<Interface>                                                                                 \
    {                                                                                                                  \
        static const char* GetId() { return Id; }                                                                      \
        static const char* GetWord() { return Word; }                                                                  \
    };

ZOLVA_MODEL_OBJECT_KIND(DataModel::Objects::IConstParamInfo, Runtime::TypeTexts::IConstParamInfoId, "parameter info")
ZOLVA_MODEL_OBJECT_KIND(DataModel::Objects::ICaptureParam, Runtime::TypeTexts::ICaptureParamId, "parameter")
ZOLVA_MODEL_OBJECT_KIND(DataModel::Objects::ICaptureCurve, Runtime::TypeTexts::ICaptureCurveId, "curve")
ZOLVA_MODEL_OBJECT_KIND(DataModel::Objects::ICaptureSurface, Runtime::TypeTexts::ICaptureSurfaceId, "surface")
ZOLVA_MODEL_OBJECT_KIND(DataModel::Objects::ICaptureString, Runtime::TypeTexts::ICaptureStringId, "string")
ZOLVA_MODEL_OBJECT_KIND(DataModel::ICollection, Runtime::TypeTexts::ICollectionId, "collection")
ZOLVA_MODEL_OBJECT_KIND(DataModel::Objects::ICaptureCustomProperty, Runtime::TypeTexts::ICaptureCustomPropertyId,
                        "custom property")
ZOLVA_MODEL_OBJECT_KIND(DataModel::Objects::IConstCaptureParam, Runtime::TypeTexts::IConstCaptureParamId,
                        "read only parameter")
ZOLVA_MODEL_OBJECT_KIND(DataModel::Objects::IConstCaptureCurve, Runtime::TypeTexts::IConstCaptureCurveId,
                        "read only curve")
ZOLVA_MODEL_OBJECT_KIND(DataModel::Objects::IConstCaptureSurface, Runtime::TypeTexts::IConstCaptureSurfaceId,
                        "read only surface")
ZOLVA_MODEL_OBJECT_KIND(DataModel::Objects::IConstCaptureString, Runtime::TypeTexts::IConstCaptureStringId,
                        "read only string")
ZOLVA_MODEL_OBJECT_KIND(DataModel::Objects::IConstCaptureCustomProperty,
                        Runtime::TypeTexts::IConstCaptureCustomPropertyId, "read only custom property")
ZOLVA_MODEL_OBJECT_KIND(DataModel::IConstCollection, Runtime::TypeTexts::IConstCollectionId, "read only collection")
ZOLVA_MODEL_OBJECT_KIND(DataModel::Objects::IConstAction, Runtime::TypeTexts::IConstActionId, "action")
ZOLVA_MODEL_OBJECT_KIND(Core::IEventProvider, Runtime::TypeTexts::IEventProviderId, "event")
ZOLVA_MODEL_OBJECT_KIND(DataModel::IObjectsGroup, Runtime::TypeTexts::IObjectsGroupId, "group")

#undef ZOLVA_MODEL_OBJECT_KIND

// The refresh time of timer-polled objects: answered under its id, no kind of its own in lookups.
template <>
struct TModelObjectKind<Core::IRefreshTime>
{
    static const char* GetId() { return Runtime::TypeTexts::IRefreshTimeId; }
};

} // namespace AppEngine
} // namespace Zolva
