// The value elements of a model description: parameters, curves, surfaces, strings and properties.

#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Core/IMessageLog.h"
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
#include "Zolva/SkinEngine/Factory/ModelPropertyParams.h"
#include "Zolva/SkinEngine/Factory/TConnectCommand.h"
#include "Zolva/SkinEngine/Factory/CEventConnector.h"
#include "Zolva/SkinEngine/Factory/TConnectByRefCommand.h"
#include "Zolva/SkinEngine/Factory/TConnectFormulaNameCommand.h"
#include "Zolva/SkinEngine/Model/CJoinedText.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/SkinKeywordAttributes.h"
#include "Zolva/SkinEngine/Script/IAppScriptEngine.h"

#include <cstring>
#include <memory>

namespace Zolva {
namespace AppEngine {

using Containers::IConstNamedAttributes;
using Core::IMessageLog;

namespace {

// The name of a value attribute under a prefix ("x_", "y_" or none).
CJoinedText ValueElementAttributeName(const char* prefix, const char* name)
{
    // Prefix "x_" and name "max" give "x_max", and an empty prefix gives "max". The text belongs
    // to the returned object, so callers that use it more than once keep that object in a local
    // variable.
    return CJoinedText(prefix, name);
}

// The number of ';' in a list: the number of its items less one.
int ValueElementSeparatorCount(const char* list)
{
    // "off;low;high" gives 2. An empty list gives 0 and so counts as one item, and a ';' at the
    // end counts as the start of another item.
    int count = 0;
    for (const char* c = list; *c; ++c)
        if (*c == ';')
            ++count;
    return count;
}

} // namespace

// Fills one descriptor from the attributes under a prefix, so the same code serves a parameter and
// the axes of curves and surfaces. Type, limits, default and unit come first, then the texts for
// the values. The result is false in one case: the enumeration list was wanted as a string object,
// but its id could not be registered. A range that does not fit the list is a warning.
bool CSkinModelFactory::ParseParamInfoAttributes(const IConstNamedAttributes& attributes,
                                                 DataModel::Objects::IParamInfo& info, const char* prefix)
{
    namespace Objects = DataModel::Objects;
    if (!prefix)
        prefix = "";
    const CJoinedText typeName = ValueElementAttributeName(prefix, "type");
    const int type = GetParamTypeAttribute(attributes, typeName.GetString());
    info.SetType(type);
    // Has to come before the limits are read, because the values set here are the fallback for a
    // missing min or max. An explicit attribute still replaces them.
    if (type == Objects::ParamTypeBoolean || type == Objects::ParamTypeTrigger)
    {
        info.SetMin(0);
        info.SetMax(1);
    }
    const CJoinedText maxName = ValueElementAttributeName(prefix, "max");
    // Kept to tell a written max from an inherited one, since the enumeration check below warns
    // about a written max.
    const char* maxText = attributes.GetValue(maxName.GetString());
    // Each fallback is the value already in the descriptor, so a missing attribute changes
    // nothing.
    info.SetMax(Containers::GetDoubleAttribute(attributes, maxName.GetString(), info.GetMax()));
    info.SetMin(Containers::GetDoubleAttribute(attributes, ValueElementAttributeName(prefix, "min").GetString(),
                                               info.GetMin()));
    info.SetDefaultValue(Containers::GetDoubleAttribute(
        attributes, ValueElementAttributeName(prefix, "default").GetString(), info.GetDefaultValue()));
    info.SetUnit(attributes.GetValue(ValueElementAttributeName(prefix, "unit").GetString()));
    ParseNameAndComment(attributes, info, prefix);

    // One decimal and the bare value are the starting format, which ParseValueFormat may change.
    // That call gets no prefix, unlike the others, so the axes of a curve or surface share one set
    // of format attributes.
    Objects::CParamValueToText* valueToText = new Objects::CParamValueToText("%.1f", false, "{value}");
    ParseValueFormat(attributes, *valueToText);
    // The builder holds a pointer to the descriptor, so neither may be deleted while the other
    // still uses it. Every path below hands the builder to the model, which takes care of that
    // order.
    Objects::CParamTextEnumValueBuilderString* enumValues =
        new Objects::CParamTextEnumValueBuilderString(&info, valueToText);
    enumValues->SetCaseSensitive(Containers::IsAttributeValue(
        attributes, ValueElementAttributeName(prefix, "case_sensitive").GetString(), "true"));

    // The list counts when the type attribute is "enumeration" as well; for another type it is
    // ignored and the limits stay as read.
    const CJoinedText enumValuesName = ValueElementAttributeName(prefix, "enum_values");
    const char* list = attributes.GetValue(enumValuesName.GetString());
    if (list && Containers::IsAttributeValue(attributes, typeName.GetString(), "enumeration"))
    {
        const int separators = ValueElementSeparatorCount(list);
        // With min 0, max 3 and "a;b;c", the range is 3 but the list has 2 separators, so the
        // warning is logged and max becomes 2. The list wins over the written max, and the element
        // stays valid.
        if (maxText && info.GetMax() - info.GetMin() != separators)
            Log(IMessageLog::kWarning,
                "the number of values in the enumeration list is different from specified min/max range");
        // The items take consecutive values from min upwards: three items with min 1 run from 1 to
        // 3.
        info.SetMax(info.GetMin() + separators);
        // The list is both the default and the current value, so the string starts out equal to
        // its default.
        enumValues->GetStringInfo().SetDefaultValue(list);
        enumValues->SetValue(list);
    }
    enumValues->GetStringInfo().SetName("Enum Values");

    // The list can itself be an object of the model, named after the element and the attribute.
    // Parameter "mode" gives "mode.enum_values", and the x axis of curve "c" gives
    // "c.x_enum_values". This happens when that id is required; otherwise the builder is added
    // below as a connection without an id.
    const char* id = attributes.GetValue("id");
    if (id && *id)
    {
        const CJoinedText dotted(id, ".");
        const CJoinedText stringId(dotted.GetString(), enumValuesName.GetString());
        if (m_pRequiredIds->Contains(stringId.GetString()))
        {
            if (m_pModel->AddConnectedString(stringId.GetString(), enumValues, m_pRequiredIds, true))
                return true;
            // The model owns the builder but, its id being taken, does not list it as a connection: list it (not
            // owned a second time) so that the model detaches it from the descriptor before deleting either.
            m_pModel->AddConnection(enumValues, false);
            return false;
        }
    }
    // Reached without an id, or when nothing refers to the list. The model still has to own the
    // builder, which exists for every type, not just for enumerations.
    m_pModel->AddConnection(enumValues, true);
    return true;
}

// Creates the parameter when its id is required; otherwise the element is valid and is skipped
// without reading its other attributes. An empty id is an error in either case.
bool CSkinModelFactory::ParseParamElement(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (!id || !*id)
    {
        Log(IMessageLog::kError, "Cannot create parameter, id field is empty.");
        return false;
    }
    if (!m_pRequiredIds->Contains(id))
        return true;
    DataModel::Objects::CCaptureParam* param = new DataModel::Objects::CCaptureParam();
    // The descriptor has to be filled before the next line, which takes the starting value from
    // its default.
    const bool described = ParseParamInfoAttributes(attributes, param->GetParamInfo());
    param->SetValue(param->GetInfo().GetDefaultValue());
    if (!m_pModel->AddParam(id, param, m_pRequiredIds, true))
        return false;
    ParsePersistentAndExposed(attributes, id);
    // The check comes after the registration, so a parameter whose enumeration string failed still
    // exists under its id. It gets no script, and the element reports failure.
    if (!described)
        return false;
    const char* script = attributes.GetValue("on_value_changed_script");
    if (script)
    {
        // Without a script engine, or when the engine returns no command, the parameter is left
        // without a handler and the element still succeeds.
        IAppScriptEngine* engine = GetScriptEngine();
        Core::ICommand* command = engine ? engine->CreateScriptCommand(script, id) : nullptr;
        // The connector is made after the starting value was set, so setting that value does not
        // run the script. The model owns the connector.
        if (command)
            m_pModel->AddConnection(new CEventConnector(param->GetValueChangedEvent(), *command), true);
    }
    return true;
}

// Separates two reasons for not creating an object. False means that the id is missing or empty,
// which is logged with the caller's message. True with create false means that the id is fine but
// not required, and the caller should return success. Callers therefore test the result first and
// create second.
bool CSkinModelFactory::ParseValueElementId(const IConstNamedAttributes& attributes, const char* emptyIdMessage,
                                            const char*& id, bool& create)
{
    id = attributes.GetValue("id");
    create = false;
    if (!id || !*id)
    {
        Log(IMessageLog::kError, emptyIdMessage);
        return false;
    }
    create = m_pRequiredIds->Contains(id);
    return true;
}

// Returns null after logging, so the caller just has to stop. The kind goes into the message:
// "curve" gives "Cannot create curve, the model has no timer provider."
System::ITimerProvider* CSkinModelFactory::GetValueElementTimers(const char* kind)
{
    System::ITimerProvider* timers = m_pModel->GetTimerProvider();
    if (!timers)
    {
        Core::CCharString message("Cannot create ");
        message.Append(kind);
        message.Append(", the model has no timer provider.");
        Log(IMessageLog::kError, message.GetString());
    }
    return timers;
}

bool CSkinModelFactory::ParseStringElement(const IConstNamedAttributes& attributes)
{
    const char* id = nullptr;
    bool create = false;
    if (!ParseValueElementId(attributes, "Cannot create string, id field is empty.", id, create))
        return false;
    if (!create)
        return true;
    DataModel::Objects::CCaptureString* string = new DataModel::Objects::CCaptureString();
    DataModel::Objects::CStringInfo& info = string->GetStringInfo();
    // A missing attribute reaches the descriptor as null. The starting value is then read back
    // from the descriptor and not from the attribute.
    info.SetDefaultValue(attributes.GetValue("default"));
    ParseNameAndComment(attributes, info);
    string->SetValue(info.GetDefaultValue());
    // A taken id is reported by the dictionary; the element itself stays valid.
    m_pModel->AddString(id, string, m_pRequiredIds, true);
    // Runs whether or not the id was free, since the result of AddString is not used.
    ParsePersistentAndExposed(attributes, id);
    return true;
}

bool CSkinModelFactory::ParsePropertyElement(const IConstNamedAttributes& attributes)
{
    const char* id = nullptr;
    bool create = false;
    if (!ParseValueElementId(attributes, "Cannot create property, id field is empty.", id, create))
        return false;
    if (!create)
        return true;
    DataModel::Objects::CCaptureCustomProperty* property = new DataModel::Objects::CCaptureCustomProperty();
    // A property gets a name and a comment from the description but no starting value, unlike a
    // string.
    ParseNameAndComment(attributes, property->GetCustomPropertyInfo());
    // A taken id is reported by the dictionary; the element itself stays valid.
    m_pModel->AddProperty(id, property, m_pRequiredIds, true);
    ParsePersistentAndExposed(attributes, id);
    return true;
}

// Makes one command for each name in the formula, in three rounds: constants connect to
// parameters, functions of one variable to curves and functions of two variables to surfaces. A
// formula with a constant a and a function f gives one parameter command and one curve command.
// The commands keep a plain pointer to the object, so the callers in this group of elements come
// here after the model has accepted it.
template <class O>
void CSkinModelFactory::QueueFormulaConnections(O& object, const char* id)
{
    object.SetMessageLog(m_pObjectsDictionary->GetMessageLog());
    typedef Containers::IConstValueIterator<const char*> Names;
    const typename O::Function& function = object.GetParametrizedFunction();
    // The iterator is created for this method, which has to free it. The resets below free the
    // previous one before moving on to the next kind of name.
    std::unique_ptr<Names> names(function.CreateConstantParameterNamesIterator());
    // A name whose object leaves the model returns to its placeholder.
    for (names->MoveToFirst(); !names->IsAtEnd(); names->MoveToNext())
    {
        auto* command = new TConnectFormulaNameCommand<O, typename O::ParamSource>(
            *m_pObjectsDictionary, &object, id, &O::ConnectParam, names->GetCurrent());
        command->SetReleaseObject(m_pModel->GetMissingParam());
        AddLinkCommand(command);
    }
    names.reset(function.CreateFunctionParameterNamesIterator());
    for (names->MoveToFirst(); !names->IsAtEnd(); names->MoveToNext())
    {
        auto* command = new TConnectFormulaNameCommand<O, typename O::CurveSource>(
            *m_pObjectsDictionary, &object, id, &O::ConnectCurve, names->GetCurrent());
        command->SetReleaseObject(m_pModel->GetMissingCurve());
        AddLinkCommand(command);
    }
    names.reset(function.CreateBinaryFunctionParameterNamesIterator());
    for (names->MoveToFirst(); !names->IsAtEnd(); names->MoveToNext())
    {
        auto* command = new TConnectFormulaNameCommand<O, typename O::SurfaceSource>(
            *m_pObjectsDictionary, &object, id, &O::ConnectSurface, names->GetCurrent());
        command->SetReleaseObject(m_pModel->GetMissingSurface());
        AddLinkCommand(command);
    }
}

bool CSkinModelFactory::ParseFormulaParamElement(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (!id || !*id)
    {
        Log(IMessageLog::kError, "Cannot create param, id field is empty.");
        return false;
    }
    // The formula is checked before the required ids are consulted, so a broken formula is
    // reported even when nothing uses the parameter. Formula curves and surfaces do the same.
    std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> formula(
        Math::FormulaToParametrizedConstant(attributes.GetValue("formula")));
    if (!formula)
    {
        Log(IMessageLog::kError, "Cannot create param, invalid formula.");
        return false;
    }
    if (!m_pRequiredIds->Contains(id))
        return true;
    // The release hands the formula over to the new parameter; formula is empty from here on.
    DataModel::Objects::CParametrizedCaptureParam* param =
        new DataModel::Objects::CParametrizedCaptureParam(formula.release());
    const bool described = ParseParamInfoAttributes(attributes, param->GetParamInfo());
    const bool registered = m_pModel->AddConnectedConstParam(id, param, m_pRequiredIds, true);
    // A parameter that could not be registered gets no commands, because they would hold a pointer
    // to an object the model does not list under that id.
    if (registered)
    {
        ParsePersistentAndExposed(attributes, id);
        QueueFormulaConnections(*param, id);
    }
    // A problem in the description does not prevent the registration or the connections, but it
    // still makes the element fail.
    return described && registered;
}

// The animator is a parameter under its own id that works on another parameter, named by param_id.
// It is registered first, then listed as pausable, and its connection to the other parameter is
// left to a command.
bool CSkinModelFactory::ParseParamAnimatorElement(const IConstNamedAttributes& attributes)
{
    using DataModel::Objects::CCaptureParamAnimation;
    const char* id = attributes.GetValue("id");
    const char* paramId = attributes.GetValue("param_id");
    if (!id || !*id || !paramId || !*paramId)
    {
        Log(IMessageLog::kError, "Cannot create parameter animator, id or param_id field is empty.");
        return false;
    }
    if (!m_pRequiredIds->Contains(id))
        return true;
    System::ITimerProvider* timers = GetValueElementTimers("parameter animator");
    if (!timers)
        return false;
    CCaptureParamAnimation* animator = new CCaptureParamAnimation(*timers);
    if (!m_pModel->AddConnectedParam(id, animator, m_pRequiredIds, true))
        return false;
    ParsePersistentAndExposed(attributes, id);
    // The registration above already gave the animator to the model, so it is listed here without
    // ownership. Passing true would make the model own it twice.
    m_pModel->AddPausable(animator, false);
    auto* connect = new TConnectByRefCommand<CCaptureParamAnimation, DataModel::Objects::ICaptureParam>(
        *m_pObjectsDictionary, animator, &CCaptureParamAnimation::Connect, paramId);
    // There is no placeholder to return to here, so the animator is disconnected when its
    // parameter leaves the model. The lambda keeps a plain pointer to the animator.
    connect->SetRelease([animator] { animator->Disconnect(); });
    AddLinkCommand(connect);
    // Both attributes are parsed before the results are joined, so a bad refresh time does not
    // keep the enabled attribute from being applied.
    const bool refreshTime = ParseRefreshTimeAttribute(attributes, *animator);
    const bool enabled = ParseEnabledAttribute(attributes, *animator);
    // As for animated links, -1 means that the attribute is missing and the animator keeps its own
    // transition time.
    const int duration = Containers::GetIntAttribute(attributes, "duration_ms", -1);
    if (duration != -1)
        animator->SetTransitionTime(duration);
    return refreshTime && enabled;
}

// Describes the two axes under the prefixes "x_" and "y_", so the limits come from x_min, x_max,
// y_min and y_max. The three results are joined at the end, and a curve with a bad axis is still
// registered.
bool CSkinModelFactory::ParseCurveElement(const IConstNamedAttributes& attributes)
{
    const char* id = nullptr;
    bool create = false;
    if (!ParseValueElementId(attributes, "Cannot create curve, id field is empty.", id, create))
        return false;
    if (!create)
        return true;
    DataModel::Objects::CCaptureCurve* curve = new DataModel::Objects::CCaptureCurve();
    DataModel::Objects::CCurveInfo& info = curve->GetCurveInfo();
    const bool x = ParseParamInfoAttributes(attributes, info.GetXParamInfo(), "x_");
    const bool y = ParseParamInfoAttributes(attributes, info.GetYParamInfo(), "y_");
    // The curve starts as a flat line at the default of the y axis: y_default="2" gives 2 for
    // every x. The y descriptor has to be read before this line.
    curve->SetValue(Math::CConstantFunction(info.GetYInfo().GetDefaultValue()));
    const bool registered = m_pModel->AddCurve(id, curve, m_pRequiredIds, true);
    ParsePersistentAndExposed(attributes, id);
    return x && y && registered;
}

// Differs from a plain curve in that its values come from the formula, so it is registered as a
// constant curve and gets no starting value. The inputs of the formula are connected by commands
// after the registration.
bool CSkinModelFactory::ParseFormulaCurveElement(const IConstNamedAttributes& attributes)
{
    const char* id = nullptr;
    bool create = false;
    if (!ParseValueElementId(attributes, "Cannot create curve, id field is empty.", id, create))
        return false;
    const char* variable = attributes.GetValue("variable");
    std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>> formula(
        Math::FormulaToParametrizedFunction(attributes.GetValue("formula"), variable ? variable : "x"));
    // Placed before the test of create, so an invalid formula fails even for a curve that would be
    // skipped.
    if (!formula)
    {
        Log(IMessageLog::kError, "Cannot create curve, invalid formula.");
        return false;
    }
    if (!create)
        return true;
    DataModel::Objects::CParametrizedCaptureCurve* curve =
        new DataModel::Objects::CParametrizedCaptureCurve(formula.release());
    DataModel::Objects::CCurveInfo& info = curve->GetCurveInfo();
    const bool x = ParseParamInfoAttributes(attributes, info.GetXParamInfo(), "x_");
    const bool y = ParseParamInfoAttributes(attributes, info.GetYParamInfo(), "y_");
    const bool registered = m_pModel->AddConnectedConstCurve(id, curve, m_pRequiredIds, true);
    if (registered)
    {
        ParsePersistentAndExposed(attributes, id);
        QueueFormulaConnections(*curve, id);
    }
    return x && y && registered;
}

// Common part of the two elements that record an input over time. It applies the settings,
// registers the object, makes the command that connects the input, and may add a parameter for the
// paused state. O is the recording class, S the type of its input, and PausedParam the parameter
// class that works on O. The caller passes a new object, which goes to the model through
// RegisterHistory.
template <class O, class S, class PausedParam>
bool CSkinModelFactory::ParseHistoryElement(const IConstNamedAttributes& attributes, const char* id, O* history,
                                            const char* sourceAttribute)
{
    // Without the attribute the history covers 5000 ms, that is 5 seconds.
    history->SetDuration(Containers::GetIntAttribute(attributes, "duration_ms", 5000));
    const bool refreshTime = ParseRefreshTimeAttribute(attributes, *history);
    auto& info = history->GetObjectInfo();
    info.SetComment(attributes.GetValue("comment"));
    info.SetName(attributes.GetValue("name"));
    // Has to come before the paused parameter is made below, because that parameter takes its
    // default from this state.
    history->SetPaused(Containers::IsAttributeValue(attributes, "paused", "true"));
    // Stops before the command is made, so no command points to an object that was not registered.
    if (!RegisterHistory(id, history))
        return false;
    ParsePersistentAndExposed(attributes, id);
    // Until this command connects the real input, the object works with the placeholder its
    // constructor was given. Once the input leaves the model, the object is disconnected.
    auto* connect = new TConnectByRefCommand<O, S>(*m_pObjectsDictionary, history, &O::Connect,
                                                   attributes.GetValue(sourceAttribute));
    connect->SetRelease([history] { history->Disconnect(); });
    AddLinkCommand(connect);
    Core::CCharString pausedId(id);
    pausedId.Append(".paused");
    // Covers two cases with one return. A bad refresh time gives false and no paused parameter; a
    // good one gives true when "<id>.paused" is not required.
    if (!refreshTime || !m_pRequiredIds->Contains(pausedId.GetString()))
        return refreshTime;
    // Reads and writes the state through the history itself, so pausing by this parameter and by
    // SetPaused comes to the same thing.
    PausedParam* paused = new PausedParam(history, &O::IsPaused, &O::SetPaused, nullptr, nullptr);
    DataModel::Objects::CParamInfo& pausedInfo = paused->GetDescriptor();
    pausedInfo.SetType(DataModel::Objects::ParamTypeBoolean);
    pausedInfo.SetMin(0);
    pausedInfo.SetMax(1);
    pausedInfo.SetDefaultValue(history->IsPaused() ? 1 : 0);
    // The texts follow the values: 0 is "running" and 1 is "paused". The descriptor takes
    // ownership of the converter.
    pausedInfo.SetValueToText(new DataModel::Objects::CEnumToText("running;paused", 0), true);
    return m_pModel->AddConnectedParam(pausedId.GetString(), paused, m_pRequiredIds, true);
}

// The two overloads let ParseHistoryElement register either class without knowing its kind; the
// pointer type picks the curve or the surface list of the model.
bool CSkinModelFactory::RegisterHistory(const char* id, DataModel::Objects::CCurveFromParamOverTime* history)
{
    return m_pModel->AddConnectedConstCurve(id, history, m_pRequiredIds, true);
}

bool CSkinModelFactory::RegisterHistory(const char* id, DataModel::Objects::CCaptureSurfaceFromCurveOverTime* history)
{
    return m_pModel->AddConnectedConstSurface(id, history, m_pRequiredIds, true);
}

bool CSkinModelFactory::ParseCurveFromParamOverTimeElement(const IConstNamedAttributes& attributes)
{
    const char* id = nullptr;
    bool create = false;
    if (!ParseValueElementId(attributes, "Cannot create curve, id field is empty.", id, create))
        return false;
    if (!create)
        return true;
    // Asked for after the test of create, so a model without timers fails for a history that is
    // really needed and not for one that is skipped.
    System::ITimerProvider* timers = GetValueElementTimers("curve");
    if (!timers)
        return false;
    return ParseHistoryElement<DataModel::Objects::CCurveFromParamOverTime, DataModel::Objects::IConstCaptureParam,
                               CCurveHistoryPausedPropertyParam>(
        attributes, id, new DataModel::Objects::CCurveFromParamOverTime(m_pModel->GetMissingParam(), *timers),
        "param_id");
}

// The parameter gives the value of a curve at a position. It starts on the missing curve and the
// missing parameter, so it has inputs from the beginning, and commands replace them with the real
// ones.
bool CSkinModelFactory::ParseCurveValueParamElement(const IConstNamedAttributes& attributes)
{
    using DataModel::Objects::CCaptureCurveValueParam;
    const char* id = nullptr;
    bool create = false;
    if (!ParseValueElementId(attributes, "Cannot create curve, id field is empty.", id, create))
        return false;
    if (!create)
        return true;
    CCaptureCurveValueParam* param =
        new CCaptureCurveValueParam(&m_pModel->GetMissingCurve(), &m_pModel->GetMissingParam());
    // Registration comes before the other ids are checked. If one is missing, the parameter stays
    // in the model with a placeholder as its input, and the element reports failure.
    if (!m_pModel->AddConnectedConstParam(id, param, m_pRequiredIds, true))
        return false;
    const char* curveId = attributes.GetValue("curve_id");
    const char* xId = attributes.GetValue("x_param_id");
    // The position is connected when a curve is named as well. With curve_id but no x_param_id,
    // the curve command is made and the method then falls through to the error.
    if (curveId)
    {
        auto* curve = new TConnectCommand<CCaptureCurveValueParam, DataModel::Objects::IConstCaptureCurve>(
            *m_pObjectsDictionary, param, &CCaptureCurveValueParam::ConnectCurve, curveId);
        // When the curve leaves the model, the parameter goes back to the placeholder it started
        // with.
        curve->SetReleaseObject(&m_pModel->GetMissingCurve());
        AddLinkCommand(curve);
        if (xId)
        {
            auto* x = new TConnectCommand<CCaptureCurveValueParam, DataModel::Objects::IConstCaptureParam>(
                *m_pObjectsDictionary, param, &CCaptureCurveValueParam::ConnectPosition, xId);
            x->SetReleaseObject(&m_pModel->GetMissingParam());
            AddLinkCommand(x);
            return true;
        }
    }
    Log(IMessageLog::kError, "Cannot create curve, an id field is missing.");
    return false;
}

// Like a curve, but with a third axis under "z_" that describes the values, while x and y describe
// the position.
bool CSkinModelFactory::ParseSurfaceElement(const IConstNamedAttributes& attributes)
{
    const char* id = nullptr;
    bool create = false;
    if (!ParseValueElementId(attributes, "Cannot create surface, id field is empty.", id, create))
        return false;
    if (!create)
        return true;
    DataModel::Objects::CCaptureSurface* surface = new DataModel::Objects::CCaptureSurface();
    DataModel::Objects::CSurfaceInfo& info = surface->GetSurfaceInfo();
    const bool x = ParseParamInfoAttributes(attributes, info.GetXParamInfo(), "x_");
    const bool y = ParseParamInfoAttributes(attributes, info.GetYParamInfo(), "y_");
    const bool z = ParseParamInfoAttributes(attributes, info.GetZParamInfo(), "z_");
    // The surface starts flat at the default of the z axis, so that descriptor has to be filled
    // first.
    surface->SetValue(Math::CConstantBinaryFunction(info.GetZInfo().GetDefaultValue()));
    const bool registered = m_pModel->AddSurface(id, surface, m_pRequiredIds, true);
    ParsePersistentAndExposed(attributes, id);
    return x && y && z && registered;
}

bool CSkinModelFactory::ParseFormulaSurfaceElement(const IConstNamedAttributes& attributes)
{
    const char* id = nullptr;
    bool create = false;
    if (!ParseValueElementId(attributes, "Cannot create surface, id field is empty.", id, create))
        return false;
    // The two variables are named separately and fall back to "x" and "y" one by one. With
    // x_variable="u" alone, the formula is written in u and y.
    const char* xVariable = attributes.GetValue("x_variable");
    const char* yVariable = attributes.GetValue("y_variable");
    std::unique_ptr<Math::TIParametrizedFunction<Math::IBinaryFunction>> formula(
        Math::FormulaToParametrizedBinaryFunction(attributes.GetValue("formula"), xVariable ? xVariable : "x",
                                                  yVariable ? yVariable : "y"));
    if (!formula)
    {
        Log(IMessageLog::kError, "Cannot create surface, invalid formula.");
        return false;
    }
    if (!create)
        return true;
    DataModel::Objects::CParametrizedCaptureSurface* surface =
        new DataModel::Objects::CParametrizedCaptureSurface(formula.release());
    DataModel::Objects::CSurfaceInfo& info = surface->GetSurfaceInfo();
    const bool x = ParseParamInfoAttributes(attributes, info.GetXParamInfo(), "x_");
    const bool y = ParseParamInfoAttributes(attributes, info.GetYParamInfo(), "y_");
    const bool z = ParseParamInfoAttributes(attributes, info.GetZParamInfo(), "z_");
    const bool registered = m_pModel->AddConnectedConstSurface(id, surface, m_pRequiredIds, true);
    // Marking and connecting depend on the registration, whereas the axis results affect the
    // returned value alone.
    if (registered)
    {
        ParsePersistentAndExposed(attributes, id);
        QueueFormulaConnections(*surface, id);
    }
    return x && y && z && registered;
}

// Records a curve over time as a surface. The settings, the connection and the paused parameter
// are left to ParseHistoryElement; this method supplies the classes, the placeholder curve and the
// name of the source attribute.
bool CSkinModelFactory::ParseSurfaceFromCurveOverTimeElement(const IConstNamedAttributes& attributes)
{
    const char* id = nullptr;
    bool create = false;
    if (!ParseValueElementId(attributes, "Cannot create surface, id field is empty.", id, create))
        return false;
    if (!create)
        return true;
    System::ITimerProvider* timers = GetValueElementTimers("surface");
    if (!timers)
        return false;
    return ParseHistoryElement<DataModel::Objects::CCaptureSurfaceFromCurveOverTime,
                               DataModel::Objects::IConstCaptureCurve, CSurfaceHistoryPausedPropertyParam>(
        attributes, id,
        new DataModel::Objects::CCaptureSurfaceFromCurveOverTime(m_pModel->GetMissingCurve(), *timers),
        "curve_id");
}

// Gives the value of a surface at a position and follows ParseCurveValueParamElement with one more
// input. Both positions start on the same missing parameter.
bool CSkinModelFactory::ParseSurfaceValueParamElement(const IConstNamedAttributes& attributes)
{
    using DataModel::Objects::CCaptureSurfaceValueParam;
    using DataModel::Objects::IConstCaptureParam;
    const char* id = nullptr;
    bool create = false;
    if (!ParseValueElementId(attributes, "Cannot create surface, id field is empty.", id, create))
        return false;
    if (!create)
        return true;
    CCaptureSurfaceValueParam* param = new CCaptureSurfaceValueParam(
        &m_pModel->GetMissingSurface(), &m_pModel->GetMissingParam(), &m_pModel->GetMissingParam());
    if (!m_pModel->AddConnectedConstParam(id, param, m_pRequiredIds, true))
        return false;
    const char* surfaceId = attributes.GetValue("surface_id");
    const char* xId = attributes.GetValue("x_param_id");
    const char* yId = attributes.GetValue("y_param_id");
    // The tests are nested, so the inputs are taken in the order surface, x, y up to the first
    // missing id. With surface_id and x_param_id but no y_param_id, two commands are made, then
    // the error is logged and the result is false. The parameter stays registered, and y keeps its
    // placeholder.
    if (surfaceId)
    {
        auto* surface = new TConnectCommand<CCaptureSurfaceValueParam, DataModel::Objects::IConstCaptureSurface>(
            *m_pObjectsDictionary, param, &CCaptureSurfaceValueParam::ConnectSurface, surfaceId);
        surface->SetReleaseObject(&m_pModel->GetMissingSurface());
        AddLinkCommand(surface);
        if (xId)
        {
            auto* x = new TConnectCommand<CCaptureSurfaceValueParam, IConstCaptureParam>(
                *m_pObjectsDictionary, param, &CCaptureSurfaceValueParam::ConnectX, xId);
            x->SetReleaseObject(&m_pModel->GetMissingParam());
            AddLinkCommand(x);
            if (yId)
            {
                auto* y = new TConnectCommand<CCaptureSurfaceValueParam, IConstCaptureParam>(
                    *m_pObjectsDictionary, param, &CCaptureSurfaceValueParam::ConnectY, yId);
                y->SetReleaseObject(&m_pModel->GetMissingParam());
                AddLinkCommand(y);
                return true;
            }
        }
    }
    Log(IMessageLog::kError, "Cannot create surface, an id field is missing.");
    return false;
}

// The condition of an action trigger (CSkinModelFactoryActions.cpp) is a formula parameter too.
template void CSkinModelFactory::QueueFormulaConnections<DataModel::Objects::CParametrizedCaptureParam>(
    DataModel::Objects::CParametrizedCaptureParam& object, const char* id);

} // namespace AppEngine
} // namespace Zolva
