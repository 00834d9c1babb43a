/*
 * Replaces delimited names in a text by their values. One pass builds the result in a separate
 * string and assigns it at the very end, so every earlier exit leaves the text untouched. The
 * single-text form applies the bounded one with the string class's own limit, and the whole-set
 * form applies that to each value of a target.
 */
#include "Zolva/Core/Containers/AttributeVariables.h"

#include "Zolva/Core/Containers/INamedAttributes.h"
#include "Zolva/Core/Core/Strings/CCharString.h"

#include <cstring>
#include <memory>

namespace Zolva {
namespace Containers {

EVariableExpansion ExpandAttributeVariablesWithin(const IConstNamedAttributes& attributes,
                                                  Zolva::Core::CCharString& text, char delimiter, int maxLength)
{
    if (delimiter == '\0')
        return kNothingExpanded;
    int open = text.FindChar(delimiter);
    if (open < 0)
        return kNothingExpanded;
    // Points into the text's own buffer, so the text must not be modified before the final Assign.
    const char* source = text.GetString();
    Zolva::Core::CCharString output;
    Zolva::Core::CCharString name;
    // Wider than int, so that adding value lengths cannot overflow before the bound is checked.
    long long length = 0;
    int copied = 0;
    bool replaced = false;
    for (;;)
    {
        const int close = text.FindChar(delimiter, open + 1);
        if (close < 0)
            break;
        name.Clear();
        name.AppendChars(source + open + 1, close - open - 1);
        const char* value = attributes.GetValue(name.GetString());
        if (value)
        {
            // A delimiter that closed a replaced name and opens this one was copied already.
            const int before = open > copied ? open - copied : 0;
            // In "$A$B$" with A = 1 and B = 2, the first replacement sets copied to 3 while the
            // next name opens at 2, so before is 0 and the result is "12".
            const size_t valueLength = std::strlen(value);
            length += before + static_cast<long long>(valueLength);
            if (length > maxLength)
                return kExpansionTooLong;
            if (!output.AppendChars(source + copied, before) ||
                !output.AppendChars(value, static_cast<int>(valueLength)))
                return kExpansionTooLong;
            copied = close + 1;
            replaced = true;
        }
        // In "cost $5 and $A$" the name "5 and " is unknown, and its closing delimiter then opens
        // A.
        open = close;
    }
    if (!replaced)
        return kNothingExpanded;
    // The rest after the last reference counts too: "$A$ yy" with A = 1 has length 1 plus a tail
    // of 6 - 3, so 4.
    if (length + (text.GetLength() - copied) > maxLength || !output.Append(source + copied))
        return kExpansionTooLong;
    text.Assign(output);
    return kVariablesExpanded;
}

bool ExpandAttributeVariables(const IConstNamedAttributes& attributes, Zolva::Core::CCharString& text,
                              char delimiter)
{
    // One byte of the maximum size is left for the NUL.
    return ExpandAttributeVariablesWithin(attributes, text, delimiter, Zolva::Core::CCharString::kMaxSize - 1) ==
           kVariablesExpanded;
}

bool ExpandAllAttributeVariables(const IConstNamedAttributes& variables, INamedAttributes& target, char delimiter)
{
    const std::unique_ptr<IConstValueIterator<char const*>> names(target.CreateNamesIterator());
    const std::unique_ptr<IConstValueIterator<char const*>> values(target.CreateValuesIterator());
    if (!names || !values)
        return false;
    bool changed = false;
    Zolva::Core::CCharString working;
    names->MoveToFirst();
    values->MoveToFirst();
    while (!names->IsAtEnd() && !values->IsAtEnd())
    {
        // Expansion works on a copy, so the stored value changes only through SetValue. If the
        // variables are the target itself, later values see earlier results: with A = "$B$", B =
        // "1" and then C = "$A$", C becomes "1".
        working.Assign(values->GetCurrent());
        if (ExpandAttributeVariables(variables, working, delimiter))
        {
            // Replacing the value of an existing name keeps the walk's position.
            target.SetValue(names->GetCurrent(), working.GetString());
            changed = true;
        }
        names->MoveToNext();
        values->MoveToNext();
    }
    return changed;
}

} // namespace Containers
} // namespace Zolva
