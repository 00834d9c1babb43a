/*
 * Checks a cursor that splits a string at a separator character and can walk the tokens in both
 * directions. One table of sources and expected tokens drives both the Forwards and the Backwards
 * helper, which must see the same list in opposite order. The other tests cover the empty source,
 * turning round in the middle of a walk, and the end state, which lasts until First or Last starts
 * a new walk.
 */
#include "Zolva/Core/Core/Strings/CCharStringTokenizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Zolva::Core;

namespace {

struct Case
{
    const char* source;
    std::vector<std::string> tokens;
};

// A source with n separators gives n + 1 tokens, so ",a,,b," with its four commas gives five,
// three of them empty. The empty source is tested apart because it gives no token at all, not one
// empty token.
const Case s_Cases[] = {
    {",a,,b,", {"", "a", "", "b", ""}},
    {"a", {"a"}},
    {",", {"", ""}},
    {"abc,de", {"abc", "de"}},
    {",x", {"", "x"}},
    {"x,", {"x", ""}},
    {"no separator here", {"no separator here"}},
};

std::vector<std::string> Forwards(CCharStringTokenizer& tokenizer)
{
    std::vector<std::string> tokens;
    // The loop has to ask IsEnd, since an empty token is a valid result and cannot mark the end.
    // Each token is copied out because GetToken refers to the tokenizer's own string, which the
    // next move changes.
    for (tokenizer.First(); !tokenizer.IsEnd(); tokenizer.Next())
        tokens.push_back(tokenizer.GetToken().GetString());
    return tokens;
}

std::vector<std::string> Backwards(CCharStringTokenizer& tokenizer)
{
    std::vector<std::string> tokens;
    for (tokenizer.Last(); !tokenizer.IsEnd(); tokenizer.Previous())
        tokens.push_back(tokenizer.GetToken().GetString());
    return tokens;
}

} // namespace

TEST(CCharStringTokenizer, Forwards_YieldsEveryTokenIncludingEmptyOnes)
{
    for (const Case& c : s_Cases)
    {
        const CCharString source(c.source);
        CCharStringTokenizer tokenizer(source, ',');
        EXPECT_EQ(c.tokens, Forwards(tokenizer)) << c.source;
        EXPECT_TRUE(tokenizer.IsEnd());
        // The string is empty at the end as well, so IsEnd is what tells this state from an empty
        // token.
        EXPECT_STREQ("", tokenizer.GetString());
    }
}

TEST(CCharStringTokenizer, Backwards_YieldsTheSameTokensInReverse)
{
    for (const Case& c : s_Cases)
    {
        const CCharString source(c.source);
        CCharStringTokenizer tokenizer(source, ',');
        std::vector<std::string> expected = c.tokens;
        std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(expected, Backwards(tokenizer)) << c.source;
        EXPECT_TRUE(tokenizer.IsEnd());
    }
}

TEST(CCharStringTokenizer, EmptySource_IsAtTheEndAtOnce)
{
    for (const CCharString& source : {CCharString(), CCharString("")})
    {
        CCharStringTokenizer tokenizer(source, ',');
        // Before the first move even an empty source does not report the end; First or Last has to
        // run to find that out.
        EXPECT_FALSE(tokenizer.IsEnd());
        EXPECT_STREQ("", tokenizer.GetString());
        tokenizer.First();
        EXPECT_TRUE(tokenizer.IsEnd());
        tokenizer.Last();
        EXPECT_TRUE(tokenizer.IsEnd());
    }
}

TEST(CCharStringTokenizer, ChangingDirection_ReturnsTheNeighbourOfTheCurrentToken)
{
    const CCharString source("a,b,c");
    CCharStringTokenizer tokenizer(source, ',');
    struct Step
    {
        char move;
        // A null token means that the step must arrive at the end. After a turn the move goes to
        // the neighbour of the current token and does not repeat it: from "b", P gives "a" and the
        // next N gives "b" again.
        const char* token;
    } steps[] = {
        {'F', "a"}, {'N', "b"}, {'P', "a"}, {'N', "b"}, {'N', "c"}, {'P', "b"},
        {'P', "a"}, {'P', nullptr}, {'L', "c"}, {'N', nullptr}, {'L', "c"}, {'P', "b"}, {'N', "c"},
    };
    int index = 0;
    for (const Step& step : steps)
    {
        switch (step.move)
        {
        case 'F': tokenizer.First(); break;
        case 'L': tokenizer.Last(); break;
        case 'N': tokenizer.Next(); break;
        default: tokenizer.Previous(); break;
        }
        if (step.token)
        {
            EXPECT_FALSE(tokenizer.IsEnd()) << "step " << index;
            EXPECT_STREQ(step.token, tokenizer.GetToken().GetString()) << "step " << index;
        }
        else
        {
            EXPECT_TRUE(tokenizer.IsEnd()) << "step " << index;
        }
        ++index;
    }
}

TEST(CCharStringTokenizer, EndState_LastsUntilFirstOrLast)
{
    const CCharString source("a,b");
    CCharStringTokenizer tokenizer(source, ',');
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), Forwards(tokenizer));
    // Stepping back from the end does not return to "b", and the Next below does not wrap round to
    // "a".
    tokenizer.Previous();
    EXPECT_TRUE(tokenizer.IsEnd());
    EXPECT_STREQ("", tokenizer.GetString());
    tokenizer.Next();
    EXPECT_TRUE(tokenizer.IsEnd());
    tokenizer.First();
    EXPECT_FALSE(tokenizer.IsEnd());
    EXPECT_STREQ("a", tokenizer.GetString());
    // The tokenizer is itself the string that holds the current token, so GetToken hands out a
    // reference to its base part and not a separate object.
    EXPECT_EQ(&tokenizer.GetToken(), static_cast<const CCharString*>(&tokenizer));
}
