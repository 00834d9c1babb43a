#pragma once

#include "Zolva/Math/Formula/CFormulaNode.h"

#include <cstddef>
#include <memory>


namespace Zolva {
namespace Math {

// Runs the generated formula lexer and parser over one formula text and keeps them, with the syntax tree they
// built, until it is destroyed. Made on the stack for one text (ParseFormula does so). The recognisers belong to the
// instance while it lives; on its destruction the thread keeps them for its next formula (creating them costs
// about 1 MB of the runtime's pools), so nothing is shared between threads and formulas may be parsed on any number
// of threads at the same time, also while another formula's tree is in use on the same thread.
//
// The text is read in place (not copied) and must outlive the object. Lexical errors are reported on the standard
// error stream and the offending characters skipped; syntax errors are reported the same way and counted, and any
// of them leaves no tree. Each report is one line quoting the start of the formula, and at most a few are written
// per formula whatever its length. A text whose parentheses nest deeper than MaxNesting, or whose tree would be
// deeper than MaxTreeDepth levels, also leaves no tree (with one line on the standard error stream): the recognisers
// and the builders recurse once per level, and such a text must not exhaust the stack of the thread that parses
// it. A text longer than MaxTextLength is not parsed either (one line on the standard error stream). Never throws.
class CFormulaParser
{
public:
    // The deepest parenthesis nesting that is parsed. Each level takes the generated parser through a dozen rule
    // functions, up to about 5 KB of stack in the builds the tree makes (the recognisers are compiled optimised in
    // every build, also with the sanitizers), so the limit keeps a parse within half of the smallest default
    // thread stack of the supported platforms (512 KB).
    static const int MaxNesting = 48;
    // The deepest tree that is parsed (the root alone being one level). The parser builds a chain of operators in
    // a loop; only the builders recurse once per level, with small frames.
    static const int MaxTreeDepth = 128;
    // The longest formula text that is parsed, in bytes: a formula is a short expression in an attribute.
    static constexpr size_t MaxTextLength = 65536;

    // Parses the text at once; a null text parses nothing and reports nothing.
    explicit CFormulaParser(const char* text);

    // Releases the tree; the recognisers go back to the thread, or are released (the parser, the token stream, the
    // lexer and the input stream, in this order) when the thread keeps a set already or this one grew.
    ~CFormulaParser();

    CFormulaParser(const CFormulaParser&) = delete;
    CFormulaParser& operator=(const CFormulaParser&) = delete;

    // The root of the tree: a null node when the text was null, nested too deeply or had a syntax error.
    CFormulaNode GetRoot() const { return CFormulaNode(m_pRoot); }

    // The syntax errors the parser counted; 0 when it did not run.
    int GetSyntaxErrorCount() const { return m_SyntaxErrorCount; }

    // The recognisers of one parse; each thread keeps the set it used last for its next formula.
    struct SRecognisers;

private:
    bool ParenthesesWithinLimit();

    std::unique_ptr<SRecognisers> m_pRecognisers;
    ANTLR3_BASE_TREE_struct* m_pRoot;
    int m_SyntaxErrorCount;
};

} // namespace Math
} // namespace Zolva
