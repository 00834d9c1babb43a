/*
 * Gives the parameter text tests a small converter with fixed names, so that both directions of
 * conversion can be checked against known strings.
 */
#pragma once

#include "Zolva/DataModel/Objects/ValueTexts/IParamValueToText.h"

#include <cstring>

namespace ZolvaTest {

// A value-to-text converter of the enumeration kind: 0 "Sine", 1 "Saw", 2 "Square"; other values "?". Reads
// the names back.
class CWaveNames : public Zolva::DataModel::Objects::IParamValueToText
{
public:
    void ValueToText(double value, char*& text) const override
    {
        // The comparison with the index is exact: 1 gives "Saw", while 1.5 or -1 matches nothing
        // and keeps "?".
        const char* name = "?";
        for (int i = 0; i < 3; ++i)
            if (value == i)
                name = Names()[i];
        // The caller owns the text and must free it with delete[].
        text = new char[std::strlen(name) + 1];
        std::strcpy(text, name);
    }
    bool TextToValue(const char* text, double& value) const override
    {
        // Matching is case-sensitive. Null or an unknown name, "?" included, returns false and
        // leaves value untouched.
        for (int i = 0; i < 3; ++i)
            if (text && std::strcmp(text, Names()[i]) == 0)
            {
                value = i;
                return true;
            }
        return false;
    }
    IParamValueToText* Clone() const override { return new CWaveNames(); }

private:
    static const char* const* Names()
    {
        static const char* const s_Names[] = {"Sine", "Saw", "Square"};
        return s_Names;
    }
};

} // namespace ZolvaTest
