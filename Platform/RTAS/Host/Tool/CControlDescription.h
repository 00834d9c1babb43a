#pragma once

#include "RTASHost/CInstance.h"

#include <string>
#include <vector>

// One control of an instance as rtas-host describes it and reads values for it, from what the host interface
// shows: a stepped control of a few steps is a list of choices (its value texts at its steps), any other a range
// from its value text at the lowest host value to that at the highest. Value texts are read strictly: a choice
// matches one of the texts (case does not matter); a number must be a whole decimal number, finite, optionally
// followed by the control's unit, within the range, and the control's own conversion must take it to a value that
// shows that number. "raw:<n>" gives a host value itself. Built on the main thread; the instance must outlive it.
class CControlDescription
{
public:
    CControlDescription(RTASHost::CInstance& instance, int32_t control);

    int32_t GetControl() const { return m_Control; }
    const std::string& GetName() const { return m_Name; }
    bool HasChoices() const { return !m_Choices.empty(); }

    // The host value of the text; false with a message that names the control and says what it takes.
    bool Parse(const std::string& text, int32_t* value, std::string* error) const;
    // What a setting that Parse took sets, for a message: the control's own text of the value, unless that shows
    // another number than the one given; then the number as it was given, with the control's unit, and the text
    // beside it ("0.5 % (shown as 0 %)", as a text of "%.0f" shows 0.5 %). A choice or a raw host value as the
    // control shows it.
    std::string DescribeSetting(const std::string& text, int32_t value) const;
    // "range -40.00 dB to 40.00 dB, default 0.00 dB" or "choices Smooth, Sharp, default Smooth".
    std::string Describe() const;
    // What the control takes, for messages: "a number from -40.00 dB to 40.00 dB" or "one of Smooth, Sharp".
    std::string DescribeValues() const;

    // The number a value text begins with and the rest (its unit, trimmed); false when it begins with none.
    // Decimal only: no hexadecimal, no "inf" or "nan".
    static bool SplitNumber(const std::string& text, double* number, std::string* rest, int* decimals);

private:
    struct SChoice
    {
        std::string m_Text;
        int32_t m_Value;
    };

    bool ParseNumber(const std::string& text, int32_t* value, std::string* error) const;
    std::string Refuse(const std::string& text, const std::string& why) const;

    RTASHost::CInstance& m_Instance;
    int32_t m_Control;
    std::string m_Name;
    std::vector<SChoice> m_Choices;
    std::string m_Lowest; // value texts at the ends of the host range
    std::string m_Highest;
    bool m_Numeric = false; // both ends are numbers with the same unit
    double m_Minimum = 0.0;
    double m_Maximum = 0.0;
    double m_Tolerance = 0.0; // half the last shown digit of the ends
    std::string m_Unit;
    std::string m_Default;
};
