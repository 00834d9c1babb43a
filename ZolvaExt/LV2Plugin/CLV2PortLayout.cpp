/*
 * Builds, once in the constructor, the table of LV2 port records that describes the audio channels
 * and parameters. Each step appends to m_Ports and takes its current size as the index, so the
 * order of the pushes is the port numbering, and the index getters in the header compute the same
 * numbers by arithmetic. Parameters go through AddParam, which turns unit, range, type and value
 * texts into port fields. The records hold bare pointers, so generated texts and scale points are
 * first stored in deques of the same object.
 */
#include "ZolvaExt/LV2Plugin/CLV2PortLayout.h"

#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/ValueTexts/IParamValueToText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include <strings.h>

namespace ZolvaExt {
namespace LV2Plugin {

namespace {

using Zolva::DataModel::Objects::IConstParamInfo;

// The LV2 unit of a parameter unit, or "".
const char* UnitOf(const char* unit)
{
    // The match is exact in case: "Hz" gives "hz", while "HZ" or an unlisted unit gives "", for
    // which the Turtle writer leaves the unit out.
    if (!unit)
        return "";
    const std::string text(unit);
    if (text == "dB")
        return "db";
    if (text == "%")
        return "pc";
    if (text == "Hz")
        return "hz";
    if (text == "kHz")
        return "khz";
    if (text == "ms")
        return "ms";
    if (text == "s")
        return "s";
    return "";
}

std::string ValueText(const IConstParamInfo& info, double value)
{
    const Zolva::DataModel::Objects::IParamValueToText* converter = info.GetValueToText();
    if (!converter)
        return std::string();
    char* text = nullptr;
    converter->ValueToText(value, text);
    // The converter's text is taken over as a new[] array and freed here on return, after the copy
    // has been made; a text left null gives an empty label.
    const std::unique_ptr<char[]> owned(text);
    return text ? std::string(text) : std::string();
}

// Whether the text is the word, whatever its case.
bool IsText(const char* text, const char* word)
{
    return text && strcasecmp(text, word) == 0;
}

} // namespace

// The order must match the getters. With 2 channels and 3 input parameters, audio takes 0 to 3,
// enabled 4, parameters 1 and 2 take 5 and 6, latency 7, and output parameters start at 8. The
// inputs must include parameter 0, because m_InputCount counts it.
CLV2PortLayout::CLV2PortLayout(int channels, const ParamsInfoList& inputs, const std::vector<double>& inputValues,
                               const ParamsInfoList& outputs)
    : m_Channels(channels), m_InputCount(inputs.GetCount()), m_OutputCount(outputs.GetCount())
{
    if (channels == 1)
    {
        AddAudio(kZolvaLV2AudioInput, "In", "");
        AddAudio(kZolvaLV2AudioOutput, "Out", "");
    }
    else
    {
        AddAudio(kZolvaLV2AudioInput, "In L", "left");
        AddAudio(kZolvaLV2AudioInput, "In R", "right");
        AddAudio(kZolvaLV2AudioOutput, "Out L", "left");
        AddAudio(kZolvaLV2AudioOutput, "Out R", "right");
    }

    ZolvaLV2Port enabled{};
    enabled.index = static_cast<uint32_t>(m_Ports.size());
    enabled.kind = kZolvaLV2ControlInput;
    enabled.symbol = Symbol("Enabled");
    enabled.name = Keep("Enabled");
    enabled.designation = "enabled";
    enabled.unit = "";
    enabled.minimum = 0.0;
    enabled.maximum = 1.0;
    enabled.defaultValue = 1.0;
    enabled.integer = 1;
    enabled.toggled = 1;
    m_Ports.push_back(enabled);

    // Starts at 1 because the enabled port stands for parameter 0. The values are indexed by
    // parameter number, so entry 0 goes unused, and a list that is too short falls back to the
    // parameter's own default.
    for (int i = 1; i < m_InputCount; ++i)
        AddParam(kZolvaLV2ControlInput, inputs.GetItem(i),
                 i < static_cast<int>(inputValues.size()) ? inputValues[static_cast<size_t>(i)]
                                                          : inputs.GetItem(i).GetDefaultValue());

    ZolvaLV2Port latency{};
    latency.index = static_cast<uint32_t>(m_Ports.size());
    latency.kind = kZolvaLV2ControlOutput;
    latency.symbol = Symbol("Latency");
    latency.name = Keep("Latency");
    latency.designation = "latency";
    latency.unit = "";
    latency.minimum = 0.0;
    latency.maximum = 1048576.0;
    latency.integer = 1;
    m_Ports.push_back(latency);

    for (int j = 0; j < m_OutputCount; ++j)
        AddParam(kZolvaLV2ControlOutput, outputs.GetItem(j), outputs.GetItem(j).GetDefaultValue());
}

// "2nd Gain (dB)" becomes "p_2nd_gain_db": a gap is written only when another letter or digit
// follows, so the closing bracket leaves no trailing "_".
std::string CLV2PortLayout::MakeSymbol(const std::string& name)
{
    std::string symbol;
    bool gap = false;
    for (const char c : name)
    {
        const unsigned char u = static_cast<unsigned char>(c);
        // The ASCII test comes first so that the bytes of a UTF-8 letter count as a gap whatever
        // the locale says.
        if (u < 0x80 && std::isalnum(u))
        {
            if (gap && !symbol.empty())
                symbol += '_';
            gap = false;
            symbol += static_cast<char>(std::tolower(u));
        }
        else
            gap = true;
    }
    if (symbol.empty())
        symbol = "port";
    if (std::isdigit(static_cast<unsigned char>(symbol[0])))
        symbol = "p_" + symbol;
    return symbol;
}

const char* CLV2PortLayout::Keep(const std::string& text)
{
    // A deque does not move its elements on push_back, so pointers returned earlier stay valid; a
    // growing vector would break them.
    m_Texts.push_back(text);
    return m_Texts.back().c_str();
}

// Earlier ports win the plain symbol: a second "Gain" gets "gain_2", and a later "Gain 2" then
// gets "gain_2_2". Reordering ports can therefore change symbols.
const char* CLV2PortLayout::Symbol(const std::string& name)
{
    const std::string base = MakeSymbol(name);
    std::string symbol = base;
    for (int n = 2; std::find(m_Symbols.begin(), m_Symbols.end(), symbol) != m_Symbols.end(); ++n)
        symbol = base + "_" + std::to_string(n);
    m_Symbols.push_back(symbol);
    return Keep(symbol);
}

void CLV2PortLayout::AddAudio(int kind, const char* name, const char* designation)
{
    ZolvaLV2Port port{};
    port.index = static_cast<uint32_t>(m_Ports.size());
    port.kind = kind;
    port.symbol = Symbol(name);
    port.name = Keep(name);
    // Stored without a copy, so the caller must pass a string literal or something else that
    // outlives the layout.
    port.designation = designation;
    port.unit = "";
    m_Ports.push_back(port);
}

void CLV2PortLayout::AddParam(int kind, const IConstParamInfo& info, double defaultValue)
{
    const std::string name = info.GetName() ? info.GetName() : "";
    ZolvaLV2Port port{};
    port.index = static_cast<uint32_t>(m_Ports.size());
    port.kind = kind;
    port.symbol = Symbol(name);
    port.name = Keep(name);
    port.designation = "";
    port.unit = UnitOf(info.GetUnit());
    // A parameter may run downwards; the port's range is always put in rising order, which the
    // clamp of the default below relies on.
    port.minimum = std::min(info.GetMin(), info.GetMax());
    port.maximum = std::max(info.GetMin(), info.GetMax());
    port.defaultValue = std::min(std::max(defaultValue, port.minimum), port.maximum);

    const int type = info.GetType();
    std::vector<ZolvaLV2ScalePoint> points;
    const bool twoState =
        type == Zolva::DataModel::Objects::ParamTypeBoolean || type == Zolva::DataModel::Objects::ParamTypeTrigger;
    // The limit is exclusive: 0 to 63 spans 63 and gets 64 scale points, while 0 to 64 spans 64
    // and gets none.
    if (twoState || (type == Zolva::DataModel::Objects::ParamTypeInteger &&
                     port.maximum - port.minimum < kMaxEnumerationSteps))
    {
        port.integer = 1;
        if (twoState)
            for (const double value : {port.minimum, port.maximum})
                points.push_back(ZolvaLV2ScalePoint{value, Keep(ValueText(info, value))});
        else
            for (double value = std::ceil(port.minimum); value <= port.maximum; value += 1.0)
                points.push_back(ZolvaLV2ScalePoint{value, Keep(ValueText(info, value))});
        // A switch between off and on is a toggle; any other choice an enumeration.
        const bool onOff = twoState && IsText(points[0].label, "off") && IsText(points[1].label, "on");
        port.toggled = onOff ? 1 : 0;
        port.enumeration = onOff ? 0 : 1;
    }
    if (!points.empty())
    {
        // The port must point into the stored copy, since the local vector ends with this call.
        m_ScalePoints.push_back(points);
        port.scalePointCount = static_cast<uint32_t>(points.size());
        port.scalePoints = m_ScalePoints.back().data();
    }
    m_Ports.push_back(port);
}

} // namespace LV2Plugin
} // namespace ZolvaExt
