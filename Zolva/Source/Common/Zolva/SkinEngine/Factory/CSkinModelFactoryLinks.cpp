// The link elements of a model description: single links, multi-links and the parameter connection.

#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"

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

// Decides the m_TriggerOnModify flag of the links below. The flag is set when trigger_condition is
// exactly "modify", and other text leaves the flag off without an error.
bool LinkElementIsModifyOnly(const IConstNamedAttributes& attributes)
{
    return Containers::IsAttributeValue(attributes, "trigger_condition", "modify");
}

} // namespace

// Parameter multi-links pass the keyword to the lookup shared with the graphics code, while
// GetCurveMuxOperation builds an operation object from one of four signs. The keyword is handed on
// as read, so it is null when the attribute is missing.
Graphics::MuxFunction CSkinModelFactory::GetParamMuxFunction(const IConstNamedAttributes& attributes)
{
    return Graphics::GetMuxFunctionFromKeyword(attributes.GetValue("mux_function"));
}

// Turns the signs +, -, * and / into a new sum, difference, product or ratio of functions. The
// caller owns the result and has to delete it. Null means that the attribute is missing or holds
// other text; neither case is logged here, and the caller then sets no operation.
Math::TNFunctionsAggregate<Math::IFunction>* CSkinModelFactory::GetCurveMuxOperation(
    const IConstNamedAttributes& attributes)
{
    const char* keyword = attributes.GetValue("mux_function");
    // strcmp needs a real string, so a missing attribute has to leave before the comparisons.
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

// Hands a new link to the model, which owns it from then on, and passes on one command for each
// end. The ends are not connected here: a command holds the link, the setter and the id to look up
// in the objects dictionary. The returned reference is for setting further attributes; callers
// must not delete the link, even when they go on to return false.
template <class L>
L& CSkinModelFactory::AddSingleLink(L* link, const char* from, const char* to)
{
    link->SetMessageLog(m_pObjectsDictionary->GetMessageLog());
    m_pModel->AddPausable(link, true);
    AddLinkCommand(new TConnectCommand<L, typename L::Source>(*m_pObjectsDictionary, link, &L::SetSource, from));
    AddLinkCommand(new TConnectCommand<L, typename L::Target>(*m_pObjectsDictionary, link, &L::SetTarget, to));
    return *link;
}

// Reads both ends as ';' lists and makes one command for each id. With from "a;b" and to "c" this
// gives AddSource for a, AddSource for b and AddTarget for c. The callers have already given the
// link to the model, so a false return needs no clean-up. When the ends cannot be read, no command
// is made and the enabled attribute is not looked at.
template <class L>
bool CSkinModelFactory::QueueMultiLinkConnections(const IConstNamedAttributes& attributes, L& link)
{
    link.m_TriggerOnModify = LinkElementIsModifyOnly(attributes);
    const char* from = nullptr;
    const char* to = nullptr;
    if (!ParseLinkEnds(attributes, from, to))
        return false;
    const Core::CCharString inputs(from);
    Core::CCharStringTokenizer inputIds(inputs, ';');
    // An input or output whose object leaves the model leaves the link, which stops listening to it.
    for (inputIds.First(); !inputIds.IsEnd(); inputIds.Next())
    {
        auto* input = new TConnectCommand<L, typename L::Source>(*m_pObjectsDictionary, &link, &L::AddSource,
                                                                 inputIds.GetToken().GetString());
        input->SetReleaseMember(&L::RemoveSource);
        AddLinkCommand(input);
    }
    const Core::CCharString outputs(to);
    Core::CCharStringTokenizer outputIds(outputs, ';');
    for (outputIds.First(); !outputIds.IsEnd(); outputIds.Next())
    {
        auto* output = new TConnectCommand<L, typename L::Target>(*m_pObjectsDictionary, &link, &L::AddTarget,
                                                                  outputIds.GetToken().GetString());
        output->SetReleaseMember(&L::RemoveTarget);
        AddLinkCommand(output);
    }
    // The enabled attribute is handled here for the three multi-link elements, so their own
    // methods don't parse it again; a failure reaches them through this result.
    return ParseEnabledAttribute(attributes, link);
}

// Has three outcomes that callers must tell apart. Without a formula it returns true and a null
// function, so the caller may use a response curve instead. A valid formula gives true and a new
// function, which the caller hands on to its link. An invalid one gives false and null, and is
// logged.
bool CSkinModelFactory::ParseLinkFormula(const IConstNamedAttributes& attributes, const Math::IFunction*& function)
{
    function = nullptr;
    const char* formula = attributes.GetValue("formula");
    if (!formula)
        return true;
    // The variable attribute names the argument of the formula. Without it "2*x" works as it
    // stands, while "2*t" needs variable="t".
    const char* variable = attributes.GetValue("variable");
    function = Math::FormulaToFunction(formula, variable ? variable : "x");
    if (function)
        return true;
    Log(IMessageLog::kError, "Cannot create curve for link, invalid formula.");
    return false;
}

// Publishes the diff mode of a link as a parameter of its own, named after the link: id "gain"
// gives "gain.mode". The parameter works through the link's getter and setter, so it holds no
// second copy of the mode. Callers set the mode from the attributes first, because the descriptor
// is filled from the current value.
template <class Param, class L>
bool CSkinModelFactory::ParseLinkModeParam(const IConstNamedAttributes& attributes, L& link)
{
    const char* id = attributes.GetValue("id");
    if (!id)
        return true;
    Core::CCharString paramId(id);
    paramId.Append(".mode");
    // A link without an id, or whose mode nobody asked for, is complete without this parameter, so
    // both cases count as success.
    if (!m_pRequiredIds->Contains(paramId.GetString()))
        return true;
    Param* param = new Param(&link, &L::IsDiffMode, &L::SetDiffMode, nullptr, nullptr);
    // The texts follow the flag: "normal" stands for false and "diff" for true.
    SetFlagParamDescriptor(param->GetDescriptor(), link.IsDiffMode(), "normal;diff");
    return m_pModel->AddConnectedParam(paramId.GetString(), param, m_pRequiredIds, true);
}

// Builds the link first and judges it last. Once AddSingleLink has run, the link and its commands
// stay in the model, so a false result reports a bad attribute but does not undo the link.
bool CSkinModelFactory::ParseParamLinkElement(const IConstNamedAttributes& attributes)
{
    const char* from = nullptr;
    const char* to = nullptr;
    if (!ParseLinkEnds(attributes, from, to))
        return false;
    Objects::CCaptureParamLink& link = AddSingleLink(new Objects::CCaptureParamLink(), from, to);
    link.m_TriggerOnModify = LinkElementIsModifyOnly(attributes);
    link.SetDiffMode(Containers::IsAttributeValue(attributes, "mode", "diff"));
    const Math::IFunction* mapping = nullptr;
    const bool mapped = ParseLinkFormula(attributes, mapping);
    // A formula takes precedence over response_curve, which is read when there is no formula.
    // After an invalid formula neither is set, as mapped is false.
    if (mapping)
        link.SetMappingFunction(mapping, true);
    else if (mapped)
        link.SetResponseCurve(GetResponseCurveAttribute(attributes, "response_curve"));
    // The results are kept in separate variables and joined later. Joining the calls with && would
    // skip the remaining attributes after the first failure.
    const bool reverse = ParseReverseAttribute(attributes, link);
    const bool enabled = ParseEnabledAttribute(attributes, link);
    link.SetNormalized(Containers::IsAttributeValue(attributes, "normalized", "true"));
    const bool result = mapped && reverse && enabled;
    if (!result)
        return false;
    return ParseLinkModeParam<CLinkDiffModePropertyParam>(attributes, link);
}

// Works like a parameter link, but its class has a first and a second parameter instead of a
// source and a target, so AddSingleLink does not fit and the same steps are written out here. It
// reads no formula and no trigger_condition.
bool CSkinModelFactory::ParseParamConnectionElement(const IConstNamedAttributes& attributes)
{
    using Objects::CCaptureParamConnection;
    const char* id1 = nullptr;
    const char* id2 = nullptr;
    if (!ParseConnectionEnds(attributes, id1, id2))
        return false;
    CCaptureParamConnection* connection = new CCaptureParamConnection();
    connection->SetMessageLog(m_pObjectsDictionary->GetMessageLog());
    m_pModel->AddPausable(connection, true);
    AddLinkCommand(new TConnectCommand<CCaptureParamConnection, Objects::ICaptureParam>(
        *m_pObjectsDictionary, connection, &CCaptureParamConnection::SetFirstParam, id1));
    AddLinkCommand(new TConnectCommand<CCaptureParamConnection, Objects::ICaptureParam>(
        *m_pObjectsDictionary, connection, &CCaptureParamConnection::SetSecondParam, id2));
    connection->SetDiffMode(Containers::IsAttributeValue(attributes, "mode", "diff"));
    connection->SetResponseCurve(GetResponseCurveAttribute(attributes, "response_curve"));
    // The constraint is on unless the attribute says "false", whereas normalized below is off
    // unless it says "true".
    connection->SetConstraint(!Containers::IsAttributeValue(attributes, "constraint", "false"));
    const bool reverse = ParseReverseAttribute(attributes, *connection);
    const bool enabled = ParseEnabledAttribute(attributes, *connection);
    connection->SetNormalized(Containers::IsAttributeValue(attributes, "normalized", "true"));
    if (!reverse || !enabled)
        return false;
    return ParseLinkModeParam<CConnectionDiffModePropertyParam>(attributes, *connection);
}

// Reads the ends and the timer provider before it creates anything, because the link's constructor
// takes the provider by reference. A model without one gets a logged error and no link.
bool CSkinModelFactory::ParseParamAnimatedLinkElement(const IConstNamedAttributes& attributes)
{
    const char* from = nullptr;
    const char* to = nullptr;
    if (!ParseLinkEnds(attributes, from, to))
        return false;
    System::ITimerProvider* timers = GetValueElementTimers("link");
    if (!timers)
        return false;
    Objects::CCaptureParamTimeLink& link = AddSingleLink(new Objects::CCaptureParamTimeLink(*timers), from, to);
    link.m_TriggerOnModify = LinkElementIsModifyOnly(attributes);
    const bool refreshTime = ParseRefreshTimeAttribute(attributes, link);
    // -1 stands for a missing attribute and leaves the link's own duration in place. A duration of
    // 0 is passed on like other values.
    const int duration = Containers::GetIntAttribute(attributes, "duration_ms", -1);
    if (duration != -1)
        link.SetDuration(duration);
    const bool enabled = ParseEnabledAttribute(attributes, link);
    return refreshTime && enabled;
}

bool CSkinModelFactory::ParseParamToStringLinkElement(const IConstNamedAttributes& attributes)
{
    const char* from = nullptr;
    const char* to = nullptr;
    if (!ParseLinkEnds(attributes, from, to))
        return false;
    Objects::CCaptureParamToStringLink& link = AddSingleLink(new Objects::CCaptureParamToStringLink(), from, to);
    link.m_TriggerOnModify = LinkElementIsModifyOnly(attributes);
    const bool enabled = ParseEnabledAttribute(attributes, link);
    // Fills the converter inside the link in place. The outcome of this step is not part of the
    // result, which depends on the enabled attribute.
    ParseValueFormat(attributes, link.m_ValueToText);
    return enabled;
}

// Serves the link classes that need no more than two ends, the trigger flag and the enabled flag.
// L needs a default constructor, the Source and Target types with their setters, and
// m_TriggerOnModify.
template <class L>
bool CSkinModelFactory::ParseSingleLinkElement(const IConstNamedAttributes& attributes)
{
    const char* from = nullptr;
    const char* to = nullptr;
    if (!ParseLinkEnds(attributes, from, to))
        return false;
    L& link = AddSingleLink(new L(), from, to);
    link.m_TriggerOnModify = LinkElementIsModifyOnly(attributes);
    return ParseEnabledAttribute(attributes, link);
}

bool CSkinModelFactory::ParseCurveLinkElement(const IConstNamedAttributes& attributes)
{
    return ParseSingleLinkElement<Objects::CCaptureCurveLink>(attributes);
}

bool CSkinModelFactory::ParseSurfaceLinkElement(const IConstNamedAttributes& attributes)
{
    return ParseSingleLinkElement<Objects::CCaptureSurfaceLink>(attributes);
}

bool CSkinModelFactory::ParseStringLinkElement(const IConstNamedAttributes& attributes)
{
    return ParseSingleLinkElement<Objects::CCaptureStringLink>(attributes);
}

bool CSkinModelFactory::ParsePropertyLinkElement(const IConstNamedAttributes& attributes)
{
    return ParseSingleLinkElement<Objects::CCaptureCustomPropertyLink>(attributes);
}

// Gives the link to the model before reading the ends, so every later failure can return without
// deleting it. The remaining attributes are applied even when the ends were bad, and the results
// are joined at the end.
bool CSkinModelFactory::ParseParamMultiLinkElement(const IConstNamedAttributes& attributes)
{
    Objects::CMultipleCaptureParamLink* link = new Objects::CMultipleCaptureParamLink();
    link->SetMessageLog(m_pObjectsDictionary->GetMessageLog());
    m_pModel->AddPausable(link, true);
    const bool connected = QueueMultiLinkConnections(attributes, *link);
    const Math::IFunction* mapping = nullptr;
    const bool mapped = ParseLinkFormula(attributes, mapping);
    if (mapping)
        link->SetResponseFunction(mapping, true);
    else if (mapped)
        link->SetResponseCurve(GetResponseCurveAttribute(attributes, "response_curve"));
    link->SetMuxFunction(GetParamMuxFunction(attributes));
    link->SetNormalized(Containers::IsAttributeValue(attributes, "normalized", "true"));
    const bool reverse = ParseReverseAttribute(attributes, *link);
    // The presence of the attribute switches the limit on, so trigger_min="0" sets a limit at 0
    // and differs from leaving the attribute out. The lower and upper limits are independent of
    // each other.
    if (attributes.GetValue("trigger_min"))
    {
        link->EnableTriggerMin(true);
        link->SetTriggerMin(Containers::GetFloatAttribute(attributes, "trigger_min", 0.0f));
    }
    if (attributes.GetValue("trigger_max"))
    {
        link->EnableTriggerMax(true);
        link->SetTriggerMax(Containers::GetFloatAttribute(attributes, "trigger_max", 0.0f));
    }
    return connected && mapped && reverse;
}

bool CSkinModelFactory::ParseCurveMultiLinkElement(const IConstNamedAttributes& attributes)
{
    Objects::CMultipleCaptureCurveLink* link = new Objects::CMultipleCaptureCurveLink();
    link->SetMessageLog(m_pObjectsDictionary->GetMessageLog());
    m_pModel->AddPausable(link, true);
    const bool connected = QueueMultiLinkConnections(attributes, *link);
    Math::TNFunctionsAggregate<Math::IFunction>* operation = GetCurveMuxOperation(attributes);
    // The operation is passed by reference and ownership stays here, hence the delete. Without a
    // known sign the link keeps the operation it was constructed with, and the element still
    // counts as valid.
    if (operation)
    {
        link->SetOperation(*operation);
        delete operation;
    }
    return connected;
}

bool CSkinModelFactory::ParseStringMultiLinkElement(const IConstNamedAttributes& attributes)
{
    Objects::CMultipleCaptureStringLink* link = new Objects::CMultipleCaptureStringLink();
    link->SetMessageLog(m_pObjectsDictionary->GetMessageLog());
    m_pModel->AddPausable(link, true);
    const bool connected = QueueMultiLinkConnections(attributes, *link);
    // A missing separator attribute is passed on as null and does not affect the result.
    link->SetSeparator(attributes.GetValue("separator"));
    return connected;
}

} // namespace AppEngine
} // namespace Zolva
