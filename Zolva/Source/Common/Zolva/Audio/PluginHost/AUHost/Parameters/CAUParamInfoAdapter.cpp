/*
 * Describes one Audio Unit parameter to the framework and converts its values to text and back.
 * Read fetches the unit's info record and caches name, unit label, type, range, default and
 * position mapper, which the getters then serve without asking the unit again. The two text
 * conversions do go back to the unit and fall back on the framework's default conversion when it
 * gives no answer. The unit and the identifier are taken from the owning CAUHostParamAdapter at
 * each use, so a disconnected parameter is seen as a null instance.
 */
#include <AudioUnit/AudioUnitProperties.h>

#include <cmath>
#include <cstring>

#include "Zolva/Audio/PluginHost/AUHost/Parameters/CAUHostParamAdapter.h"
#include "Zolva/DataModel/Objects/Mappers/CLinearPositionMapper.h"
#include "Zolva/DataModel/Objects/Mappers/CLogPositionMapper.h"
#include "Zolva/DataModel/Objects/ValueTexts/ParamValueToDefaultText.h"
#include "Zolva/DataModel/Objects/ValueTexts/TextToParamValue.h"
#include "Zolva/GUI/Mac/CarbonBridge.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

namespace {

// The unit labels of the Audio Unit parameter units; null leaves the label alone, a type of -1 the value type.
struct AUParamUnitRow
{
    AudioUnitParameterUnit unit;
    const char* label;
    int type;
};

// Searched from the top by Read, which stops at the first match. A unit with no row here keeps the
// label and type already held, apart from the custom, generic and rate units that Read handles
// itself.
const AUParamUnitRow kAUParamUnitRows[] = {
    {kAudioUnitParameterUnit_Indexed, "", 1},
    {kAudioUnitParameterUnit_Boolean, nullptr, 0},
    {kAudioUnitParameterUnit_Percent, "%", -1},
    {kAudioUnitParameterUnit_EqualPowerCrossfade, "%", -1},
    {kAudioUnitParameterUnit_Seconds, "s", -1},
    {kAudioUnitParameterUnit_SampleFrames, "Samps", -1},
    {kAudioUnitParameterUnit_Phase, "Degr.", -1},
    {kAudioUnitParameterUnit_Degrees, "Degr.", -1},
    {kAudioUnitParameterUnit_Hertz, "Hz", -1},
    {kAudioUnitParameterUnit_Cents, "Cents", -1},
    {kAudioUnitParameterUnit_AbsoluteCents, "Cents", -1},
    {kAudioUnitParameterUnit_RelativeSemiTones, "S-T", -1},
    {kAudioUnitParameterUnit_MIDINoteNumber, "MIDI", 1},
    {kAudioUnitParameterUnit_MIDIController, "MIDI", 1},
    {kAudioUnitParameterUnit_Decibels, "dB", -1},
    {kAudioUnitParameterUnit_LinearGain, "Gain", -1},
    {kAudioUnitParameterUnit_MixerFaderCurve1, "Gain", -1},
    {kAudioUnitParameterUnit_Pan, "L/R", -1},
    {kAudioUnitParameterUnit_Meters, "Mtrs", -1},
    {kAudioUnitParameterUnit_Octaves, "8ve", -1},
    {kAudioUnitParameterUnit_BPM, "BPM", -1},
    {kAudioUnitParameterUnit_Beats, "Beats", -1},
    {kAudioUnitParameterUnit_Milliseconds, "ms", -1},
    {kAudioUnitParameterUnit_Ratio, "Ratio", -1},
};

// A new[] copy of the text, as IParamValueToText hands texts out.
char* NewAUParamText(const Core::CCharString& text)
{
    const int length = text.GetLength();
    // The extra byte takes the terminator, which the copy below brings along: a text of 5
    // characters needs 6 bytes. The receiver owns the array and frees it with delete[].
    char* copy = new char[length + 1];
    std::memcpy(copy, text.GetString(), static_cast<size_t>(length) + 1);
    return copy;
}

} // namespace

// Holds a usable state before Read has run or when it fails: type 2, an empty range and a linear
// mapper over 0 to 1, so GetPositionMapper has an object to return. The parameter is kept by
// reference and must outlive this object.
CAUHostParamAdapter::CAUParamInfoAdapter::CAUParamInfoAdapter(const CAUHostParamAdapter& parameter)
    : m_Parameter(parameter), m_Min(0.0), m_Max(0.0), m_Default(0.0), m_Type(2), m_ValueStrings(nullptr),
      m_PositionMapper(new DataModel::Objects::CLinearPositionMapper(2, 0.0, 1.0))
{
}

CAUHostParamAdapter::CAUParamInfoAdapter::~CAUParamInfoAdapter()
{
    if (m_ValueStrings)
        CFRelease(m_ValueStrings);
}

// Everything is taken from one info record. Without a unit, or when the record cannot be read, it
// returns before touching any member, so the earlier description stays in force.
void CAUHostParamAdapter::CAUParamInfoAdapter::Read()
{
    AudioUnit instance = m_Parameter.GetInstance();
    if (!instance)
        return;
    AudioUnitParameterInfo info;
    // Zeroed so that fields the unit does not fill read as null or 0, which the flag and pointer
    // tests below depend on.
    std::memset(&info, 0, sizeof(info));
    UInt32 size = sizeof(info);
    if (AudioUnitGetProperty(instance, kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global,
                             m_Parameter.GetIdentifier(), &info, &size) != noErr)
        return;
    // Only noted here. The strings are released further down, after the name and the unit label
    // have been copied out of them.
    const bool release = (info.flags & kAudioUnitParameterFlag_CFNameRelease) != 0;
    if (info.flags & kAudioUnitParameterFlag_HasCFNameString)
        GUI::CFStringToString(info.cfNameString, m_Name);
    else
    {
        // The plain name field may be filled to its last byte with no terminator, so the buffer is
        // one byte longer and is closed by hand.
        char name[sizeof(info.name) + 1];
        std::memcpy(name, info.name, sizeof(info.name));
        name[sizeof(info.name)] = '\0';
        m_Name = name;
    }
    // A custom unit brings its own label in the record and leaves m_Type as it is; the other units
    // go through the table.
    if (info.unit == kAudioUnitParameterUnit_CustomUnit)
        GUI::CFStringToString(info.unitName, m_Unit);
    else
    {
        for (const AUParamUnitRow& row : kAUParamUnitRows)
        {
            if (row.unit != info.unit)
                continue;
            if (row.label)
                m_Unit = row.label;
            if (row.type >= 0)
                m_Type = row.type;
            break;
        }
        // These two units have no row in the table, so their label is cleared here.
        if (info.unit == kAudioUnitParameterUnit_Generic || info.unit == kAudioUnitParameterUnit_Rate)
            m_Unit = "";
    }
    if (info.unit == kAudioUnitParameterUnit_Indexed)
    {
        // A repeated Read would leak the earlier array without this release. The pointer is nulled
        // at once, so a failed fetch leaves no strings and ValueToText asks the unit instead.
        if (m_ValueStrings)
            CFRelease(m_ValueStrings);
        m_ValueStrings = nullptr;
        CFArrayRef strings = nullptr;
        UInt32 stringsSize = sizeof(strings);
        if (AudioUnitGetProperty(instance, kAudioUnitProperty_ParameterValueStrings, kAudioUnitScope_Global,
                                 m_Parameter.GetIdentifier(), &strings, &stringsSize) == noErr)
            m_ValueStrings = strings;
    }
    // The strings of the record are the caller's when the unit says so: both go back, not only the unit's label.
    if (release)
    {
        if (info.unitName)
            CFRelease(info.unitName);
        if ((info.flags & kAudioUnitParameterFlag_HasCFNameString) && info.cfNameString)
            CFRelease(info.cfNameString);
    }
    // The record holds 32-bit floats, widened here to double.
    m_Min = info.minValue;
    m_Max = info.maxValue;
    m_Default = info.defaultValue;
    // The mapper comes last because it is built from the type and range set above. Replacing it
    // destroys the old one, so a pointer obtained earlier from GetPositionMapper must not be used
    // after a Read.
    if (info.flags & kAudioUnitParameterFlag_DisplayLogarithmic)
        m_PositionMapper.reset(new DataModel::Objects::CLogPositionMapper(m_Type, m_Min, m_Max));
    else
        m_PositionMapper.reset(new DataModel::Objects::CLinearPositionMapper(m_Type, m_Min, m_Max));
}

const char* CAUHostParamAdapter::CAUParamInfoAdapter::GetName() const { return m_Name.GetString(); }

const char* CAUHostParamAdapter::CAUParamInfoAdapter::GetComment() const { return m_Comment.GetString(); }

Core::IEventProvider& CAUHostParamAdapter::CAUParamInfoAdapter::GetEventProvider() const { return m_InfoEvent; }

int CAUHostParamAdapter::CAUParamInfoAdapter::GetType() const { return m_Type; }

const char* CAUHostParamAdapter::CAUParamInfoAdapter::GetUnit() const { return m_Unit.GetString(); }

const DataModel::Objects::IParamValueToText* CAUHostParamAdapter::CAUParamInfoAdapter::GetValueToText() const
{
    // This object is its own text converter, so the returned pointer lives only as long as the
    // object does.
    return this;
}

const DataModel::Objects::IParamPositionMapper* CAUHostParamAdapter::CAUParamInfoAdapter::GetPositionMapper() const
{
    return m_PositionMapper.get();
}

double CAUHostParamAdapter::CAUParamInfoAdapter::GetMin() const { return m_Min; }

double CAUHostParamAdapter::CAUParamInfoAdapter::GetDefaultValue() const { return m_Default; }

double CAUHostParamAdapter::CAUParamInfoAdapter::GetMax() const { return m_Max; }

// Tries three sources in turn: the cached value strings, the unit's own formatter, then the
// framework's default text. Without a unit only the last is used.
void CAUHostParamAdapter::CAUParamInfoAdapter::ValueToText(double value, char*& text) const
{
    AudioUnit instance = m_Parameter.GetInstance();
    if (instance)
    {
        Core::CCharString converted;
        bool found = false;
        if (m_ValueStrings)
        {
            // The strings are counted from the minimum, and fractions are cut off: with a minimum
            // of 1, the value 3.7 gives 2.7 and so index 2. The range test is done on the double,
            // before the cast, so a NaN or a huge value fails it and goes on to the unit's
            // formatter.
            const double offset = std::trunc(value - m_Min);
            if (offset >= 0.0 && offset < static_cast<double>(CFArrayGetCount(m_ValueStrings)))
                found = GUI::CFStringToString(
                    static_cast<CFStringRef>(CFArrayGetValueAtIndex(m_ValueStrings, static_cast<CFIndex>(offset))),
                    converted);
        }
        if (!found)
        {
            const AudioUnitParameterValue floatValue = static_cast<AudioUnitParameterValue>(value);
            // The request carries a pointer to the value, not the value, so floatValue has to stay
            // alive until the call has returned.
            AudioUnitParameterStringFromValue request = {m_Parameter.GetIdentifier(), &floatValue, nullptr};
            UInt32 size = sizeof(request);
            if (AudioUnitGetProperty(instance, kAudioUnitProperty_ParameterStringFromValue, kAudioUnitScope_Global,
                                     m_Parameter.GetIdentifier(), &request, &size) == noErr &&
                request.outString)
            {
                found = GUI::CFStringToString(request.outString, converted);
                // The returned string belongs to the caller and is released whether or not the
                // conversion worked.
                CFRelease(request.outString);
            }
        }
        if (found)
        {
            text = NewAUParamText(converted);
            return;
        }
    }
    DataModel::Objects::ParamValueToDefaultText(value, text, m_Type);
}

// Lets the unit parse the text first and uses the framework's parser, guided by m_Type, when the
// unit declines. Without a unit or a text it returns false and leaves value untouched.
bool CAUHostParamAdapter::CAUParamInfoAdapter::TextToValue(const char* text, double& value) const
{
    AudioUnit instance = m_Parameter.GetInstance();
    if (!instance || !text)
        return false;
    // Creation yields null when the text is not valid UTF-8. The unit is then not asked, and the
    // default parser gets the original text.
    CFStringRef string = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
    AudioUnitParameterValueFromString request = {m_Parameter.GetIdentifier(), string, 0.0f};
    UInt32 size = sizeof(request);
    const bool converted = string && AudioUnitGetProperty(instance, kAudioUnitProperty_ParameterValueFromString,
                                                          kAudioUnitScope_Global, m_Parameter.GetIdentifier(),
                                                          &request, &size) == noErr;
    // Safe to release before the result is read, since only the plain float outValue is used from
    // here on.
    if (string)
        CFRelease(string);
    if (converted)
    {
        value = request.outValue;
        return true;
    }
    return DataModel::Objects::TextToParamValue(text, value, m_Type);
}

// The clone refers to the same parameter, so it too depends on that parameter's lifetime. The
// caller owns the returned object.
CAUHostParamAdapter::CAUParamInfoAdapter* CAUHostParamAdapter::CAUParamInfoAdapter::Clone() const
{
    CAUParamInfoAdapter* clone = new CAUParamInfoAdapter(m_Parameter);
    clone->m_Unit = m_Unit;
    clone->m_Min = m_Min;
    clone->m_Max = m_Max;
    clone->m_Default = m_Default;
    clone->m_Type = m_Type;
    // Both objects release the array in their destructors, so the clone takes a reference of its
    // own.
    clone->m_ValueStrings = m_ValueStrings ? static_cast<CFArrayRef>(CFRetain(m_ValueStrings)) : nullptr;
    // The mapper has a single owner and is therefore duplicated, not shared.
    clone->m_PositionMapper.reset(m_PositionMapper ? m_PositionMapper->Clone() : nullptr);
    return clone;
}

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
