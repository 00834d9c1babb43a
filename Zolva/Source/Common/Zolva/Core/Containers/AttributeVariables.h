#pragma once

namespace Zolva {
namespace Core {
class CCharString;
}
} // namespace Zolva

namespace Zolva {
namespace Containers {

class IConstNamedAttributes;
class INamedAttributes;

// Variable references in attribute texts: a name between two delimiters (the skin code uses '$') is replaced
// by the name's value in a set of variables.

// Scans the text from left to right: each delimiter opens a candidate name that the next delimiter closes;
// a closing delimiter is tried again as the opening one of the next candidate, so the text between two
// references is looked up too (and stays when it names nothing). Names found in the attributes are replaced
// by their values (which are not scanned again); unknown names, empty ones included, and a lone delimiter
// stay as written. Returns true and rewrites the text only when at least one name was replaced; otherwise
// the text is left byte-identical. "x $A$ y $B$ z" with A = 1 and B = 2 becomes "x 1 y 2 z".
// A text whose result would not fit a string is left unchanged, and the answer is false.
bool ExpandAttributeVariables(const IConstNamedAttributes& attributes, Zolva::Core::CCharString& text,
                              char delimiter);

// What ExpandAttributeVariablesWithin did to a text.
enum EVariableExpansion
{
    kNothingExpanded = 0,
    kVariablesExpanded = 1,
    // The result would have been longer than the bound: the text is unchanged.
    kExpansionTooLong = 2
};

// ExpandAttributeVariables with a bound on the result's length (in bytes, the NUL not counted), checked before
// anything of that size is built, so that values doubling from one reference to the next cannot grow without end.
EVariableExpansion ExpandAttributeVariablesWithin(const IConstNamedAttributes& attributes,
                                                  Zolva::Core::CCharString& text, char delimiter, int maxLength);

// Runs ExpandAttributeVariables with the variables on every value of the target and stores each value that
// changed with SetValue (names are untouched). True when at least one value changed. The variables may be the
// target itself.
bool ExpandAllAttributeVariables(const IConstNamedAttributes& variables, INamedAttributes& target,
                                 char delimiter);

} // namespace Containers
} // namespace Zolva
