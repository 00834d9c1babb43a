/*
 * Describes one hosted parameter to the framework: its texts, its kind, its range and the
 * conversion between values and text. The framework works in plain values and the plug-in's edit
 * controller in normalised ones from 0 to 1, so range and text queries pass through the
 * controller's conversion between the two. The controller is fetched through the parameter at each
 * call, because it can be detached while this object lives on. Without it the range reads as 0,
 * formatting falls back to a default text and parsing fails.
 */
#include <cstring>

#include "Zolva/Audio/PluginHost/VST3Host/Common/VST3Text.h"
#include "Zolva/Audio/PluginHost/VST3Host/Parameters/CVST3HostParamAdapter.h"
#include "Zolva/DataModel/Objects/ValueTexts/ParamValueToDefaultText.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

CVST3HostParamAdapter::CVST3ParamInfoAdapter::CVST3ParamInfoAdapter(const CVST3HostParamAdapter& parameter)
    : m_Parameter(parameter), m_PositionMapper(parameter)
{
}

void CVST3HostParamAdapter::CVST3ParamInfoAdapter::SetTexts(const char* name, const char* unit)
{
    m_Name = name;
    m_Unit = unit;
    m_Comment = name;
}

const char* CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetName() const { return m_Name.GetString(); }

const char* CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetComment() const { return m_Comment.GetString(); }

Core::IEventProvider& CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetEventProvider() const { return m_InfoEvent; }

int CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetType() const
{
    // The kind follows from the step count alone: 1 step (two states) gives 0, no steps
    // (continuous) gives 2, and a count such as 4 gives 1.
    int steps = m_Parameter.GetParameterInfo().stepCount;
    if (steps == 1)
        return 0;
    if (steps <= 0)
        return 2;
    return 1;
}

const char* CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetUnit() const { return m_Unit.GetString(); }

const DataModel::Objects::IParamValueToText* CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetValueToText() const
{
    return this;
}

const DataModel::Objects::IParamPositionMapper*
CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetPositionMapper() const
{
    return &m_PositionMapper;
}

double CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetMin() const
{
    ::VST3::IEditController* controller = m_Parameter.GetController();
    // The lower bound is whatever plain value the plug-in assigns to normalised 0; GetMax does the
    // same with 1.
    return controller ? controller->normalizedParamToPlain(m_Parameter.GetParameterInfo().id, 0.0) : 0.0;
}

double CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetDefaultValue() const
{
    ::VST3::IEditController* controller = m_Parameter.GetController();
    const ::VST3::ParameterInfo& info = m_Parameter.GetParameterInfo();
    return controller ? controller->normalizedParamToPlain(info.id, info.defaultNormalizedValue) : 0.0;
}

double CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetMax() const
{
    ::VST3::IEditController* controller = m_Parameter.GetController();
    return controller ? controller->normalizedParamToPlain(m_Parameter.GetParameterInfo().id, 1.0) : 0.0;
}

void CVST3HostParamAdapter::CVST3ParamInfoAdapter::ValueToText(double value, char*& text) const
{
    ::VST3::IEditController* controller = m_Parameter.GetController();
    if (controller)
    {
        ::VST3::ParamID id = m_Parameter.GetParameterInfo().id;
        ::VST3::String128 string;
        // Zeroed first, so that a plug-in which reports success without writing anything yields an
        // empty text.
        std::memset(string, 0, sizeof(string));
        if (controller->getParamStringByValue(id, controller->plainParamToNormalized(id, value), string) ==
            ::VST3::kResultOk)
        {
            std::string utf8 = VST3TextToUTF8(string, 128);
            // The text is a new[] array that passes to the caller; the extra byte holds the
            // terminator.
            text = new char[utf8.size() + 1];
            std::memcpy(text, utf8.c_str(), utf8.size() + 1);
            return;
        }
    }
    // Without a controller (detached) the value is still shown, in its type's default form: callers rely on
    // getting a text.
    DataModel::Objects::ParamValueToDefaultText(value, text, GetType());
}

bool CVST3HostParamAdapter::CVST3ParamInfoAdapter::TextToValue(const char* text, double& value) const
{
    ::VST3::IEditController* controller = m_Parameter.GetController();
    if (!controller)
        return false;
    ::VST3::ParamID id = m_Parameter.GetParameterInfo().id;
    // A local copy, since the controller call takes a pointer to writable characters. On failure
    // the caller's value stays as it was.
    std::u16string utf16 = VST3TextFromUTF8(text);
    ::VST3::ParamValue normalized = 0.0;
    if (controller->getParamValueByString(id, &utf16[0], normalized) != ::VST3::kResultOk)
        return false;
    value = controller->normalizedParamToPlain(id, normalized);
    return true;
}

DataModel::Objects::IParamValueToText* CVST3HostParamAdapter::CVST3ParamInfoAdapter::Clone() const
{
    // Only the parameter is handed on: the clone does not get the texts given to SetTexts.
    return new CVST3ParamInfoAdapter(m_Parameter);
}

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
