// The pre-parse pass: each element only adds the ids it refers to, and its own id when it is persistent or
// exposed, to the required ids.

#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Math/Formula/FormulaToFunction.h"
#include "Zolva/Math/Formula/TIParametrizedFunction.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

using Containers::IConstNamedAttributes;

// Ties each element name to the method that collects its ids. The pass has to be complete before
// the objects are parsed: the value elements create an object when its id is among the required
// ids, and an element that refers to it may come later in the description.
void CSkinModelFactory::RegisterPreParseHandlers()
{
    // These seven kinds have one id at each end, so one handler serves them all.
    static const char* const links[] = {"PARAM_LINK",  "PARAM_TO_STRING_LINK", "CURVE_LINK",   "SURFACE_LINK",
                                        "STRING_LINK", "PARAM_ANIMATED_LINK",  "PROPERTY_LINK"};
    for (const char* name : links)
        AddElementHandler(name, &CSkinModelFactory::PreParseLink);
    for (const char* name : {"PARAM_MULTI_LINK", "CURVE_MULTI_LINK", "STRING_MULTI_LINK"})
        AddElementHandler(name, &CSkinModelFactory::PreParseMultiLink);
    AddElementHandler("PARAM_CONNECTION", &CSkinModelFactory::PreParseConnection);
    // Plain values refer to no other object, so their own id is all they can add.
    for (const char* name : {"PARAM", "CURVE", "SURFACE", "STRING", "PROPERTY"})
        AddElementHandler(name, &CSkinModelFactory::PreParseMarkedObject);
    AddElementHandler("FORMULA_PARAM", &CSkinModelFactory::PreParseFormulaParam);
    // The animator shares its handler with CURVE_FROM_PARAM_OVER_TIME below, since both name their
    // input in param_id.
    AddElementHandler("PARAM_ANIMATOR", &CSkinModelFactory::PreParseParamSource);
    AddElementHandler("FORMULA_CURVE", &CSkinModelFactory::PreParseFormulaCurve);
    AddElementHandler("CURVE_FROM_PARAM_OVER_TIME", &CSkinModelFactory::PreParseParamSource);
    AddElementHandler("CURVE_VALUE_PARAM", &CSkinModelFactory::PreParseCurveValueParam);
    AddElementHandler("FORMULA_SURFACE", &CSkinModelFactory::PreParseFormulaSurface);
    AddElementHandler("SURFACE_FROM_CURVE_OVER_TIME", &CSkinModelFactory::PreParseCurveSource);
    AddElementHandler("SURFACE_VALUE_PARAM", &CSkinModelFactory::PreParseSurfaceValueParam);
    AddElementHandler("FUNCTION_INVOKE_ACTION", &CSkinModelFactory::PreParseFunctionInvokeAction);
    AddElementHandler("ACTION", &CSkinModelFactory::PreParseActionElement);
    AddElementHandler("ACTION_TRIGGER", &CSkinModelFactory::PreParseActionTrigger);
    for (const char* name : {"PERSISTENT_PARAMS", "PERSISTENT_OBJECTS", "EXPOSED_OBJECTS"})
        AddElementHandler(name, &CSkinModelFactory::PreParseObjectLists);
    AddElementHandler("GROUP", &CSkinModelFactory::PreParseGroup);
    AddElementHandler("SCRIPT", &CSkinModelFactory::PreParseRequires);
    RegisterCollectionPreParseHandlers();
}

// A persistent or exposed object has to exist even when no other element refers to it. Without its
// id in the required ids, the parse pass would skip the element.
void CSkinModelFactory::RequireIdWhenMarked(const IConstNamedAttributes& attributes)
{
    if (Containers::IsAttributeValue(attributes, "persistent", "true") ||
        Containers::IsAttributeValue(attributes, "exposed", "true"))
        RequireObjectFromAttribute(attributes, "id");
}

// Uses the same ParseLinkEnds as the parse pass, so the ids required here are the ones the link
// later connects. Each end is added whole, without splitting. The link's own id is not added,
// because links are created whether or not their id is required.
bool CSkinModelFactory::PreParseLink(const IConstNamedAttributes& attributes)
{
    const char* from = nullptr;
    const char* to = nullptr;
    if (!ParseLinkEnds(attributes, from, to))
        return false;
    m_pRequiredIds->Add(from);
    m_pRequiredIds->Add(to);
    return true;
}

// The ends are lists here, as in QueueMultiLinkConnections, so that each listed object is created
// and not one object with the whole list as its id.
bool CSkinModelFactory::PreParseMultiLink(const IConstNamedAttributes& attributes)
{
    const char* from = nullptr;
    const char* to = nullptr;
    if (!ParseLinkEnds(attributes, from, to))
        return false;
    AddIdList(from);
    AddIdList(to);
    return true;
}

// Both parameters of the connection are needed, since the parse pass connects each of them by id.
bool CSkinModelFactory::PreParseConnection(const IConstNamedAttributes& attributes)
{
    const char* id1 = nullptr;
    const char* id2 = nullptr;
    if (!ParseConnectionEnds(attributes, id1, id2))
        return false;
    m_pRequiredIds->Add(id1);
    m_pRequiredIds->Add(id2);
    return true;
}

bool CSkinModelFactory::PreParseMarkedObject(const IConstNamedAttributes& attributes)
{
    RequireIdWhenMarked(attributes);
    return true;
}

bool CSkinModelFactory::PreParseFunctionInvokeAction(const IConstNamedAttributes& attributes)
{
    // Of the functions an action can invoke, OpenUrl is the one whose argument is treated as an
    // object here. A quoted arg_url is literal text and needs no object.
    if (Containers::IsAttributeValue(attributes, "function", "OpenUrl") &&
        !IsQuotedText(attributes.GetValue("arg_url")))
        RequireObjectFromAttribute(attributes, "arg_url");
    return true;
}

// Collects ids from four places: the action, the events, the names in the condition and the
// requires list. Both event_id and event_ids are read as lists and add up if both are present. A
// bad condition makes the result false, but the ids after it are still collected.
bool CSkinModelFactory::PreParseActionTrigger(const IConstNamedAttributes& attributes)
{
    RequireObjectFromAttribute(attributes, "action_id");
    AddIdList(attributes.GetValue("event_id"));
    AddIdList(attributes.GetValue("event_ids"));
    bool result = true;
    const char* condition = attributes.GetValue("condition_formula");
    if (condition)
    {
        // The condition is parsed just to read its parameter names and is freed at the end of the
        // block. No id is read for the trigger here, so the element name is passed in its place.
        const std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> formula(
            Math::FormulaToParametrizedConstant(condition));
        result = RequireFormulaParameters<Math::IConstant>("ACTION_TRIGGER", formula.get());
    }
    AddIdList(attributes.GetValue("requires"));
    return result;
}

// The source is required whether or not this element's own id is. A parameter is therefore created
// for an animator that nothing refers to, even though the animator itself is skipped.
bool CSkinModelFactory::PreParseParamSource(const IConstNamedAttributes& attributes)
{
    RequireObjectFromAttribute(attributes, "param_id");
    RequireIdWhenMarked(attributes);
    return true;
}

bool CSkinModelFactory::PreParseCurveValueParam(const IConstNamedAttributes& attributes)
{
    RequireObjectFromAttribute(attributes, "curve_id");
    RequireObjectFromAttribute(attributes, "x_param_id");
    RequireIdWhenMarked(attributes);
    return true;
}

bool CSkinModelFactory::PreParseCurveSource(const IConstNamedAttributes& attributes)
{
    RequireObjectFromAttribute(attributes, "curve_id");
    RequireIdWhenMarked(attributes);
    return true;
}

// All three inputs are added, the surface and both positions, because the parse pass makes a
// connection for each of them.
bool CSkinModelFactory::PreParseSurfaceValueParam(const IConstNamedAttributes& attributes)
{
    RequireObjectFromAttribute(attributes, "surface_id");
    RequireObjectFromAttribute(attributes, "x_param_id");
    RequireObjectFromAttribute(attributes, "y_param_id");
    RequireIdWhenMarked(attributes);
    return true;
}

// The parameters named in the formula become required objects, so that QueueFormulaConnections can
// later find them.
bool CSkinModelFactory::PreParseFormulaParam(const IConstNamedAttributes& attributes)
{
    bool result = true;
    const char* id = attributes.GetValue("id");
    // An element with a missing or empty id is passed over without an error;
    // ParseFormulaParamElement reports it in the parse pass.
    if (id && *id)
    {
        const std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> formula(
            Math::FormulaToParametrizedConstant(attributes.GetValue("formula")));
        result = RequireFormulaParameters<Math::IConstant>(id, formula.get());
    }
    // The element's own id is handled even after a bad formula, so the parse pass still sees it as
    // required.
    RequireIdWhenMarked(attributes);
    return result;
}

bool CSkinModelFactory::PreParseFormulaCurve(const IConstNamedAttributes& attributes)
{
    bool result = true;
    const char* id = attributes.GetValue("id");
    if (id && *id)
    {
        // The names are the same whatever the element calls its variable.
        const std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>> formula(
            Math::FormulaToParametrizedFunction(attributes.GetValue("formula"), "x"));
        result = RequireFormulaParameters<Math::IFunction>(id, formula.get());
    }
    RequireIdWhenMarked(attributes);
    return result;
}

bool CSkinModelFactory::PreParseFormulaSurface(const IConstNamedAttributes& attributes)
{
    bool result = true;
    const char* id = attributes.GetValue("id");
    if (id && *id)
    {
        const std::unique_ptr<Math::TIParametrizedFunction<Math::IBinaryFunction>> formula(
            Math::FormulaToParametrizedBinaryFunction(attributes.GetValue("formula"), "x", "y"));
        result = RequireFormulaParameters<Math::IBinaryFunction>(id, formula.get());
    }
    RequireIdWhenMarked(attributes);
    return result;
}

// Serves three list elements and reads both attribute names for each of them, so an element may
// use either or both.
bool CSkinModelFactory::PreParseObjectLists(const IConstNamedAttributes& attributes)
{
    AddIdList(attributes.GetValue("object_ids"));
    AddIdList(attributes.GetValue("param_ids"));
    return true;
}

// The members are required even when the group itself is not marked.
bool CSkinModelFactory::PreParseGroup(const IConstNamedAttributes& attributes)
{
    AddIdList(attributes.GetValue("object_ids"));
    RequireIdWhenMarked(attributes);
    return true;
}

// The text of a script is not searched for ids, so the objects it uses have to be named in its
// requires list to be created for it.
bool CSkinModelFactory::PreParseRequires(const IConstNamedAttributes& attributes)
{
    AddIdList(attributes.GetValue("requires"));
    return true;
}

} // namespace AppEngine
} // namespace Zolva
