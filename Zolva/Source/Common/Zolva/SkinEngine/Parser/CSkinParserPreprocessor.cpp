// The preprocessor elements of the skin parser: INCLUDE, INCLUDE_ONCE, VARIABLE and LOCAL_VARIABLE.

#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/IntToString.h"
#include "Zolva/Math/Formula/FormulaToFunction.h"

#include <climits>
#include <cmath>
#include <locale>
#include <memory>
#include <sstream>

namespace Zolva {
namespace AppEngine {

using Zolva::Containers::IConstNamedAttributes;
using Zolva::Core::CCharString;
using Zolva::Core::IMessageLog;

namespace {

// The text of a formula variable: the decimal integer when the value is one that an int holds, else the number
// with 20 significant digits in the classic locale (a value that is not finite included: "nan", "inf").
CCharString FormulaValueText(double value)
{
    // Serves the formula branch of OnVariable, so that a variable computed as 3.0 reads "3" in the
    // attributes that refer to it.
    CCharString text;
    // The range tests come before the cast, because converting a double outside the int range is
    // undefined and the && stops there. 3.0 equals its cast and takes this branch; 2.5 casts to 2,
    // differs and goes to the stream.
    if (std::isfinite(value) && value >= static_cast<double>(INT_MIN) && value <= static_cast<double>(INT_MAX) &&
        value == static_cast<double>(static_cast<int>(value)))
    {
        Zolva::Core::IntToString(static_cast<int>(value), text);
        return text;
    }
    std::ostringstream stream;
    // A new stream takes the global locale, which could write a decimal comma or group the digits.
    stream.imbue(std::locale::classic());
    // Trailing zeros are not written: 0.5 stays "0.5", while 0.1 shows its stored value,
    // "0.10000000000000000555".
    stream.precision(20);
    stream << value;
    text.Assign(stream.str().c_str());
    return text;
}

} // namespace

bool CSkinParser::OnInclude(const IConstNamedAttributes& attributes)
{
    const std::unique_ptr<char[]> path(
        Zolva::Containers::GetPathAttribute(attributes, "file", m_RootFolder.GetString()));
    // A null path goes on as the empty text, so it is IncludeFile that decides the result.
    return IncludeFile(path ? path.get() : "");
}

bool CSkinParser::OnIncludeOnce(const IConstNamedAttributes& attributes)
{
    const std::unique_ptr<char[]> path(
        Zolva::Containers::GetPathAttribute(attributes, "file", m_RootFolder.GetString()));
    const CCharString file(path ? path.get() : "");
    // A file seen before counts as success, not as an error. The key is the path text as
    // GetPathAttribute gives it.
    if (m_IncludedOnce.count(file))
        return true;
    // Entered before the file is read, so a file that names itself in an INCLUDE_ONCE finds its
    // own entry and is not read again. The entry also stays when IncludeFile fails: a later
    // INCLUDE_ONCE of that path returns true without a new try.
    m_IncludedOnce.insert(file);
    return IncludeFile(file.GetString());
}

bool CSkinParser::OnVariable(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (!id || !*id)
    {
        Log(IMessageLog::kError, "mandatory id for VARIABLE attribute empty or missing");
        return false;
    }
    const CCharString name(id);
    // A redefinition is only warned about, and the code below still replaces the value;
    // override="true" merely silences the warning.
    if (m_Variables.GetValue(name.GetString()) && !Zolva::Containers::IsAttributeValue(attributes, "override", "true"))
    {
        CCharString message(name);
        message.Append(" variable already in use. New definition will overwrite previous one.");
        Log(IMessageLog::kWarning, message);
    }
    // The presence of "formula" decides: when both attributes are given, "value" is not looked at.
    if (const char* formula = attributes.GetValue("formula"))
    {
        const std::unique_ptr<Zolva::Math::IConstant> constant(Zolva::Math::FormulaToConstant(formula));
        if (!constant)
        {
            CCharString message(name);
            message.Append(":'");
            message.Append(formula);
            message.Append("' is an invalid formula.");
            Log(IMessageLog::kError, message);
            // Returns before SetValue, so a variable that existed keeps its earlier value.
            return false;
        }
        m_Variables.SetValue(name.GetString(), FormulaValueText(constant->GetValue()).GetString());
        return true;
    }
    const char* value = attributes.GetValue("value");
    m_Variables.SetValue(name.GetString(), value ? value : "");
    return true;
}

bool CSkinParser::OnLocalVariable(const IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    // Asked before OnVariable runs, since afterwards the name would be found in either case.
    const bool existed = id && *id && m_Variables.GetValue(id);
    const CCharString name(id ? id : "");
    const bool result = OnVariable(attributes);
    // A name that was already defined gets no scope: its new value replaces the old one and
    // outlives the enclosing element.
    if (!existed && !name.IsEmpty())
    {
        // The element's own level is the current depth: the scope is the enclosing element.
        SLocalVariable scope;
        scope.m_Depth = m_Depth - 1;
        scope.m_Name = name;
        m_LocalVariables.push_back(scope);
    }
    return result;
}

} // namespace AppEngine
} // namespace Zolva
