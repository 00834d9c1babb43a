#pragma once

#include "ZolvaExt/LV2Plugin/LV2Description.h"

#include "Zolva/Core/Containers/IConstVector.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"

#include <deque>
#include <string>
#include <vector>

namespace ZolvaExt {
namespace LV2Plugin {

// The ports of the plug-in, in index order: the audio inputs, the audio outputs (one per channel; "In"/"Out", or
// "In L", "In R", "Out L", "Out R"), the enabled port (designated lv2:enabled; it stands for input parameter 0, the
// core's "Bypass", inverted), one control input per further input parameter, the latency output (designated
// lv2:latency) and one control output per output parameter. A control port is named as the parameter, in its unit,
// over its range, with its default; a two-state parameter whose texts are "Off" and "On" is a toggle, any other of
// two states or an integer of a few steps an enumeration, with the value texts as scale points. Symbols come from
// the names (lower case letters and digits, other characters as one "_", "p_" before a leading digit, "_2", "_3",
// ... after a repeated one), so they stay as long as the names do. Built on the host's main thread; read-only
// afterwards.
class CLV2PortLayout
{
public:
    typedef Zolva::Containers::IConstVector<Zolva::DataModel::Objects::IConstParamInfo> ParamsInfoList;

    // The most steps of an integer parameter that is described as an enumeration.
    static const int kMaxEnumerationSteps = 64;

    // channels: per side, 1 or 2. The defaults are the values given (the parameters' values after set-up).
    CLV2PortLayout(int channels, const ParamsInfoList& inputs, const std::vector<double>& inputValues,
                   const ParamsInfoList& outputs);

    // A port name as a valid LV2 symbol (see the class comment; no repetition check).
    static std::string MakeSymbol(const std::string& name);

    uint32_t GetPortCount() const { return static_cast<uint32_t>(m_Ports.size()); }
    const ZolvaLV2Port& GetPort(uint32_t index) const { return m_Ports[index]; }
    int GetChannelCount() const { return m_Channels; }
    uint32_t GetAudioInputPort(int channel) const { return static_cast<uint32_t>(channel); }
    uint32_t GetAudioOutputPort(int channel) const { return static_cast<uint32_t>(m_Channels + channel); }
    uint32_t GetEnabledPort() const { return static_cast<uint32_t>(2 * m_Channels); }
    // The port of input parameter i (i >= 1; parameter 0 is the enabled port).
    uint32_t GetInputParamPort(int parameter) const { return GetEnabledPort() + static_cast<uint32_t>(parameter); }
    uint32_t GetLatencyPort() const { return GetEnabledPort() + static_cast<uint32_t>(m_InputCount); }
    uint32_t GetOutputParamPort(int parameter) const { return GetLatencyPort() + 1 + static_cast<uint32_t>(parameter); }
    int GetInputParamCount() const { return m_InputCount; }
    int GetOutputParamCount() const { return m_OutputCount; }

private:
    const char* Keep(const std::string& text);
    // A unique symbol for the name.
    const char* Symbol(const std::string& name);
    void AddAudio(int kind, const char* name, const char* designation);
    void AddParam(int kind, const Zolva::DataModel::Objects::IConstParamInfo& info, double defaultValue);

    int m_Channels;
    int m_InputCount;
    int m_OutputCount;
    std::vector<ZolvaLV2Port> m_Ports;
    // Stable storage of the texts and scale points the ports point to.
    std::deque<std::string> m_Texts;
    std::deque<std::vector<ZolvaLV2ScalePoint>> m_ScalePoints;
    std::vector<std::string> m_Symbols;
};

} // namespace LV2Plugin
} // namespace ZolvaExt
