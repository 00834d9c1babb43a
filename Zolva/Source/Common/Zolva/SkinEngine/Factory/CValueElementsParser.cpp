/*
 * Turns the attributes of value elements (parameters, strings, properties, curves, surfaces,
 * formulas, histories, animators) into objects registered in the skin model. The PreParse methods
 * have to run first: they ask the context to require the ids that elements refer to, and the Parse
 * methods build an element only if its id is required. An object that depends on others is
 * registered first, and its links are queued in the context to be made later. The methods share
 * their state through m_Context. A false result reports a failure but does not imply that nothing
 * was registered.
 */
#include "Zolva/SkinEngine/Factory/CValueElementsParser.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/CoreUtilities/TDestroyAdapter.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurveValueParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCustomProperty.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurface.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurfaceFromCurveOverTime.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurfaceValueParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCurveFromParamOverTime.h"
#include "Zolva/DataModel/Objects/CaptureObjects/TParametrizedCaptureObject.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/Descriptors/IParamInfo.h"
#include "Zolva/DataModel/Objects/Links/CCaptureParamAnimation.h"
#include "Zolva/DataModel/Objects/ValueTexts/CEnumToText.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamTextEnumValueBuilderString.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"
#include "Zolva/Math/Formula/FormulaToFunction.h"
#include "Zolva/Math/Functions/CConstantBinaryFunction.h"
#include "Zolva/Math/Functions/CConstantFunction.h"
#include "Zolva/SkinEngine/Factory/CEventConnector.h"
#include "Zolva/SkinEngine/Factory/CModelElementContext.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/Factory/CValueChangeScript.h"
#include "Zolva/SkinEngine/Factory/ModelPropertyParams.h"
#include "Zolva/SkinEngine/Factory/TConnectByRefCommand.h"
#include "Zolva/SkinEngine/Factory/TConnectCommand.h"
#include "Zolva/SkinEngine/Factory/TConnectFormulaNameCommand.h"
#include "Zolva/SkinEngine/Model/CJoinedText.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/SkinKeywordAttributes.h"
#include "Zolva/SkinEngine/Script/IAppScriptEngine.h"

#include <cstring>
#include <initializer_list>
#include <memory>

namespace Zolva {
namespace AppEngine {

using Containers::IConstNamedAttributes;
using Core::IMessageLog;

// An id that nothing requires is skipped with true, since that is no error. False covers an empty
// id, a refused registration and bad info attributes. In the last case the parameter stays in the
// model with its default value, but its script is not attached.
bool CValueElementsParser::ParseParamElement(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (!id || !*id)
    {
        m_Context.Log(IMessageLog::kError, "Cannot create parameter, id field is empty.");
        return false;
    }
    if (!m_Context.GetRequiredIds().Contains(id))
        return true;
    DataModel::Objects::CCaptureParam* param = new DataModel::Objects::CCaptureParam();
    const bool described = m_Context.ParseParamInfoAttributes(attributes, param->GetParamInfo());
    // Follows the parsing of the info attributes, because the default is read from the parameter's
    // info. It also precedes the connections below, so setting this first value does not run the
    // change script.
    param->SetValue(param->GetInfo().GetDefaultValue());
    if (!m_Context.GetModel().AddParam(id, param, &m_Context.GetRequiredIds(), true))
        return false;
    m_Context.ParsePersistentAndExposed(attributes, id);
    if (!described)
        return false;
    // Reached only by a registered parameter with valid info. Without a script engine, or when the
    // engine returns no command, the parameter simply has no script and the element still counts
    // as valid.
    const char* script = attributes.GetValue("on_value_changed_script");
    if (script)
    {
        IAppScriptEngine* engine = m_Context.GetFactory().GetScriptEngine();
        Core::ICommand* command = engine ? engine->CreateScriptCommand(script, id) : nullptr;
        if (command)
        {
            CValueChangeScript* const guard =
                new CValueChangeScript(*param, id, *command, m_Context.GetObjects().GetMessageLog());
            // The connectors below take the guard and the watch inside it by reference, so the
            // guard must stay alive while either is connected. Handing it to the model takes care
            // of its lifetime beyond this method.
            m_Context.GetModel().AdoptObject(new CoreUtilities::TDestroyAdapter<CValueChangeScript>(guard));
            // Both listeners hang on the same event. When the script changes its own parameter,
            // the event skips the running guard and the watch judges the new value. For a change
            // from outside, the guard runs the script and the watch, finding no script running,
            // does nothing.
            m_Context.GetModel().AddConnection(new CEventConnector(param->GetValueChangedEvent(), *guard), true);
            m_Context.GetModel().AddConnection(
                new CEventConnector(param->GetValueChangedEvent(), guard->GetWatch()), true);
        }
    }
    return true;
}

// Separates the two questions that callers ask about an id. The return value says whether the id
// is usable, and create says whether the object is required. An empty id gives false and false, an
// id that nothing requires gives true and false, a required one true and true.
bool CValueElementsParser::ParseValueElementId(const IConstNamedAttributes& attributes, const char* emptyIdMessage,
                                            const char*& id, bool& create)
{
    id = attributes.GetValue("id");
    create = false;
    if (!id || !*id)
    {
        m_Context.Log(IMessageLog::kError, emptyIdMessage);
        return false;
    }
    create = m_Context.GetRequiredIds().Contains(id);
    return true;
}

// Folds both answers of ParseValueElementId into one pointer for elements that have nothing to
// check when they are skipped. On null the caller returns result as it stands: false after the
// logged error for an empty id, true for an id that is not required.
const char* CValueElementsParser::RequiredValueElementId(const IConstNamedAttributes& attributes,
                                                         const char* emptyIdMessage, bool& result)
{
    const char* id = nullptr;
    bool create = false;
    result = ParseValueElementId(attributes, emptyIdMessage, id, create);
    return create ? id : nullptr;
}

// Each axis reads its own set of attributes, told apart by the prefix. The results are kept in
// variables before they are combined, because && between the calls would stop at a bad x axis and
// leave the y axis unparsed.
bool CValueElementsParser::ParseAxes(const IConstNamedAttributes& attributes, DataModel::Objects::CCurveInfo& info)
{
    const bool x = m_Context.ParseParamInfoAttributes(attributes, info.GetXParamInfo(), "x_");
    const bool y = m_Context.ParseParamInfoAttributes(attributes, info.GetYParamInfo(), "y_");
    return x && y;
}

// Same scheme as for curves with a third axis: if x fails, y and z are still parsed into the info,
// and the result is false.
bool CValueElementsParser::ParseAxes(const IConstNamedAttributes& attributes,
                                     DataModel::Objects::CSurfaceInfo& info)
{
    const bool x = m_Context.ParseParamInfoAttributes(attributes, info.GetXParamInfo(), "x_");
    const bool y = m_Context.ParseParamInfoAttributes(attributes, info.GetYParamInfo(), "y_");
    const bool z = m_Context.ParseParamInfoAttributes(attributes, info.GetZParamInfo(), "z_");
    return x && y && z;
}

bool CValueElementsParser::ParseStringElement(const IConstNamedAttributes& attributes)
{
    bool result = true;
    const char* id = RequiredValueElementId(attributes, "Cannot create string, id field is empty.", result);
    if (!id)
        return result;
    DataModel::Objects::CCaptureString* string = new DataModel::Objects::CCaptureString();
    DataModel::Objects::CStringInfo& info = string->GetStringInfo();
    // Has to come before SetValue below, which takes the initial value from the info and not from
    // the attribute.
    info.SetDefaultValue(attributes.GetValue("default"));
    m_Context.ParseNameAndComment(attributes, info);
    string->SetValue(info.GetDefaultValue());
    // A taken id is reported by the dictionary; the element itself stays valid.
    m_Context.GetModel().AddString(id, string, &m_Context.GetRequiredIds(), true);
    // Works from the id and the attributes, not from the string object, so it runs whether or not
    // AddString accepted the string.
    m_Context.ParsePersistentAndExposed(attributes, id);
    return true;
}

// Follows the pattern of ParseStringElement, except that a property gets no initial value here:
// the element supplies only its name and comment.
bool CValueElementsParser::ParsePropertyElement(const IConstNamedAttributes& attributes)
{
    bool result = true;
    const char* id = RequiredValueElementId(attributes, "Cannot create property, id field is empty.", result);
    if (!id)
        return result;
    DataModel::Objects::CCaptureCustomProperty* property = new DataModel::Objects::CCaptureCustomProperty();
    m_Context.ParseNameAndComment(attributes, property->GetCustomPropertyInfo());
    // A taken id is reported by the dictionary; the element itself stays valid.
    m_Context.GetModel().AddProperty(id, property, &m_Context.GetRequiredIds(), true);
    m_Context.ParsePersistentAndExposed(attributes, id);
    return true;
}

// Checks the formula before asking whether the parameter is required, so a broken formula is
// reported even for a parameter that would be skipped.
bool CValueElementsParser::ParseFormulaParamElement(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (!id || !*id)
    {
        m_Context.Log(IMessageLog::kError, "Cannot create param, id field is empty.");
        return false;
    }
    // Held by a unique_ptr so that the early returns below free the parsed formula; release() ends
    // that hold once the parameter is constructed with it.
    std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> formula(
        Math::FormulaToParametrizedConstant(attributes.GetValue("formula")));
    if (!formula)
    {
        m_Context.Log(IMessageLog::kError, "Cannot create param, invalid formula.");
        return false;
    }
    if (!m_Context.GetRequiredIds().Contains(id))
        return true;
    DataModel::Objects::CParametrizedCaptureParam* param =
        new DataModel::Objects::CParametrizedCaptureParam(formula.release());
    const bool described = m_Context.ParseParamInfoAttributes(attributes, param->GetParamInfo());
    // The info attributes are parsed before this call, and param is used afterwards only if
    // registration succeeded. Bad info alone does not stop the formula from being connected; it
    // only turns the result false.
    const bool registered = m_Context.GetModel().AddConnectedConstParam(id, param, &m_Context.GetRequiredIds(), true);
    if (registered)
    {
        m_Context.ParsePersistentAndExposed(attributes, id);
        // The names in the formula are ids of other objects, which may be defined later in the
        // model, so they are queued here instead of being looked up at once.
        m_Context.QueueFormulaConnections(*param, id);
    }
    return described && registered;
}

// Both ids are checked before the required test, so an animator without a target is an error even
// if nothing uses it. Later failures differ in what they leave behind: without timers nothing is
// created, while a bad refresh time or enabled attribute leaves the animator registered with its
// link queued.
bool CValueElementsParser::ParseParamAnimatorElement(const IConstNamedAttributes& attributes)
{
    using DataModel::Objects::CCaptureParamAnimation;
    const char* id = attributes.GetValue("id");
    const char* paramId = attributes.GetValue("param_id");
    if (!id || !*id || !paramId || !*paramId)
    {
        m_Context.Log(IMessageLog::kError, "Cannot create parameter animator, id or param_id field is empty.");
        return false;
    }
    if (!m_Context.GetRequiredIds().Contains(id))
        return true;
    // Fetched before the animator is created, because its constructor takes the timers by
    // reference and cannot do without them.
    System::ITimerProvider* timers = m_Context.GetTimers("parameter animator");
    if (!timers)
        return false;
    CCaptureParamAnimation* animator = new CCaptureParamAnimation(*timers);
    if (!m_Context.GetModel().AddConnectedParam(id, animator, &m_Context.GetRequiredIds(), true))
        return false;
    m_Context.ParsePersistentAndExposed(attributes, id);
    m_Context.GetModel().AddPausable(animator, false);
    // The target is named by id and connected when the queued command runs, so the animated
    // parameter may come after the animator.
    auto* connect = new TConnectByRefCommand<CCaptureParamAnimation, DataModel::Objects::ICaptureParam>(
        m_Context.GetObjects(), animator, &CCaptureParamAnimation::Connect, paramId);
    // Releasing the link calls Disconnect on the animator through a captured raw pointer, so the
    // animator must still exist at that moment.
    connect->SetRelease([animator] { animator->Disconnect(); });
    m_Context.AddLinkCommand(connect);
    const bool refreshTime = m_Context.ParseRefreshTimeAttribute(attributes, *animator);
    const bool enabled = m_Context.ParseEnabledAttribute(attributes, *animator);
    // Here -1 stands for no duration given. Without the attribute the animator keeps its own
    // transition time; duration_ms of 250 sets 250, and an explicit -1 acts like a missing
    // attribute.
    const int duration = Containers::GetIntAttribute(attributes, "duration_ms", -1);
    if (duration != -1)
        animator->SetTransitionTime(duration);
    return refreshTime && enabled;
}

bool CValueElementsParser::ParseCurveElement(const IConstNamedAttributes& attributes)
{
    bool result = true;
    const char* id = RequiredValueElementId(attributes, "Cannot create curve, id field is empty.", result);
    if (!id)
        return result;
    DataModel::Objects::CCaptureCurve* curve = new DataModel::Objects::CCaptureCurve();
    DataModel::Objects::CCurveInfo& info = curve->GetCurveInfo();
    const bool axes = ParseAxes(attributes, info);
    // Gives the curve a value before anything writes to it: a flat line at the default of the Y
    // axis. With a Y default of 20, the curve yields 20 for every x. ParseAxes must therefore have
    // filled the info already.
    curve->SetValue(Math::CConstantFunction(info.GetYInfo().GetDefaultValue()));
    const bool registered = m_Context.GetModel().AddCurve(id, curve, &m_Context.GetRequiredIds(), true);
    // Done even if AddCurve refused the curve, as only the id and the attributes are needed. Bad
    // axes or a refused registration show up in the result alone.
    m_Context.ParsePersistentAndExposed(attributes, id);
    return axes && registered;
}

// Uses ParseValueElementId instead of RequiredValueElementId because the formula is to be checked
// even when the curve is not required; create is looked at only after that check.
bool CValueElementsParser::ParseFormulaCurveElement(const IConstNamedAttributes& attributes)
{
    const char* id = nullptr;
    bool create = false;
    if (!ParseValueElementId(attributes, "Cannot create curve, id field is empty.", id, create))
        return false;
    // The fallback to x applies only when the attribute is missing. With variable set to t, the
    // formula is parsed as a function of t.
    const char* variable = attributes.GetValue("variable");
    std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>> formula(
        Math::FormulaToParametrizedFunction(attributes.GetValue("formula"), variable ? variable : "x"));
    if (!formula)
    {
        m_Context.Log(IMessageLog::kError, "Cannot create curve, invalid formula.");
        return false;
    }
    if (!create)
        return true;
    // Unlike a plain curve, this one gets no start value here, since its value comes from the
    // formula. It is registered as a const curve, and the connections for the formula's names are
    // queued only after that succeeded.
    DataModel::Objects::CParametrizedCaptureCurve* curve =
        new DataModel::Objects::CParametrizedCaptureCurve(formula.release());
    DataModel::Objects::CCurveInfo& info = curve->GetCurveInfo();
    const bool axes = ParseAxes(attributes, info);
    const bool registered = m_Context.GetModel().AddConnectedConstCurve(id, curve, &m_Context.GetRequiredIds(), true);
    if (registered)
    {
        m_Context.ParsePersistentAndExposed(attributes, id);
        m_Context.QueueFormulaConnections(*curve, id);
    }
    return axes && registered;
}

// Shared by both histories: O is the history type, S the type of the source it records, and
// PausedParam the parameter type that exposes its paused state. The history must be newly created
// and not yet registered. On success it is in the model with its source link queued, and a second
// parameter for pausing is added if something requires it.
template <class O, class S, class PausedParam>
bool CValueElementsParser::ParseHistoryElement(const IConstNamedAttributes& attributes, const char* id, O* history,
                                            const char* sourceAttribute)
{
    // Without duration_ms the history covers 5000 ms.
    history->SetDuration(Containers::GetIntAttribute(attributes, "duration_ms", 5000));
    const bool refreshTime = m_Context.ParseRefreshTimeAttribute(attributes, *history);
    auto& info = history->GetObjectInfo();
    info.SetComment(attributes.GetValue("comment"));
    info.SetName(attributes.GetValue("name"));
    // Set before registration, so the history enters the model in its configured state. The
    // default of the paused parameter further down is read back from it.
    history->SetPaused(Containers::IsAttributeValue(attributes, "paused", "true"));
    // Overload resolution on the type of history picks the matching RegisterHistory. After a
    // refusal history is not used again, and neither the link nor the paused parameter is created.
    if (!RegisterHistory(id, history))
        return false;
    m_Context.ParsePersistentAndExposed(attributes, id);
    auto* connect = new TConnectByRefCommand<O, S>(m_Context.GetObjects(), history, &O::Connect,
                                                   attributes.GetValue(sourceAttribute));
    // The command and this callback keep the raw history pointer, so the history has to outlive
    // the queued link.
    connect->SetRelease([history] { history->Disconnect(); });
    m_Context.AddLinkCommand(connect);
    // The paused parameter has an id of its own, derived from the history's: a history called
    // speed gets speed.paused. Another element that refers to that id makes it required.
    Core::CCharString pausedId(id);
    pausedId.Append(".paused");
    // Returning refreshTime serves both cases: false if the refresh time was bad, true if merely
    // nobody requires the paused parameter. In both, the history itself stays registered and
    // linked.
    if (!refreshTime || !m_Context.GetRequiredIds().Contains(pausedId.GetString()))
        return refreshTime;
    // Reads and writes go through IsPaused and SetPaused of the history, so changing this
    // parameter pauses or resumes the recording.
    PausedParam* paused = new PausedParam(history, &O::IsPaused, &O::SetPaused, nullptr, nullptr);
    DataModel::Objects::CParamInfo& pausedInfo = paused->GetDescriptor();
    pausedInfo.SetType(DataModel::Objects::ParamTypeBoolean);
    pausedInfo.SetMin(0);
    pausedInfo.SetMax(1);
    // The values match the order of the texts below: 0 is running and 1 is paused. An element with
    // paused set to true thus starts with a default of 1.
    pausedInfo.SetDefaultValue(history->IsPaused() ? 1 : 0);
    pausedInfo.SetValueToText(new DataModel::Objects::CEnumToText("running;paused", 0), true);
    return m_Context.GetModel().AddConnectedParam(pausedId.GetString(), paused, &m_Context.GetRequiredIds(), true);
}

// A recorded parameter forms a curve, so this overload registers it among the const curves, where
// other elements find it by id like a formula curve.
bool CValueElementsParser::RegisterHistory(const char* id, DataModel::Objects::CCurveFromParamOverTime* history)
{
    return m_Context.GetModel().AddConnectedConstCurve(id, history, &m_Context.GetRequiredIds(), true);
}

// The counterpart for recorded curves, which form a surface and are registered as one.
bool CValueElementsParser::RegisterHistory(const char* id,
                                           DataModel::Objects::CCaptureSurfaceFromCurveOverTime* history)
{
    return m_Context.GetModel().AddConnectedConstSurface(id, history, &m_Context.GetRequiredIds(), true);
}

bool CValueElementsParser::ParseCurveFromParamOverTimeElement(const IConstNamedAttributes& attributes)
{
    bool result = true;
    const char* id = RequiredValueElementId(attributes, "Cannot create curve, id field is empty.", result);
    if (!id)
        return result;
    // Checked before the history is created, because its constructor needs the timers and a return
    // here then leaves nothing to free.
    System::ITimerProvider* timers = m_Context.GetTimers("curve");
    if (!timers)
        return false;
    // The missing parameter serves as the source until the queued link connects the one named by
    // param_id.
    return ParseHistoryElement<DataModel::Objects::CCurveFromParamOverTime, DataModel::Objects::IConstCaptureParam,
                               CCurveHistoryPausedPropertyParam>(
        attributes, id,
        new DataModel::Objects::CCurveFromParamOverTime(m_Context.GetModel().GetMissingParam(), *timers),
        "param_id");
}

// Builds a parameter whose value is that of a curve at a position given by another parameter. It
// is registered before curve_id and x_param_id are checked, so a missing attribute gives an error
// and false while the parameter stays in the model.
bool CValueElementsParser::ParseCurveValueParamElement(const IConstNamedAttributes& attributes)
{
    using DataModel::Objects::CCaptureCurveValueParam;
    bool result = true;
    const char* id = RequiredValueElementId(attributes, "Cannot create curve, id field is empty.", result);
    if (!id)
        return result;
    // Starts with the model's missing curve and missing parameter as inputs, so neither pointer is
    // null before the queued links have run.
    CCaptureCurveValueParam* param =
        new CCaptureCurveValueParam(&m_Context.GetModel().GetMissingCurve(), &m_Context.GetModel().GetMissingParam());
    if (!m_Context.GetModel().AddConnectedConstParam(id, param, &m_Context.GetRequiredIds(), true))
        return false;
    const char* curveId = attributes.GetValue("curve_id");
    const char* xId = attributes.GetValue("x_param_id");
    if (curveId)
    {
        auto* curve = new TConnectCommand<CCaptureCurveValueParam, DataModel::Objects::IConstCaptureCurve>(
            m_Context.GetObjects(), param, &CCaptureCurveValueParam::ConnectCurve, curveId);
        // The release object is the same placeholder that the parameter was constructed with, so a
        // released link does not leave it pointing at a curve that may be gone.
        curve->SetReleaseObject(&m_Context.GetModel().GetMissingCurve());
        m_Context.AddLinkCommand(curve);
        // Nested in the test for curve_id, so both attributes are needed to reach the return with
        // true. With curve_id alone, the curve link is already queued when the error below is
        // logged.
        if (xId)
        {
            auto* x = new TConnectCommand<CCaptureCurveValueParam, DataModel::Objects::IConstCaptureParam>(
                m_Context.GetObjects(), param, &CCaptureCurveValueParam::ConnectPosition, xId);
            x->SetReleaseObject(&m_Context.GetModel().GetMissingParam());
            m_Context.AddLinkCommand(x);
            return true;
        }
    }
    m_Context.Log(IMessageLog::kError, "Cannot create curve, an id field is missing.");
    return false;
}

bool CValueElementsParser::ParseSurfaceElement(const IConstNamedAttributes& attributes)
{
    bool result = true;
    const char* id = RequiredValueElementId(attributes, "Cannot create surface, id field is empty.", result);
    if (!id)
        return result;
    DataModel::Objects::CCaptureSurface* surface = new DataModel::Objects::CCaptureSurface();
    DataModel::Objects::CSurfaceInfo& info = surface->GetSurfaceInfo();
    const bool axes = ParseAxes(attributes, info);
    // The surface starts flat at the default of the Z axis: with a Z default of 3 it yields 3 for
    // every pair of x and y. ParseAxes has to run before this.
    surface->SetValue(Math::CConstantBinaryFunction(info.GetZInfo().GetDefaultValue()));
    const bool registered = m_Context.GetModel().AddSurface(id, surface, &m_Context.GetRequiredIds(), true);
    m_Context.ParsePersistentAndExposed(attributes, id);
    return axes && registered;
}

// Works like ParseFormulaCurveElement: the id is checked first, then the formula, and only then
// whether the surface is required.
bool CValueElementsParser::ParseFormulaSurfaceElement(const IConstNamedAttributes& attributes)
{
    const char* id = nullptr;
    bool create = false;
    if (!ParseValueElementId(attributes, "Cannot create surface, id field is empty.", id, create))
        return false;
    // The two names fall back independently of each other. With x_variable set to t and no
    // y_variable, the formula is parsed as a function of t and y.
    const char* xVariable = attributes.GetValue("x_variable");
    const char* yVariable = attributes.GetValue("y_variable");
    std::unique_ptr<Math::TIParametrizedFunction<Math::IBinaryFunction>> formula(
        Math::FormulaToParametrizedBinaryFunction(attributes.GetValue("formula"), xVariable ? xVariable : "x",
                                                  yVariable ? yVariable : "y"));
    if (!formula)
    {
        m_Context.Log(IMessageLog::kError, "Cannot create surface, invalid formula.");
        return false;
    }
    if (!create)
        return true;
    DataModel::Objects::CParametrizedCaptureSurface* surface =
        new DataModel::Objects::CParametrizedCaptureSurface(formula.release());
    DataModel::Objects::CSurfaceInfo& info = surface->GetSurfaceInfo();
    const bool axes = ParseAxes(attributes, info);
    const bool registered =
        m_Context.GetModel().AddConnectedConstSurface(id, surface, &m_Context.GetRequiredIds(), true);
    // Connections are queued only for a registered surface, because they refer to it; after a
    // refusal the pointer is left alone.
    if (registered)
    {
        m_Context.ParsePersistentAndExposed(attributes, id);
        m_Context.QueueFormulaConnections(*surface, id);
    }
    return axes && registered;
}

bool CValueElementsParser::ParseSurfaceFromCurveOverTimeElement(const IConstNamedAttributes& attributes)
{
    bool result = true;
    const char* id = RequiredValueElementId(attributes, "Cannot create surface, id field is empty.", result);
    if (!id)
        return result;
    System::ITimerProvider* timers = m_Context.GetTimers("surface");
    if (!timers)
        return false;
    // Same path as the curve history, one dimension up: the source is a curve named by curve_id,
    // and the missing curve fills in until the link is made.
    return ParseHistoryElement<DataModel::Objects::CCaptureSurfaceFromCurveOverTime,
                               DataModel::Objects::IConstCaptureCurve, CSurfaceHistoryPausedPropertyParam>(
        attributes, id,
        new DataModel::Objects::CCaptureSurfaceFromCurveOverTime(m_Context.GetModel().GetMissingCurve(), *timers),
        "curve_id");
}

// The counterpart of ParseCurveValueParamElement for a surface, with a position on two axes. All
// three inputs start as placeholders and the parameter is registered before the source attributes
// are checked.
bool CValueElementsParser::ParseSurfaceValueParamElement(const IConstNamedAttributes& attributes)
{
    using DataModel::Objects::CCaptureSurfaceValueParam;
    using DataModel::Objects::IConstCaptureParam;
    bool result = true;
    const char* id = RequiredValueElementId(attributes, "Cannot create surface, id field is empty.", result);
    if (!id)
        return result;
    CCaptureSurfaceValueParam* param = new CCaptureSurfaceValueParam(
        &m_Context.GetModel().GetMissingSurface(), &m_Context.GetModel().GetMissingParam(),
        &m_Context.GetModel().GetMissingParam());
    if (!m_Context.GetModel().AddConnectedConstParam(id, param, &m_Context.GetRequiredIds(), true))
        return false;
    const char* surfaceId = attributes.GetValue("surface_id");
    const char* xId = attributes.GetValue("x_param_id");
    const char* yId = attributes.GetValue("y_param_id");
    // The links are queued in the order surface, x, y, and the first missing attribute ends the
    // chain. With surface_id and y_param_id but no x_param_id, only the surface link is queued, y
    // is not looked at, and the error is logged.
    if (surfaceId)
    {
        auto* surface = new TConnectCommand<CCaptureSurfaceValueParam, DataModel::Objects::IConstCaptureSurface>(
            m_Context.GetObjects(), param, &CCaptureSurfaceValueParam::ConnectSurface, surfaceId);
        surface->SetReleaseObject(&m_Context.GetModel().GetMissingSurface());
        m_Context.AddLinkCommand(surface);
        if (xId)
        {
            auto* x = new TConnectCommand<CCaptureSurfaceValueParam, IConstCaptureParam>(
                m_Context.GetObjects(), param, &CCaptureSurfaceValueParam::ConnectX, xId);
            x->SetReleaseObject(&m_Context.GetModel().GetMissingParam());
            m_Context.AddLinkCommand(x);
            if (yId)
            {
                auto* y = new TConnectCommand<CCaptureSurfaceValueParam, IConstCaptureParam>(
                    m_Context.GetObjects(), param, &CCaptureSurfaceValueParam::ConnectY, yId);
                y->SetReleaseObject(&m_Context.GetModel().GetMissingParam());
                m_Context.AddLinkCommand(y);
                return true;
            }
        }
    }
    m_Context.Log(IMessageLog::kError, "Cannot create surface, an id field is missing.");
    return false;
}

// For elements that refer to no other object: only their own id can become required. This cannot
// fail, as an empty id is reported later by the Parse method.
bool CValueElementsParser::PreParseMarkedObject(const IConstNamedAttributes& attributes)
{
    m_Context.RequireIdWhenMarked(attributes);
    return true;
}

// Asks the context for the object behind each named attribute, then for the element's own id if it
// is marked. The result is true even if an attribute is missing; complaining about that is left to
// the Parse methods.
bool CValueElementsParser::RequireSources(const IConstNamedAttributes& attributes,
                                          std::initializer_list<const char*> names)
{
    for (const char* name : names)
        m_Context.RequireObjectFromAttribute(attributes, name);
    m_Context.RequireIdWhenMarked(attributes);
    return true;
}

// Covers elements whose only source is param_id, the attribute read by the parameter animator and
// the curve history.
bool CValueElementsParser::PreParseParamSource(const IConstNamedAttributes& attributes)
{
    return RequireSources(attributes, {"param_id"});
}

// The names must match the attributes that ParseCurveValueParamElement links. A source left out
// here might not be required by anything, and would then not be built.
bool CValueElementsParser::PreParseCurveValueParam(const IConstNamedAttributes& attributes)
{
    return RequireSources(attributes, {"curve_id", "x_param_id"});
}

// For the surface history, whose one source is a curve.
bool CValueElementsParser::PreParseCurveSource(const IConstNamedAttributes& attributes)
{
    return RequireSources(attributes, {"curve_id"});
}

// Names the same three attributes that ParseSurfaceValueParamElement links; keep the two lists in
// step.
bool CValueElementsParser::PreParseSurfaceValueParam(const IConstNamedAttributes& attributes)
{
    return RequireSources(attributes, {"surface_id", "x_param_id", "y_param_id"});
}

// Finds the objects that a formula depends on by parsing it once just for its names. F is the kind
// of function and has to be given explicitly, while Parse is deduced from the lambda, which
// returns a new object that the caller owns. The Parse methods later parse the text again to build
// the real object.
template <class F, class Parse>
bool CValueElementsParser::RequireFormulaNames(const IConstNamedAttributes& attributes, Parse parse)
{
    bool result = true;
    const char* id = attributes.GetValue("id");
    // Without an id the formula is not examined and the result stays true; the matching Parse
    // method logs the empty id.
    if (id && *id)
    {
        const std::unique_ptr<Math::TIParametrizedFunction<F>> formula(parse(attributes.GetValue("formula")));
        result = m_Context.RequireFormulaParameters<F>(id, formula.get());
    }
    m_Context.RequireIdWhenMarked(attributes);
    return result;
}

// A parameter's formula is a constant without variables, so the lambda has only the text to pass
// on.
bool CValueElementsParser::PreParseFormulaParam(const IConstNamedAttributes& attributes)
{
    return RequireFormulaNames<Math::IConstant>(
        attributes, [](const char* text) { return Math::FormulaToParametrizedConstant(text); });
}

// The names are the same whatever the element calls its variables.
bool CValueElementsParser::PreParseFormulaCurve(const IConstNamedAttributes& attributes)
{
    return RequireFormulaNames<Math::IFunction>(
        attributes, [](const char* text) { return Math::FormulaToParametrizedFunction(text, "x"); });
}

bool CValueElementsParser::PreParseFormulaSurface(const IConstNamedAttributes& attributes)
{
    return RequireFormulaNames<Math::IBinaryFunction>(
        attributes, [](const char* text) { return Math::FormulaToParametrizedBinaryFunction(text, "x", "y"); });
}

} // namespace AppEngine
} // namespace Zolva
