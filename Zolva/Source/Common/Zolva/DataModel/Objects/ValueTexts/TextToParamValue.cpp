/*
 * Parses typed text into a value according to its parameter type. TextToParamValue refuses null,
 * enters the classic locale and picks a reader; each reader writes the caller's value only on
 * success, which lets one be tried after another.
 */
#include "Zolva/DataModel/Objects/ValueTexts/TextToParamValue.h"

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/ValueTexts/CClassicLocaleScope.h"

#include <cmath>
#include <cstring>

namespace Zolva {
namespace DataModel {
namespace Objects {

namespace {

bool ReadInteger(const char* text, double& value)
{
    int number = 0;
    // The local number keeps a refused parse from touching the caller's value.
    if (Core::CCharString::ParseInt(text, number, 10) <= 0)
        return false;
    value = number;
    return true;
}

bool ReadTruthWord(const char* text, double& value)
{
    if (std::strcmp(text, "true") == 0 || std::strcmp(text, "yes") == 0)
    {
        value = 1;
        return true;
    }
    if (std::strcmp(text, "false") == 0 || std::strcmp(text, "no") == 0)
    {
        value = 0;
        return true;
    }
    return false;
}

bool ReadReal(const char* text, double& value)
{
    double number = 0;
    // The finite check refuses "nan" and "inf", which strtod-style parsing accepts.
    if (Core::CCharString::ParseDouble(text, number) <= 0 || !std::isfinite(number))
        return false;
    value = number;
    return true;
}

} // namespace

bool TextToParamValue(const char* text, double& value, int type)
{
    if (!text)
        return false;
    // Must be in place before any reader runs, since a decimal comma locale would stop "2.5" at
    // the point.
    CClassicLocaleScope classic;
    switch (type)
    {
    case ParamTypeBoolean:
    case ParamTypeTrigger:
        // Words are tried only when no integer starts the text. An integer is stored unchanged, so
        // "5" gives 5 rather than 1.
        return ReadInteger(text, value) || ReadTruthWord(text, value);
    case ParamTypeInteger:
        return ReadInteger(text, value);
    default:
        return ReadReal(text, value);
    }
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
