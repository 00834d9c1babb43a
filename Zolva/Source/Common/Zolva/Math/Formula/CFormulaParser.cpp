#include "Zolva/Math/Formula/CFormulaParser.h"

#include "Zolva/Math/Formula/EFormulaToken.h"

#include "FormulaLexer.h"
#include "FormulaParser.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

// The generated recognisers and the builders share these numbers.
static_assert(PARAM == Zolva::Math::FormulaTokenParam && NEGATE == Zolva::Math::FormulaTokenNegate, "token types");
static_assert(STRING == Zolva::Math::FormulaTokenString && OR == Zolva::Math::FormulaTokenOr, "token types");
static_assert(AND == Zolva::Math::FormulaTokenAnd && EQUALS == Zolva::Math::FormulaTokenEquals, "token types");
static_assert(NOTEQUALS == Zolva::Math::FormulaTokenNotEquals && LTH == Zolva::Math::FormulaTokenLowerThan,
    "token types");
static_assert(LTEQ == Zolva::Math::FormulaTokenLowerThanEqual && GT == Zolva::Math::FormulaTokenGreaterThan,
    "token types");
static_assert(GTEQ == Zolva::Math::FormulaTokenGreaterThanEqual && PLUS == Zolva::Math::FormulaTokenPlus,
    "token types");
static_assert(MINUS == Zolva::Math::FormulaTokenMinus && MULT == Zolva::Math::FormulaTokenMult, "token types");
static_assert(DIV == Zolva::Math::FormulaTokenDiv && MOD == Zolva::Math::FormulaTokenMod, "token types");
static_assert(POW == Zolva::Math::FormulaTokenPow && NOT == Zolva::Math::FormulaTokenNot, "token types");
static_assert(INTEGER == Zolva::Math::FormulaTokenInteger && FLOAT == Zolva::Math::FormulaTokenFloat, "token types");
static_assert(DATETIME == Zolva::Math::FormulaTokenDateTime && BOOLEAN == Zolva::Math::FormulaTokenBoolean,
    "token types");
static_assert(IDENT == Zolva::Math::FormulaTokenIdent && EscapeSequence == Zolva::Math::FormulaTokenEscapeSequence,
    "token types");
static_assert(UnicodeEscape == Zolva::Math::FormulaTokenUnicodeEscape && HexDigit == Zolva::Math::FormulaTokenHexDigit,
    "token types");
static_assert(WS == Zolva::Math::FormulaTokenWhiteSpace && T__31 == Zolva::Math::FormulaTokenOpenParenthesis,
    "token types");
static_assert(T__32 == Zolva::Math::FormulaTokenCloseParenthesis && T__33 == Zolva::Math::FormulaTokenComma,
    "token types");

namespace Zolva {
namespace Math {

namespace {

// Error messages. The runtime's own display quotes the whole formula and the whole rest of the input for every
// error, which for a long text full of errors writes output quadratic in its length. These replacements write one
// bounded line per error, and no more than MaxReportedErrors lines per recogniser and formula.
const unsigned MaxReportedErrors = 8;
const size_t ExcerptLength = 48;

// Appends a printable excerpt of at most length bytes of text to out (of size capacity, kept zero-terminated):
// control and non-ASCII bytes as \xNN, quotes and backslashes escaped, "..." when the text is longer.
void AppendExcerpt(char* out, size_t capacity, const char* text, size_t length)
{
    size_t used = std::strlen(out);
    size_t i = 0;
    for (; text[i] && i < length; ++i)
    {
        unsigned char c = static_cast<unsigned char>(text[i]);
        char piece[8];
        if (c < 0x20 || c >= 0x7F)
            std::snprintf(piece, sizeof(piece), "\\x%02X", c);
        else if (c == '"' || c == '\\')
            std::snprintf(piece, sizeof(piece), "\\%c", c);
        else
            std::snprintf(piece, sizeof(piece), "%c", c);
        size_t pieceLength = std::strlen(piece);
        if (used + pieceLength + 4 >= capacity)
            break;
        std::memcpy(out + used, piece, pieceLength + 1);
        used += pieceLength;
    }
    if (text[i] && used + 4 < capacity)
        std::memcpy(out + used, "...", 4);
}

// Writes "Formula "<excerpt>": character <n>: <problem>" as one line on the standard error stream; the position is
// left out when at is not a place in the formula. The formula text is the recogniser's user pointer; the stream
// reads it in place, so the runtime's markers (character and token indexes) are addresses within it.
void WriteError(pANTLR3_BASE_RECOGNIZER recognizer, ANTLR3_MARKER at, const char* problem)
{
    const char* formula = static_cast<const char*>(recognizer->state->userp);
    if (!formula)
        formula = "";
    char message[512] = "Formula \"";
    AppendExcerpt(message, sizeof(message), formula, ExcerptLength);
    size_t used = std::strlen(message);
    ANTLR3_MARKER begin = reinterpret_cast<ANTLR3_MARKER>(formula);
    if (at >= begin && at <= begin + static_cast<ANTLR3_MARKER>(std::strlen(formula)))
        std::snprintf(message + used, sizeof(message) - used, "\": character %lu: %s\n",
            static_cast<unsigned long>(at - begin + 1), problem);
    else
        std::snprintf(message + used, sizeof(message) - used, "\": %s\n", problem);
    std::fputs(message, stderr);
}

// Whether this error is one of the first MaxReportedErrors of its recogniser; the first one past them says that
// the rest is not shown.
bool ShouldReport(pANTLR3_BASE_RECOGNIZER recognizer)
{
    ANTLR3_UINT32 count = recognizer->state->errorCount;
    if (count == MaxReportedErrors + 1)
        WriteError(recognizer, 0, "further errors not shown");
    return count <= MaxReportedErrors;
}

// A character of the input as it is shown in a message.
void DescribeCharacter(char* out, size_t capacity, ANTLR3_UCHAR c)
{
    if (c == ANTLR3_CHARSTREAM_EOF)
        std::snprintf(out, capacity, "end of text");
    else if (c < 0x20 || c >= 0x7F)
        std::snprintf(out, capacity, "character \\x%02X", static_cast<unsigned>(c & 0xFF));
    else
        std::snprintf(out, capacity, "'%c'", static_cast<char>(c));
}

void DisplayLexicalError(pANTLR3_BASE_RECOGNIZER recognizer, pANTLR3_UINT8*)
{
    pANTLR3_EXCEPTION ex = recognizer->state->exception;
    if (!ex || !ShouldReport(recognizer))
        return;
    char found[32];
    DescribeCharacter(found, sizeof(found), ex->c);
    char problem[128];
    if (ex->type == ANTLR3_MISMATCHED_TOKEN_EXCEPTION)
    {
        char expected[32];
        DescribeCharacter(expected, sizeof(expected), ex->expecting);
        std::snprintf(problem, sizeof(problem), "expected %s, found %s (skipped)", expected, found);
    }
    else if (ex->type == ANTLR3_EARLY_EXIT_EXCEPTION)
    {
        std::snprintf(problem, sizeof(problem), "incomplete token before %s (skipped)", found);
    }
    else
    {
        std::snprintf(problem, sizeof(problem), "unexpected %s (skipped)", found);
    }
    WriteError(recognizer, ex->index, problem);
}

// A token as it is shown in a message: its text, shortened, or "end of text".
void DescribeToken(char* out, size_t capacity, pANTLR3_COMMON_TOKEN token)
{
    if (!token || token->getType(token) == ANTLR3_TOKEN_EOF)
    {
        std::snprintf(out, capacity, "end of text");
        return;
    }
    pANTLR3_STRING text = token->getText(token);
    std::snprintf(out, capacity, "\"");
    AppendExcerpt(out, capacity - 1, text && text->chars ? reinterpret_cast<const char*>(text->chars) : "", 16);
    std::strcat(out, "\"");
}

void DescribeTokenType(char* out, size_t capacity, ANTLR3_UINT32 type, pANTLR3_UINT8* tokenNames)
{
    if (type == ANTLR3_TOKEN_EOF)
        std::snprintf(out, capacity, "end of text");
    else if (tokenNames && type <= FormulaTokenComma)
        std::snprintf(out, capacity, "%s", reinterpret_cast<const char*>(tokenNames[type]));
    else
        std::snprintf(out, capacity, "token %u", type);
}

void DisplaySyntaxError(pANTLR3_BASE_RECOGNIZER recognizer, pANTLR3_UINT8* tokenNames)
{
    pANTLR3_EXCEPTION ex = recognizer->state->exception;
    if (!ex || !ShouldReport(recognizer))
        return;
    pANTLR3_COMMON_TOKEN token = static_cast<pANTLR3_COMMON_TOKEN>(ex->token);
    char found[64];
    DescribeToken(found, sizeof(found), token);
    char expected[48];
    DescribeTokenType(expected, sizeof(expected), ex->expecting, tokenNames);
    char problem[160];
    ANTLR3_MARKER at = token && token->getType(token) != ANTLR3_TOKEN_EOF ? token->getStartIndex(token) : 0;
    if (ex->type == ANTLR3_MISSING_TOKEN_EXCEPTION)
        std::snprintf(problem, sizeof(problem), "missing %s", expected);
    else if (ex->type == ANTLR3_MISMATCHED_TOKEN_EXCEPTION)
        std::snprintf(problem, sizeof(problem), "expected %s, found %s", expected, found);
    else
        std::snprintf(problem, sizeof(problem), "unexpected %s", found);
    WriteError(recognizer, at, problem);
}

// Whether the tree below (and including) node is at most levels deep. Recurses at most levels + 1 times.
bool TreeWithinDepth(pANTLR3_BASE_TREE node, int levels)
{
    if (levels <= 0)
        return false;
    ANTLR3_UINT32 count = node->getChildCount(node);
    for (ANTLR3_UINT32 i = 0; i < count; ++i)
    {
        pANTLR3_BASE_TREE child = static_cast<pANTLR3_BASE_TREE>(node->getChild(node, i));
        if (child && !TreeWithinDepth(child, levels - 1))
            return false;
    }
    return true;
}

} // namespace

// One lexer, token stream and parser over one input stream. Making them costs about 1 MB of the runtime's pools
// (tokens, trees, vectors), far more than a formula needs; so each thread keeps the set it used last and resets it
// for its next formula. A set that had to grow past its first pools, or that holds many strings, is released
// instead of kept, so a thread never holds more than one set of first pools.
struct CFormulaParser::SRecognisers
{
    pANTLR3_INPUT_STREAM m_pInput = nullptr;
    pFormulaLexer m_pLexer = nullptr;
    pANTLR3_COMMON_TOKEN_STREAM m_pTokens = nullptr;
    pFormulaParser m_pParser = nullptr;
    int m_Uses = 0;

    ~SRecognisers()
    {
        if (m_pParser)
            m_pParser->free(m_pParser);
        if (m_pTokens)
            m_pTokens->free(m_pTokens);
        if (m_pLexer)
            m_pLexer->free(m_pLexer);
        if (m_pInput)
            m_pInput->close(m_pInput);
    }
};

namespace {

// Formulas a kept set serves before it is released, so that what the runtime keeps per parse (token texts in the
// string factory, exceptions) stays bounded.
const int MaxUsesOfRecognisers = 256;
const ANTLR3_UINT32 MaxStringsOfRecognisers = 4096;

thread_local std::unique_ptr<CFormulaParser::SRecognisers> t_KeptRecognisers;

void FreeExceptions(pANTLR3_RECOGNIZER_SHARED_STATE state)
{
    if (state->exception)
        state->exception->freeEx(state->exception);
    state->exception = nullptr;
    state->error = ANTLR3_FALSE;
    state->failed = ANTLR3_FALSE;
    state->errorCount = 0;
}

// Whether a vector factory still works from its first pool; then every vector it made lies there.
bool InFirstPool(pANTLR3_VECTOR_FACTORY factory)
{
    return factory && factory->thisPool == 0 && factory->nextVector <= ANTLR3_FACTORY_VPOOL_SIZE;
}

// Takes every vector of the first pool back: empties it, frees an element array it grew, and forgets the list of
// returned vectors, so the next vectors are made from the start of the pool again.
void ResetVectorFactory(pANTLR3_VECTOR_FACTORY factory)
{
    pANTLR3_VECTOR pool = factory->pools[0];
    for (ANTLR3_UINT32 i = 0; i < factory->nextVector; ++i)
    {
        pANTLR3_VECTOR vector = pool + i;
        vector->clear(vector);
        if (vector->elements && vector->elements != vector->internal)
            ANTLR3_FREE(vector->elements);
        vector->elements = vector->internal;
        vector->elementsSize = ANTLR3_VECTOR_INTERNAL_SIZE;
    }
    factory->nextVector = 0;
    while (factory->freeStack->size(factory->freeStack) > 0)
        factory->freeStack->pop(factory->freeStack);
}

pANTLR3_ARBORETUM TreeFactoryOf(pFormulaParser parser)
{
    pANTLR3_COMMON_TREE_ADAPTOR adaptor = static_cast<pANTLR3_COMMON_TREE_ADAPTOR>(parser->adaptor->super);
    return adaptor ? adaptor->arboretum : nullptr;
}

// Whether the set can serve another formula: it has used only the first pools of its token factories, its tree
// factory and the vector factory of the trees (a reset takes back the first pool only), and has not served too
// many formulas or kept too many strings.
bool CanKeep(const CFormulaParser::SRecognisers& set)
{
    if (!set.m_pInput || !set.m_pLexer || !set.m_pTokens || !set.m_pParser)
        return false;
    pANTLR3_ARBORETUM trees = TreeFactoryOf(set.m_pParser);
    pANTLR3_STRING_FACTORY strings = set.m_pInput->strFactory;
    pANTLR3_TOKEN_FACTORY tokens = set.m_pLexer->pLexer->rec->state->tokFactory;
    pANTLR3_TOKEN_FACTORY imaginaryTokens = set.m_pParser->adaptor->tokenFactory;
    return set.m_Uses < MaxUsesOfRecognisers && tokens && tokens->thisPool == 0 &&
           (!imaginaryTokens || imaginaryTokens->thisPool == 0) && trees && trees->thisPool == 0 &&
           trees->nextTree <= ANTLR3_FACTORY_POOL_SIZE && InFirstPool(trees->vFactory) && strings &&
           strings->strings->count <= MaxStringsOfRecognisers;
}

// Points a kept set at a new text and resets every part of it to the state of a new set.
void Reset(CFormulaParser::SRecognisers& set, pANTLR3_UINT8 bytes, ANTLR3_UINT32 length)
{
    set.m_pInput->reuse(set.m_pInput, bytes, length, bytes);

    pANTLR3_LEXER lexer = set.m_pLexer->pLexer;
    lexer->setCharStream(lexer, set.m_pInput);
    set.m_pLexer->reset(set.m_pLexer);
    FreeExceptions(lexer->rec->state);
    lexer->rec->state->tokFactory->reset(lexer->rec->state->tokFactory);

    set.m_pTokens->reset(set.m_pTokens);

    set.m_pParser->reset(set.m_pParser);
    FreeExceptions(set.m_pParser->pParser->rec->state);
    pANTLR3_BASE_TREE_ADAPTOR adaptor = set.m_pParser->adaptor;
    pANTLR3_ARBORETUM trees = TreeFactoryOf(set.m_pParser);
    ResetVectorFactory(trees->vFactory);
    trees->nextTree = 0;
    while (trees->nilStack->size(trees->nilStack) > 0)
        trees->nilStack->pop(trees->nilStack);
    if (adaptor->tokenFactory)
        adaptor->tokenFactory->reset(adaptor->tokenFactory);
}

// A set for the text: the thread's kept one, reset, or a new one; null when the runtime could not make one.
std::unique_ptr<CFormulaParser::SRecognisers> AcquireRecognisers(pANTLR3_UINT8 bytes, ANTLR3_UINT32 length)
{
    std::unique_ptr<CFormulaParser::SRecognisers> set(std::move(t_KeptRecognisers));
    if (set)
    {
        Reset(*set, bytes, length);
        return set;
    }
    set.reset(new CFormulaParser::SRecognisers);
    set->m_pInput = antlr3StringStreamNew(bytes, ANTLR3_ENC_8BIT, length, bytes);
    if (!set->m_pInput)
        return nullptr;
    set->m_pLexer = FormulaLexerNew(set->m_pInput);
    if (!set->m_pLexer)
        return nullptr;
    // Default channel only: the white space the lexer sends on the hidden channel never reaches the parser.
    set->m_pTokens = antlr3CommonTokenStreamSourceNew(ANTLR3_SIZE_HINT, TOKENSOURCE(set->m_pLexer));
    if (!set->m_pTokens)
        return nullptr;
    set->m_pParser = FormulaParserNew(set->m_pTokens);
    if (!set->m_pParser)
        return nullptr;
    return set;
}

} // namespace

CFormulaParser::CFormulaParser(const char* text)
    : m_pRoot(nullptr)
    , m_SyntaxErrorCount(0)
{
    if (!text)
        return;
    size_t length = std::strlen(text);
    if (length > MaxTextLength)
    {
        char message[160] = "Formula \"";
        AppendExcerpt(message, sizeof(message), text, ExcerptLength);
        const size_t used = std::strlen(message);
        std::snprintf(message + used, sizeof(message) - used, "\": text of %lu bytes is longer than %lu\n",
            static_cast<unsigned long>(length), static_cast<unsigned long>(MaxTextLength));
        std::fputs(message, stderr);
        return;
    }

    // The stream reads the text in place and is named after it. The error displays installed below quote the text
    // through the recognisers' user pointers.
    pANTLR3_UINT8 bytes = reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text));
    m_pRecognisers = AcquireRecognisers(bytes, static_cast<ANTLR3_UINT32>(length));
    if (!m_pRecognisers)
        return;
    ++m_pRecognisers->m_Uses;
    pANTLR3_BASE_RECOGNIZER lexer = m_pRecognisers->m_pLexer->pLexer->rec;
    lexer->state->userp = const_cast<char*>(text);
    lexer->displayRecognitionError = DisplayLexicalError;
    if (!ParenthesesWithinLimit())
    {
        WriteError(lexer, 0, "parentheses nested too deeply");
        return;
    }
    pFormulaParser parser = m_pRecognisers->m_pParser;
    parser->pParser->rec->state->userp = const_cast<char*>(text);
    parser->pParser->rec->displayRecognitionError = DisplaySyntaxError;

    FormulaParser_formulaExpression_return result = parser->formulaExpression(parser);
    m_SyntaxErrorCount = static_cast<int>(parser->pParser->rec->state->errorCount);
    if (m_SyntaxErrorCount != 0 || !result.tree)
        return;
    if (!TreeWithinDepth(result.tree, MaxTreeDepth))
    {
        WriteError(parser->pParser->rec, 0, "expression nested too deeply");
        return;
    }
    m_pRoot = result.tree;
}

CFormulaParser::~CFormulaParser()
{
    m_pRoot = nullptr;
    // The thread keeps the set for its next formula unless it keeps one already (a formula parsed while another
    // one's tree was in use) or the set grew.
    if (m_pRecognisers && !t_KeptRecognisers && CanKeep(*m_pRecognisers))
        t_KeptRecognisers = std::move(m_pRecognisers);
}

// Lexes the whole text (the token stream keeps every token) and follows the parenthesis nesting the parser would
// recurse into. A surplus closing parenthesis does not lower the count below zero, so the count never
// underestimates the parser's depth.
bool CFormulaParser::ParenthesesWithinLimit()
{
    pANTLR3_COMMON_TOKEN_STREAM stream = m_pRecognisers->m_pTokens;
    stream->tstream->_LT(stream->tstream, 1);
    pANTLR3_VECTOR tokens = stream->getTokens(stream);
    if (!tokens)
        return false;
    int depth = 0;
    for (ANTLR3_UINT32 i = 0; i < tokens->count; ++i)
    {
        pANTLR3_COMMON_TOKEN token = static_cast<pANTLR3_COMMON_TOKEN>(tokens->get(tokens, i));
        if (!token)
            continue;
        ANTLR3_UINT32 type = token->getType(token);
        if (type == FormulaTokenOpenParenthesis)
        {
            if (++depth > MaxNesting)
                return false;
        }
        else if (type == FormulaTokenCloseParenthesis && depth > 0)
        {
            --depth;
        }
    }
    return true;
}

} // namespace Math
} // namespace Zolva
