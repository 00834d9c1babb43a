/*
 * Stands in for a plug-in's edit controller, backed by a parameter table that the test fills
 * directly through the public members. Calls that take a parameter id look it up with Find, and
 * the text conversions run through the same linear mapping as the numeric ones: value to plain to
 * text, and back. Setting a value logs the id, stores the value, then runs an optional callback.
 * Switches among the members make the count, the infos, the titles or the texts misbehave on
 * demand.
 */
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "VST3/IEditController.h"
#include "Zolva/Audio/PluginHost/VST3Host/Support/TVST3Counted.h"

namespace ZolvaTest {

// One parameter of the test controller: plain range min..max, steps, flags.
struct VST3TestParameter
{
    ::VST3::ParamID id;
    // At most 127 code units: getParameterInfo copies it with its terminator into a 128-unit
    // array.
    std::u16string title;
    std::u16string units;
    int stepCount;
    double minimum;
    double maximum;
    int flags;
    double normalized;
};

// An edit controller with configurable parameters that records the calls made to it. Plain values map linearly
// onto minimum..maximum; texts are the plain value printed with "%g" and parsed back.
class CVST3TestController : public TVST3Counted<::VST3::IEditController>
{
public:
    ::VST3::tresult initialize(::VST3::FUnknown*) override { return ::VST3::kResultOk; }
    ::VST3::tresult terminate() override { return ::VST3::kResultOk; }
    ::VST3::tresult setComponentState(::VST3::IBStream*) override { return ::VST3::kResultOk; }
    ::VST3::tresult setState(::VST3::IBStream*) override { return ::VST3::kResultOk; }
    ::VST3::tresult getState(::VST3::IBStream*) override { return ::VST3::kResultOk; }
    ::VST3::int32 getParameterCount() override
    {
        // The override changes only the reported count. With 2 parameters and an override of 5,
        // indices 2 to 4 still get kInvalidArgument from getParameterInfo.
        return m_OverrideCount ? m_CountOverride : static_cast<int>(m_Parameters.size());
    }
    ::VST3::tresult getParameterInfo(::VST3::int32 index, ::VST3::ParameterInfo& info) override
    {
        if (index < 0 || index >= static_cast<int>(m_Parameters.size()) || m_FailingInfos.count(index))
            return ::VST3::kInvalidArgument;
        const VST3TestParameter& p = m_Parameters[index];
        info.id = p.id;
        std::memset(info.title, 0, sizeof(info.title));
        std::memset(info.units, 0, sizeof(info.units));
        // Fills all 128 units and leaves no terminator, so a reader has to stop at the array's
        // end.
        if (m_UnterminatedTitle)
            for (int i = 0; i < 128; ++i)
                info.title[i] = u'A';
        else
            std::memcpy(info.title, p.title.c_str(), (p.title.size() + 1) * sizeof(char16_t));
        std::memcpy(info.units, p.units.c_str(), (p.units.size() + 1) * sizeof(char16_t));
        info.stepCount = p.stepCount;
        info.defaultNormalizedValue = 0.25;
        info.unitId = 0;
        info.flags = p.flags;
        return ::VST3::kResultOk;
    }
    ::VST3::tresult getParamStringByValue(::VST3::ParamID id, ::VST3::ParamValue value,
                                          ::VST3::String128 string) override
    {
        VST3TestParameter* p = Find(id);
        if (!p || !m_Texts)
            return ::VST3::kResultFalse;
        char text[64];
        // "%g" keeps six significant digits, so a round trip can be inexact: 0.123456789 on
        // 0..20000 prints "2469.14", which parses back to 0.123457.
        std::snprintf(text, sizeof(text), "%g", normalizedParamToPlain(id, value));
        for (int i = 0;; ++i)
        {
            string[i] = static_cast<char16_t>(text[i]);
            if (!text[i])
                break;
        }
        return ::VST3::kResultOk;
    }
    ::VST3::tresult getParamValueByString(::VST3::ParamID id, ::VST3::char16* string,
                                          ::VST3::ParamValue& value) override
    {
        VST3TestParameter* p = Find(id);
        if (!p || !m_Texts)
            return ::VST3::kResultFalse;
        std::string text;
        for (int i = 0; string[i]; ++i)
            text += static_cast<char>(string[i]);
        char* end = nullptr;
        double plain = std::strtod(text.c_str(), &end);
        // The whole text must be a number: "12 Hz" stops at the space and fails. The empty test is
        // needed because strtod would leave *end at the terminator and yield 0.
        if (text.empty() || *end)
            return ::VST3::kResultFalse;
        value = plainParamToNormalized(id, plain);
        return ::VST3::kResultOk;
    }
    ::VST3::ParamValue normalizedParamToPlain(::VST3::ParamID id, ::VST3::ParamValue value) override
    {
        VST3TestParameter* p = Find(id);
        return p ? p->minimum + value * (p->maximum - p->minimum) : 0.0;
    }
    ::VST3::ParamValue plainParamToNormalized(::VST3::ParamID id, ::VST3::ParamValue plain) override
    {
        VST3TestParameter* p = Find(id);
        // A range of zero width gives 0.0 instead of dividing by zero. On -10..10, a plain -5
        // gives 5 / 20 = 0.25.
        return p && p->maximum != p->minimum ? (plain - p->minimum) / (p->maximum - p->minimum) : 0.0;
    }
    ::VST3::ParamValue getParamNormalized(::VST3::ParamID id) override
    {
        VST3TestParameter* p = Find(id);
        return p ? p->normalized : 0.0;
    }
    ::VST3::tresult setParamNormalized(::VST3::ParamID id, ::VST3::ParamValue value) override
    {
        // Logged before the lookup, so attempts on unknown ids are recorded too.
        m_Sets.push_back(id);
        VST3TestParameter* p = Find(id);
        if (!p)
            return ::VST3::kInvalidArgument;
        p->normalized = value;
        // Runs after the store, so a callback that reads the parameter sees the new value.
        if (m_OnSet)
            m_OnSet(id, value);
        return ::VST3::kResultOk;
    }
    ::VST3::tresult setComponentHandler(::VST3::IComponentHandler*) override { return ::VST3::kResultOk; }
    ::VST3::IPlugView* createView(::VST3::FIDString) override { return nullptr; }

    VST3TestParameter* Find(::VST3::ParamID id)
    {
        for (VST3TestParameter& p : m_Parameters)
            if (p.id == id)
                return &p;
        return nullptr;
    }

    std::vector<VST3TestParameter> m_Parameters;
    std::vector<::VST3::ParamID> m_Sets;
    // Keyed by index, not by parameter id; the key's presence alone makes the info fail, whatever
    // the bool is.
    std::map<int, bool> m_FailingInfos;
    std::function<void(::VST3::ParamID, double)> m_OnSet;
    bool m_OverrideCount = false;
    int m_CountOverride = 0;
    bool m_Texts = true;
    bool m_UnterminatedTitle = false;
};

} // namespace ZolvaTest
