/*
 * Runs the functions that reduce a sequence of numbers to one, chosen by keyword, over a table of
 * inputs and expected results. CCheckedValues hands them the numbers through the iterator
 * interface and counts misuse, so a function is judged both by its result and by how it walked:
 * restart, test for the end, read, step. Order tests answer 1 or 0 and the others a number; an
 * empty sequence satisfies the order tests and gives zero for the rest.
 */
#include "Zolva/Graphics/Functions/MuxFunctions.h"

#include "Zolva/Core/Core/Values/TValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Zolva::Graphics;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// An iterator over plain values that records every misuse a mux function could make: reading the current element
// at the end, or walking without restarting first. It starts in the middle of the sequence, so a function that does
// not restart reads the wrong values.
class CCheckedValues : public MuxValueIterator
{
public:
    // Three values start at index 1, so skipping MoveToFirst would lose the first one. With a
    // single value 1 / 2 is 0, and only m_Restarted reveals the missing restart.
    explicit CCheckedValues(const std::vector<double>& values) : m_Index(values.empty() ? 0 : values.size() / 2)
    {
        for (double value : values)
            m_Values.emplace_back(new Zolva::Core::TValue<double>(value));
    }
    ~CCheckedValues() override
    {
        for (auto* value : m_Values)
            delete value;
    }

    bool IsAtEnd() const override { return m_Index >= m_Values.size(); }
    void MoveToEnd() override { m_Index = m_Values.size(); }
    void MoveToFirst() override
    {
        m_Restarted = true;
        m_Index = 0;
    }
    void MoveToNext() override
    {
        if (m_Index < m_Values.size())
            ++m_Index;
    }
    const Zolva::Core::TIConstValue<double>& GetCurrent() const override
    {
        // The two checks count separately, so a read at the end without a restart adds 2.
        if (!m_Restarted)
            ++m_Misuses;
        if (IsAtEnd())
        {
            ++m_Misuses;
            // The returned reference needs an object behind it, and the huge value of m_PastEnd
            // also spoils a result that makes use of it.
            return m_PastEnd;
        }
        return *m_Values[m_Index];
    }

    int Misuses() const { return m_Misuses; }

private:
    // Owning pointers, freed in the destructor.
    std::vector<Zolva::Core::TValue<double>*> m_Values;
    size_t m_Index;
    bool m_Restarted = false;
    // Mutable because GetCurrent is const and still has to count.
    mutable int m_Misuses = 0;
    Zolva::Core::TValue<double> m_PastEnd{1e300};
};

struct SMuxCase
{
    const char* keyword;
    std::vector<double> values;
    double expected;
};

std::string Describe(const SMuxCase& c)
{
    std::string text = std::string("\"") + c.keyword + "\" over {";
    for (double value : c.values)
        text += " " + std::to_string(value);
    return text + " }";
}

} // namespace

TEST(MuxFunctions, Keywords_GiveTheDocumentedResults)
{
    // {1, 1, 2} separates strict from non-strict: its equal first pair fails "<" and passes "<=".
    // In the NaN rows a comparison by < or > is false, which fails an order but also finds no
    // difference for "="; a test by != would be true there and give 0.
    const SMuxCase cases[] = {
        {"max", {3, 7, 5}, 7},
        {"-max", {3, 7, 5}, -7},
        {"min", {3, 7, 5}, 3},
        {"-min", {3, 7, 5}, -3},
        {"mean", {3, 7, 5}, 5},
        {"-mean", {3, 7, 5}, -5},
        {"<", {3, 7, 5}, 0},
        {">=", {3, 7, 5}, 0},
        {"<", {1, 2, 3}, 1},
        {"<=", {1, 1, 2}, 1},
        {"<", {1, 1, 2}, 0},
        {"=", {1, 1, 2}, 0},
        {">", {3, 2, 1}, 1},
        {">", {3, 3, 1}, 0},
        {">=", {3, 3, 1}, 1},
        {"=", {2, 2, 2}, 1},
        {">=", {2, 2, 2}, 1},
        {"<", {2, 2, 2}, 0},
        // The first value seeds the extremes, not 0.
        {"max", {-4}, -4},
        {"min", {4}, 4},
        {"mean", {0.2, 0.7}, 0.45},
        // One value satisfies every order test.
        {"<", {5}, 1},
        {">", {5}, 1},
        {"=", {5}, 1},
        // A pair with a NaN fails the strict and non-strict orders and counts as equal.
        {"<", {1, NaN}, 0},
        {"<=", {1, NaN}, 0},
        {">", {1, NaN}, 0},
        {">=", {NaN, 1}, 0},
        {"=", {1, NaN, 1}, 1},
        // No values.
        {"max", {}, 0},
        {"-max", {}, 0},
        {"min", {}, 0},
        {"mean", {}, 0},
        {"<", {}, 1},
        {"<=", {}, 1},
        {">", {}, 1},
        {">=", {}, 1},
        {"=", {}, 1},
    };
    for (const SMuxCase& c : cases)
    {
        CCheckedValues values(c.values);
        const double result = GetMuxFunctionFromKeyword(c.keyword)(values);
        EXPECT_DOUBLE_EQ(c.expected, result) << Describe(c);
        EXPECT_EQ(0, values.Misuses()) << Describe(c);
    }
}

TEST(MuxFunctions, NegMeanOfNoValues_IsNegativeZero)
{
    CCheckedValues values({});
    const double result = MuxNegMean(values);
    // 0.0 and -0.0 compare equal, so this line cannot tell them apart; the sign bit can.
    EXPECT_EQ(0.0, result);
    EXPECT_TRUE(std::signbit(result));
}

TEST(MuxFunctions, OrderTests_StopAtTheFirstFailingPair)
{
    // The first pair, 1 and 2, already differs, so the walk has to stop there. A function that
    // went on through the equal pairs would leave the iterator at its end.
    CCheckedValues values({1, 2, 2, 2});
    EXPECT_EQ(0.0, MuxEqual(values));
    EXPECT_FALSE(values.IsAtEnd());
}

TEST(MuxFunctions, KeywordTable_NamesElevenFunctionsAndFallsBackToMean)
{
    const struct
    {
        const char* keyword;
        MuxFunction function;
    } expected[] = {
        {"max", &MuxMax},          {"min", &MuxMin},           {"mean", &MuxMean},      {"-max", &MuxNegMax},
        {"-min", &MuxNegMin},      {"-mean", &MuxNegMean},     {"<", &MuxIncreasing},   {"<=", &MuxNonDecreasing},
        {">", &MuxDecreasing},     {">=", &MuxNonIncreasing},  {"=", &MuxEqual},
    };
    ASSERT_EQ(11, g_MuxFunctionKeywordsCount);
    // Comparing the function pointers catches two swapped keywords directly, whatever results the
    // functions would give.
    for (const auto& entry : expected)
        EXPECT_EQ(entry.function, GetMuxFunctionFromKeyword(entry.keyword)) << entry.keyword;
    // The lookup is exact: another case, an unlisted word or a trailing space falls back to the
    // mean, as do null and the empty text. The cast gives the null the type of the other elements,
    // without which no common element type could be deduced for the list.
    for (const char* other : {static_cast<const char*>(nullptr), "", "MAX", "avg", "max "})
        EXPECT_EQ(&MuxMean, GetMuxFunctionFromKeyword(other)) << (other ? other : "<null>");
}
