// The value elements of a model description: parameters, curves, surfaces, strings and properties.

#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/TParametrizedCaptureObject.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/Descriptors/IParamInfo.h"
#include "Zolva/DataModel/Objects/Links/CCaptureParamAnimation.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamTextEnumValueBuilderString.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"
#include "Zolva/Math/Formula/FormulaToFunction.h"
#include "Zolva/SkinEngine/Factory/CEventConnector.h"
#include "Zolva/SkinEngine/Factory/TConnectByRefCommand.h"
#include "Zolva/SkinEngine/Factory/TConnectByRefWithIdCommand.h"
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

Core::CCharString ValueElementAttributeName(const char* prefix, const char* name)
{
    Core::CCharString prefixed(prefix);
    prefixed.Append(name);
    return prefixed;
}

// The number of ';' in a list: the number of its items less one.
int ValueElementSeparatorCount(const char* list)
{
    int count = 0;
    for (const char* c = list; *c; ++c)
        if (*c == ';')
            ++count;
    return count;
}

} // namespace

bool CSkinModelFactory::ParseParamInfoAttributes(const IConstNamedAttributes& attributes,
                                                 DataModel::Objects::IParamInfo& info, const char* prefix)
{
    namespace Objects = DataModel::Objects;
    if (!prefix)
        prefix = "";
    const Core::CCharString typeName = ValueElementAttributeName(prefix, "type");
    const int type = GetParamTypeAttribute(attributes, typeName.GetString());
    info.SetType(type);
    if (type == Objects::ParamTypeBoolean || type == Objects::ParamTypeTrigger)
    {
        info.SetMin(0);
        info.SetMax(1);
    }
    const Core::CCharString maxName = ValueElementAttributeName(prefix, "max");
    const char* maxText = attributes.GetValue(maxName.GetString());
    info.SetMax(Containers::GetDoubleAttribute(attributes, maxName.GetString(), info.GetMax()));
    info.SetMin(Containers::GetDoubleAttribute(attributes, ValueElementAttributeName(prefix, "min").GetString(),
                                               info.GetMin()));
    info.SetDefaultValue(Containers::GetDoubleAttribute(
        attributes, ValueElementAttributeName(prefix, "default").GetString(), info.GetDefaultValue()));
    info.SetUnit(attributes.GetValue(ValueElementAttributeName(prefix, "unit").GetString()));
    ParseNameAndComment(attributes, info, prefix);

    Objects::CParamValueToText* valueToText = new Objects::CParamValueToText("%.1f", false, "{value}");
    ParseValueFormat(attributes, *valueToText);
    Objects::CParamTextEnumValueBuilderString* enumValues =
        new Objects::CParamTextEnumValueBuilderString(&info, valueToText);
    enumValues->SetCaseSensitive(Containers::IsAttributeValue(
        attributes, ValueElementAttributeName(prefix, "case_sensitive").GetString(), "true"));

    const Core::CCharString enumValuesName = ValueElementAttributeName(prefix, "enum_values");
    const char* list = attributes.GetValue(enumValuesName.GetString());
    if (list && Containers::IsAttributeValue(attributes, typeName.GetString(), "enumeration"))
    {
        const int separators = ValueElementSeparatorCount(list);
        if (maxText && info.GetMax() - info.GetMin() != separators)
            Log(IMessageLog::kWarning,
                "the number of values in the enumeration list is different from specified min/max range");
        info.SetMax(info.GetMin() + separators);
        enumValues->GetStringInfo().SetDefaultValue(list);
        enumValues->SetValue(list);
    }
    enumValues->GetStringInfo().SetName("Enum Values");

    const char* id = attributes.GetValue("id");
    if (id && *id)
    {
        Core::CCharString stringId(id);
        stringId.Append(".");
        stringId.Append(enumValuesName.GetString());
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
    m_pModel->AddConnection(enumValues, true);
    return true;
}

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
    const bool described = ParseParamInfoAttributes(attributes, param->GetParamInfo());
    param->SetValue(param->GetInfo().GetDefaultValue());
    if (!m_pModel->AddParam(id, param, m_pRequiredIds, true))
        return false;
    ParsePersistentAndExposed(attributes, id);
    if (!described)
        return false;
    const char* script = attributes.GetValue("on_value_changed_script");
    if (script)
    {
        IAppScriptEngine* engine = GetScriptEngine();
        Core::ICommand* command = engine ? engine->CreateScriptCommand(script, id) : nullptr;
        if (command)
            m_pModel->AddConnection(new CEventConnector(param->GetValueChangedEvent(), *command), true);
    }
    return true;
}

template <class O>
void CSkinModelFactory::QueueFormulaConnections(O& object)
{
    typedef Containers::IConstValueIterator<const char*> Names;
    const typename O::Function& function = object.GetParametrizedFunction();
    std::unique_ptr<Names> names(function.CreateConstantParameterNamesIterator());
    for (names->MoveToFirst(); !names->IsAtEnd(); names->MoveToNext())
        AddLinkCommand(new TConnectByRefWithIdCommand<O, typename O::ParamSource>(
            *m_pObjectsDictionary, &object, &O::ConnectParam, names->GetCurrent()));
    names.reset(function.CreateFunctionParameterNamesIterator());
    for (names->MoveToFirst(); !names->IsAtEnd(); names->MoveToNext())
        AddLinkCommand(new TConnectByRefWithIdCommand<O, typename O::CurveSource>(
            *m_pObjectsDictionary, &object, &O::ConnectCurve, names->GetCurrent()));
    names.reset(function.CreateBinaryFunctionParameterNamesIterator());
    for (names->MoveToFirst(); !names->IsAtEnd(); names->MoveToNext())
        AddLinkCommand(new TConnectByRefWithIdCommand<O, typename O::SurfaceSource>(
            *m_pObjectsDictionary, &object, &O::ConnectSurface, names->GetCurrent()));
}

bool CSkinModelFactory::ParseFormulaParamElement(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (!id || !*id)
    {
        Log(IMessageLog::kError, "Cannot create param, id field is empty.");
        return false;
    }
    std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> formula(
        Math::FormulaToParametrizedConstant(attributes.GetValue("formula")));
    if (!formula)
    {
        Log(IMessageLog::kError, "Cannot create param, invalid formula.");
        return false;
    }
    if (!m_pRequiredIds->Contains(id))
        return true;
    DataModel::Objects::CParametrizedCaptureParam* param =
        new DataModel::Objects::CParametrizedCaptureParam(formula.release());
    const bool described = ParseParamInfoAttributes(attributes, param->GetParamInfo());
    const bool registered = m_pModel->AddConnectedConstParam(id, param, m_pRequiredIds, true);
    if (registered)
    {
        ParsePersistentAndExposed(attributes, id);
        QueueFormulaConnections(*param);
    }
    return described && registered;
}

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
    System::ITimerProvider* timers = m_pModel->GetTimerProvider();
    if (!timers)
    {
        Log(IMessageLog::kError, "Cannot create parameter animator, the model has no timer provider.");
        return false;
    }
    CCaptureParamAnimation* animator = new CCaptureParamAnimation(*timers);
    if (!m_pModel->AddConnectedParam(id, animator, m_pRequiredIds, true))
        return false;
    ParsePersistentAndExposed(attributes, id);
    m_pModel->AddPausable(animator, false);
    AddLinkCommand(new TConnectByRefCommand<CCaptureParamAnimation, DataModel::Objects::ICaptureParam>(
        *m_pObjectsDictionary, animator, &CCaptureParamAnimation::Connect, paramId));
    const bool refreshTime = ParseRefreshTimeAttribute(attributes, *animator);
    const bool enabled = ParseEnabledAttribute(attributes, *animator);
    const int duration = Containers::GetIntAttribute(attributes, "duration_ms", -1);
    if (duration != -1)
        animator->SetTransitionTime(duration);
    return refreshTime && enabled;
}

} // namespace AppEngine
} // namespace Zolva
