/*
 * Holds the values of a setting in atomics and ties them to a change event and a stream of named
 * keys. The setters store through a compare helper and notify only when the value differed, so
 * setting the same value again stays silent. Serialize writes the current format; DeSerialize
 * stores straight into the atomics, choosing keys by version and by whether the stream is
 * incremental, and compares with a snapshot at the end so that a whole read makes at most one
 * notification.
 */
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCSetting.h"

#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// Written by Serialize. DeSerialize compares the version it reads with 1 and 2, so a new format
// needs a higher number here and a branch there.
const int CurrentVersion = 3;
// The index is the type value and the text is its saved form: type 1 is stored as "NoteOnOff" and
// read back as 1. TypeCount bounds both lookups, so it has to match the number of names.
const char* const TypeNames[] = {"CC", "NoteOnOff", "Note"};
const int TypeCount = 3;

// Stores the value when it differs; true when it did.
template <class T>
bool StoreIfDifferent(std::atomic<T>& field, T value)
{
    if (field.load() == value)
        return false;
    field.store(value);
    return true;
}

// Ordered comparison: a NaN on either side counts as equal.
bool StoreIfOrderedDifferent(std::atomic<double>& field, double value)
{
    const double stored = field.load();
    if (!(value < stored || value > stored))
        return false;
    field.store(value);
    return true;
}

// Reads a bound of the mapping. A NaN is refused and keeps the stored bound: the setters never replace a NaN
// (it compares unordered with every value), so a stored one could never be mended, not even by the defaults.
bool ReadBound(const Serialization::IReadDataStream& stream, const char* key, std::atomic<double>& field)
{
    double value = field.load();
    if (!stream.ReadDouble(key, value))
        return false;
    if (std::isnan(value))
    {
        std::fprintf(stderr, "%s: MIDI controller setting: \"%s\" is not a number; the stored value stays\n",
                     Core::IMessageLog::GetTypeName(Core::IMessageLog::kWarning), key);
        return false;
    }
    field.store(value);
    return true;
}

int FindTypeName(const char* name)
{
    for (int i = 0; i < TypeCount; ++i)
        if (std::strcmp(name, TypeNames[i]) == 0)
            return i;
    return -1;
}

} // namespace

// The flag goes to two fields: setters and streams alter m_AutomationEnabled, while
// m_OldFormatAutomation keeps the starting default until another setting is assigned.
CMIDICCSetting::CMIDICCSetting(bool automationEnabled)
    : m_Channel(0), m_Number(0), m_MIDIEnabled(false), m_AutomationEnabled(automationEnabled),
      m_OldFormatAutomation(automationEnabled), m_Min(0.0), m_Max(0.0), m_Curve(DataModel::ResponseCurveLinear),
      m_Type(0)
{
}

CMIDICCSetting::CMIDICCSetting(const IMIDICCSetting& other)
    : m_Channel(other.GetChannel()), m_Number(other.GetNumber()), m_MIDIEnabled(other.IsMIDIEnabled()),
      m_AutomationEnabled(other.IsAutomationEnabled()), m_OldFormatAutomation(other.IsAutomationEnabled()),
      m_Min(other.GetMin()), m_Max(other.GetMax()), m_Curve(other.GetCurve()), m_Type(other.GetType())
{
}

CMIDICCSetting::CMIDICCSetting(const CMIDICCSetting& other)
    : IMIDICCSetting(), Serialization::ISerialize(), Serialization::IDeSerialize(), Serialization::ISerializable()
{
    // The atomics have no initialisers here, so CopyValues has to store every one of them; a new
    // field must be added there too.
    CopyValues(other);
}

CMIDICCSetting::~CMIDICCSetting() {}

CMIDICCSetting& CMIDICCSetting::operator=(const CMIDICCSetting& other)
{
    if (this != &other)
        CopyValues(other);
    return *this;
}

void CMIDICCSetting::CopyValues(const CMIDICCSetting& other)
{
    m_Channel.store(other.m_Channel.load());
    m_Number.store(other.m_Number.load());
    m_MIDIEnabled.store(other.m_MIDIEnabled.load());
    m_AutomationEnabled.store(other.m_AutomationEnabled.load());
    m_OldFormatAutomation.store(other.m_OldFormatAutomation.load());
    m_Min.store(other.m_Min.load());
    m_Max.store(other.m_Max.load());
    m_Curve.store(other.m_Curve.load());
    m_Type.store(other.m_Type.load());
}

bool CMIDICCSetting::operator==(const CMIDICCSetting& other) const
{
    // A field added to the setting belongs here as well, because DeSerialize uses this comparison
    // to decide whether to notify.
    return m_Channel.load() == other.m_Channel.load() && m_Number.load() == other.m_Number.load() &&
           m_MIDIEnabled.load() == other.m_MIDIEnabled.load() &&
           m_AutomationEnabled.load() == other.m_AutomationEnabled.load() && m_Min.load() == other.m_Min.load() &&
           m_Max.load() == other.m_Max.load() && m_Type.load() == other.m_Type.load() &&
           m_Curve.load() == other.m_Curve.load();
}

void CMIDICCSetting::SetMIDIEnabled(bool enabled)
{
    if (StoreIfDifferent(m_MIDIEnabled, enabled))
        m_ChangeEvent.Notify();
}

bool CMIDICCSetting::IsMIDIEnabled() const
{
    return m_MIDIEnabled.load();
}

int CMIDICCSetting::GetType() const
{
    return m_Type.load();
}

void CMIDICCSetting::SetType(int type)
{
    if (StoreIfDifferent(m_Type, type))
        m_ChangeEvent.Notify();
}

int CMIDICCSetting::GetChannel() const
{
    return m_Channel.load();
}

void CMIDICCSetting::SetChannel(int channel)
{
    if (StoreIfDifferent(m_Channel, channel))
        m_ChangeEvent.Notify();
}

int CMIDICCSetting::GetNumber() const
{
    return m_Number.load();
}

void CMIDICCSetting::SetNumber(int number)
{
    if (StoreIfDifferent(m_Number, number))
        m_ChangeEvent.Notify();
}

void CMIDICCSetting::SetAutomationEnabled(bool enabled)
{
    if (StoreIfDifferent(m_AutomationEnabled, enabled))
        m_ChangeEvent.Notify();
}

bool CMIDICCSetting::IsAutomationEnabled() const
{
    return m_AutomationEnabled.load();
}

DataModel::EResponseCurve CMIDICCSetting::GetCurve() const
{
    return static_cast<DataModel::EResponseCurve>(m_Curve.load());
}

void CMIDICCSetting::SetCurve(int curve)
{
    if (StoreIfDifferent(m_Curve, curve))
        m_ChangeEvent.Notify();
}

double CMIDICCSetting::GetMin() const
{
    return m_Min.load();
}

void CMIDICCSetting::SetMin(double min)
{
    // Min and max are set independently: nothing here keeps min at or below max.
    if (StoreIfOrderedDifferent(m_Min, min))
        m_ChangeEvent.Notify();
}

double CMIDICCSetting::GetMax() const
{
    return m_Max.load();
}

void CMIDICCSetting::SetMax(double max)
{
    if (StoreIfOrderedDifferent(m_Max, max))
        m_ChangeEvent.Notify();
}

Core::IEventProvider& CMIDICCSetting::GetChangeEvent()
{
    return m_ChangeEvent;
}

const char* CMIDICCSetting::GetTypeName(int type)
{
    if (type < 0 || type >= TypeCount)
        return nullptr;
    return TypeNames[type];
}

bool CMIDICCSetting::Serialize(Serialization::IWriteDataStream& stream) const
{
    // The results are combined with &=, which does not short-circuit, so one failed write does not
    // stop the later keys. The && on the two names does, which keeps a null name from reaching
    // WriteString.
    bool result = stream.WriteInt("channel", m_Channel.load());
    result &= stream.WriteInt("version", CurrentVersion);
    result &= stream.WriteInt("number", m_Number.load());
    result &= stream.WriteBool("midiEnabled", m_MIDIEnabled.load());
    result &= stream.WriteBool("automationEnabled", m_AutomationEnabled.load());
    const char* curveName = DataModel::GetResponseCurveName(m_Curve.load());
    result &= curveName && stream.WriteString("curve", curveName);
    result &= stream.WriteDouble("min", m_Min.load());
    result &= stream.WriteDouble("max", m_Max.load());
    const char* typeName = GetTypeName(m_Type.load());
    result &= typeName && stream.WriteString("type", typeName);
    return result;
}

bool CMIDICCSetting::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // Snapshot for the comparison at the end; it has a change event of its own, so making it
    // notifies nobody.
    const CMIDICCSetting before(*this);
    const bool incremental = stream.IsIncremental();

    int version = 0;
    bool result = stream.ReadInt("version", version);

    // Each local starts from the stored value, so storing it back is harmless when the reader
    // leaves it untouched.
    int channel = m_Channel.load();
    result &= stream.ReadInt("channel", channel);
    m_Channel.store(channel);
    int number = m_Number.load();
    result &= stream.ReadInt("number", number);
    m_Number.store(number);

    bool midiEnabled = m_MIDIEnabled.load();
    // Version 3 and incremental streams use the two separate flags; a full version 2 stream has
    // only "enabled" and goes to the other branch. An incremental stream comes here even when it
    // carries no version.
    if (version > 2 || incremental)
    {
        bool automationEnabled = m_AutomationEnabled.load();
        result &= stream.ReadBool("midiEnabled", midiEnabled);
        result &= stream.ReadBool("automationEnabled", automationEnabled);
        m_AutomationEnabled.store(automationEnabled);
    }
    else
    {
        result &= stream.ReadBool("enabled", midiEnabled);
        // The old layout says nothing about automation, so a setting built with true ends with
        // automation on here, even if it was switched off before the read.
        m_AutomationEnabled.store(m_OldFormatAutomation.load());
    }
    m_MIDIEnabled.store(midiEnabled);

    std::unique_ptr<char[]> curveName;
    if (stream.ReadString("curve", curveName))
    {
        // An unknown name gives a negative index: Linear is stored and the result becomes false,
        // also in an incremental read.
        const int curve = DataModel::GetResponseCurveFromName(curveName.get());
        m_Curve.store(curve >= 0 ? curve : static_cast<int>(DataModel::ResponseCurveLinear));
        result &= curve >= 0;
    }
    else
    {
        // An undo step that never touched this setting keeps its curve.
        if (!incremental)
            m_Curve.store(DataModel::ResponseCurveLinear);
        result = false;
    }

    result &= ReadBound(stream, "min", m_Min);
    result &= ReadBound(stream, "max", m_Max);

    if (version > 1 || incremental)
    {
        std::unique_ptr<char[]> typeName;
        if (stream.ReadString("type", typeName) && typeName)
        {
            // Unlike the curve, an unknown type name leaves the stored type as it is. A full read
            // of version 0 or 1 skips this block and keeps the type too.
            const int type = FindTypeName(typeName.get());
            if (type >= 0)
                m_Type.store(type);
            else
                result = false;
        }
        else
            result = false;
    }

    // Only the final state counts: a stream that holds the current values notifies nobody, and one
    // that changes five values notifies once.
    if (!(before == *this))
        m_ChangeEvent.Notify();
    return result;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
