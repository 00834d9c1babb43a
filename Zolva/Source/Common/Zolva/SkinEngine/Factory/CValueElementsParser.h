#pragma once

#include <initializer_list>

namespace Zolva {
namespace Containers {
class IConstNamedAttributes;
}
namespace DataModel {
namespace Objects {
class CCaptureSurfaceFromCurveOverTime;
class CCurveFromParamOverTime;
class CCurveInfo;
class CSurfaceInfo;
} // namespace Objects
} // namespace DataModel
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class CModelElementContext;

// The value elements of a model description in both passes: PARAM, FORMULA_PARAM, PARAM_ANIMATOR, CURVE,
// FORMULA_CURVE, CURVE_FROM_PARAM_OVER_TIME, CURVE_VALUE_PARAM, SURFACE, FORMULA_SURFACE,
// SURFACE_FROM_CURVE_OVER_TIME, SURFACE_VALUE_PARAM, STRING and PROPERTY. Each parse handler makes the element's
// object when its id is required, registers it with the model (owned) and queues the references to other objects
// as deferred connections; a pre-parse handler only requires the ids the element refers to. Each handler answers
// false, with its message, for an element that cannot be made. Works over the factory's shared context, which
// outlives it; owns nothing.
class CValueElementsParser
{
public:
    explicit CValueElementsParser(CModelElementContext& context) : m_Context(context) {}
    CValueElementsParser(const CValueElementsParser&) = delete;
    CValueElementsParser& operator=(const CValueElementsParser&) = delete;

    // The parse pass.
    bool ParseParamElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseFormulaParamElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseParamAnimatorElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseCurveElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseFormulaCurveElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseCurveFromParamOverTimeElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseCurveValueParamElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseSurfaceElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseFormulaSurfaceElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseSurfaceFromCurveOverTimeElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseSurfaceValueParamElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseStringElement(const Containers::IConstNamedAttributes& attributes);
    bool ParsePropertyElement(const Containers::IConstNamedAttributes& attributes);

    // The pre-parse pass. PARAM, CURVE, SURFACE, STRING and PROPERTY: the id when marked persistent or exposed.
    bool PreParseMarkedObject(const Containers::IConstNamedAttributes& attributes);
    // PARAM_ANIMATOR and CURVE_FROM_PARAM_OVER_TIME: "param_id".
    bool PreParseParamSource(const Containers::IConstNamedAttributes& attributes);
    bool PreParseCurveValueParam(const Containers::IConstNamedAttributes& attributes);
    // SURFACE_FROM_CURVE_OVER_TIME: "curve_id".
    bool PreParseCurveSource(const Containers::IConstNamedAttributes& attributes);
    bool PreParseSurfaceValueParam(const Containers::IConstNamedAttributes& attributes);
    // The formula elements: the names their formula uses (a curve's over "x", a surface's over "x" and "y").
    bool PreParseFormulaParam(const Containers::IConstNamedAttributes& attributes);
    bool PreParseFormulaCurve(const Containers::IConstNamedAttributes& attributes);
    bool PreParseFormulaSurface(const Containers::IConstNamedAttributes& attributes);

private:
    // The common start of the value handlers: false with the message when the id is empty, otherwise true with
    // `create` telling whether the id is required.
    bool ParseValueElementId(const Containers::IConstNamedAttributes& attributes, const char* emptyIdMessage,
                             const char*& id, bool& create);
    // The same for the handlers that make nothing else first: the id when it is to be created, else null with
    // `result` the handler's answer.
    const char* RequiredValueElementId(const Containers::IConstNamedAttributes& attributes,
                                       const char* emptyIdMessage, bool& result);
    // The axis descriptors of a curve ("x_", "y_") or a surface (and "z_"); every axis is read. False when one
    // failed.
    bool ParseAxes(const Containers::IConstNamedAttributes& attributes, DataModel::Objects::CCurveInfo& info);
    bool ParseAxes(const Containers::IConstNamedAttributes& attributes, DataModel::Objects::CSurfaceInfo& info);
    // The history objects over time: duration, refresh time, name, comment and paused state; registration, the
    // link of the source and the id.paused parameter.
    bool RegisterHistory(const char* id, DataModel::Objects::CCurveFromParamOverTime* history);
    bool RegisterHistory(const char* id, DataModel::Objects::CCaptureSurfaceFromCurveOverTime* history);
    template <class O, class S, class PausedParam>
    bool ParseHistoryElement(const Containers::IConstNamedAttributes& attributes, const char* id, O* history,
                             const char* sourceAttribute);

    // Requires the ids named by the attributes, then the element's id when marked; true.
    bool RequireSources(const Containers::IConstNamedAttributes& attributes,
                        std::initializer_list<const char*> names);
    // Requires the names the element's formula uses (parsed by `parse` into a function of kind F) when it has an
    // id, then the id when marked; false for a formula that does not parse.
    template <class F, class Parse>
    bool RequireFormulaNames(const Containers::IConstNamedAttributes& attributes, Parse parse);

    CModelElementContext& m_Context;
};

} // namespace AppEngine
} // namespace Zolva
