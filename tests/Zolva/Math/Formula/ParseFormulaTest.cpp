/*
 * Checks ParseFormula from text to builder result: the tree it makes, the messages it writes to
 * standard error and the limits at which it refuses a text. Most tests go through Tree, which lets
 * a CTreePrinter turn the root node into a string that is compared with a table entry; CEvaluator
 * does the same with a number. A null result stands for a refused text, a builder that gave null
 * or a builder that threw, so several tests also look at the printer's call count or the captured
 * messages. The last tests repeat parses on several threads, on one thread and from inside a
 * builder, to show that one parse does not disturb another.
 */
#include "Zolva/Math/Formula/ParseFormula.h"

#include "Zolva/Math/FormulaTestBuilders.h"
#include "Zolva/Math/Formula/FormulaToFunction.h"
#include "Support/SmallStackThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Zolva::Math;
using ZolvaTest::CEvaluator;
using ZolvaTest::CTreePrinter;

namespace {

// The printed tree of a formula, or "null" when ParseFormula gives no result.
std::string Tree(const std::string& text)
{
    // The result belongs to the caller, hence the unique_ptr. A new printer for each call keeps
    // one formula's call count out of the next.
    CTreePrinter printer;
    std::unique_ptr<std::string> tree(ParseFormula(printer, text.c_str()));
    return tree ? *tree : "null";
}

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& s, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += s;
    return result;
}

struct SFormulaCase
{
    const char* m_Text;
    const char* m_Tree;
};

// A leaf prints as TYPE:text and a node with children as a bracketed list, so a variable is a
// PARAM node around its IDENT. In "5.+1" the point has no digit after it: "5." is dropped together
// with the "+", and only 1 is left. If the "+" stayed, the rest would be "+1", which kInvalidTexts
// lists as an error.
const SFormulaCase kLexicalCases[] = {
    {" 3 ", "INTEGER:3"},
    {"\t\n\r\f42\n", "INTEGER:42"},
    {"1.25", "FLOAT:1.25"},
    {".5", "FLOAT:.5"},
    {"007", "INTEGER:007"},
    {"x.y + 1", "(PLUS:+ (PARAM:PARAM IDENT:x.y) INTEGER:1)"},
    {"$a_b.c9", "(PARAM:PARAM IDENT:$a_b.c9)"},
    {"dsp.input1", "(PARAM:PARAM IDENT:dsp.input1)"},
    // Keywords only when no identifier character follows; lower case only.
    {"order+1", "(PLUS:+ (PARAM:PARAM IDENT:order) INTEGER:1)"},
    {"nothing", "(PARAM:PARAM IDENT:nothing)"},
    {"trueValue", "(PARAM:PARAM IDENT:trueValue)"},
    {"and1", "(PARAM:PARAM IDENT:and1)"},
    {"or.x", "(PARAM:PARAM IDENT:or.x)"},
    {"not$", "(PARAM:PARAM IDENT:not$)"},
    {"Or", "(PARAM:PARAM IDENT:Or)"},
    {"True", "(PARAM:PARAM IDENT:True)"},
    {"NOT", "(PARAM:PARAM IDENT:NOT)"},
    {"true", "BOOLEAN:true"},
    {"false", "BOOLEAN:false"},
    {"not(x)", "(NOT:not (PARAM:PARAM IDENT:x))"},
    // Operator spellings.
    {"a || b", "(OR:|| (PARAM:PARAM IDENT:a) (PARAM:PARAM IDENT:b))"},
    {"a or b", "(OR:or (PARAM:PARAM IDENT:a) (PARAM:PARAM IDENT:b))"},
    {"a && b", "(AND:&& (PARAM:PARAM IDENT:a) (PARAM:PARAM IDENT:b))"},
    {"a and b", "(AND:and (PARAM:PARAM IDENT:a) (PARAM:PARAM IDENT:b))"},
    {"a = b", "(EQUALS:= (PARAM:PARAM IDENT:a) (PARAM:PARAM IDENT:b))"},
    {"a == b", "(EQUALS:== (PARAM:PARAM IDENT:a) (PARAM:PARAM IDENT:b))"},
    {"a<>b", "(NOTEQUALS:<> (PARAM:PARAM IDENT:a) (PARAM:PARAM IDENT:b))"},
    {"a!=b", "(NOTEQUALS:!= (PARAM:PARAM IDENT:a) (PARAM:PARAM IDENT:b))"},
    {"a<b", "(LTH:< (PARAM:PARAM IDENT:a) (PARAM:PARAM IDENT:b))"},
    {"a<=b", "(LTEQ:<= (PARAM:PARAM IDENT:a) (PARAM:PARAM IDENT:b))"},
    {"a>b", "(GT:> (PARAM:PARAM IDENT:a) (PARAM:PARAM IDENT:b))"},
    {"a>=b", "(GTEQ:>= (PARAM:PARAM IDENT:a) (PARAM:PARAM IDENT:b))"},
    {"1 % 2", "(MOD:% INTEGER:1 INTEGER:2)"},
    {"!a", "(NOT:! (PARAM:PARAM IDENT:a))"},
    // Literals keep their text as written.
    {"'abc'", "STRING:'abc'"},
    {"''", "STRING:''"},
    {"'a\\'b\\\\c\\n\\r\\t\\u00aF'", "STRING:'a\\'b\\\\c\\n\\r\\t\\u00aF'"},
    {"'caf\xC3\xA9 ~[]'", "STRING:'caf\xC3\xA9 ~[]'"},
    {"#2010-01-01#", "DATETIME:#2010-01-01#"},
    {"#a'b(c#", "DATETIME:#a'b(c#"},
    // Lexical errors drop the failed token and at least one more character; the rest is parsed.
    {"@x + 1", "(PLUS:+ (PARAM:PARAM IDENT:x) INTEGER:1)"},
    {"5.+1", "INTEGER:1"},
    {"x \xFF+ 1", "(PLUS:+ (PARAM:PARAM IDENT:x) INTEGER:1)"},
    {"\x01x;", "(PARAM:PARAM IDENT:x)"},
};

// Grouping shows in the brackets: "1 - 2 - 3" is (1 - 2) - 3, and "2^3^2" is (2^3)^2 because even
// the power operator groups from the left. A prefix operator binds tighter than any binary one, so
// "-2^2" is (-2)^2 and "not a = b" compares (not a) with b. A call without arguments has no
// children and therefore prints without brackets.
const SFormulaCase kSyntaxCases[] = {
    // Precedence from lowest to highest, each level left-associative.
    {"a or b and c == d < e + f * g ^ h",
        "(OR:or (PARAM:PARAM IDENT:a) (AND:and (PARAM:PARAM IDENT:b) (EQUALS:== (PARAM:PARAM IDENT:c) "
        "(LTH:< (PARAM:PARAM IDENT:d) (PLUS:+ (PARAM:PARAM IDENT:e) (MULT:* (PARAM:PARAM IDENT:f) "
        "(POW:^ (PARAM:PARAM IDENT:g) (PARAM:PARAM IDENT:h))))))))"},
    {"a ^ b * c + d > e != f && g || h",
        "(OR:|| (AND:&& (NOTEQUALS:!= (GT:> (PLUS:+ (MULT:* (POW:^ (PARAM:PARAM IDENT:a) (PARAM:PARAM IDENT:b)) "
        "(PARAM:PARAM IDENT:c)) (PARAM:PARAM IDENT:d)) (PARAM:PARAM IDENT:e)) (PARAM:PARAM IDENT:f)) "
        "(PARAM:PARAM IDENT:g)) (PARAM:PARAM IDENT:h))"},
    {"2^3^2", "(POW:^ (POW:^ INTEGER:2 INTEGER:3) INTEGER:2)"},
    {"1 - 2 - 3", "(MINUS:- (MINUS:- INTEGER:1 INTEGER:2) INTEGER:3)"},
    {"8 / 4 * 2 % 3", "(MOD:% (MULT:* (DIV:/ INTEGER:8 INTEGER:4) INTEGER:2) INTEGER:3)"},
    {"1 < 2 < 3", "(LTH:< (LTH:< INTEGER:1 INTEGER:2) INTEGER:3)"},
    {"a = b = c", "(EQUALS:= (EQUALS:= (PARAM:PARAM IDENT:a) (PARAM:PARAM IDENT:b)) (PARAM:PARAM IDENT:c))"},
    {"(1 + 2) * 3", "(MULT:* (PLUS:+ INTEGER:1 INTEGER:2) INTEGER:3)"},
    {"((((7))))", "INTEGER:7"},
    // Prefix operators take a primary.
    {"-2^2", "(POW:^ (NEGATE:NEGATE INTEGER:2) INTEGER:2)"},
    {"2^-1", "(POW:^ INTEGER:2 (NEGATE:NEGATE INTEGER:1))"},
    {"-(-1)", "(NEGATE:NEGATE (NEGATE:NEGATE INTEGER:1))"},
    {"-x * 2", "(MULT:* (NEGATE:NEGATE (PARAM:PARAM IDENT:x)) INTEGER:2)"},
    {"not a = b", "(EQUALS:= (NOT:not (PARAM:PARAM IDENT:a)) (PARAM:PARAM IDENT:b))"},
    {"!(!x)", "(NOT:! (NOT:! (PARAM:PARAM IDENT:x)))"},
    {"-f(x)", "(NEGATE:NEGATE (IDENT:f (PARAM:PARAM IDENT:x)))"},
    // Calls: the name is the node, the arguments its children in order.
    {"max(a, b, c)", "(IDENT:max (PARAM:PARAM IDENT:a) (PARAM:PARAM IDENT:b) (PARAM:PARAM IDENT:c))"},
    {"f()", "IDENT:f"},
    {"f(g(x), 1 + 2)", "(IDENT:f (IDENT:g (PARAM:PARAM IDENT:x)) (PLUS:+ INTEGER:1 INTEGER:2))"},
    {"if(x > 0, 'a', #b#)", "(IDENT:if (GT:> (PARAM:PARAM IDENT:x) INTEGER:0) STRING:'a' DATETIME:#b#)"},
    {"f(x) + x", "(PLUS:+ (IDENT:f (PARAM:PARAM IDENT:x)) (PARAM:PARAM IDENT:x))"},
    {"x (1)", "(IDENT:x INTEGER:1)"}, // white space is not seen by the parser
    {"true + true", "(PLUS:+ BOOLEAN:true BOOLEAN:true)"},
};

// Texts with no valid reading even after lexical errors have been skipped. A prefix operator needs
// a primary after it, so "--1" fails where "-(-1)" parses. A blank inside an operator splits it,
// as in "a< =b". There is no exponent form and no unary plus, and "5." alone leaves nothing to
// parse once it is dropped.
const char* const kInvalidTexts[] = {
    "", "   ", " \t\r\n\f", "1e5", "--1", "!!x", "-!x", "!-x", "not not x", "- -1", "a< =b", "a = = b",
    "1 2", "x y", "x 'a'", "f(x) y", "(1", "1)", "(", ")", "()", "((1)", "f(1", "f(1,)", "f(,1)", "f(1 2)",
    "1 +", "* 2", "+1", "1 ++ 2", "1,2", ".", "5.", "'abc", "#abc", "'a\\u12G4'", "2 ^", "\x80",
};

// Fails after it has allocated something. The unique_ptr frees the partial result while the
// exception unwinds, so the test itself leaks nothing.
class CThrowingBuilder : public TIFormulaBuilder<int>
{
public:
    int* Build(const CFormulaNode&) override
    {
        std::unique_ptr<int> partial(new int(1));
        throw std::runtime_error("build failed");
    }
};

} // namespace

TEST(ParseFormula, LexicalRules_GiveTheseTrees)
{
    // Tree returns a std::string, so the comparison with the table's char pointer is one of
    // contents, not of addresses.
    for (const SFormulaCase& c : kLexicalCases)
        EXPECT_EQ(c.m_Tree, Tree(c.m_Text)) << "formula [" << c.m_Text << "]";
}

TEST(ParseFormula, PrecedenceAssociativityAndCalls_GiveTheseTrees)
{
    for (const SFormulaCase& c : kSyntaxCases)
        EXPECT_EQ(c.m_Tree, Tree(c.m_Text)) << "formula [" << c.m_Text << "]";
}

TEST(ParseFormula, SyntaxErrors_GiveNullWithoutCallingTheBuilder)
{
    for (const char* text : kInvalidTexts)
    {
        CTreePrinter printer;
        std::unique_ptr<std::string> tree(ParseFormula(printer, text));
        // The streamed part is evaluated only when the check fails, that is when tree is not null,
        // so *tree is not reached for a null result.
        EXPECT_EQ(nullptr, tree.get()) << "formula [" << text << "] gave " << *tree;
        // Null alone could also come from the builder; a count of 0 shows that the parser refused
        // the text before any builder ran.
        EXPECT_EQ(0, printer.m_Calls) << "formula [" << text << "]";
    }
}

TEST(ParseFormula, NullText_GivesNullWithoutAnyMessage)
{
    CTreePrinter printer;
    // GoogleTest allows one capture of standard error at a time, so each CaptureStderr has to be
    // closed by GetCapturedStderr before the next one starts.
    testing::internal::CaptureStderr();
    std::unique_ptr<std::string> tree(ParseFormula(printer, nullptr));
    std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nullptr, tree.get());
    EXPECT_EQ(0, printer.m_Calls);
    EXPECT_EQ("", messages);
}

TEST(ParseFormula, Errors_AreReportedOnStandardErrorWithTheFormulaAndPlace)
{
    struct SCase
    {
        const char* m_Text;
        const char* m_Message;
    };
    // Places count from 1, so the second number of "1 2" is at character 3; an error at the end of
    // the text has no place. The last text is a single double quote: it is escaped where the
    // formula is quoted, then skipped as a lexical error, and the empty rest causes the second
    // message.
    const SCase cases[] = {
        {"1 +", "Formula \"1 +\": unexpected end of text\n"},
        {"1 2", "Formula \"1 2\": character 3: unexpected \"2\"\n"},
        {"x @", "Formula \"x @\": character 3: unexpected '@' (skipped)\n"},
        {"\"", "Formula \"\\\"\": character 1: unexpected '\"' (skipped)\nFormula \"\\\"\": unexpected end of text\n"},
    };
    for (const SCase& c : cases)
    {
        CTreePrinter printer;
        testing::internal::CaptureStderr();
        std::unique_ptr<std::string> tree(ParseFormula(printer, c.m_Text));
        std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.m_Message, messages);
    }
}

TEST(ParseFormula, ErrorMessages_AreBoundedWhateverTheTextLength)
{
    // Each text provokes a different kind of error in bulk, and all stay below the 65536
    // characters at which a text is refused for its length alone; the longest has 60000. The bound
    // below covers all messages of one parse together, so neither the number of errors nor the
    // quoted formula may grow with the text.
    const std::string texts[] = {
        Repeat("@", 20000),                     // one lexical error per character
        "f(" + Repeat("1 2,", 5000) + "1)",    // one syntax error per argument
        Repeat("(", 60000),                     // nested too deeply
        "1" + Repeat("+1", 5000),               // tree too deep
    };
    for (const std::string& text : texts)
    {
        CTreePrinter printer;
        testing::internal::CaptureStderr();
        std::unique_ptr<std::string> tree(ParseFormula(printer, text.c_str()));
        std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_EQ(nullptr, tree.get());
        EXPECT_NE("", messages);
        EXPECT_LT(messages.size(), 4096u) << messages.substr(0, 200);
    }
}

TEST(ParseFormula, ValidText_CallsTheBuilderOnceWithTheRoot)
{
    CTreePrinter printer;
    std::unique_ptr<std::string> tree(ParseFormula(printer, "1 + f(2, 3)"));
    ASSERT_NE(nullptr, tree.get());
    // The tree has five nodes but the count is 1: ParseFormula passes only the root, and the
    // builder goes through the children itself.
    EXPECT_EQ(1, printer.m_Calls);
    EXPECT_EQ("(PLUS:+ INTEGER:1 (IDENT:f INTEGER:2 INTEGER:3))", *tree);
}

TEST(ParseFormula, BuilderResult_IsTheResult)
{
    struct SCase
    {
        const char* m_Text;
        double m_Value;
    };
    // The values tell the groupings apart: "2^3^2" is 8^2 = 64, where grouping from the right
    // would give 2^9 = 512, and "1 - 2 - 3" is -4 instead of 2. "8 / 4 / 2" is 1 instead of 4.
    const SCase cases[] = {
        {"2^3^2", 64.0}, {"-2^2", 4.0}, {"2^-1", 0.5}, {"10 % 4", 2.0}, {"1 - 2 - 3", -4.0}, {"8 / 4 / 2", 1.0},
        {"2 + 3 * 4", 14.0}, {"(2 + 3) * 4", 20.0}, {"-(-(.5))", 0.5},
    };
    for (const SCase& c : cases)
    {
        CEvaluator evaluator;
        std::unique_ptr<double> value(ParseFormula(evaluator, c.m_Text));
        ASSERT_NE(nullptr, value.get()) << c.m_Text;
        EXPECT_DOUBLE_EQ(c.m_Value, *value) << c.m_Text;
    }
    // The builder's null is passed on.
    CEvaluator evaluator;
    // The text is valid, but the evaluator is given no value for x.
    EXPECT_EQ(nullptr, ParseFormula(evaluator, "x + 1"));
}

TEST(ParseFormula, BuilderException_GivesNull)
{
    CThrowingBuilder builder;
    // An exception that left ParseFormula would fail the test, so the null also shows that it was
    // caught inside.
    EXPECT_EQ(nullptr, ParseFormula(builder, "1 + 2"));
}

// The accepting side of both limits; NestingBeyondTheLimit_GivesNullWithoutExhaustingTheStack has
// the refusing side, one level further.
TEST(ParseFormula, NestingUpToTheLimit_Parses)
{
    const int limit = CFormulaParser::MaxNesting;
    const int depth = CFormulaParser::MaxTreeDepth;
    // Brackets leave no node in the tree, so this text reaches the nesting limit with a tree of
    // one leaf.
    EXPECT_EQ("INTEGER:1", Tree(Repeat("(", limit) + "1" + Repeat(")", limit)));
    // A chain of depth - 1 operators is a tree depth levels deep.
    std::string chain = "1" + Repeat("+1", depth - 1);
    // With a depth of 3 the chain would be "1+1+1": two PLUS levels above the innermost 1. The sum
    // of its ones equals the depth, which shows that no operand was lost.
    CEvaluator evaluator;
    std::unique_ptr<double> value(ParseFormula(evaluator, chain.c_str()));
    ASSERT_NE(nullptr, value.get());
    EXPECT_EQ(depth, *value);
}

TEST(ParseFormula, NestingAtTheLimit_FitsASmallThreadStack)
{
    // Every kind of nesting the grammar recurses through, at the limit, parsed, built into a function and
    // evaluated on a thread with the smallest default stack of the supported platforms. Before the limit was
    // made safe for unoptimised builds, these ran past 512 KB and crashed.
    const int limit = CFormulaParser::MaxNesting;
    // A chain of operators nests no parentheses but makes the deepest tree: every operator is a level and the
    // variable below them takes two (PARAM and its name).
    const std::string texts[] = {
        Repeat("(", limit) + "x" + Repeat(")", limit),
        Repeat("sin(", limit) + "x" + Repeat(")", limit),
        Repeat("max(1, ", limit) + "x" + Repeat(")", limit),
        Repeat("-(", limit) + "x" + Repeat(")", limit),
        Repeat("not(", limit) + "x" + Repeat(")", limit),
        "x" + Repeat("+x", CFormulaParser::MaxTreeDepth - 2),
        "x" + Repeat("^(x", limit) + Repeat(")", limit),
    };
    for (const std::string& text : texts)
    {
        // The lambda sets these by reference on the other thread; they are read after Run has
        // returned.
        bool parsed = false;
        bool built = false;
        size_t used = 0;
        ASSERT_TRUE(SmallStackThread::Run(
            [&] {
                CTreePrinter printer;
                parsed = std::unique_ptr<std::string>(ParseFormula(printer, text.c_str())) != nullptr;
                // Printing, building a function and evaluating it each go down the tree in their
                // own way, so all three run on the small stack.
                std::unique_ptr<IFunction> function(FormulaToFunction(text.c_str(), "x"));
                built = function != nullptr;
                // The "not(" text is allowed to give no function, as the check on built below
                // shows, so the pointer must be tested before the call.
                if (function)
                    function->GetValue(0.5);
            },
            SmallStackThread::DefaultStackSize, &used));
        EXPECT_TRUE(parsed) << text.substr(0, 12);
        EXPECT_TRUE(built || text.compare(0, 4, "not(") == 0) << text.substr(0, 12);
        // Half the stack at most, so that the caller's own frames have room too.
        EXPECT_LT(used, SmallStackThread::DefaultStackSize / 2) << text.substr(0, 12);
    }
}

TEST(ParseFormula, TextLongerThanTheLimit_GivesNullWithOneMessage)
{
    // One digit and MaxTextLength - 1 blanks make a text of exactly the limit. Blanks have no
    // effect on the tree, so the single one added below makes length the only reason for the
    // refusal.
    const std::string atLimit = "1" + Repeat(" ", static_cast<int>(CFormulaParser::MaxTextLength) - 1);
    EXPECT_EQ("INTEGER:1", Tree(atLimit));
    CTreePrinter printer;
    testing::internal::CaptureStderr();
    std::unique_ptr<std::string> tree(ParseFormula(printer, (atLimit + " ").c_str()));
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nullptr, tree.get());
    EXPECT_EQ(0, printer.m_Calls);
    // The number is written out here and not taken from MaxTextLength, so the two have to change
    // together.
    EXPECT_NE(std::string::npos, messages.find("longer than 65536")) << messages;
    EXPECT_EQ(1, std::count(messages.begin(), messages.end(), '\n')) << messages;
}

TEST(ParseFormula, NestingBeyondTheLimit_GivesNullWithoutExhaustingTheStack)
{
    const int limit = CFormulaParser::MaxNesting;
    // The texts with limit + 1 brackets or calls are the nearest ones to be refused. A chain of
    // MaxTreeDepth operators is likewise one level too deep, since its innermost operand adds a
    // level. The far larger counts would go thousands of calls deep if the parser followed the
    // nesting to its end before refusing it.
    const std::string tooDeep[] = {
        Repeat("(", limit + 1) + "1" + Repeat(")", limit + 1),
        Repeat("(", 60000),
        Repeat("(", 30000) + "1" + Repeat(")", 30000),
        Repeat("-(", 20000) + "1" + Repeat(")", 20000),
        Repeat("f(", 20000) + "x" + Repeat(")", 20000),
        Repeat("f(", limit + 1) + "x" + Repeat(")", limit + 1),
        "1" + Repeat("+1", CFormulaParser::MaxTreeDepth),
        "1" + Repeat("^1", 20000),
        "x" + Repeat(" or x", 20000),
    };
    for (const std::string& text : tooDeep)
    {
        CTreePrinter printer;
        std::unique_ptr<std::string> tree(ParseFormula(printer, text.c_str()));
        // Only the size and the first characters are shown, as a failing text can be tens of
        // thousands of characters long.
        EXPECT_EQ(nullptr, tree.get()) << "formula of " << text.size() << " characters starting " << text.substr(0, 8);
        EXPECT_EQ(0, printer.m_Calls);
    }
}

TEST(ParseFormula, SeveralThreadsAtOnce_EachGetTheirOwnTree)
{
    const char* const texts[] = {"a or b and c == d < e + f * g ^ h", "max(a, b, c)", "-2^2", "x.y + 1",
        "'abc' + #2010-01-01#", "not a = b", "(((1)))"};
    // Made on this thread before any other starts, as the reference for all of them.
    std::vector<std::string> expected;
    for (const char* text : texts)
        expected.push_back(Tree(text));

    const int threadCount = 8;
    // One counter for each thread, sized beforehand, so the increments need no lock and the vector
    // does not reallocate under them.
    std::vector<int> mismatches(threadCount, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
    {
        // t is captured by value because the loop goes on changing it while the thread runs. It
        // also shifts the starting text: with seven texts, thread 1 begins at index 1 and ends
        // each round at index 0, so different formulas are parsed at the same time.
        threads.emplace_back([&, t]() {
            for (int round = 0; round < 10; ++round)
                for (size_t i = 0; i < expected.size(); ++i)
                    if (Tree(texts[(i + t) % expected.size()]) != expected[(i + t) % expected.size()])
                        ++mismatches[t];
        });
    }
    // Joining comes before the counters are read; otherwise the reads would race with the
    // increments.
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < threadCount; ++t)
        EXPECT_EQ(0, mismatches[t]) << "thread " << t;
}

namespace {

// The tree (or "null") and the messages of one parse.
std::string TreeAndMessages(const std::string& text)
{
    // The capture redirects standard error for the whole process, so this must not run on two
    // threads at once. A parse without messages gives, for example, "INTEGER:1 | ".
    testing::internal::CaptureStderr();
    const std::string tree = Tree(text);
    return tree + " | " + testing::internal::GetCapturedStderr();
}

} // namespace

TEST(ParseFormula, RecognisersKeptByTheThread_GiveWhatNewOnesGive)
{
    // Every case of the tables, errors and oversized texts among them, each parsed first by recognisers made for it
    // alone (on a thread of its own) and then, in one sequence, by the recognisers this thread keeps from formula
    // to formula: trees and messages must be the same.
    std::vector<std::string> texts;
    for (const SFormulaCase& c : kLexicalCases)
        texts.push_back(c.m_Text);
    for (const SFormulaCase& c : kSyntaxCases)
        texts.push_back(c.m_Text);
    // Errors stand between valid texts, so anything a failed parse left behind in the recognisers
    // would change a later result.
    for (const char* text : {"1 2", "(1", "@x + 1", "'unclosed", "5.+1", "f(1 2, 3 4)", "", "x y z"})
        texts.push_back(text);
    texts.push_back(Repeat("(", CFormulaParser::MaxNesting + 1) + "1" + Repeat(")", CFormulaParser::MaxNesting + 1));
    texts.push_back("1" + Repeat("+1", 3000)); // more tokens and trees than the first pools hold
    std::vector<std::string> alone;
    for (const std::string& text : texts)
    {
        std::string result;
        // Joined at once: the thread ends before the next one starts, so only one capture is open
        // and result is complete when it is stored.
        std::thread([&] { result = TreeAndMessages(text); }).join();
        alone.push_back(result);
    }
    // From the second round on, even the first text meets recognisers that have been through the
    // whole list, the longest text included.
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(alone[i], TreeAndMessages(texts[i])) << "round " << round << ": " << texts[i].substr(0, 40);
}

namespace {

// A builder that parses another formula while the tree it was given is still in use, and then reads that tree.
class CNestingBuilder : public TIFormulaBuilder<std::string>
{
public:
    std::string* Build(const CFormulaNode& node) override
    {
        // The order matters: the inner formula is parsed before the outer node is read, so a tree
        // overwritten by the inner parse would show in the outer string. Printing the outer tree
        // first would hide that.
        std::unique_ptr<std::string> inner(ParseFormula(m_Printer, "max(a, b) * 2"));
        std::unique_ptr<std::string> outer(m_Printer.Build(node));
        // The new string passes through ParseFormula to the test, which owns it. If the nested
        // parse is refused, "null" appears in the comparison.
        return new std::string(*outer + " / " + (inner ? *inner : "null"));
    }

private:
    CTreePrinter m_Printer;
};

} // namespace

TEST(ParseFormula, FormulaParsedWhileAnotherTreeIsInUse_LeavesThatTreeIntact)
{
    // The later rounds nest again on a thread that has already been through a nested parse.
    for (int round = 0; round < 3; ++round)
    {
        CNestingBuilder builder;
        std::unique_ptr<std::string> result(ParseFormula(builder, "x + f(1, y)"));
        ASSERT_NE(nullptr, result.get());
        EXPECT_EQ("(PLUS:+ (PARAM:PARAM IDENT:x) (IDENT:f INTEGER:1 (PARAM:PARAM IDENT:y))) / "
                  "(MULT:* (IDENT:max (PARAM:PARAM IDENT:a) (PARAM:PARAM IDENT:b)) INTEGER:2)",
                  *result);
    }
}
