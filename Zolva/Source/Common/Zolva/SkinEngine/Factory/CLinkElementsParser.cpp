/*
 * Turns the link and connection elements of a model description into link objects owned by the
 * model, and queues commands that attach their ends later. The pre-parse handlers record the ids
 * at the ends as required. They have to run before the parse handlers, which look in the same set
 * to decide whether to publish parameters such as id.mode. A parse handler reads its ends, hands a
 * new link to the model, queues the connect commands and applies the other attributes. A false
 * result reports a bad element but does not withdraw a link that was already handed over.
 */
#include "Zolva/SkinEngine/Factory/CLinkElementsParser.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharStringTokenizer.h"
#include "Zolva/DataModel/Objects/Links/CCaptureCurveLink.h"
#include "Zolva/DataModel/Objects/Links/CCaptureCustomPropertyLink.h"
#include "Zolva/DataModel/Objects/Links/CCaptureParamConnection.h"
#include "Zolva/DataModel/Objects/Links/CCaptureParamLink.h"
#include "Zolva/DataModel/Objects/Links/CCaptureParamTimeLink.h"
#include "Zolva/DataModel/Objects/Links/CCaptureParamToStringLink.h"
#include "Zolva/DataModel/Objects/Links/CCaptureStringLink.h"
#include "Zolva/DataModel/Objects/Links/CCaptureSurfaceLink.h"
#include "Zolva/DataModel/Objects/Links/CMultipleCaptureCurveLink.h"
#include "Zolva/DataModel/Objects/Links/CMultipleCaptureParamLink.h"
#include "Zolva/DataModel/Objects/Links/CMultipleCaptureStringLink.h"
#include "Zolva/Math/Formula/FormulaToFunction.h"
#include "Zolva/Math/Functions/TFunctionsOperation.h"
#include "Zolva/SkinEngine/Factory/CModelElementContext.h"
#include "Zolva/SkinEngine/Factory/ModelPropertyParams.h"
#include "Zolva/SkinEngine/Factory/TConnectCommand.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/SkinKeywordAttributes.h"

#include <cstring>

namespace Zolva {
namespace AppEngine {

using Containers::IConstNamedAttributes;
using Core::IMessageLog;
namespace Objects = DataModel::Objects;

namespace {

// The value "modify" sets the flag; an absent attribute or another text leaves it off. Single
// links, the animated link and the multi-links take m_TriggerOnModify from here, while the
// parameter connection does not read this attribute.
bool LinkElementIsModifyOnly(const IConstNamedAttributes& attributes)
{
    return Containers::IsAttributeValue(attributes, "trigger_condition", "modify");
}

} // namespace

Graphics::MuxFunction CLinkElementsParser::GetParamMuxFunction(const IConstNamedAttributes& attributes)
{
    return Graphics::GetMuxFunctionFromKeyword(attributes.GetValue("mux_function"));
}

Math::TNFunctionsAggregate<Math::IFunction>* CLinkElementsParser::GetCurveMuxOperation(
    const IConstNamedAttributes& attributes)
{
    const char* keyword = attributes.GetValue("mux_function");
    // The keyword is tested first because strcmp must not get a null pointer. The comparisons are
    // exact, so "+" makes a sum while "++" or "sum" falls through to the null at the end.
    if (!keyword)
        return nullptr;
    if (std::strcmp(keyword, "+") == 0)
        return new Math::CFunctionsSum();
    if (std::strcmp(keyword, "-") == 0)
        return new Math::CFunctionsDiff();
    if (std::strcmp(keyword, "*") == 0)
        return new Math::CFunctionsProduct();
    if (std::strcmp(keyword, "/") == 0)
        return new Math::CFunctionsRatio();
    return nullptr;
}

// The caller passes a link it has just made and keeps only the returned reference. The ends are
// used twice: as names on the link, and as the ids that the two commands look up to call SetSource
// and SetTarget.
template <class L>
L& CLinkElementsParser::AddSingleLink(L* link, const char* from, const char* to)
{
    link->SetMessageLog(m_Context.GetObjects().GetMessageLog());
    link->SetEndNames(from, to);
    m_Context.GetModel().AddPausable(link, true);
    ISkinDynamicObjectsDictionary& objects = m_Context.GetObjects();
    // The commands refer to the link by plain pointer, so it has to stay alive in the model until
    // they have run.
    m_Context.AddLinkCommand(new TConnectCommand<L, typename L::Source>(objects, link, &L::SetSource, from));
    m_Context.AddLinkCommand(new TConnectCommand<L, typename L::Target>(objects, link, &L::SetTarget, to));
    return *link;
}

// Splits both lists at ';' and queues one command per id. With from "a;b" and to "c" the queue
// receives AddSource for a, AddSource for b and then AddTarget for c. The link must already belong
// to the model, which AddMultiLink sees to.
template <class L>
bool CLinkElementsParser::QueueMultiLinkConnections(const IConstNamedAttributes& attributes, L& link)
{
    link.m_TriggerOnModify = LinkElementIsModifyOnly(attributes);
    const char* from = nullptr;
    const char* to = nullptr;
    // An empty list is rejected like an absent one. Leaving here also skips the enabled attribute,
    // so the link stays in the model without ends.
    if (!m_Context.ParseLinkEnds(attributes, from, to))
        return false;
    // The link is named by the complete lists, such as "a;b", not by the separate ids.
    link.SetEndNames(from, to);
    const Core::CCharString inputs(from);
    Core::CCharStringTokenizer inputIds(inputs, ';');
    // An input or output whose object leaves the model leaves the link, which stops listening to it.
    for (inputIds.First(); !inputIds.IsEnd(); inputIds.Next())
    {
        auto* input = new TConnectCommand<L, typename L::Source>(m_Context.GetObjects(), &link, &L::AddSource,
                                                                 inputIds.GetToken().GetString());
        input->SetReleaseMember(&L::RemoveSource);
        m_Context.AddLinkCommand(input);
    }
    const Core::CCharString outputs(to);
    Core::CCharStringTokenizer outputIds(outputs, ';');
    for (outputIds.First(); !outputIds.IsEnd(); outputIds.Next())
    {
        auto* output = new TConnectCommand<L, typename L::Target>(m_Context.GetObjects(), &link, &L::AddTarget,
                                                                  outputIds.GetToken().GetString());
        output->SetReleaseMember(&L::RemoveTarget);
        m_Context.AddLinkCommand(output);
    }
    return m_Context.ParseEnabledAttribute(attributes, link);
}

// The link is returned even when `connected` becomes false. Callers can therefore go on applying
// their own attributes without a null test, but they have to include `connected` in their result.
template <class L>
L& CLinkElementsParser::AddMultiLink(const IConstNamedAttributes& attributes, bool& connected)
{
    L* link = new L();
    link->SetMessageLog(m_Context.GetObjects().GetMessageLog());
    m_Context.GetModel().AddPausable(link, true);
    connected = QueueMultiLinkConnections(attributes, *link);
    return *link;
}

// Callers need both results to tell the cases apart: null with true means there was no formula and
// leads to the response curve, null with false means a bad formula and leads to no change of the
// mapping. For a formula written in t, such as "2*t", the element has to give variable="t".
bool CLinkElementsParser::ParseLinkFormula(const IConstNamedAttributes& attributes, const Math::IFunction*& function)
{
    function = nullptr;
    const char* formula = attributes.GetValue("formula");
    if (!formula)
        return true;
    const char* variable = attributes.GetValue("variable");
    function = Math::FormulaToFunction(formula, variable ? variable : "x");
    if (function)
        return true;
    m_Context.Log(IMessageLog::kError, "Cannot create curve for link, invalid formula.");
    return false;
}

// Callers apply the "mode" attribute before this, because the link's current diff mode becomes the
// default of the param. An element with id "gain" and mode "diff" gives a param "gain.mode" with
// default 1 and the texts "normal;diff".
template <class Param, class L>
bool CLinkElementsParser::ParseLinkModeParam(const IConstNamedAttributes& attributes, L& link)
{
    const char* id = attributes.GetValue("id");
    if (!id)
        return true;
    Core::CCharString paramId(id);
    paramId.Append(".mode");
    // The pre-parse pass puts the id into this set, for example for a link whose "from" is
    // "gain.mode". If the id is not there, no param is made and the element still succeeds.
    if (!m_Context.GetRequiredIds().Contains(paramId.GetString()))
        return true;
    Param* param = new Param(&link, &L::IsDiffMode, &L::SetDiffMode, nullptr, nullptr);
    m_Context.SetFlagParamDescriptor(param->GetDescriptor(), link.IsDiffMode(), "normal;diff");
    return m_Context.GetModel().AddConnectedParam(paramId.GetString(), param, &m_Context.GetRequiredIds(), true);
}

bool CLinkElementsParser::ParseParamLinkElement(const IConstNamedAttributes& attributes)
{
    const char* from = nullptr;
    const char* to = nullptr;
    if (!m_Context.ParseLinkEnds(attributes, from, to))
        return false;
    Objects::CCaptureParamLink& link = AddSingleLink(new Objects::CCaptureParamLink(), from, to);
    link.m_TriggerOnModify = LinkElementIsModifyOnly(attributes);
    link.SetDiffMode(Containers::IsAttributeValue(attributes, "mode", "diff"));
    const Math::IFunction* mapping = nullptr;
    // A bad formula does not end the element here. Neither branch below runs, the remaining
    // attributes are still applied, and the failure shows only in the final result.
    const bool mapped = ParseLinkFormula(attributes, mapping);
    if (mapping)
        link.SetMappingFunction(mapping, true);
    else if (mapped)
        link.SetResponseCurve(GetResponseCurveAttribute(attributes, "response_curve"));
    // The two results are kept in separate variables instead of being joined in one && expression,
    // so a failure with "reverse" does not skip "enabled".
    const bool reverse = m_Context.ParseReverseAttribute(attributes, link);
    const bool enabled = m_Context.ParseEnabledAttribute(attributes, link);
    link.SetNormalized(Containers::IsAttributeValue(attributes, "normalized", "true"));
    const bool result = mapped && reverse && enabled;
    if (!result)
        return false;
    // The mode param comes last, so an element that failed above does not publish its id.mode.
    return ParseLinkModeParam<CLinkDiffModePropertyParam>(attributes, link);
}

// A connection has a first and a second param instead of a source and a target, so it cannot go
// through AddSingleLink. It repeats the same steps here: message log, end names, ownership by the
// model, then the two commands in the order id1, id2.
bool CLinkElementsParser::ParseParamConnectionElement(const IConstNamedAttributes& attributes)
{
    using Objects::CCaptureParamConnection;
    const char* id1 = nullptr;
    const char* id2 = nullptr;
    if (!m_Context.ParseConnectionEnds(attributes, id1, id2))
        return false;
    CCaptureParamConnection* connection = new CCaptureParamConnection();
    connection->SetMessageLog(m_Context.GetObjects().GetMessageLog());
    connection->SetEndNames(id1, id2);
    m_Context.GetModel().AddPausable(connection, true);
    m_Context.AddLinkCommand(new TConnectCommand<CCaptureParamConnection, Objects::ICaptureParam>(
        m_Context.GetObjects(), connection, &CCaptureParamConnection::SetFirstParam, id1));
    m_Context.AddLinkCommand(new TConnectCommand<CCaptureParamConnection, Objects::ICaptureParam>(
        m_Context.GetObjects(), connection, &CCaptureParamConnection::SetSecondParam, id2));
    connection->SetDiffMode(Containers::IsAttributeValue(attributes, "mode", "diff"));
    connection->SetResponseCurve(GetResponseCurveAttribute(attributes, "response_curve"));
    // The constraint is on unless the attribute says "false", whereas diff mode and normalizing
    // are off unless asked for.
    connection->SetConstraint(!Containers::IsAttributeValue(attributes, "constraint", "false"));
    const bool reverse = m_Context.ParseReverseAttribute(attributes, *connection);
    const bool enabled = m_Context.ParseEnabledAttribute(attributes, *connection);
    connection->SetNormalized(Containers::IsAttributeValue(attributes, "normalized", "true"));
    if (!reverse || !enabled)
        return false;
    return ParseLinkModeParam<CConnectionDiffModePropertyParam>(attributes, *connection);
}

bool CLinkElementsParser::ParseParamAnimatedLinkElement(const IConstNamedAttributes& attributes)
{
    const char* from = nullptr;
    const char* to = nullptr;
    if (!m_Context.ParseLinkEnds(attributes, from, to))
        return false;
    // The provider is checked before the link is made, because the link's constructor takes it by
    // reference. Without one the element fails with nothing added to the model or the queue.
    System::ITimerProvider* timers = m_Context.GetTimers("link");
    if (!timers)
        return false;
    Objects::CCaptureParamTimeLink& link = AddSingleLink(new Objects::CCaptureParamTimeLink(*timers), from, to);
    link.m_TriggerOnModify = LinkElementIsModifyOnly(attributes);
    const bool refreshTime = m_Context.ParseRefreshTimeAttribute(attributes, link);
    const int duration = Containers::GetIntAttribute(attributes, "duration_ms", -1);
    // The value -1 stands for no duration given, and the link then keeps the one it was built
    // with. A duration_ms of 0 is still passed on.
    if (duration != -1)
        link.SetDuration(duration);
    const bool enabled = m_Context.ParseEnabledAttribute(attributes, link);
    return refreshTime && enabled;
}

bool CLinkElementsParser::ParseParamToStringLinkElement(const IConstNamedAttributes& attributes)
{
    const char* from = nullptr;
    const char* to = nullptr;
    if (!m_Context.ParseLinkEnds(attributes, from, to))
        return false;
    Objects::CCaptureParamToStringLink& link = AddSingleLink(new Objects::CCaptureParamToStringLink(), from, to);
    link.m_TriggerOnModify = LinkElementIsModifyOnly(attributes);
    const bool enabled = m_Context.ParseEnabledAttribute(attributes, link);
    // The format is applied even if the enabled attribute failed. The result is ignored because
    // ParseValueFormat returns true in each case and only warns about a format it rejects.
    m_Context.ParseValueFormat(attributes, link.m_ValueToText);
    return enabled;
}

// Both ends are checked before the link is allocated, so an element with a missing end leaves
// nothing behind.
template <class L>
bool CLinkElementsParser::ParseSingleLinkElement(const IConstNamedAttributes& attributes)
{
    const char* from = nullptr;
    const char* to = nullptr;
    if (!m_Context.ParseLinkEnds(attributes, from, to))
        return false;
    L& link = AddSingleLink(new L(), from, to);
    link.m_TriggerOnModify = LinkElementIsModifyOnly(attributes);
    return m_Context.ParseEnabledAttribute(attributes, link);
}

bool CLinkElementsParser::ParseCurveLinkElement(const IConstNamedAttributes& attributes)
{
    return ParseSingleLinkElement<Objects::CCaptureCurveLink>(attributes);
}

bool CLinkElementsParser::ParseSurfaceLinkElement(const IConstNamedAttributes& attributes)
{
    return ParseSingleLinkElement<Objects::CCaptureSurfaceLink>(attributes);
}

bool CLinkElementsParser::ParseStringLinkElement(const IConstNamedAttributes& attributes)
{
    return ParseSingleLinkElement<Objects::CCaptureStringLink>(attributes);
}

bool CLinkElementsParser::ParsePropertyLinkElement(const IConstNamedAttributes& attributes)
{
    return ParseSingleLinkElement<Objects::CCaptureCustomPropertyLink>(attributes);
}

bool CLinkElementsParser::ParseParamMultiLinkElement(const IConstNamedAttributes& attributes)
{
    bool connected = false;
    Objects::CMultipleCaptureParamLink& link =
        AddMultiLink<Objects::CMultipleCaptureParamLink>(attributes, connected);
    const Math::IFunction* mapping = nullptr;
    const bool mapped = ParseLinkFormula(attributes, mapping);
    if (mapping)
        link.SetResponseFunction(mapping, true);
    else if (mapped)
        link.SetResponseCurve(GetResponseCurveAttribute(attributes, "response_curve"));
    link.SetMuxFunction(GetParamMuxFunction(attributes));
    link.SetNormalized(Containers::IsAttributeValue(attributes, "normalized", "true"));
    const bool reverse = m_Context.ParseReverseAttribute(attributes, link);
    // The presence of the attribute switches the bound on, not its value, because 0 is a usable
    // bound: trigger_min="0" enables a minimum of 0, while an element without the attribute leaves
    // the minimum untouched.
    if (attributes.GetValue("trigger_min"))
    {
        link.EnableTriggerMin(true);
        link.SetTriggerMin(Containers::GetFloatAttribute(attributes, "trigger_min", 0.0f));
    }
    if (attributes.GetValue("trigger_max"))
    {
        link.EnableTriggerMax(true);
        link.SetTriggerMax(Containers::GetFloatAttribute(attributes, "trigger_max", 0.0f));
    }
    return connected && mapped && reverse;
}

bool CLinkElementsParser::ParseCurveMultiLinkElement(const IConstNamedAttributes& attributes)
{
    bool connected = false;
    Objects::CMultipleCaptureCurveLink& link =
        AddMultiLink<Objects::CMultipleCaptureCurveLink>(attributes, connected);
    // Null means that no known keyword was given, and the link then keeps its own operation. A new
    // operation belongs to this method and is deleted right after the call, so SetOperation must
    // not hold on to the reference.
    Math::TNFunctionsAggregate<Math::IFunction>* operation = GetCurveMuxOperation(attributes);
    if (operation)
    {
        link.SetOperation(*operation);
        delete operation;
    }
    return connected;
}

bool CLinkElementsParser::ParseStringMultiLinkElement(const IConstNamedAttributes& attributes)
{
    bool connected = false;
    Objects::CMultipleCaptureStringLink& link =
        AddMultiLink<Objects::CMultipleCaptureStringLink>(attributes, connected);
    link.SetSeparator(attributes.GetValue("separator"));
    return connected;
}


// Recording the ends is what makes the parse pass publish property params. A link from
// "knob.enabled" adds that id here, and ParseEnabledAttribute later finds it when it handles the
// element with id "knob". Nothing is added when one end is missing.
bool CLinkElementsParser::PreParseLink(const IConstNamedAttributes& attributes)
{
    const char* from = nullptr;
    const char* to = nullptr;
    if (!m_Context.ParseLinkEnds(attributes, from, to))
        return false;
    m_Context.GetRequiredIds().Add(from);
    m_Context.GetRequiredIds().Add(to);
    return true;
}

// Each list is split, so "a;b" requires a and b separately. PreParseLink would add the same text
// as one id.
bool CLinkElementsParser::PreParseMultiLink(const IConstNamedAttributes& attributes)
{
    const char* from = nullptr;
    const char* to = nullptr;
    if (!m_Context.ParseLinkEnds(attributes, from, to))
        return false;
    m_Context.AddIdList(from);
    m_Context.AddIdList(to);
    return true;
}

bool CLinkElementsParser::PreParseConnection(const IConstNamedAttributes& attributes)
{
    const char* id1 = nullptr;
    const char* id2 = nullptr;
    if (!m_Context.ParseConnectionEnds(attributes, id1, id2))
        return false;
    m_Context.GetRequiredIds().Add(id1);
    m_Context.GetRequiredIds().Add(id2);
    return true;
}

} // namespace AppEngine
} // namespace Zolva
