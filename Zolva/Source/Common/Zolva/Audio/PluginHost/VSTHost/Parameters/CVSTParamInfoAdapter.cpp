/*
 * Describes one hosted parameter to the framework and converts its value to and from text. The
 * name and unit are copies that Bind hands over through SetTexts, and the range is fixed at 0 to
 * 1. Only the display text is live: ValueToText asks the plug-in through the instance and index of
 * the parameter it refers to.
 */
#include "Zolva/Audio/PluginHost/VSTHost/Parameters/CVSTHostParamAdapter.h"

#include <cstring>

#include "VST2/EffectOpcodes.h"
#include "Zolva/DataModel/Objects/ValueTexts/ParamValueToDefaultText.h"
#include "Zolva/DataModel/Objects/ValueTexts/TextToParamValue.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

namespace {

// Value type of every hosted VST 2 parameter: real.
const int kVSTParamType = 2;
// The display text buffer: 255 characters and the terminating zero.
const int kVSTDisplayTextSize = 256;

} // namespace

// Keeps a reference, so the parameter has to outlive this descriptor.
CVSTHostParamAdapter::CVSTParamInfoAdapter::CVSTParamInfoAdapter(const CVSTHostParamAdapter& parameter)
    : m_Parameter(parameter), m_PositionMapper(kVSTParamType, 0.0, 1.0)
{
}

CVSTHostParamAdapter::CVSTParamInfoAdapter::~CVSTParamInfoAdapter() {}

void CVSTHostParamAdapter::CVSTParamInfoAdapter::SetTexts(const char* name, const char* unit)
{
    m_Name = name;
    m_Unit = unit;
}

const char* CVSTHostParamAdapter::CVSTParamInfoAdapter::GetName() const { return m_Name.GetString(); }

const char* CVSTHostParamAdapter::CVSTParamInfoAdapter::GetComment() const { return m_Comment.GetString(); }

Core::IEventProvider& CVSTHostParamAdapter::CVSTParamInfoAdapter::GetEventProvider() const { return m_InfoEvent; }

int CVSTHostParamAdapter::CVSTParamInfoAdapter::GetType() const { return kVSTParamType; }

const char* CVSTHostParamAdapter::CVSTParamInfoAdapter::GetUnit() const { return m_Unit.GetString(); }

const DataModel::Objects::IParamValueToText* CVSTHostParamAdapter::CVSTParamInfoAdapter::GetValueToText() const
{
    return this;
}

const DataModel::Objects::IParamPositionMapper*
CVSTHostParamAdapter::CVSTParamInfoAdapter::GetPositionMapper() const
{
    return &m_PositionMapper;
}

double CVSTHostParamAdapter::CVSTParamInfoAdapter::GetMin() const { return 0.0; }

double CVSTHostParamAdapter::CVSTParamInfoAdapter::GetDefaultValue() const { return 0.0; }

double CVSTHostParamAdapter::CVSTParamInfoAdapter::GetMax() const { return 1.0; }

// Overwrites the caller's pointer without freeing what it held, then allocates a new text. The
// plug-in can only word the value it holds now, so its text is used just when the asked value
// matches that one.
void CVSTHostParamAdapter::CVSTParamInfoAdapter::ValueToText(double value, char*& text) const
{
    text = nullptr;
    AEffect* effect = m_Parameter.GetEffect();
    // Compared as floats: 0.3 asked as a double matches a plug-in holding 0.3f, which a comparison
    // in double precision would miss.
    if (effect && effect->getParameter && effect->dispatcher &&
        static_cast<float>(value) == effect->getParameter(effect, m_Parameter.GetIndex()))
    {
        char display[kVSTDisplayTextSize];
        std::memset(display, 0, sizeof(display));
        effect->dispatcher(effect, effGetParamDisplay, m_Parameter.GetIndex(), 0, display, 0.0f);
        display[kVSTDisplayTextSize - 1] = 0;
        // The buffer was zeroed, so a plug-in that wrote nothing leaves a 0 here and the default
        // text is used.
        if (display[0])
        {
            const size_t length = std::strlen(display);
            // The terminating zero is copied too: "50%" takes 4 bytes.
            text = new char[length + 1];
            std::memcpy(text, display, length + 1);
            return;
        }
    }
    // The plug-in displays only its current value (and may display nothing): any other value gets the default
    // text of a real value. An unbound parameter too, since callers rely on getting a text.
    DataModel::Objects::ParamValueToDefaultText(value, text, kVSTParamType);
}

bool CVSTHostParamAdapter::CVSTParamInfoAdapter::TextToValue(const char* text, double& value) const
{
    return DataModel::Objects::TextToParamValue(text, value, kVSTParamType);
}

DataModel::Objects::IParamValueToText* CVSTHostParamAdapter::CVSTParamInfoAdapter::Clone() const
{
    // The copy refers to the same parameter, not to this descriptor: it may outlive this object
    // but not the parameter.
    return new CVSTParamInfoAdapter(m_Parameter);
}

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
