// The attribute readers that every model element shares.

#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharStringTokenizer.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/ValueTexts/CEnumToText.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"
#include "Zolva/Math/Formula/TIParametrizedFunction.h"
#include "Zolva/Math/Functions/IConstant.h"
#include "Zolva/SkinEngine/Factory/ModelPropertyParams.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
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
    // With id "t1", prefix "x_" and name "enabled" the result is "t1.x_enabled"; with an empty
    // prefix it is "t1.enabled". None of the arguments may be null, so callers replace a null
    // prefix first.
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

} // namespace

// Describes a parameter that has two states. The texts are a ';' list in the order of the values,
// so "disabled;enabled" pairs 0 with disabled and 1 with enabled. Callers pass the object's state
// after its attribute was applied, which makes the model's setting the default value.
void CSkinModelFactory::SetFlagParamDescriptor(DataModel::Objects::CParamInfo& info, bool current, const char* texts)
{
    info.SetType(DataModel::Objects::ParamTypeBoolean);
    info.SetMin(0);
    info.SetMax(1);
    info.SetDefaultValue(current ? 1 : 0);
    info.SetValueToText(new DataModel::Objects::CEnumToText(texts, 0), true);
}

// Registers a property parameter with the model. The template is defined in this source file with
// no explicit instantiation, so a use from another source file would need one added here for its
// parameter type.
template <class Param>
bool CSkinModelFactory::AddPropertyParam(const char* paramId, Param* param)
{
    if (m_pModel->AddConnectedParam(paramId, param, m_pRequiredIds, true))
        return true;
    // A refused parameter must not stay attached to the object it was built on, so it is
    // disconnected before the failure is returned.
    param->Disconnect();
    return false;
}

// Adds the ids of a ';' list to the given set, or to the required ids when the set is null. A null
// or empty list adds nothing, so callers can pass an attribute's value without testing it.
void CSkinModelFactory::AddIdList(const char* list, ISkinModelExposure* set)
{
    if (!list || !*list)
        return;
    ISkinModelExposure& ids = set ? *set : *m_pRequiredIds;
    const Core::CCharString source(list);
    Core::CCharStringTokenizer pieces(source, ';');
    for (pieces.First(); !pieces.IsEnd(); pieces.Next())
        ids.Add(pieces.GetToken().GetString());
}

// Reads two attributes that must both have text. The output pointers are assigned even on failure
// and may then be null or point to an empty text, so callers must look at the result before using
// them.
bool CSkinModelFactory::ParseEnds(const IConstNamedAttributes& attributes, const char* first, const char* second,
                                  const char* kind, const char*& firstValue, const char*& secondValue)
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
    // For a link with only "to" filled the message names "from". When both are missing, just the
    // second name, "to", is reported.
    message.Append(hasSecond ? first : second);
    message.Append(" attribute.");
    LogElementMessage(IMessageLog::kError, message.GetString());
    return false;
}

bool CSkinModelFactory::ParseLinkEnds(const IConstNamedAttributes& attributes, const char*& from, const char*& to)
{
    return ParseEnds(attributes, "from", "to", "link", from, to);
}

bool CSkinModelFactory::ParseConnectionEnds(const IConstNamedAttributes& attributes, const char*& id1,
                                            const char*& id2)
{
    return ParseEnds(attributes, "id1", "id2", "connection", id1, id2);
}

// Adds the id to the same two sets that the PERSISTENT and exposed objects elements fill through
// AddIdList, so marking an element and listing its id have the same effect. The two flags are
// independent of each other.
void CSkinModelFactory::ParsePersistentAndExposed(const IConstNamedAttributes& attributes, const char* id)
{
    if (Containers::IsAttributeValue(attributes, "persistent", "true"))
        m_PersistentIds.Add(id);
    if (Containers::IsAttributeValue(attributes, "exposed", "true"))
        m_pExposedIds->Add(id);
}

// Applies the attribute to the object and, when the model needs it, publishes the same property as
// a parameter. The prefix goes into both names: with id "t1" and prefix "x_" the attribute is
// "x_enabled" and the parameter "t1.x_enabled".
bool CSkinModelFactory::ParseEnabledAttribute(const IConstNamedAttributes& attributes, Core::IEnable& object,
                                              const char* prefix)
{
    if (!prefix)
        prefix = "";
    // The test is against "false", so an object without the attribute is enabled, whatever its
    // state was before the call.
    object.SetEnabled(!Containers::IsAttributeValue(attributes, FactoryPrefixed(prefix, "enabled").GetString(),
                                                    "false"));
    const char* id = attributes.GetValue("id");
    // An element without an id has no name to publish a parameter under. That is not an error,
    // since the attribute itself has already been applied.
    if (!id || !*id)
        return true;
    const Core::CCharString paramId = FactoryPropertyParamId(id, prefix, "enabled");
    // The parameter is created only if something requires its full id; requiring the element's id
    // alone is not enough.
    if (!m_pRequiredIds->Contains(paramId.GetString()))
        return true;
    // The parameter works on the object through this pointer, its getter and its setter, so the
    // object has to outlive it. Callers therefore hand the object to the model before they call
    // this reader.
    CEnabledPropertyParam* param =
        new CEnabledPropertyParam(&object, &Core::IConstEnable::IsEnabled, &Core::IEnable::SetEnabled, nullptr,
                                  nullptr, &object.GetEnabledChangedEvent());
    SetFlagParamDescriptor(param->GetDescriptor(), object.IsEnabled(), "disabled;enabled");
    return AddPropertyParam(paramId.GetString(), param);
}

// Works like ParseEnabledAttribute, with the opposite default: the test is against "true", so a
// missing attribute sets the object to its normal direction.
bool CSkinModelFactory::ParseReverseAttribute(const IConstNamedAttributes& attributes, DataModel::IReverse& object,
                                              const char* prefix)
{
    if (!prefix)
        prefix = "";
    object.SetReverse(
        Containers::IsAttributeValue(attributes, FactoryPrefixed(prefix, "reverse").GetString(), "true"));
    const char* id = attributes.GetValue("id");
    if (!id || !*id)
        return true;
    const Core::CCharString paramId = FactoryPropertyParamId(id, prefix, "reverse");
    if (!m_pRequiredIds->Contains(paramId.GetString()))
        return true;
    CReversePropertyParam* param =
        new CReversePropertyParam(&object, &DataModel::IReverse::IsReverse, &DataModel::IReverse::SetReverse, nullptr,
                                  nullptr, &object.GetReverseChangedEvent());
    SetFlagParamDescriptor(param->GetDescriptor(), object.IsReverse(), "normal;reverse");
    return AddPropertyParam(paramId.GetString(), param);
}

// Here the name serves twice, as the attribute to read and as the last part of the parameter's id:
// "refresh_time_ms" on "t1" gives "t1.refresh_time_ms". A null name selects that same default.
bool CSkinModelFactory::ParseRefreshTimeAttribute(const IConstNamedAttributes& attributes,
                                                  Core::IRefreshTime& object, const char* name)
{
    if (!name)
        name = "refresh_time_ms";
    // The object's present time is the fallback, so a missing attribute leaves it as it was
    // constructed.
    object.SetRefreshTime(Containers::GetIntAttribute(attributes, name, object.GetRefreshTime()));
    const char* id = attributes.GetValue("id");
    if (!id || !*id)
        return true;
    const Core::CCharString paramId = FactoryPropertyParamId(id, "", name);
    if (!m_pRequiredIds->Contains(paramId.GetString()))
        return true;
    // No changed event is passed here, unlike for the enabled and reverse parameters.
    CRefreshTimePropertyParam* param =
        new CRefreshTimePropertyParam(&object, &Core::IRefreshTime::GetRefreshTime,
                                      &Core::IRefreshTime::SetRefreshTime, nullptr, nullptr);
    DataModel::Objects::CParamInfo& info = param->GetDescriptor();
    info.SetType(DataModel::Objects::ParamTypeInteger);
    info.SetUnit("ms");
    info.SetMin(0);
    info.SetMax(1000000);
    // Read back from the object after the attribute was applied, so an element with a refresh time
    // of 250 publishes 250 as its default.
    info.SetDefaultValue(object.GetRefreshTime());
    return AddPropertyParam(paramId.GetString(), param);
}

// Sets up how a value is turned into text. A bad "value_format" gives a warning and leaves the
// number format alone; the remaining attributes are still applied and the result is true.
bool CSkinModelFactory::ParseValueFormat(const IConstNamedAttributes& attributes,
                                         DataModel::Objects::CParamValueToText& valueToText)
{
    const char* format = attributes.GetValue("value_format");
    if (format)
    {
        // strspn counts the leading characters that belong to the permitted set, so it equals the
        // length only when the whole text does. For "0.2x" it gives 3 against a length of 4, and
        // the format is refused.
        if (std::strspn(format, kFactoryValueFormatCharacters) != std::strlen(format))
        {
            Core::CCharString message(", '");
            message.Append(format);
            message.Append("' : Invalid value format. Using default.");
            LogElementMessage(IMessageLog::kWarning, message.GetString());
        }
        else
        {
            // The percent sign and the conversion letter are added here, so ".2" becomes "%.2f"
            // and an empty text becomes "%f". The permitted set has no percent sign, letter or
            // asterisk, so the model can neither add a second conversion nor ask for a width from
            // an argument.
            Core::CCharString numberFormat("%");
            numberFormat.Append(format);
            numberFormat.Append("f");
            valueToText.SetNumberFormat(numberFormat.GetString());
        }
    }
    const char* content = attributes.GetValue("content");
    if (content)
        valueToText.SetTextTemplate(content);
    // These flags are written on each call, so a missing attribute switches its option off,
    // whereas a missing "value_format" or "content" leaves the earlier setting.
    valueToText.SetUseUnitPrefixes(Containers::IsAttributeValue(attributes, "value_suffix", "true"));
    valueToText.SetDropTrailingZeros(Containers::IsAttributeValue(attributes, "drop_trailing_zeros", "true"));
    valueToText.SetSignificantDigits(Containers::GetIntAttribute(attributes, "significant_digits", -1));
    valueToText.SetAddSpaceAfterValue(Containers::IsAttributeValue(attributes, "add_space_after_value", "true"));
    return true;
}

// True for a text in single quotes, which marks a literal. The length test keeps a lone quote from
// counting as both the opening and the closing one; '' passes and stands for an empty literal.
bool CSkinModelFactory::IsQuotedText(const char* text)
{
    if (!text)
        return false;
    const size_t length = std::strlen(text);
    return length >= 2 && text[0] == '\'' && text[length - 1] == '\'';
}

// Marks the objects a formula refers to as required, so that the element readers do not skip them.
// A null function stands for a formula that could not be parsed and is logged under the given id.
template <class F>
bool CSkinModelFactory::RequireFormulaParameters(const char* id, const Math::TIParametrizedFunction<F>* function)
{
    if (!function)
    {
        Core::CCharString message(id);
        message.Append(": cannot create object (invalid formula)");
        Log(IMessageLog::kError, message.GetString());
        return false;
    }
    typedef Containers::IConstValueIterator<const char*> Names;
    // The iterators are created for the caller, and the unique_ptrs delete them on return.
    // Constants, functions and binary functions come as separate lists, but all their names go
    // into the one set of required ids.
    const std::unique_ptr<Names> lists[] = {
        std::unique_ptr<Names>(function->CreateConstantParameterNamesIterator()),
        std::unique_ptr<Names>(function->CreateFunctionParameterNamesIterator()),
        std::unique_ptr<Names>(function->CreateBinaryFunctionParameterNamesIterator())};
    for (const std::unique_ptr<Names>& names : lists)
        for (names->MoveToFirst(); !names->IsAtEnd(); names->MoveToNext())
            m_pRequiredIds->Add(names->GetCurrent());
    return true;
}

// The template's body is in this source file, so other files can link only against the kinds
// instantiated here. A further kind of function needs its own line.
template bool CSkinModelFactory::RequireFormulaParameters<Math::IConstant>(
    const char*, const Math::TIParametrizedFunction<Math::IConstant>*);
template bool CSkinModelFactory::RequireFormulaParameters<Math::IFunction>(
    const char*, const Math::TIParametrizedFunction<Math::IFunction>*);
template bool CSkinModelFactory::RequireFormulaParameters<Math::IBinaryFunction>(
    const char*, const Math::TIParametrizedFunction<Math::IBinaryFunction>*);

} // namespace AppEngine
} // namespace Zolva
