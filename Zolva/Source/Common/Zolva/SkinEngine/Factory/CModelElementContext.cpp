/*
 * Gives the element parsers one shared way to read common attributes, report errors and reach the
 * factory's model, id sets and command queue. State lives in the factory, and calls are forwarded
 * to it. Attribute parsers first apply the value to the object and then publish a property param
 * for it, but only if the required ids contain its id, so those ids have to be collected
 * beforehand. Formula objects are handled in two steps: RequireFormulaParameters records the names
 * a formula uses, and QueueFormulaConnections later queues a command to bind each name.
 */
#include "Zolva/SkinEngine/Factory/CModelElementContext.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharStringTokenizer.h"
#include "Zolva/DataModel/Objects/CaptureObjects/TParametrizedCaptureObject.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/Descriptors/IParamInfo.h"
#include "Zolva/DataModel/Objects/ValueTexts/CEnumToText.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamTextEnumValueBuilderString.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"
#include "Zolva/Math/Formula/TIParametrizedFunction.h"
#include "Zolva/Math/Functions/IConstant.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/Factory/ModelPropertyParams.h"
#include "Zolva/SkinEngine/Factory/TConnectFormulaNameCommand.h"
#include "Zolva/SkinEngine/Model/CJoinedText.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/SkinKeywordAttributes.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include <cstring>
#include <memory>

namespace Zolva {
namespace AppEngine {

using Containers::IConstNamedAttributes;
using Core::IMessageLog;

namespace {

// The characters a "value_format" may hold: flags, width and precision of a printf float conversion.
const char kFactoryValueFormatCharacters[] = ".#+- 0123456789";

// The id of a property parameter: the element's id, ".", the prefix and the property's name.
Core::CCharString FactoryPropertyParamId(const char* id, const char* prefix, const char* name)
{
    // For id "env", prefix "x_" and name "enabled" this gives "env.x_enabled". The part after the
    // dot is the same text as the attribute name built by FactoryPrefixed. The prefix should be ""
    // and not null when there is none, which the callers ensure.
    Core::CCharString paramId(id);
    paramId.Append(".");
    paramId.Append(prefix);
    paramId.Append(name);
    return paramId;
}

Core::CCharString FactoryPrefixed(const char* prefix, const char* name)
{
    Core::CCharString prefixed(prefix);
    prefixed.Append(name);
    return prefixed;
}

// The name of a value attribute under a prefix ("x_", "y_" or none).
CJoinedText ValueElementAttributeName(const char* prefix, const char* name)
{
    return CJoinedText(prefix, name);
}

// The number of ';' in a list: the number of its items less one.
int ValueElementSeparatorCount(const char* list)
{
    // The list must not be null. "off;low;high" gives 2, and an empty list gives 0, which counts
    // as one item.
    int count = 0;
    for (const char* c = list; *c; ++c)
        if (*c == ';')
            ++count;
    return count;
}

// Queues the binding of every name of one list of a formula object (taken over), each falling back to the
// placeholder when its object leaves the model.
template <class O, class S, class M, class P>
void QueueFormulaNames(const CModelElementContext& context, O& object, const char* id,
                       Containers::IConstValueIterator<const char*>* list, M member, P& placeholder)
{
    // The iterator was created for this call, and the unique_ptr deletes it when the loop is done.
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(list);
    for (names->MoveToFirst(); !names->IsAtEnd(); names->MoveToNext())
    {
        auto* command =
            new TConnectFormulaNameCommand<O, S>(context.GetObjects(), &object, id, member, names->GetCurrent());
        // The placeholder is passed on by reference, so it has to outlive the command. It comes
        // from the model.
        command->SetReleaseObject(placeholder);
        context.AddLinkCommand(command);
    }
}

} // namespace

// This accessor and those below ask the factory on each call and keep no copy, so a caller sees
// whatever the factory currently holds.
ISkinModel& CModelElementContext::GetModel() const
{
    return m_Factory.GetModel();
}

ISkinDynamicObjectsDictionary& CModelElementContext::GetObjects() const
{
    return m_Factory.GetObjectsDictionary();
}

ISkinModelExposure& CModelElementContext::GetRequiredIds() const
{
    return m_Factory.GetRequiredIds();
}

ISkinModelExposure& CModelElementContext::GetExposedIds() const
{
    return m_Factory.GetExposedIds();
}

CSkinModelExposure& CModelElementContext::GetPersistentIds() const
{
    return m_Factory.GetPersistentIds();
}

CSkinParser& CModelElementContext::GetParser() const
{
    return m_Factory.GetParser();
}

IMessageLog* CModelElementContext::GetMessageLog() const
{
    return m_Factory.GetMessageLog();
}

void CModelElementContext::AddLinkCommand(CConnectCommand* command) const
{
    m_Factory.AddLinkCommand(command);
}

void CModelElementContext::Log(int type, const char* text) const
{
    // The log is optional: without one the message is dropped and the caller carries on as usual.
    if (IMessageLog* log = m_Factory.GetMessageLog())
        log->AddMessage(type, text, 0);
}

void CModelElementContext::LogElementMessage(int type, const char* suffix) const
{
    // The suffix is joined directly to the element name, so it has to bring its own punctuation.
    // The suffix ": invalid link, missing to attribute." on a PARAM_LINK reads "PARAM_LINK:
    // invalid link, missing to attribute."
    Core::CCharString message(GetParser().GetCurrentElementName());
    message.Append(suffix);
    Log(type, message.GetString());
}

void CModelElementContext::RequireObjectFromAttribute(const IConstNamedAttributes& attributes,
                                                      const char* name) const
{
    const char* value = attributes.GetValue(name);
    // Only an absent attribute is skipped; an empty value is still passed to Add.
    if (value)
        GetRequiredIds().Add(value);
}

// Pre-parse counterpart of ParsePersistentAndExposed. Both test the same two attributes for
// "true", so a new marker has to be added in both places for a marked element to be required as
// well as listed.
void CModelElementContext::RequireIdWhenMarked(const IConstNamedAttributes& attributes) const
{
    if (Containers::IsAttributeValue(attributes, "persistent", "true") ||
        Containers::IsAttributeValue(attributes, "exposed", "true"))
        RequireObjectFromAttribute(attributes, "id");
}

// The kind completes the message, as in "Cannot create link, the model has no timer provider." The
// error is logged here, so a caller that gets null only has to stop.
System::ITimerProvider* CModelElementContext::GetTimers(const char* kind) const
{
    System::ITimerProvider* timers = GetModel().GetTimerProvider();
    if (!timers)
    {
        Core::CCharString message("Cannot create ");
        message.Append(kind);
        message.Append(", the model has no timer provider.");
        Log(IMessageLog::kError, message.GetString());
    }
    return timers;
}

// Describes a two-state param as a boolean from 0 to 1. The text for the off state comes first, as
// in "disabled;enabled". The default is taken from `current`, so callers apply the attribute to
// the object before they read the state for this call.
void CModelElementContext::SetFlagParamDescriptor(DataModel::Objects::CParamInfo& info, bool current, const char* texts)
{
    info.SetType(DataModel::Objects::ParamTypeBoolean);
    info.SetMin(0);
    info.SetMax(1);
    info.SetDefaultValue(current ? 1 : 0);
    info.SetValueToText(new DataModel::Objects::CEnumToText(texts, 0), true);
}

template <class Param>
bool CModelElementContext::AddPropertyParam(const char* paramId, Param* param) const
{
    if (GetModel().AddConnectedParam(paramId, param, &GetRequiredIds(), true))
        return true;
    // When the model does not accept the id, the param is disconnected from the object it was made
    // for. It is not deleted here, since it was passed to the model with the ownership flag set.
    param->Disconnect();
    return false;
}

void CModelElementContext::AddIdList(const char* list, ISkinModelExposure* set) const
{
    // Null and empty lists add nothing, so callers can pass the value of an absent attribute
    // without testing it.
    if (!list || !*list)
        return;
    // Without a set of its own the list goes to the required ids. The multi-link pre-parse relies
    // on this default.
    ISkinModelExposure& ids = set ? *set : *&GetRequiredIds();
    const Core::CCharString source(list);
    Core::CCharStringTokenizer pieces(source, ';');
    for (pieces.First(); !pieces.IsEnd(); pieces.Next())
        ids.Add(pieces.GetToken().GetString());
}

// Both outputs are written even on failure, so callers have to go by the result and not by the
// pointers. An empty value counts as missing.
bool CModelElementContext::ParseEnds(const IConstNamedAttributes& attributes, const char* first, const char* second,
                                  const char* kind, const char*& firstValue, const char*& secondValue) const
{
    firstValue = attributes.GetValue(first);
    secondValue = attributes.GetValue(second);
    const bool hasFirst = firstValue && *firstValue;
    const bool hasSecond = secondValue && *secondValue;
    if (hasFirst && hasSecond)
        return true;
    Core::CCharString message(": invalid ");
    message.Append(kind);
    message.Append(", missing ");
    // One attribute is named per message. If only "from" is missing the message names "from"; if
    // "to" or both are missing it names "to".
    message.Append(hasSecond ? first : second);
    message.Append(" attribute.");
    LogElementMessage(IMessageLog::kError, message.GetString());
    return false;
}

bool CModelElementContext::ParseLinkEnds(const IConstNamedAttributes& attributes, const char*& from,
                                         const char*& to) const
{
    return ParseEnds(attributes, "from", "to", "link", from, to);
}

bool CModelElementContext::ParseConnectionEnds(const IConstNamedAttributes& attributes, const char*& id1,
                                            const char*& id2) const
{
    return ParseEnds(attributes, "id1", "id2", "connection", id1, id2);
}

// The id comes from the caller and is not read from the attributes. An element may be marked both
// ways and then enters both sets.
void CModelElementContext::ParsePersistentAndExposed(const IConstNamedAttributes& attributes, const char* id) const
{
    if (Containers::IsAttributeValue(attributes, "persistent", "true"))
        GetPersistentIds().Add(id);
    if (Containers::IsAttributeValue(attributes, "exposed", "true"))
        GetExposedIds().Add(id);
}

bool CModelElementContext::ParseEnabledAttribute(const IConstNamedAttributes& attributes, Core::IEnable& object,
                                              const char* prefix) const
{
    if (!prefix)
        prefix = "";
    // The object is enabled unless the attribute says "false", so an element without the attribute
    // switches it on. With the prefix "x_" the attribute read is "x_enabled", while "id" below is
    // read without a prefix.
    object.SetEnabled(!Containers::IsAttributeValue(attributes, FactoryPrefixed(prefix, "enabled").GetString(),
                                                    "false"));
    const char* id = attributes.GetValue("id");
    if (!id || !*id)
        return true;
    const Core::CCharString paramId = FactoryPropertyParamId(id, prefix, "enabled");
    // The param is made only when its id was required. An element without an id, or with one that
    // is not asked for, still has its value applied above and succeeds.
    if (!GetRequiredIds().Contains(paramId.GetString()))
        return true;
    CEnabledPropertyParam* param =
        new CEnabledPropertyParam(&object, &Core::IConstEnable::IsEnabled, &Core::IEnable::SetEnabled, nullptr,
                                  nullptr, &object.GetEnabledChangedEvent());
    // The descriptor is filled after SetEnabled, so its default is the state from the description:
    // 0 for enabled="false" and 1 otherwise, provided the object takes the value.
    SetFlagParamDescriptor(param->GetDescriptor(), object.IsEnabled(), "disabled;enabled");
    return AddPropertyParam(paramId.GetString(), param);
}

bool CModelElementContext::ParseReverseAttribute(const IConstNamedAttributes& attributes, DataModel::IReverse& object,
                                              const char* prefix) const
{
    if (!prefix)
        prefix = "";
    // The default is the opposite of the enabled attribute: only "true" reverses, and an element
    // without the attribute sets the object to not reversed.
    object.SetReverse(
        Containers::IsAttributeValue(attributes, FactoryPrefixed(prefix, "reverse").GetString(), "true"));
    const char* id = attributes.GetValue("id");
    if (!id || !*id)
        return true;
    const Core::CCharString paramId = FactoryPropertyParamId(id, prefix, "reverse");
    if (!GetRequiredIds().Contains(paramId.GetString()))
        return true;
    CReversePropertyParam* param =
        new CReversePropertyParam(&object, &DataModel::IReverse::IsReverse, &DataModel::IReverse::SetReverse, nullptr,
                                  nullptr, &object.GetReverseChangedEvent());
    SetFlagParamDescriptor(param->GetDescriptor(), object.IsReverse(), "normal;reverse");
    return AddPropertyParam(paramId.GetString(), param);
}

// Here the last argument is the complete attribute name and not a prefix. It also ends the param
// id: id "anim" with the default name gives "anim.refresh_time_ms".
bool CModelElementContext::ParseRefreshTimeAttribute(const IConstNamedAttributes& attributes,
                                                  Core::IRefreshTime& object, const char* name) const
{
    if (!name)
        name = "refresh_time_ms";
    // The object's current refresh time is the fallback, so an absent attribute leaves it
    // unchanged.
    object.SetRefreshTime(Containers::GetIntAttribute(attributes, name, object.GetRefreshTime()));
    const char* id = attributes.GetValue("id");
    if (!id || !*id)
        return true;
    const Core::CCharString paramId = FactoryPropertyParamId(id, "", name);
    if (!GetRequiredIds().Contains(paramId.GetString()))
        return true;
    // Unlike the enabled and reverse params, this one is created without a changed event.
    CRefreshTimePropertyParam* param =
        new CRefreshTimePropertyParam(&object, &Core::IRefreshTime::GetRefreshTime,
                                      &Core::IRefreshTime::SetRefreshTime, nullptr, nullptr);
    DataModel::Objects::CParamInfo& info = param->GetDescriptor();
    info.SetType(DataModel::Objects::ParamTypeInteger);
    info.SetUnit("ms");
    info.SetMin(0);
    // The upper end of the range is 1000000 ms, which is 1000 seconds.
    info.SetMax(1000000);
    info.SetDefaultValue(object.GetRefreshTime());
    return AddPropertyParam(paramId.GetString(), param);
}

bool CModelElementContext::ParseValueFormat(const IConstNamedAttributes& attributes,
                                         DataModel::Objects::CParamValueToText& valueToText) const
{
    const char* format = attributes.GetValue("value_format");
    if (format)
    {
        // strspn gives the length of the leading run of permitted characters, which equals the
        // full length only if each character is permitted. ".2" passes with 2 of 2, while ".2%"
        // stops at 2 of 3. Without this test a '%' or a letter in the attribute could add a
        // conversion or change its type in the printf format built below.
        if (std::strspn(format, kFactoryValueFormatCharacters) != std::strlen(format))
        {
            Core::CCharString message(", '");
            message.Append(format);
            message.Append("' : Invalid value format. Using default.");
            LogElementMessage(IMessageLog::kWarning, message.GetString());
        }
        else
        {
            // ".2" becomes "%.2f", and an empty value_format becomes "%f". After a rejected format
            // this step is skipped and the converter keeps the format it had.
            Core::CCharString numberFormat("%");
            numberFormat.Append(format);
            numberFormat.Append("f");
            valueToText.SetNumberFormat(numberFormat.GetString());
        }
    }
    const char* content = attributes.GetValue("content");
    if (content)
        valueToText.SetTextTemplate(content);
    // These options are set in each call, also when their attributes are absent: the flags then
    // become false and the significant digits -1. Values set earlier on the converter do not
    // survive.
    valueToText.SetUseUnitPrefixes(Containers::IsAttributeValue(attributes, "value_suffix", "true"));
    valueToText.SetDropTrailingZeros(Containers::IsAttributeValue(attributes, "drop_trailing_zeros", "true"));
    valueToText.SetSignificantDigits(Containers::GetIntAttribute(attributes, "significant_digits", -1));
    valueToText.SetAddSpaceAfterValue(Containers::IsAttributeValue(attributes, "add_space_after_value", "true"));
    return true;
}

// Keeps empty pieces: "a;;b" gives "a", "" and "b", "a;" gives "a" and "", and an empty list gives
// one empty piece. Only a null list gives no pieces.
std::vector<std::string> CModelElementContext::SplitList(const char* list)
{
    std::vector<std::string> pieces;
    if (!list)
        return pieces;
    const char* start = list;
    for (const char* at = list;; ++at)
    {
        // The terminating zero closes a piece just as ';' does, so the last piece needs no extra
        // step after the loop. The loop ends only after that piece is stored.
        if (*at == ';' || !*at)
        {
            pieces.emplace_back(start, at);
            if (!*at)
                break;
            start = at + 1;
        }
    }
    return pieces;
}

bool CModelElementContext::IsQuotedText(const char* text)
{
    if (!text)
        return false;
    const size_t length = std::strlen(text);
    // The length test keeps a single quote character from counting as both the opening and the
    // closing one. Quotes inside the text are not looked at.
    return length >= 2 && text[0] == '\'' && text[length - 1] == '\'';
}

// Adds the names of constants, functions and binary functions used by a formula to the required
// ids. The same three kinds of names are bound later by QueueFormulaConnections, so a new kind of
// parameter has to be added to both. A null function means that the formula was invalid, and
// nothing is added.
template <class F>
bool CModelElementContext::RequireFormulaParameters(const char* id,
                                                    const Math::TIParametrizedFunction<F>* function) const
{
    if (!function)
    {
        Core::CCharString message(id);
        message.Append(": cannot create object (invalid formula)");
        Log(IMessageLog::kError, message.GetString());
        return false;
    }
    typedef Containers::IConstValueIterator<const char*> Names;
    // The function creates these iterators for the caller, and the unique_ptr array deletes them
    // on return.
    const std::unique_ptr<Names> lists[] = {
        std::unique_ptr<Names>(function->CreateConstantParameterNamesIterator()),
        std::unique_ptr<Names>(function->CreateFunctionParameterNamesIterator()),
        std::unique_ptr<Names>(function->CreateBinaryFunctionParameterNamesIterator())};
    for (const std::unique_ptr<Names>& names : lists)
        for (names->MoveToFirst(); !names->IsAtEnd(); names->MoveToNext())
            GetRequiredIds().Add(names->GetCurrent());
    return true;
}

// The template body is in this source file, so other files can only use the function kinds
// instantiated here. Support for another kind needs its own line.
template bool CModelElementContext::RequireFormulaParameters<Math::IConstant>(
    const char*, const Math::TIParametrizedFunction<Math::IConstant>*) const;
template bool CModelElementContext::RequireFormulaParameters<Math::IFunction>(
    const char*, const Math::TIParametrizedFunction<Math::IFunction>*) const;
template bool CModelElementContext::RequireFormulaParameters<Math::IBinaryFunction>(
    const char*, const Math::TIParametrizedFunction<Math::IBinaryFunction>*) const;

bool CModelElementContext::ParseParamInfoAttributes(const IConstNamedAttributes& attributes,
                                                 DataModel::Objects::IParamInfo& info, const char* prefix) const
{
    namespace Objects = DataModel::Objects;
    if (!prefix)
        prefix = "";
    const CJoinedText typeName = ValueElementAttributeName(prefix, "type");
    // The type is read first because it decides the starting range. A boolean or trigger starts
    // with 0 to 1, and the min and max attributes may still replace that below.
    const int type = GetParamTypeAttribute(attributes, typeName.GetString());
    info.SetType(type);
    if (type == Objects::ParamTypeBoolean || type == Objects::ParamTypeTrigger)
    {
        info.SetMin(0);
        info.SetMax(1);
    }
    const CJoinedText maxName = ValueElementAttributeName(prefix, "max");
    // The raw text is kept to tell later whether max was written in the element or is only the
    // fallback from the descriptor.
    const char* maxText = attributes.GetValue(maxName.GetString());
    info.SetMax(Containers::GetDoubleAttribute(attributes, maxName.GetString(), info.GetMax()));
    info.SetMin(Containers::GetDoubleAttribute(attributes, ValueElementAttributeName(prefix, "min").GetString(),
                                               info.GetMin()));
    info.SetDefaultValue(Containers::GetDoubleAttribute(
        attributes, ValueElementAttributeName(prefix, "default").GetString(), info.GetDefaultValue()));
    info.SetUnit(attributes.GetValue(ValueElementAttributeName(prefix, "unit").GetString()));
    ParseNameAndComment(attributes, info, prefix);

    // The starting format shows one decimal, for example 2.5 for 2.46, and stays in use when
    // value_format is absent or rejected. ParseValueFormat reads its attributes without a prefix,
    // so descriptors read from one element under "x_" and "y_" share them.
    Objects::CParamValueToText* valueToText = new Objects::CParamValueToText("%.1f", false, "{value}");
    ParseValueFormat(attributes, *valueToText);
    Objects::CParamTextEnumValueBuilderString* enumValues =
        new Objects::CParamTextEnumValueBuilderString(&info, valueToText);
    enumValues->SetCaseSensitive(Containers::IsAttributeValue(
        attributes, ValueElementAttributeName(prefix, "case_sensitive").GetString(), "true"));

    const CJoinedText enumValuesName = ValueElementAttributeName(prefix, "enum_values");
    const char* list = attributes.GetValue(enumValuesName.GetString());
    // The list is used only when the type attribute says "enumeration"; for other types it is
    // ignored.
    if (list && Containers::IsAttributeValue(attributes, typeName.GetString(), "enumeration"))
    {
        const int separators = ValueElementSeparatorCount(list);
        // With min 1 and max 5 the range is 4, but "low;mid;high" has 2 separators, so the warning
        // is logged. If max was not written there is nothing to compare and no warning.
        if (maxText && info.GetMax() - info.GetMin() != separators)
            Log(IMessageLog::kWarning,
                "the number of values in the enumeration list is different from specified min/max range");
        // The list decides the maximum, even over a written max. With min 1 and "low;mid;high" the
        // maximum becomes 1 + 2 = 3, one value for each text.
        info.SetMax(info.GetMin() + separators);
        enumValues->GetStringInfo().SetDefaultValue(list);
        enumValues->SetValue(list);
    }
    enumValues->GetStringInfo().SetName("Enum Values");

    const char* id = attributes.GetValue("id");
    if (id && *id)
    {
        const CJoinedText dotted(id, ".");
        // For id "vol" this gives "vol.enum_values", or "vol.x_enum_values" under the prefix "x_".
        const CJoinedText stringId(dotted.GetString(), enumValuesName.GetString());
        if (GetRequiredIds().Contains(stringId.GetString()))
        {
            if (GetModel().AddConnectedString(stringId.GetString(), enumValues, &GetRequiredIds(), true))
                return true;
            // The model owns the builder but, its id being taken, does not list it as a connection: list it (not
            // owned a second time) so that the model detaches it from the descriptor before deleting either.
            GetModel().AddConnection(enumValues, false);
            return false;
        }
    }
    // Reached when nobody requires the string or the element has no id. The builder still works on
    // the descriptor, so the model takes it as an owned connection without publishing an id.
    GetModel().AddConnection(enumValues, true);
    return true;
}

// Reads the names from the function the object already holds, so the object must have its function
// before this call. Constant names are bound to params, function names to curves and binary
// function names to surfaces. Nothing is connected yet; the commands only enter the queue.
template <class O>
void CModelElementContext::QueueFormulaConnections(O& object, const char* id) const
{
    // The log and the chain name are set before the bindings are queued, so they are in place when
    // the commands run.
    object.SetMessageLog(GetObjects().GetMessageLog());
    object.SetChainName(id);
    const typename O::Function& function = object.GetParametrizedFunction();
    ISkinModel& model = GetModel();
    // A name whose object leaves the model returns to its placeholder.
    QueueFormulaNames<O, typename O::ParamSource>(*this, object, id, function.CreateConstantParameterNamesIterator(),
                                                  &O::ConnectParam, model.GetMissingParam());
    QueueFormulaNames<O, typename O::CurveSource>(*this, object, id, function.CreateFunctionParameterNamesIterator(),
                                                  &O::ConnectCurve, model.GetMissingCurve());
    QueueFormulaNames<O, typename O::SurfaceSource>(*this, object, id,
                                                    function.CreateBinaryFunctionParameterNamesIterator(),
                                                    &O::ConnectSurface, model.GetMissingSurface());
}

// As with RequireFormulaParameters, the body is only visible here, so another kind of parametrized
// object needs its own instantiation.
template void CModelElementContext::QueueFormulaConnections<DataModel::Objects::CParametrizedCaptureParam>(
    DataModel::Objects::CParametrizedCaptureParam&, const char*) const;
template void CModelElementContext::QueueFormulaConnections<DataModel::Objects::CParametrizedCaptureCurve>(
    DataModel::Objects::CParametrizedCaptureCurve&, const char*) const;
template void CModelElementContext::QueueFormulaConnections<DataModel::Objects::CParametrizedCaptureSurface>(
    DataModel::Objects::CParametrizedCaptureSurface&, const char*) const;

} // namespace AppEngine
} // namespace Zolva
