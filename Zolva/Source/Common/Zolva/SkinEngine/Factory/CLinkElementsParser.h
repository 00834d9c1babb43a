#pragma once

#include "Zolva/Graphics/Functions/MuxFunctions.h"

namespace Zolva {
namespace Containers {
class IConstNamedAttributes;
}
namespace Math {
class IFunction;
template <class I>
class TNFunctionsAggregate;
} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class CModelElementContext;

// The link elements of a model description in both passes: PARAM_LINK, PARAM_TO_STRING_LINK, PARAM_MULTI_LINK,
// PARAM_CONNECTION, CURVE_LINK, SURFACE_LINK, CURVE_MULTI_LINK, STRING_LINK, STRING_MULTI_LINK,
// PARAM_ANIMATED_LINK and PROPERTY_LINK. A link has no id of its own and is made whatever the required ids hold;
// the model owns it (as a pausable) and its ends are deferred connections, "from" before "to". The pre-parse
// handlers require both ends. Works over the factory's shared context, which outlives it; owns nothing.
class CLinkElementsParser
{
public:
    explicit CLinkElementsParser(CModelElementContext& context) : m_Context(context) {}
    CLinkElementsParser(const CLinkElementsParser&) = delete;
    CLinkElementsParser& operator=(const CLinkElementsParser&) = delete;

    // The parse pass.
    bool ParseParamLinkElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseParamToStringLinkElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseParamMultiLinkElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseParamConnectionElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseCurveLinkElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseSurfaceLinkElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseCurveMultiLinkElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseStringLinkElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseStringMultiLinkElement(const Containers::IConstNamedAttributes& attributes);
    bool ParseParamAnimatedLinkElement(const Containers::IConstNamedAttributes& attributes);
    bool ParsePropertyLinkElement(const Containers::IConstNamedAttributes& attributes);

    // The pre-parse pass: "from" and "to" of the single links, the same as lists for the multi-links, "id1" and
    // "id2" for the connection; false, with the missing-attribute error, when an end is missing.
    bool PreParseLink(const Containers::IConstNamedAttributes& attributes);
    bool PreParseMultiLink(const Containers::IConstNamedAttributes& attributes);
    bool PreParseConnection(const Containers::IConstNamedAttributes& attributes);

    // The combining function of a PARAM_MULTI_LINK named by "mux_function" (absent or unknown: the mean).
    static Graphics::MuxFunction GetParamMuxFunction(const Containers::IConstNamedAttributes& attributes);
    // The combining operation of a CURVE_MULTI_LINK named by "mux_function": a new sum ("+"), difference ("-"),
    // product ("*") or quotient ("/"), owned by the caller; null for any other text or none.
    static Math::TNFunctionsAggregate<Math::IFunction>* GetCurveMuxOperation(
        const Containers::IConstNamedAttributes& attributes);

private:
    // The shape of CURVE_LINK, SURFACE_LINK, STRING_LINK and PROPERTY_LINK over the link class L.
    template <class L>
    bool ParseSingleLinkElement(const Containers::IConstNamedAttributes& attributes);
    // Hands a new single link to the model (owned, pausable) and queues its input, then its output.
    template <class L>
    L& AddSingleLink(L* link, const char* from, const char* to);
    // Hands a new multi-link to the model (owned, pausable) and queues its connections; `connected` tells whether
    // both ends were given.
    template <class L>
    L& AddMultiLink(const Containers::IConstNamedAttributes& attributes, bool& connected);
    // The common step of the multi-links: the modify-only flag, the ends (one command per list piece, empty pieces
    // included) and the enabled attribute; false when an end is missing (nothing is queued then).
    template <class L>
    bool QueueMultiLinkConnections(const Containers::IConstNamedAttributes& attributes, L& link);
    // The mapping formula of a parameter link or multi-link: a new function of "formula" (over "variable", default
    // "x") for the caller, or null without "formula" (the link then takes the response curve of "response_curve").
    // False, with the message, for a formula that does not parse (the link keeps its mapping).
    bool ParseLinkFormula(const Containers::IConstNamedAttributes& attributes, const Math::IFunction*& function);
    // Publishes id.mode, the diff mode of a parameter link or connection, when "id" is present and id.mode is
    // required; true otherwise.
    template <class Param, class L>
    bool ParseLinkModeParam(const Containers::IConstNamedAttributes& attributes, L& link);

    CModelElementContext& m_Context;
};

} // namespace AppEngine
} // namespace Zolva
