#pragma once

#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureSurface.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"

namespace Zolva {
namespace AppEngine {

// The object of kind I that a skin element is bound to while it has no model object of its own: the skin model's "not
// found" parameter, string, curve, surface or action, seen as I (Object; for a parameter descriptor, the read-only
// descriptor of the "not found" parameter). Elements are built on it, keep it until their connection runs and go back
// to it when the skin is unloaded, so that they never refer to a model object that has gone. The placeholders live as
// long as the skin model.
template <class I>
struct TModelPlaceholder;

#define ZOLVA_MODEL_PLACEHOLDER(Interface, Type, Expression)                                                           \
    template <>                                                                                                        \
    struct TModelPlaceholder<Interface>                                                                                \
    {                                                                                                                  \
        typedef Type Object;                                                                                           \
        static Object& Get(ISkinModel& model) { return Expression; }                                                   \
    };

ZOLVA_MODEL_PLACEHOLDER(DataModel::Objects::IConstAction, DataModel::Objects::IConstAction, model.GetMissingAction())
ZOLVA_MODEL_PLACEHOLDER(DataModel::Objects::IConstParamInfo, const DataModel::Objects::IConstParamInfo,
                        model.GetMissingParam().GetInfo())
ZOLVA_MODEL_PLACEHOLDER(DataModel::Objects::IConstCaptureParam, DataModel::Objects::IConstCaptureParam,
                        model.GetMissingParam())
ZOLVA_MODEL_PLACEHOLDER(DataModel::Objects::ICaptureParam, DataModel::Objects::ICaptureParam, model.GetMissingParam())
ZOLVA_MODEL_PLACEHOLDER(DataModel::Objects::IConstCaptureString, DataModel::Objects::IConstCaptureString,
                        model.GetMissingString())
ZOLVA_MODEL_PLACEHOLDER(DataModel::Objects::ICaptureString, DataModel::Objects::ICaptureString,
                        model.GetMissingString())
ZOLVA_MODEL_PLACEHOLDER(DataModel::Objects::IConstCaptureCurve, DataModel::Objects::IConstCaptureCurve,
                        model.GetMissingCurve())
ZOLVA_MODEL_PLACEHOLDER(DataModel::Objects::ICaptureCurve, DataModel::Objects::ICaptureCurve, model.GetMissingCurve())
ZOLVA_MODEL_PLACEHOLDER(DataModel::Objects::IConstCaptureSurface, DataModel::Objects::IConstCaptureSurface,
                        model.GetMissingSurface())

#undef ZOLVA_MODEL_PLACEHOLDER

} // namespace AppEngine
} // namespace Zolva
