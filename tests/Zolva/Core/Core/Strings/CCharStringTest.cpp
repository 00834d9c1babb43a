/*
 * Pins down how the string class manages its buffer and what its editing, searching, parsing and
 * matching functions answer at their limits. Most tests run a table of cases and compare the text,
 * and often size and capacity too, since these decide when a buffer is kept, replaced or freed.
 * Size counts the terminator and length does not. A string may have no buffer at all, in which
 * case GetData gives null while GetString still gives an empty text.
 */
#include "Zolva/Core/Core/Strings/CCharString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace Zolva::Core;

namespace {

// Collects the texts a string hands to a receiver.
class CCollector : public TIArgCommand<char const*>
{
public:
    // Storing a std::string copies the characters, so the collected pieces stay readable after the
    // call, even when the string that was split is already gone.
    void Execute(char const* text) override { m_Texts.push_back(text); }
    std::vector<std::string> m_Texts;
};

// A string whose capacity has grown to 64 bytes while holding `text`.
CCharString WithLargeBuffer(const char* text)
{
    CCharString s;
    // Sixty characters and the terminator need 61 bytes, which is rounded up to a capacity of 64.
    // Assigning without shrinking then keeps that buffer for the short text.
    s.Reserve(60);
    s.Assign(text, false);
    return s;
}

// Checks the rules that hold for a string without embedded null characters: the stored length
// agrees with strlen, and the size fits the capacity. After raw bytes containing a null, strlen
// would stop early and the first of these would not hold.
void ExpectConsistent(const CCharString& s)
{
    ASSERT_NE(nullptr, s.GetString());
    EXPECT_EQ(static_cast<size_t>(s.GetLength()), std::strlen(s.GetString()));
    EXPECT_LE(s.GetSize(), s.GetCapacity());
}

} // namespace

TEST(CCharString, Reading_EmptyStringsNeverReturnNull)
{
    CCharString fresh;
    EXPECT_EQ(nullptr, fresh.GetData());
    EXPECT_EQ(0, fresh.GetSize());
    EXPECT_EQ(0, fresh.GetCapacity());

    CCharString released("abc");
    released.Clear(true);
    CCharString cleared("abc");
    cleared.Clear(false);
    CCharString reserved;
    reserved.Reserve(10);
    CCharString fromNull(static_cast<const char*>(nullptr));

    for (const CCharString* s : {&fresh, &released, &cleared, &reserved, &fromNull})
    {
        ASSERT_NE(nullptr, s->GetString());
        EXPECT_STREQ("", s->GetString());
        EXPECT_STREQ("", static_cast<const char*>(*s));
        EXPECT_EQ(0, s->GetLength());
        EXPECT_TRUE(s->IsEmpty());
    }
    // All empty strings share one text.
    EXPECT_EQ(fresh.GetString(), cleared.GetString());
    EXPECT_EQ(fresh.GetString(), reserved.GetString());

    // The empty strings differ in what they keep. Clear(true) gives the buffer up, Clear(false)
    // keeps its 4 bytes but sets the size to 0, and Reserve on a fresh string writes a terminator
    // and counts it, which makes the size 1.
    EXPECT_EQ(nullptr, released.GetData());
    EXPECT_EQ(0, released.GetCapacity());
    EXPECT_EQ(0, cleared.GetSize());
    EXPECT_EQ(4, cleared.GetCapacity());
    EXPECT_EQ(1, reserved.GetSize());
    ASSERT_NE(nullptr, reserved.GetData());
    EXPECT_EQ('\0', reserved.GetData()[0]);
}

TEST(CCharString, Construction_CopiesOrAdopts)
{
    char source[] = "hello";
    // Copying five characters and the terminator takes 6 bytes and rounds the capacity up to 8.
    // The adopted buffer further down keeps exactly the 6 bytes its text needs.
    CCharString copied(source, false);
    EXPECT_STREQ("hello", copied.GetString());
    EXPECT_NE(source, copied.GetData());
    EXPECT_EQ(6, copied.GetSize());
    EXPECT_EQ(8, copied.GetCapacity());

    // The buffer comes from new[] and is not deleted in this test, because the string owns it once
    // it has adopted it.
    char* buffer = new char[6];
    std::strcpy(buffer, "hello");
    CCharString adopted(buffer, true);
    EXPECT_EQ(buffer, adopted.GetData());
    EXPECT_EQ(6, adopted.GetSize());
    EXPECT_EQ(6, adopted.GetCapacity());

    CCharString adoptedNull(nullptr, true);
    EXPECT_EQ(nullptr, adoptedNull.GetData());
    EXPECT_STREQ("", adoptedNull.GetString());

    CCharString copy(adopted);
    EXPECT_STREQ("hello", copy.GetString());
    EXPECT_NE(adopted.GetData(), copy.GetData());

    CCharString emptyCopy(adoptedNull);
    EXPECT_EQ(nullptr, emptyCopy.GetData());
}

TEST(CCharString, Assign_CapacityShrinksOnlyWithFlag)
{
    CCharString s;
    // 26 letters and the terminator make 27 bytes, rounded up to the next multiple of four, 28.
    s.Assign("abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(27, s.GetSize());
    EXPECT_EQ(28, s.GetCapacity());

    CCharString kept(s);
    kept.Assign("ab", false);
    EXPECT_STREQ("ab", kept.GetString());
    EXPECT_EQ(28, kept.GetCapacity());

    s.Assign("ab", true);
    EXPECT_STREQ("ab", s.GetString());
    EXPECT_EQ(3, s.GetSize());
    EXPECT_EQ(4, s.GetCapacity());

    // A capacity not below two thirds of the old one stays even with shrinking.
    CCharString twelve("abcdefghijk");
    EXPECT_EQ(12, twelve.GetCapacity());
    // Seven letters need 8 bytes, exactly two thirds of 12, so the buffer stays. Six letters need
    // 7 bytes, which falls below that limit, and the capacity drops to 8.
    twelve = "abcdefg";
    EXPECT_EQ(12, twelve.GetCapacity());
    twelve = "abcdef";
    EXPECT_EQ(8, twelve.GetCapacity());
}

TEST(CCharString, Assign_NullFreesBufferWhateverTheFlag)
{
    // Null is treated differently from a short text: even with shrinking turned off the buffer
    // goes, whereas Clear(false) would keep it.
    for (bool shrink : {true, false})
    {
        CCharString s("abc");
        s.Assign(static_cast<const char*>(nullptr), shrink);
        EXPECT_EQ(nullptr, s.GetData());
        EXPECT_EQ(0, s.GetSize());
        EXPECT_EQ(0, s.GetCapacity());
    }
}

TEST(CCharString, Append_CapacityGrowsByHalfAgainInStepsOfFour)
{
    CCharString s;
    std::vector<int> capacities;
    for (int i = 0; i < 60; ++i)
    {
        s.Append("x");
        if (capacities.empty() || capacities.back() != s.GetCapacity())
            capacities.push_back(s.GetCapacity());
    }
    // Each new capacity is half as much again as the old one, rounded up to a multiple of four: 4
    // gives 6 and so 8, 8 gives 12, 12 gives 18 and so 20, 20 gives 30 and so 32, then 48 and 72.
    // The 61 bytes for sixty characters fit into the last.
    EXPECT_EQ((std::vector<int>{4, 8, 12, 20, 32, 48, 72}), capacities);
    EXPECT_EQ(60, s.GetLength());
    EXPECT_EQ(std::string(60, 'x'), s.GetString());
}

TEST(CCharString, Editing_ShrinkFalseNeverLowersCapacity)
{
    // Every operation here leaves a text far shorter than the 64-byte buffer, so one that ignored
    // the flag would show a smaller capacity. Format takes no flag and belongs here because it
    // writes into the buffer it finds.
    const std::vector<std::function<void(CCharString&)>> operations = {
        [](CCharString& s) { s.Assign("a", false); },
        [](CCharString& s) { s.Truncate(1, false); },
        [](CCharString& s) { s.Resize(2, false); },
        [](CCharString& s) { s.Reserve(0, false); },
        [](CCharString& s) { s.AssignLeft(CCharString("abc"), 1, false); },
        [](CCharString& s) { s.AssignSubString(CCharString("abc"), 1, 1, false); },
        [](CCharString& s) { s.Format("%d", 1); },
        [](CCharString& s) { s.Clear(false); },
    };
    for (size_t i = 0; i < operations.size(); ++i)
    {
        CCharString s = WithLargeBuffer("some longer text");
        const int capacity = s.GetCapacity();
        ASSERT_EQ(64, capacity);
        operations[i](s);
        EXPECT_EQ(capacity, s.GetCapacity()) << "operation " << i;
        ExpectConsistent(s);
    }
}

TEST(CCharString, Aliasing_TextFromOwnBufferIsReadBeforeItIsFreed)
{
    struct Case
    {
        const char* name;
        // False starts with an 8-byte buffer for "abcdef", so doubling the text to 13 bytes has to
        // reallocate. True starts with 64 bytes, so the same edit moves characters within one
        // buffer. The two paths can go wrong in different ways: reading freed memory, or reading
        // characters already overwritten.
        bool largeBuffer;
        std::function<void(CCharString&)> operation;
        const char* expected;
    };
    // The overwriting case shows the danger of editing in place. Inserting "ef" from index 4 at
    // index 1 first shifts "bcdef" two places to the right, after which index 4 holds 'c' and 5
    // holds 'd'. Reading the source only then would insert "cd", so its characters have to be
    // saved or its new position worked out.
    const Case cases[] = {
        {"Append self, reallocating", false, [](CCharString& s) { s.Append(s.GetString()); }, "abcdefabcdef"},
        {"Append self, in place", true, [](CCharString& s) { s.Append(s.GetString()); }, "abcdefabcdef"},
        {"Append self object", false, [](CCharString& s) { s.Append(s); }, "abcdefabcdef"},
        {"Append tail", false, [](CCharString& s) { s.Append(s.GetAt(4)); }, "abcdefef"},
        {"AppendChars middle", false, [](CCharString& s) { s.AppendChars(s.GetAt(1), 3); }, "abcdefbcd"},
        {"Insert self at front, reallocating", false, [](CCharString& s) { s.Insert(s.GetString(), 0); },
         "abcdefabcdef"},
        {"Insert self at front, in place", true, [](CCharString& s) { s.Insert(s.GetString(), 0); },
         "abcdefabcdef"},
        {"Insert tail in middle, in place", true, [](CCharString& s) { s.Insert(s.GetAt(2), 3); },
         "abccdefdef"},
        {"Insert text that the moving tail overwrites", true, [](CCharString& s) { s.Insert(s.GetAt(4), 1); },
         "aefbcdef"},
        {"Insert head in middle, reallocating", false, [](CCharString& s) { s.Insert(s.GetAt(0), 2); },
         "ababcdefcdef"},
        {"Assign self", false, [](CCharString& s) { s.Assign(s.GetString()); }, "abcdef"},
        {"Assign self object", false,
         [](CCharString& s) {
             // The reference still hands the string to itself, but without the self-assignment
             // warning that some compilers give for a plain s = s.
             CCharString& same = s;
             s = same;
         },
         "abcdef"},
        {"Assign tail, shrinking", true, [](CCharString& s) { s.Assign(s.GetAt(4), true); }, "ef"},
        {"Assign tail, in place", false, [](CCharString& s) { s.Assign(s.GetAt(2), false); }, "cdef"},
        {"AssignSubString of self", true, [](CCharString& s) { s.AssignSubString(s, 2, 3); }, "cd"},
        {"AssignLeft of self", true, [](CCharString& s) { s.AssignLeft(s, 2); }, "ab"},
        {"Replace with own text", false, [](CCharString& s) { s.Replace(s.GetAt(5), s.GetString()); },
         "abcdeabcdef"},
    };
    for (const Case& c : cases)
    {
        CCharString s = c.largeBuffer ? WithLargeBuffer("abcdef") : CCharString("abcdef");
        c.operation(s);
        EXPECT_STREQ(c.expected, s.GetString()) << c.name;
        ExpectConsistent(s);
    }
}

TEST(CCharString, AttachDetachDuplicate_HandOverBuffers)
{
    CCharString s("old text");
    char* buffer = new char[4];
    std::strcpy(buffer, "abc");
    // Attach is given no size, so size and capacity both follow from the text: three characters
    // and the terminator make 4. The string owns the buffer from here until Detach.
    s.Attach(buffer);
    EXPECT_EQ(buffer, s.GetData());
    EXPECT_EQ(4, s.GetSize());
    EXPECT_EQ(4, s.GetCapacity());

    // Attaching the own buffer again changes nothing.
    s.Attach(s.GetData());
    EXPECT_STREQ("abc", s.GetString());

    // Duplicate returns a separate new[] buffer that belongs to the caller, while the string keeps
    // its own.
    char* duplicate = s.Duplicate();
    EXPECT_STREQ("abc", duplicate);
    EXPECT_NE(s.GetData(), duplicate);
    delete[] duplicate;

    // Detach hands over the buffer itself, so the caller must delete it and the string is left
    // without one.
    char* detached = s.Detach();
    EXPECT_EQ(buffer, detached);
    EXPECT_EQ(nullptr, s.GetData());
    EXPECT_EQ(0, s.GetCapacity());
    EXPECT_STREQ("", s.GetString());
    delete[] detached;

    // Without a buffer Detach answers null, but Duplicate still allocates an empty text, which has
    // to be deleted like any other.
    EXPECT_EQ(nullptr, s.Detach());
    char* lone = s.Duplicate();
    EXPECT_STREQ("", lone);
    delete[] lone;

    s = "again";
    s.Attach(nullptr);
    EXPECT_EQ(nullptr, s.GetData());
    EXPECT_STREQ("", s.GetString());
}

TEST(CCharString, ReserveAndResize_KeepTheText)
{
    struct Case
    {
        const char* text;
        int reserve;
        bool shrink;
        // The larger of the requested length and the present length, plus one for the terminator:
        // reserving 2 for "abcdef" still needs 7 bytes, and a negative request counts for nothing.
        int minCapacity;
    } cases[] = {
        {"xyz", 50, true, 51},
        {"abcdef", 2, true, 7},
        {"", 8, true, 9},
        {nullptr, 0, true, 1},
        {"abc", -5, false, 4},
    };
    for (const Case& c : cases)
    {
        CCharString s(c.text);
        const std::string before = s.GetString();
        s.Reserve(c.reserve, c.shrink);
        EXPECT_EQ(before, s.GetString());
        // Reserve leaves a terminated text even where there was no buffer before, so null and ""
        // both end with size 1 and a non-null GetData.
        EXPECT_EQ(static_cast<int>(before.size()) + 1, s.GetSize());
        EXPECT_GE(s.GetCapacity(), c.minCapacity);
        ASSERT_NE(nullptr, s.GetData());
    }

    CCharString s("abcdef");
    // Resize counts bytes including the terminator, so 4 leaves three characters. Growing to 10
    // fills the new bytes with nulls, and GetLength then answers 9 although strlen would stop at
    // 3. A negative size is taken as 0.
    s.Resize(4);
    EXPECT_STREQ("abc", s.GetString());
    EXPECT_EQ(3, s.GetLength());
    s.Resize(10, false);
    EXPECT_EQ(9, s.GetLength());
    EXPECT_EQ(0, std::memcmp("abc\0\0\0\0\0\0", s.GetData(), 10));
    s.Resize(-3);
    EXPECT_EQ(0, s.GetSize());
    EXPECT_STREQ("", s.GetString());
}

TEST(CCharString, GetAt_InRangeUpToTheTerminator)
{
    const CCharString s("xyz");
    // Index 3 in "xyz" is the terminator and still valid, giving an empty text; one further or
    // below zero gives null. A string without a buffer follows the same rule, with its terminator
    // at index 0.
    struct Case
    {
        int index;
        const char* expected;
    } cases[] = {{0, "xyz"}, {2, "z"}, {3, ""}, {4, nullptr}, {-1, nullptr}};
    for (const Case& c : cases)
    {
        const char* at = s.GetAt(c.index);
        if (!c.expected)
        {
            EXPECT_EQ(nullptr, at) << c.index;
        }
        else
        {
            EXPECT_STREQ(c.expected, at) << c.index;
        }
    }
    CCharString writable("xyz");
    *writable.GetAt(1) = 'Y';
    EXPECT_STREQ("xYz", writable.GetString());

    const CCharString empty;
    EXPECT_STREQ("", empty.GetAt(0));
    EXPECT_EQ(nullptr, empty.GetAt(1));
}

TEST(CCharString, Comparison_NullIsEmptyForOperatorsButNotForAreEqual)
{
    const CCharString empty;
    const CCharString abc("abc");
    EXPECT_TRUE(empty == static_cast<const char*>(nullptr));
    EXPECT_TRUE(empty == "");
    EXPECT_TRUE(empty == CCharString(""));
    EXPECT_FALSE(abc == static_cast<const char*>(nullptr));
    EXPECT_TRUE(abc != "abd");
    EXPECT_TRUE(abc == "abc");
    EXPECT_TRUE(abc != CCharString("ab"));
    EXPECT_TRUE(CCharString("ab") < abc);
    EXPECT_FALSE(abc < abc);
    EXPECT_TRUE(empty < abc);

    // Unlike the operators, AreEqual tells null from "": two nulls are equal, but null and an
    // empty text are not, in either order.
    struct Case
    {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {nullptr, nullptr, true}, {nullptr, "", false}, {"", nullptr, false}, {"", "", true},
        {"abc", "abc", true},     {"abc", "abd", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.equal, CCharString::AreEqual(c.a, c.b))
            << (c.a ? c.a : "null") << " / " << (c.b ? c.b : "null");
}

TEST(CCharString, Append_IgnoresNullAndEmpty_AppendCharsCopiesRawBytes)
{
    CCharString s;
    // Appending nothing to a string without a buffer must not allocate one, so GetData stays null.
    s.Append(static_cast<const char*>(nullptr));
    s.Append("");
    EXPECT_EQ(nullptr, s.GetData());
    s.Append("ab");
    s.Append(CCharString("cd"));
    EXPECT_STREQ("abcd", s.GetString());

    s.AppendChars("xyz", -1);
    EXPECT_STREQ("abcd", s.GetString());
    // The count decides how much is copied, not the null inside: four characters, three raw bytes
    // and the terminator make a size of 8. The length of 7 comes from that size; strlen would find
    // 5.
    s.AppendChars("x\0y", 3);
    EXPECT_EQ(8, s.GetSize());
    EXPECT_EQ(7, s.GetLength());
    EXPECT_EQ(0, std::memcmp("abcdx\0y\0", s.GetData(), 8));
    s.AppendChars("z", 0);
    EXPECT_EQ(8, s.GetSize());

    CCharString empty;
    // Unlike Append(""), a count of 0 still gives a fresh string a terminated buffer, so the size
    // becomes 1.
    empty.AppendChars("q", 0);
    EXPECT_EQ(1, empty.GetSize());
    EXPECT_STREQ("", empty.GetString());
}

TEST(CCharString, Insert_OnlyWithinZeroToLength)
{
    // In "abc" index 3 is the end and appends, while 4 and -1 leave the text alone. The ten-letter
    // case grows from 11 to 21 bytes, past its 12-byte buffer, so it also takes the insertion
    // through a reallocation.
    struct Case
    {
        const char* text;
        const char* insert;
        int index;
        const char* expected;
    } cases[] = {
        {"abc", "XY", 0, "XYabc"}, {"abc", "XY", 1, "aXYbc"}, {"abc", "XY", 3, "abcXY"},
        {"abc", "XY", 4, "abc"},   {"abc", "XY", -1, "abc"},  {"abc", nullptr, 1, "abc"},
        {"abc", "", 1, "abc"},     {"", "XY", 0, "XY"},        {nullptr, "XY", 0, "XY"},
        {"abcdefghij", "0123456789", 5, "abcde0123456789fghij"},
    };
    for (const Case& c : cases)
    {
        CCharString s(c.text);
        s.Insert(c.insert, c.index);
        EXPECT_STREQ(c.expected, s.GetString()) << c.text << " at " << c.index;
        ExpectConsistent(s);
    }
}

TEST(CCharString, Sizes_PastTheIntRangeAreRefusedAndLeaveTheStringAsItWas)
{
    // Only the size is looked at: the bytes behind these counts are never read, nor is anything allocated.
    const char bytes[] = "xyz";
    // With "abc" already stored, INT_MAX - 3 more bytes make exactly INT_MAX characters, and the
    // terminator is the one byte too many. Adding these in int would overflow, so the check has to
    // come before the sum and before the source is read.
    const struct
    {
        const char* name;
        std::function<bool(CCharString&)> edit;
    } cases[] = {
        {"append INT_MAX bytes", [&](CCharString& s) { return s.AppendChars(bytes, INT_MAX); }},
        {"append one byte too many", [&](CCharString& s) { return s.AppendChars(bytes, INT_MAX - 3); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCharString s("abc");
        const int capacity = s.GetCapacity();
        EXPECT_FALSE(c.edit(s));
        EXPECT_STREQ("abc", s.GetString());
        EXPECT_EQ(capacity, s.GetCapacity());
        ExpectConsistent(s);
    }

    // Within the range the same calls go on answering true.
    CCharString s("abc");
    EXPECT_TRUE(s.AppendChars(bytes, 3));
    EXPECT_TRUE(s.Append("!"));
    EXPECT_TRUE(s.Insert("<", 0));
    // True means that the edit was not refused for its size, not that the text changed: a null
    // text and an index of 99 are both ignored and still answer true.
    EXPECT_TRUE(s.Append(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(s.Insert("?", 99));
    EXPECT_STREQ("<abcxyz!", s.GetString());
}

TEST(CCharString, Truncate_KeepsOnlyShorterPrefixes)
{
    // A length at or beyond the present one changes nothing, and a negative one is taken as 0.
    struct Case
    {
        int length;
        const char* expected;
    } cases[] = {{0, ""}, {2, "ab"}, {5, "abcde"}, {6, "abcdef"}, {10, "abcdef"}, {-4, ""}};
    for (const Case& c : cases)
    {
        CCharString s("abcdef");
        s.Truncate(c.length);
        EXPECT_STREQ(c.expected, s.GetString()) << c.length;
        ExpectConsistent(s);
    }
}

TEST(CCharString, Format_WritesIntoExistingBufferAndCuts)
{
    CCharString small("abc");
    ASSERT_EQ(4, small.GetCapacity());
    // Format does not grow the buffer: with 4 bytes only three digits of 123456 and the terminator
    // fit. A string without a buffer, as below, therefore stays without one, so callers have to
    // reserve room first.
    small.Format("%d", 123456);
    EXPECT_STREQ("123", small.GetString());
    EXPECT_EQ(3, small.GetLength());
    EXPECT_EQ(4, small.GetSize());

    CCharString none;
    none.Format("%d", 12);
    EXPECT_EQ(nullptr, none.GetData());
    EXPECT_STREQ("", none.GetString());

    CCharString reserved;
    reserved.Reserve(20);
    const int capacity = reserved.GetCapacity();
    // The value 3.25 lies exactly between two results and is expected to round to the even digit,
    // 3.2; width 5 then pads it to "003.2".
    reserved.Format("%s-%05.1f", "gain", 3.25);
    EXPECT_STREQ("gain-003.2", reserved.GetString());
    EXPECT_EQ(10, reserved.GetLength());
    EXPECT_EQ(capacity, reserved.GetCapacity());

    // The placeholder's only role is to provide room: its 13 characters give a buffer long enough
    // for "Channel 7".
    CCharString placeholder("Channel XXXXX");
    placeholder.Format("Channel %d", 7);
    EXPECT_STREQ("Channel 7", placeholder.GetString());
    EXPECT_EQ(9, placeholder.GetLength());

    // A string that adopted a buffer has a capacity that is not a multiple of four.
    char* buffer = new char[3];
    std::strcpy(buffer, "ab");
    CCharString adopted(buffer, true);
    adopted.Format("%s", "");
    EXPECT_STREQ("", adopted.GetString());
    EXPECT_EQ(1, adopted.GetSize());
    adopted.Format("%d", 98765);
    EXPECT_STREQ("987", adopted.GetString());
    ExpectConsistent(adopted);
}

TEST(CCharString, SubStrings_ClampToTheSource)
{
    const CCharString source("abcdef");
    struct Case
    {
        // Both ends are included, so 1 to 3 gives "bcd". A last index of -1 means up to the end
        // and one past the end is cut back to it, but -2, a negative first index or a first index
        // beyond the last gives an empty text.
        int first, last;
        const char* expected;
    } subCases[] = {
        {2, -1, "cdef"}, {0, 0, "a"},  {1, 3, "bcd"},  {4, 100, "ef"}, {6, -1, ""},
        {-1, 2, ""},     {3, 2, ""},   {0, -2, ""},    {5, 5, "f"},
    };
    for (const Case& c : subCases)
    {
        // The output starts with other text, so a call that returned early on an empty range
        // without clearing it would be noticed.
        CCharString out("previous");
        source.GetSubString(c.first, c.last, out);
        EXPECT_STREQ(c.expected, out.GetString()) << c.first << ".." << c.last;
        EXPECT_EQ(static_cast<int>(std::strlen(c.expected)), out.GetLength());
    }

    struct LeftCase
    {
        const char* text;
        int count;
        const char* expected;
    } leftCases[] = {{"xyz", 10, "xyz"}, {"xyz", 2, "xy"}, {"xyz", 0, ""}, {"xyz", -3, ""}, {"", 2, ""}};
    for (const LeftCase& c : leftCases)
    {
        CCharString out("previous");
        out.AssignLeft(CCharString(c.text), c.count);
        EXPECT_STREQ(c.expected, out.GetString()) << c.text << " " << c.count;
        EXPECT_EQ(static_cast<int>(std::strlen(c.expected)), out.GetLength());
    }
}

TEST(CCharString, Replace_CountsNonOverlappingAndAllocatesOnce)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        const char* replacement;
        // Matches are counted from the left and do not overlap. In "banana" the "ana" at 1 uses up
        // the 'a' at 3, so the second one is not counted, and in "aaa" the last 'a' is left over
        // after one "aa".
        int count;
        const char* expected;
    } cases[] = {
        {"banana", "a", "bb", 3, "bbbnbbnbb"},
        {"banana", "ana", "", 1, "bna"},
        {"banana", "ana", nullptr, 1, "bna"},
        {"banana", "banana", "", 1, ""},
        {"aaaa", "aa", "b", 2, "bb"},
        {"aaa", "aa", "xyz", 1, "xyza"},
        {"banana", "x", "y", 0, "banana"},
        {"banana", "", "y", 0, "banana"},
        {"banana", nullptr, "y", 0, "banana"},
        {"", "a", "b", 0, ""},
        {"a.b.c", ".", "::", 2, "a::b::c"},
    };
    for (const Case& c : cases)
    {
        CCharString s(c.text);
        const int capacity = s.GetCapacity();
        EXPECT_EQ(c.count, s.Replace(c.pattern, c.replacement)) << c.text << " / " << (c.pattern ? c.pattern : "");
        EXPECT_STREQ(c.expected, s.GetString()) << c.text;
        ExpectConsistent(s);
        // Without a match the buffer is left as it is. With one, the capacity is exactly the
        // result and its terminator, not rounded to four: "bbbnbbnbb" gives 10. A result with no
        // characters leaves no buffer at all.
        if (c.count == 0)
        {
            EXPECT_EQ(capacity, s.GetCapacity());
        }
        else if (*c.expected)
        {
            EXPECT_EQ(static_cast<int>(std::strlen(c.expected)) + 1, s.GetCapacity());
        }
        else
        {
            EXPECT_EQ(nullptr, s.GetData());
        }
    }
}

TEST(CCharString, CaseChange_InPlace)
{
    CCharString s("MiXeD 123 _x");
    s.MakeUpper();
    EXPECT_STREQ("MIXED 123 _X", s.GetString());
    s.MakeLower();
    EXPECT_STREQ("mixed 123 _x", s.GetString());
    CCharString empty;
    empty.MakeUpper();
    EXPECT_EQ(nullptr, empty.GetData());

    // The static functions write into the text they are given, so it has to be a writable array
    // and not a literal.
    char text[] = "abc Def";
    CCharString::CapitalizeFirst(text);
    EXPECT_STREQ("Abc Def", text);
    CCharString::ToUpperIn(text);
    EXPECT_STREQ("ABC DEF", text);
    CCharString::ToLowerIn(text);
    EXPECT_STREQ("abc def", text);
    CCharString::CapitalizeFirst(nullptr);
    CCharString::ToUpperIn(nullptr);
    CCharString::ToLowerIn(nullptr);
    char empty2[] = "";
    CCharString::CapitalizeFirst(empty2);
    EXPECT_STREQ("", empty2);
}

TEST(CCharString, Split_PassesOnlyNonEmptyPieces)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {",a,,b,", {"a", "b"}},
        {"one", {"one"}},
        {"", {}},
        {",,,", {}},
        {"ab,cd", {"ab", "cd"}},
    };
    for (const Case& c : cases)
    {
        // A new collector for every case keeps pieces apart. The string being split is a temporary
        // that is gone before the pieces are compared.
        CCollector collector;
        CCharString(c.text).Split(',', collector);
        EXPECT_EQ(c.pieces, collector.m_Texts) << c.text;
    }
}

TEST(CCharString, Searching_MembersFollowIndexRules)
{
    const CCharString xyz("xyz");
    const CCharString banana("banana");
    const CCharString empty;

    // The terminator can be searched for and sits at the index equal to the length; starting
    // beyond it or below 0 finds nothing.
    EXPECT_EQ(3, xyz.FindChar('\0', 0));
    EXPECT_EQ(1, xyz.FindChar('y'));
    EXPECT_EQ(-1, xyz.FindChar('y', 2));
    EXPECT_EQ(-1, xyz.FindChar('x', 4));
    EXPECT_EQ(-1, xyz.FindChar('x', -1));
    EXPECT_EQ(0, empty.FindChar('\0'));

    // The second argument limits how far to the right the search may reach: with 0 the 'a' at 1, 3
    // and 5 are all out of reach, with 4 the one at 3 is the last, and 99 is cut back to the end.
    EXPECT_EQ(-1, banana.ReverseFindChar('a', 0));
    EXPECT_EQ(5, banana.ReverseFindChar('a'));
    EXPECT_EQ(3, banana.ReverseFindChar('a', 4));
    EXPECT_EQ(5, banana.ReverseFindChar('a', 99));
    EXPECT_EQ(0, banana.ReverseFindChar('b', 3));
    EXPECT_EQ(-1, empty.ReverseFindChar('a'));

    EXPECT_EQ(1, banana.Find("ana"));
    // The result counts from the beginning of the text and not from the start index. From index 4
    // only "na" is left, too short for a match.
    EXPECT_EQ(3, banana.Find("ana", 2));
    EXPECT_EQ(-1, banana.Find("ana", 4));
    EXPECT_EQ(-1, banana.Find("ana", 6));
    EXPECT_EQ(-1, banana.Find("ana", -1));
    EXPECT_EQ(-1, banana.Find(nullptr));
    EXPECT_EQ(-1, empty.Find(""));

    // Counts the characters from the index up to the first one in the set: "ba" before the 'n'
    // gives 2, and starting on the 'n' itself gives 0. The index may equal the length, giving 0,
    // but beyond that the answer is -1, as it is for an empty string.
    EXPECT_EQ(2, banana.SpanExcluding("n"));
    EXPECT_EQ(0, banana.SpanExcluding("n", 2));
    EXPECT_EQ(0, banana.SpanExcluding("xyz", 6));
    EXPECT_EQ(-1, banana.SpanExcluding("n", 7));
    EXPECT_EQ(-1, empty.SpanExcluding("n"));

    EXPECT_EQ(1, banana.CountOccurrences("ana"));
    // "anana" contains the pattern at 0 and at 2, but these share an 'a', so only one counts, in
    // line with Replace.
    EXPECT_EQ(1, CCharString("anana").CountOccurrences("ana"));
    EXPECT_EQ(3, banana.CountOccurrences("a"));
    EXPECT_EQ(0, banana.CountOccurrences(""));
    EXPECT_EQ(0, banana.CountOccurrences(nullptr));
}

TEST(CCharString, Searching_StaticFunctionsOnPlainTexts)
{
    EXPECT_EQ(0, CCharString::SafeLength(nullptr));
    EXPECT_EQ(3, CCharString::SafeLength("abc"));

    // Here a start of 0 means the whole text, so the answer is 5, whereas the member function
    // gives -1 for the same arguments. The two cannot be swapped without checking the index.
    EXPECT_EQ(5, CCharString::ReverseFindCharIn("banana", 'a', 0));
    EXPECT_EQ(3, CCharString::ReverseFindCharIn("banana", 'a', 4));
    EXPECT_EQ(5, CCharString::ReverseFindCharIn("banana", 'a', 9));
    EXPECT_EQ(-1, CCharString::ReverseFindCharIn(nullptr, 'a', 0));

    EXPECT_EQ(3, CCharString::FindCharIn("xyz", '\0', 0));
    EXPECT_EQ(2, CCharString::FindCharIn("xyz", 'z', 1));
    EXPECT_EQ(-1, CCharString::FindCharIn("xyz", 'x', 4));
    EXPECT_EQ(-1, CCharString::FindCharIn(nullptr, 'x', 0));

    EXPECT_EQ(3, CCharString::FindIn("banana", "ana", 2));
    EXPECT_EQ(-1, CCharString::FindIn("banana", "ana", 6));
    EXPECT_EQ(-1, CCharString::FindIn("banana", nullptr, 0));
    EXPECT_EQ(-1, CCharString::FindIn(nullptr, "a", 0));

    EXPECT_EQ(2, CCharString::SpanExcludingIn("banana", "n", 0));
    // The static version refuses an index equal to the length, where the member function answers
    // 0.
    EXPECT_EQ(-1, CCharString::SpanExcludingIn("banana", "n", 6));
    EXPECT_EQ(-1, CCharString::SpanExcludingIn(nullptr, "n", 0));

    EXPECT_FALSE(CCharString::HasWildcard(nullptr));
    EXPECT_FALSE(CCharString::HasWildcard("abc"));
    EXPECT_TRUE(CCharString::HasWildcard("a*c"));
}

TEST(CCharString, Parsing_ReportsConsumedCharacters)
{
    struct IntCase
    {
        const char* text;
        int base;
        // Includes skipped blanks, the sign and a base prefix: "  -7" uses 4 characters, and so
        // does "0x1A" with base 0, which takes the base from the prefix. Digits beyond the int
        // range are still consumed while the value stops at INT_MAX or INT_MIN.
        int consumed;
        int value;
    } intCases[] = {
        {"12xyz", 10, 2, 12}, {"  -7", 10, 4, -7}, {"ff", 16, 2, 255}, {"0x1A", 0, 4, 26},
        {"xyz", 10, 0, 0},    {"", 10, 0, 0},       {"99999999999", 10, 11, INT_MAX},
        {"-99999999999", 10, 12, INT_MIN},
    };
    for (const IntCase& c : intCases)
    {
        int out = -12345;
        EXPECT_EQ(c.consumed, CCharString::ParseInt(c.text, out, c.base)) << c.text;
        if (c.consumed > 0)
        {
            EXPECT_EQ(c.value, out) << c.text;
        }
        int member = -12345;
        // ToInt succeeds as soon as one number was read at the front, so "12xyz" gives true with
        // 12. Callers that need the whole text to be a number have to compare the consumed count
        // from ParseInt.
        EXPECT_EQ(c.consumed > 0, CCharString(c.text).ToInt(member, c.base)) << c.text;
    }
    int untouched = 42;
    EXPECT_EQ(0, CCharString::ParseInt(nullptr, untouched));
    EXPECT_EQ(42, untouched);

    double d = 0.0;
    // An 'e' without digits after it is not an exponent, so only "2.5" is consumed.
    EXPECT_EQ(3, CCharString::ParseDouble("2.5e", d));
    EXPECT_DOUBLE_EQ(2.5, d);
    d = 7.0;
    EXPECT_EQ(0, CCharString::ParseDouble(nullptr, d));
    EXPECT_DOUBLE_EQ(7.0, d);
    EXPECT_TRUE(CCharString("-0.125").ToDouble(d));
    EXPECT_DOUBLE_EQ(-0.125, d);
    EXPECT_FALSE(CCharString("abc").ToDouble(d));
    EXPECT_FALSE(CCharString().ToDouble(d));
}

TEST(CCharString, WildcardMatch_StarMatchesAnyRun)
{
    // The first case needs a second try: in "xaaab" the star first stops before "aaa", where the
    // pattern's 'b' fails, and must take one more 'a' before "aab" fits. Only the star is special,
    // so '?' matches just itself. Ignoring case does not make the two non-ASCII texts in the last
    // case equal.
    struct Case
    {
        const char* text;
        const char* pattern;
        bool caseSensitive;
        // Ends both text and pattern, so with ';' the pair "Knob.1;rest" and "Knob.*;ignored" is
        // compared as "Knob.1" and "Knob.*". The ordinary end of the text still counts as well.
        char terminator;
        bool match;
    } cases[] = {
        {"xaaab", "*aab", true, '\0', true},
        {"xyz", "x*", true, '\0', true},
        {"xyz", "xy", true, '\0', false},
        {"xy", "xyz", true, '\0', false},
        {"XYZ", "xyz", true, '\0', false},
        {"XYZ", "xyz", false, '\0', true},
        {"xyz", "X*Z", false, '\0', true},
        {"", "", true, '\0', true},
        {"", "*", true, '\0', true},
        {"", "a", true, '\0', false},
        {"abc", "", true, '\0', false},
        {"abc", "***", true, '\0', true},
        {"abc", "a*b*c", true, '\0', true},
        {"abc", "a*b*c*", true, '\0', true},
        {"ac", "a*b*c", true, '\0', false},
        {"mississippi", "*sip*", true, '\0', true},
        {"mississippi", "m*iss*ppi", true, '\0', true},
        {"mississippi", "m*iss*ppx", true, '\0', false},
        {"a?c", "a?c", true, '\0', true},
        {"abc", "a?c", true, '\0', false},
        {"Knob.1;rest", "Knob.*", true, ';', true},
        {"Knob.1;rest", "Knob.*;ignored", true, ';', true},
        {"Knob.1", "Knob.1;x", true, ';', true},
        {"Knob.1;rest", "*rest", true, ';', false},
        {"\xc3\xa9", "\xc3\x89", false, '\0', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.match, CCharString::WildcardMatch(c.text, c.pattern, c.caseSensitive, c.terminator))
            << "'" << c.text << "' ~ '" << c.pattern << "'";

    EXPECT_FALSE(CCharString::WildcardMatch(nullptr, "*"));
    EXPECT_FALSE(CCharString::WildcardMatch("a", nullptr));
}

TEST(CCharString, WildcardMatch_BacktracksOverLongTexts)
{
    const std::string text(100000, 'a');
    std::string pattern;
    for (int i = 0; i < 20000; ++i)
        pattern += "*a";
    EXPECT_TRUE(CCharString::WildcardMatch(text.c_str(), pattern.c_str()));
    // The text has no 'b', so this must fail after 20000 stars. Trying every combination of star
    // lengths would not finish in practical time; it is enough to go back to the latest star,
    // because moving an earlier one leaves less text for the rest of the pattern.
    EXPECT_FALSE(CCharString::WildcardMatch(text.c_str(), (pattern + "b").c_str()));
}
