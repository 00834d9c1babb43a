#pragma once

#include <cstddef>
#include <string>

namespace AngelScript {
class asIScriptEngine;
}

namespace Zolva {
namespace AngelScriptEngine {

// Looks over a script text before the script compiler sees it, for the shapes the compiler cannot survive or takes
// exponential time over. The compiler recurses once per level of nesting, with frames of a few hundred bytes (a
// brace) to over 4 KB (a parenthesis or a call), and has no bound of its own; it parses nested template argument
// lists in time that doubles with each level; and it fails on anonymous functions nested about a hundred deep.
//
// The text is cut into tokens by the engine's own tokenizer (asIScriptEngine::ParseToken), so strings, character
// literals, heredoc strings and comments are skipped exactly as the compiler skips them. The check follows:
//  - nesting: every level open at a token costs units of the compiler's stack (a unit stands for 256 bytes): a
//    parenthesis or bracket kBracketUnits, a brace kBraceUnits, a conditional ("?") pending in the expression
//    kConditionalUnits, an assignment pending in the expression kAssignmentUnits, and a statement whose body
//    is still open ("if", "else if" chains, "while", "for", "do" without braces) kStatementUnits. The weights
//    are the compiler's measured stack per level rounded up; together the open levels stay within
//    kMaxNestingUnits (216 KiB, under half of the smallest thread stack scripts run on: 512 KB);
//  - template argument lists: a "<" after a name opens one as long as only names, "::", "@", "&", ",", "[",
//    "]" and closing ">" follow; at most kMaxTemplateNesting open at once;
//  - anonymous functions: at most kMaxAnonymousFunctionNesting bodies of "function" open at once.
// A surplus closing bracket lowers nothing below the text's top level, so the count never underestimates what
// the compiler meets. The check takes time linear in the text and memory linear in the nesting it allows.
class CASScriptTextCheck
{
public:
    static const int kBracketUnits = 18;
    static const int kBraceUnits = 2;
    static const int kConditionalUnits = 7;
    static const int kAssignmentUnits = 3;
    static const int kStatementUnits = 4;
    // 48 parentheses or brackets.
    static const int kMaxNestingUnits = 48 * kBracketUnits;
    static const int kMaxTemplateNesting = 6;
    static const int kMaxAnonymousFunctionNesting = 16;

    struct SLimits
    {
        int nestingUnits = kMaxNestingUnits;
        int templateNesting = kMaxTemplateNesting;
        int anonymousFunctionNesting = kMaxAnonymousFunctionNesting;
    };

    // True when the text of that length stays within the limits. Otherwise false with the line (1 for the text's
    // first) of the token that went past one and the reason. Allocates; never runs script code.
    static bool Check(const AngelScript::asIScriptEngine& engine, const char* text, size_t length, int& line,
                      std::string& reason, const SLimits& limits);
    static bool Check(const AngelScript::asIScriptEngine& engine, const char* text, size_t length, int& line,
                      std::string& reason);
};

} // namespace AngelScriptEngine
} // namespace Zolva
