/*
 * Runs formula texts through CFormulaParser and checks the error count and the tree read through
 * CFormulaNode views. The last test drives the generated lexer and parser directly, without that
 * class, to pin the grammar name and the token names they report.
 */
#include "Zolva/Math/Formula/CFormulaParser.h"

#include "Zolva/Math/Formula/EFormulaToken.h"

#include <gtest/gtest.h>

#include <string>

// The generated recognisers, read here for the names they report.
#include "FormulaLexer.h"
#include "FormulaParser.h"

using namespace Zolva::Math;

TEST(CFormulaParser, SyntaxErrors_AreCountedAndLeaveNoTree)
{
    struct SCase
    {
        const char* m_Text;
        int m_Errors;
        bool m_Tree;
    };
    // Errors and tree are listed apart because neither follows from the other: a null text has no
    // error and no tree either, so an error count of 0 does not prove that there is something to
    // read.
    const SCase cases[] = {
        {nullptr, 0, false},
        {"1 + 2", 0, true},
        {"@x", 0, true},     // a lexical error is not counted
        {"1 2", 1, false},   // single-token recovery would complete a tree; still an error
        {"", 1, false},
        {"(1", 1, false},
    };
    for (const SCase& c : cases)
    {
        CFormulaParser parser(c.m_Text);
        EXPECT_EQ(c.m_Errors, parser.GetSyntaxErrorCount()) << (c.m_Text ? c.m_Text : "null");
        EXPECT_EQ(c.m_Tree, !parser.GetRoot().IsNull()) << (c.m_Text ? c.m_Text : "null");
    }
}

TEST(CFormulaParser, Tree_IsReadableThroughNodeViews)
{
    CFormulaParser parser("f(x, 2.5)");
    CFormulaNode root = parser.GetRoot();
    ASSERT_FALSE(root.IsNull());
    EXPECT_EQ(FormulaTokenIdent, root.GetType());
    EXPECT_STREQ("f", root.GetText());
    ASSERT_EQ(2, root.GetChildCount());
    CFormulaNode param = root.GetChild(0);
    // A name used as a value is wrapped in a PARAM node with the name as its child, while a call
    // is the identifier itself with its arguments as children. A variable therefore takes two tree
    // levels.
    EXPECT_EQ(FormulaTokenParam, param.GetType());
    EXPECT_STREQ("PARAM", param.GetText());
    ASSERT_EQ(1, param.GetChildCount());
    EXPECT_EQ(FormulaTokenIdent, param.GetChild(0).GetType());
    EXPECT_STREQ("x", param.GetChild(0).GetText());
    EXPECT_EQ(FormulaTokenFloat, root.GetChild(1).GetType());
    EXPECT_STREQ("2.5", root.GetChild(1).GetText());
    // Out of range and null views.
    EXPECT_TRUE(root.GetChild(2).IsNull());
    EXPECT_TRUE(root.GetChild(-1).IsNull());
    // A default-constructed view answers with 0 or null and can be asked for children, so walking
    // past the end of a tree needs no check at each step.
    CFormulaNode none;
    EXPECT_EQ(0, none.GetType());
    EXPECT_EQ(nullptr, none.GetText());
    EXPECT_EQ(0, none.GetChildCount());
    EXPECT_TRUE(none.GetChild(0).IsNull());
}

TEST(CFormulaParser, Recognisers_ReportTheGrammarFileAndTokenNames)
{
    const char* text = "1";
    // The length of 1 matches the single digit. The text also serves as the stream's name, and the
    // casts are there because the C interface takes non-const pointers.
    pANTLR3_INPUT_STREAM input = antlr3StringStreamNew(reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text)),
        ANTLR3_ENC_8BIT, 1, reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(text)));
    ASSERT_NE(nullptr, input);
    pFormulaLexer lexer = FormulaLexerNew(input);
    ASSERT_NE(nullptr, lexer);
    pANTLR3_COMMON_TOKEN_STREAM tokens = antlr3CommonTokenStreamSourceNew(ANTLR3_SIZE_HINT, TOKENSOURCE(lexer));
    ASSERT_NE(nullptr, tokens);
    pFormulaParser parser = FormulaParserNew(tokens);
    ASSERT_NE(nullptr, parser);

    EXPECT_STREQ("Zolva/Source/Common/Zolva/SkinEngine/Formula", lexer->getGrammarFileName());
    EXPECT_STREQ("Zolva/Source/Common/Zolva/SkinEngine/Formula", parser->getGrammarFileName());

    const char* const names[] = {"<invalid>", "<EOR>", "<DOWN>", "<UP>", "PARAM", "NEGATE", "STRING", "OR", "AND",
        "EQUALS", "NOTEQUALS", "LTH", "LTEQ", "GT", "GTEQ", "PLUS", "MINUS", "MULT", "DIV", "MOD", "POW", "NOT",
        "INTEGER", "FLOAT", "DATETIME", "BOOLEAN", "IDENT", "EscapeSequence", "UnicodeEscape", "HexDigit", "WS",
        "'('", "')'", "','"};
    // The table is indexed by token type, so the list above must keep the grammar's numbering; a
    // token inserted in the middle shifts the names after it.
    pANTLR3_UINT8* tokenNames = parser->pParser->rec->state->tokenNames;
    ASSERT_NE(nullptr, tokenNames);
    for (size_t i = 0; i < sizeof(names) / sizeof(names[0]); ++i)
        EXPECT_STREQ(names[i], reinterpret_cast<const char*>(tokenNames[i])) << "token type " << i;

    // Released in reverse order of creation, because each object reads from the one made before
    // it.
    parser->free(parser);
    tokens->free(tokens);
    lexer->free(lexer);
    input->close(input);
}
