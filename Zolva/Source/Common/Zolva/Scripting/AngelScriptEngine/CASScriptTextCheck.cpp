/*
 * Walks a script text token by token and refuses it as soon as the shapes open at some token cost
 * more than the limits allow. A stack of SLevel records holds what is pending inside each open
 * bracket, and running totals mirror that stack so that it need not be summed again for each
 * token. A token first settles a statement that ended before it, then updates the template count,
 * and then opens, closes or adds to a level. The limits are tested only where something is added.
 */
#include "Zolva/Scripting/AngelScriptEngine/CASScriptTextCheck.h"

#include <angelscript.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Zolva {
namespace AngelScriptEngine {

using namespace AngelScript;

namespace {

// One open level: the text's top level, a parenthesis, a bracket or a brace, with what is pending in it.
struct SLevel
{
    // 0 marks the text's top level, which costs nothing itself and is never popped.
    char opener = 0;
    int statements = 0;
    int conditionals = 0;
    int assignments = 0;
    bool anonymousBody = false;
    // The statement before ended (";" or a closed block): the next token other than "else" starts a new one.
    bool ended = false;

    // All that this level still contributes to the running total, so that closing it can take
    // everything back in one step. A parenthesis with one "?" and one "=" pending gives 18 + 7 + 3
    // = 28.
    int Units() const
    {
        const int own = opener == '{'   ? CASScriptTextCheck::kBraceUnits
                        : opener == 0 ? 0
                                      : CASScriptTextCheck::kBracketUnits;
        return own + statements * CASScriptTextCheck::kStatementUnits +
               conditionals * CASScriptTextCheck::kConditionalUnits +
               assignments * CASScriptTextCheck::kAssignmentUnits;
    }
};

// What the open levels hold, by kind, for the message of a refusal.
enum EKind
{
    kParentheses,
    kBrackets,
    kBraces,
    kConditionals,
    kAssignments,
    kStatements,
    kKinds
};

// This table and kKindUnits are indexed by EKind and must keep its order.
const char* const kKindNames[kKinds] = {"parentheses", "brackets",    "braces",
                                        "conditionals", "assignments", "statements"};
const int kKindUnits[kKinds] = {CASScriptTextCheck::kBracketUnits,     CASScriptTextCheck::kBracketUnits,
                                CASScriptTextCheck::kBraceUnits,       CASScriptTextCheck::kConditionalUnits,
                                CASScriptTextCheck::kAssignmentUnits, CASScriptTextCheck::kStatementUnits};

EKind OpenerKind(char opener)
{
    return opener == '(' ? kParentheses : opener == '[' ? kBrackets : kBraces;
}

bool Is(const char* token, size_t length, const char* text)
{
    // The token points into the script text and has no terminator, so the lengths are compared
    // before the bytes.
    return std::strlen(text) == length && std::memcmp(token, text, length) == 0;
}

// Digits pass as well; Check keeps number literals out by looking at the token class first.
bool IsWord(const char* token, size_t length)
{
    for (size_t i = 0; i < length; ++i)
    {
        const char c = token[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return length != 0;
}

bool IsAssignment(const char* token, size_t length)
{
    // Whole tokens are compared, so "==", "<=" and ">=" do not count as assignments.
    static const char* const kAssignments[] = {"=",  "+=", "-=", "*=",  "/=",  "%=",  "**=",
                                               "&=", "|=", "^=", "<<=", ">>=", ">>>="};
    for (const char* assignment : kAssignments)
        if (Is(token, length, assignment))
            return true;
    return false;
}

// The closing ">" of template argument lists a token holds (">>" closes two), or 0.
int TemplateClosers(const char* token, size_t length)
{
    if (Is(token, length, ">"))
        return 1;
    if (Is(token, length, ">>"))
        return 2;
    if (Is(token, length, ">>>"))
        return 3;
    return 0;
}

// Tokens that may stand inside a template argument list besides names and closing ">".
bool KeepsTemplateOpen(const char* token, size_t length)
{
    return Is(token, length, "::") || Is(token, length, "@") || Is(token, length, "&") ||
           Is(token, length, ",") || Is(token, length, "[") || Is(token, length, "]");
}

} // namespace

bool CASScriptTextCheck::Check(const asIScriptEngine& engine, const char* text, size_t length, int& line,
                               std::string& reason)
{
    return Check(engine, text, length, line, reason, SLimits());
}

bool CASScriptTextCheck::Check(const asIScriptEngine& engine, const char* text, size_t length, int& line,
                               std::string& reason, const SLimits& limits)
{
    line = 1;
    reason.clear();
    // A null text passes, with line at 1 and reason empty.
    if (!text)
        return true;
    std::vector<SLevel> levels(1);
    // Between tokens this equals the sum of Units() over all levels, and open holds the same
    // content by kind. A change to a level's counters must be matched in both, or closing that
    // level subtracts the wrong amount.
    int units = 0;
    int open[kKinds] = {};
    int anonymousBodies = 0;
    int openTemplates = 0;
    bool previousWasWord = false;
    bool anonymousPending = false;

    size_t position = 0;
    while (position < length)
    {
        const char* token = text + position;
        asUINT tokenLength = 0;
        const asETokenClass kind = engine.ParseToken(token, length - position, &tokenLength);
        // At least one byte, so the loop moves on even if the tokenizer reports no length, and
        // never past the end of the text.
        const size_t size = std::max<size_t>(1, std::min<size_t>(tokenLength, length - position));
        position += size;
        // A token can span lines, as comments and heredoc strings do, so its first line is kept
        // for the message while line moves on to where it ends.
        const int tokenLine = line;
        line += static_cast<int>(std::count(token, token + size, '\n'));
        // Skipped before any state is touched, so a comment between "}" and "else" does not end
        // the statement.
        if (kind == asTC_WHITESPACE || kind == asTC_COMMENT)
            continue;

        // Not to be used once a level is pushed or popped below, as push_back may move the
        // records.
        SLevel* level = &levels.back();
        if (level->ended)
        {
            level->ended = false;
            // An "else" continues the chain, so its "if" stays counted and the next one adds to
            // it: "if (a) x; else if (b) y; else if (c) z;" holds 3 * 4 = 12 units at z.
            if (!Is(token, size, "else"))
            {
                units -= level->statements * kStatementUnits;
                open[kStatements] -= level->statements;
                level->statements = 0;
            }
        }

        // Template argument lists.
        const bool word = kind != asTC_VALUE && IsWord(token, size);
        // A comparison such as "a < b" looks the same and is counted too, until a token that
        // cannot stand in a list, such as "+" or ")", sets the count back to 0.
        if (Is(token, size, "<") && previousWasWord)
        {
            if (++openTemplates > limits.templateNesting)
            {
                line = tokenLine;
                reason = "template argument lists nested deeper than " + std::to_string(limits.templateNesting);
                return false;
            }
        }
        else if (const int closers = TemplateClosers(token, size))
            openTemplates = std::max(0, openTemplates - closers);
        else if (!word && !KeepsTemplateOpen(token, size))
            openTemplates = 0;
        previousWasWord = word;

        // Nesting.
        int added = 0;
        if (Is(token, size, "(") || Is(token, size, "[") || Is(token, size, "{"))
        {
            SLevel opened;
            opened.opener = token[0];
            // The parameter list between "function" and its body leaves anonymousPending set, so
            // the next brace is taken as the body.
            if (opened.opener == '{' && anonymousPending)
            {
                anonymousPending = false;
                opened.anonymousBody = true;
                if (++anonymousBodies > limits.anonymousFunctionNesting)
                {
                    line = tokenLine;
                    reason = "anonymous functions nested deeper than " +
                             std::to_string(limits.anonymousFunctionNesting);
                    return false;
                }
            }
            levels.push_back(opened);
            added = opened.Units();
            ++open[OpenerKind(opened.opener)];
        }
        else if (Is(token, size, ")") || Is(token, size, "]") || Is(token, size, "}"))
        {
            // The closing bracket is not compared with the opener. The counts are lowered by what
            // the innermost level really holds, so they stay balanced even for "(]".
            if (levels.size() > 1)
            {
                units -= level->Units();
                --open[OpenerKind(level->opener)];
                open[kConditionals] -= level->conditionals;
                open[kAssignments] -= level->assignments;
                open[kStatements] -= level->statements;
                if (level->anonymousBody)
                    --anonymousBodies;
                levels.pop_back();
                if (token[0] == '}')
                    levels.back().ended = true;
            }
        }
        else if (Is(token, size, ";"))
        {
            // The expression is over, but the statements stay counted until the next token shows
            // whether an "else" follows.
            units -= level->conditionals * kConditionalUnits + level->assignments * kAssignmentUnits;
            open[kConditionals] -= level->conditionals;
            open[kAssignments] -= level->assignments;
            level->conditionals = 0;
            level->assignments = 0;
            // In "for (;;)" this marks the level of the parenthesis, so the "for" outside it stays
            // pending until its body ends.
            level->ended = true;
            anonymousPending = false;
        }
        else if (Is(token, size, ","))
        {
            // A comma ends the expression but not the statement around it, so ended stays false.
            // "a = 1, b = 2" holds one assignment at a time, 3 units and not 6.
            units -= level->conditionals * kConditionalUnits + level->assignments * kAssignmentUnits;
            open[kConditionals] -= level->conditionals;
            open[kAssignments] -= level->assignments;
            level->conditionals = 0;
            level->assignments = 0;
        }
        else if (Is(token, size, "?"))
        {
            // Stays pending past its ":", so "a ? b : c ? d : e" holds 14 units until a comma, a
            // semicolon or the closing of the level.
            ++level->conditionals;
            ++open[kConditionals];
            added = kConditionalUnits;
        }
        else if (IsAssignment(token, size))
        {
            ++level->assignments;
            ++open[kAssignments];
            added = kAssignmentUnits;
        }
        else if (Is(token, size, "if") || Is(token, size, "while") || Is(token, size, "for") ||
                 Is(token, size, "do"))
        {
            ++level->statements;
            ++open[kStatements];
            added = kStatementUnits;
        }
        else if (Is(token, size, "function"))
        {
            anonymousPending = true;
        }
        units += added;
        // With the default of 48 * 18 = 864 units, 48 open parentheses just pass and the 49th
        // makes 882.
        if (added && units > limits.nestingUnits)
        {
            // Named after the kind that holds most of the depth.
            int most = 0;
            // Compared by cost, not by number: 2 parentheses (36 units) outweigh 10 braces (20).
            // On a tie the earlier kind is named.
            for (int kind = 1; kind < kKinds; ++kind)
                if (open[kind] * kKindUnits[kind] > open[most] * kKindUnits[most])
                    most = kind;
            line = tokenLine;
            reason = std::string(kKindNames[most]) + " nested too deeply (at most " +
                     std::to_string(limits.nestingUnits / kBracketUnits) +
                     " parentheses or brackets, or as deep in braces, conditionals, assignments and statements, " +
                     "which count for less)";
            return false;
        }
    }
    return true;
}

} // namespace AngelScriptEngine
} // namespace Zolva
