#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/DataModel/Objects/ValueTexts/IParamValueToText.h"

#include <functional>
#include <string>
#include <utility>

namespace ZolvaTest {

// Counts the notifications of one event while registered; an optional probe runs inside each notification so
// that a test can read the state listeners see.
class CCountingListener : public Zolva::Core::ICommand
{
public:
    explicit CCountingListener(Zolva::Core::IEventProvider& event, std::function<void()> probe = nullptr)
        : m_Event(event), m_Probe(std::move(probe)), m_Count(0)
    {
        m_Event.AddListener(this);
    }
    ~CCountingListener() override { m_Event.RemoveListener(static_cast<Zolva::Core::ICommand*>(this)); }

    void Execute() override
    {
        ++m_Count;
        if (m_Probe)
            m_Probe();
    }

    int Count() const { return m_Count; }
    void Reset() { m_Count = 0; }

private:
    Zolva::Core::IEventProvider& m_Event;
    std::function<void()> m_Probe;
    int m_Count;
};

// The text a converter makes of a value, freed with delete[] as the converter contract asks.
inline std::string ToText(const Zolva::DataModel::Objects::IParamValueToText& converter, double value)
{
    char* text = nullptr;
    converter.ValueToText(value, text);
    std::string result = text ? text : "<null>";
    delete[] text;
    return result;
}

// What the converter reads from the text when the value held before is `before`: whether it understood the text,
// and the value held after (before, unchanged, where it did not).
inline std::pair<bool, double> FromText(const Zolva::DataModel::Objects::IParamValueToText& converter, const char* text,
                                        double before)
{
    double value = before;
    const bool understood = converter.TextToValue(text, value);
    return {understood, value};
}

} // namespace ZolvaTest
