#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace Zolva {
namespace Audio {
namespace MIDI {

// A stable, in-place sort that never allocates: a bottom-up block merge sort. Groups of 4 to 8 elements are sorted
// by fixed sorting networks made stable by position tags; the levels of the merge run through a cache of K
// elements on the stack while the runs fit into it, and larger runs are merged in place with internal buffers of
// distinct values taken from the array itself (merged without any buffer when there are too few distinct
// values). O(n log n) comparisons; already ordered runs move nothing while the cache serves a level.
//
// T must be default-constructible and assignable (elements move by assignment); precedes(a, b) is the strict
// order. Runs on the caller's thread; no lock, no heap.

namespace BlockMergeSortDetail {

struct SRange
{
    SRange() : start(0), end(0) {}
    SRange(size_t first, size_t last) : start(first), end(last) {}
    size_t Length() const { return end - start; }

    size_t start;
    size_t end;
};

// Walks the ranges of one merge level over n elements that need not be a power of two: the ranges of a level
// cover the array in pieces whose lengths differ by at most one.
class CLevelIterator
{
public:
    CLevelIterator(size_t size, size_t minLevel) : m_Size(size)
    {
        size_t powerOfTwo = 1;
        while (powerOfTwo * 2 <= size)
            powerOfTwo *= 2;
        m_Denominator = powerOfTwo / minLevel;
        m_NumeratorStep = size % m_Denominator;
        m_DecimalStep = size / m_Denominator;
        Begin();
    }

    void Begin()
    {
        m_Numerator = 0;
        m_Decimal = 0;
    }

    SRange NextRange()
    {
        const size_t start = m_Decimal;
        m_Decimal += m_DecimalStep;
        m_Numerator += m_NumeratorStep;
        if (m_Numerator >= m_Denominator)
        {
            m_Numerator -= m_Denominator;
            ++m_Decimal;
        }
        return SRange(start, m_Decimal);
    }

    bool IsFinished() const { return m_Decimal >= m_Size; }

    // False when the next level would be the whole array (the sort is done).
    bool NextLevel()
    {
        m_DecimalStep += m_DecimalStep;
        m_NumeratorStep += m_NumeratorStep;
        if (m_NumeratorStep >= m_Denominator)
        {
            m_NumeratorStep -= m_Denominator;
            ++m_DecimalStep;
        }
        return m_DecimalStep < m_Size;
    }

    size_t GetLength() const { return m_DecimalStep; }

private:
    size_t m_Size;
    size_t m_Denominator;
    size_t m_NumeratorStep;
    size_t m_DecimalStep;
    size_t m_Numerator;
    size_t m_Decimal;
};

// Rotates the range left by amount (plain, in place).
template <class T>
void Rotate(T* array, size_t amount, SRange range)
{
    if (range.Length() == 0 || amount == 0 || amount >= range.Length())
        return;
    std::rotate(array + range.start, array + range.start + amount, array + range.end);
}

template <class T>
void BlockSwap(T* array, size_t first, size_t second, size_t count)
{
    std::swap_ranges(array + first, array + first + count, array + second);
}

// The first index of the range whose element does not precede value.
template <class T, class Precedes>
size_t BinaryFirst(const T* array, const T& value, SRange range, Precedes& precedes)
{
    if (range.start >= range.end)
        return range.start;
    size_t start = range.start;
    size_t end = range.end - 1;
    while (start < end)
    {
        const size_t mid = start + (end - start) / 2;
        if (precedes(array[mid], value))
            start = mid + 1;
        else
            end = mid;
    }
    if (start == range.end - 1 && precedes(array[start], value))
        ++start;
    return start;
}

// The first index of the range whose element value precedes.
template <class T, class Precedes>
size_t BinaryLast(const T* array, const T& value, SRange range, Precedes& precedes)
{
    if (range.start >= range.end)
        return range.end;
    size_t start = range.start;
    size_t end = range.end - 1;
    while (start < end)
    {
        const size_t mid = start + (end - start) / 2;
        if (!precedes(value, array[mid]))
            start = mid + 1;
        else
            end = mid;
    }
    if (start == range.end - 1 && !precedes(value, array[start]))
        ++start;
    return start;
}

// Jump-then-halve searches: jump by max(length / unique, 1), then bisect the last jump.
template <class T, class Precedes>
size_t FindFirstForward(const T* array, const T& value, SRange range, Precedes& precedes, size_t unique)
{
    if (range.Length() == 0)
        return range.start;
    const size_t skip = std::max(range.Length() / unique, size_t(1));
    size_t index = range.start + skip;
    for (; precedes(array[index - 1], value); index += skip)
        if (index >= range.end - skip)
            return BinaryFirst(array, value, SRange(index, range.end), precedes);
    return BinaryFirst(array, value, SRange(index - skip, index), precedes);
}

template <class T, class Precedes>
size_t FindLastForward(const T* array, const T& value, SRange range, Precedes& precedes, size_t unique)
{
    if (range.Length() == 0)
        return range.start;
    const size_t skip = std::max(range.Length() / unique, size_t(1));
    size_t index = range.start + skip;
    for (; !precedes(value, array[index - 1]); index += skip)
        if (index >= range.end - skip)
            return BinaryLast(array, value, SRange(index, range.end), precedes);
    return BinaryLast(array, value, SRange(index - skip, index), precedes);
}

template <class T, class Precedes>
size_t FindFirstBackward(const T* array, const T& value, SRange range, Precedes& precedes, size_t unique)
{
    if (range.Length() == 0)
        return range.start;
    const size_t skip = std::max(range.Length() / unique, size_t(1));
    size_t index = range.end - skip;
    for (; index > range.start && !precedes(array[index - 1], value); index -= skip)
        if (index < range.start + skip)
            return BinaryFirst(array, value, SRange(range.start, index), precedes);
    return BinaryFirst(array, value, SRange(index, index + skip), precedes);
}

template <class T, class Precedes>
size_t FindLastBackward(const T* array, const T& value, SRange range, Precedes& precedes, size_t unique)
{
    if (range.Length() == 0)
        return range.start;
    const size_t skip = std::max(range.Length() / unique, size_t(1));
    size_t index = range.end - skip;
    for (; index > range.start && precedes(value, array[index - 1]); index -= skip)
        if (index < range.start + skip)
            return BinaryLast(array, value, SRange(range.start, index), precedes);
    return BinaryLast(array, value, SRange(index, index + skip), precedes);
}

// Merges two sorted runs into output; of equal elements the first run's come first.
template <class T, class Precedes>
void MergeInto(const T* a, const T* aEnd, const T* b, const T* bEnd, T* output, Precedes& precedes)
{
    while (a != aEnd && b != bEnd)
    {
        if (precedes(*b, *a))
            *output++ = *b++;
        else
            *output++ = *a++;
    }
    output = std::copy(a, aEnd, output);
    std::copy(b, bEnd, output);
}

// Merges A (already copied to the start of the cache) with B into the array from A's start.
// Puts the runs A and B of `from` in order at `to`: B before A when B's last precedes A's first, merged when they
// overlap, else A then B.
template <class T, class Precedes>
void PutInOrder(const T* from, SRange a, SRange b, T* to, Precedes& precedes)
{
    if (precedes(from[b.end - 1], from[a.start]))
    {
        std::copy(from + a.start, from + a.end, to + b.Length());
        std::copy(from + b.start, from + b.end, to);
    }
    else if (precedes(from[b.start], from[a.end - 1]))
    {
        MergeInto(from + a.start, from + a.end, from + b.start, from + b.end, to, precedes);
    }
    else
    {
        std::copy(from + a.start, from + a.end, to);
        std::copy(from + b.start, from + b.end, to + a.Length());
    }
}

template <class T, class Precedes>
void MergeThroughCache(T* array, SRange a, SRange b, Precedes& precedes, const T* cache)
{
    const T* aIndex = cache;
    const T* aLast = cache + a.Length();
    const T* bIndex = array + b.start;
    const T* bLast = array + b.end;
    T* insert = array + a.start;
    if (a.Length() > 0 && b.Length() > 0)
    {
        for (;;)
        {
            if (!precedes(*bIndex, *aIndex))
            {
                *insert++ = *aIndex++;
                if (aIndex == aLast)
                    break;
            }
            else
            {
                *insert++ = *bIndex++;
                if (bIndex == bLast)
                    break;
            }
        }
    }
    std::copy(aIndex, aLast, insert);
}

// Merges A (whose content was exchanged into the buffer) with B into the array from A's start, exchanging events
// with the buffer instead of copying.
template <class T, class Precedes>
void MergeThroughBuffer(T* array, SRange a, SRange b, Precedes& precedes, SRange buffer)
{
    size_t aCount = 0;
    size_t bCount = 0;
    size_t insert = 0;
    if (b.Length() > 0 && a.Length() > 0)
    {
        for (;;)
        {
            if (!precedes(array[b.start + bCount], array[buffer.start + aCount]))
            {
                std::swap(array[a.start + insert], array[buffer.start + aCount]);
                ++aCount;
                ++insert;
                if (aCount >= a.Length())
                    break;
            }
            else
            {
                std::swap(array[a.start + insert], array[b.start + bCount]);
                ++bCount;
                ++insert;
                if (bCount >= b.Length())
                    break;
            }
        }
    }
    BlockSwap(array, buffer.start + aCount, a.start + insert, a.Length() - aCount);
}

template <class T, class Precedes>
void InsertionSort(T* array, SRange range, Precedes& precedes)
{
    for (size_t i = range.start + 1; i < range.end; ++i)
    {
        const T temp = array[i];
        size_t j = i;
        for (; j > range.start && precedes(temp, array[j - 1]); --j)
            array[j] = array[j - 1];
        array[j] = temp;
    }
}

// The stable sorting networks of the first level: compare-exchange (x, y) exchanges the elements at group
// positions x and y, and their tags, when y precedes x, or when x does not precede y and x's tag is greater.
template <class T, class Precedes>
void SortGroup(T* group, size_t length, Precedes& precedes)
{
    unsigned char order[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    auto exchange = [&](int x, int y) {
        if (precedes(group[y], group[x]) || (order[x] > order[y] && !precedes(group[x], group[y])))
        {
            std::swap(group[x], group[y]);
            std::swap(order[x], order[y]);
        }
    };
    static const signed char network4[][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}, {1, 2}};
    static const signed char network5[][2] = {{0, 1}, {3, 4}, {2, 4}, {2, 3}, {1, 4},
                                              {0, 3}, {0, 2}, {1, 3}, {1, 2}};
    static const signed char network6[][2] = {{1, 2}, {4, 5}, {0, 2}, {3, 5}, {0, 1}, {3, 4},
                                              {2, 5}, {0, 3}, {1, 4}, {2, 4}, {1, 3}, {2, 3}};
    static const signed char network7[][2] = {{1, 2}, {3, 4}, {5, 6}, {0, 2}, {3, 5}, {4, 6}, {0, 1}, {4, 5},
                                              {2, 6}, {0, 4}, {1, 5}, {0, 3}, {2, 5}, {1, 3}, {2, 4}, {2, 3}};
    static const signed char network8[][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6},
                                              {5, 7}, {1, 2}, {5, 6}, {0, 4}, {3, 7}, {1, 5}, {2, 6},
                                              {1, 4}, {3, 6}, {2, 4}, {3, 5}, {3, 4}};
    const signed char(*pairs)[2] = nullptr;
    size_t count = 0;
    switch (length)
    {
    case 4:
        pairs = network4;
        count = sizeof(network4) / sizeof(network4[0]);
        break;
    case 5:
        pairs = network5;
        count = sizeof(network5) / sizeof(network5[0]);
        break;
    case 6:
        pairs = network6;
        count = sizeof(network6) / sizeof(network6[0]);
        break;
    case 7:
        pairs = network7;
        count = sizeof(network7) / sizeof(network7[0]);
        break;
    case 8:
        pairs = network8;
        count = sizeof(network8) / sizeof(network8[0]);
        break;
    default:
        return;
    }
    for (size_t i = 0; i < count; ++i)
        exchange(pairs[i][0], pairs[i][1]);
}

} // namespace BlockMergeSortDetail

// Merges the adjacent sorted runs [aStart, aEnd) and [bStart, bEnd) (bStart == aEnd) in place, stably, with no
// memory beyond a few indices: repeatedly rotates A to where its first element belongs in B.
template <class T, class Precedes>
void MergeRunsWithoutBuffer(T* array, size_t aStart, size_t aEnd, size_t bStart, size_t bEnd, Precedes& precedes)
{
    using namespace BlockMergeSortDetail;
    SRange a(aStart, aEnd);
    SRange b(bStart, bEnd);
    if (a.Length() == 0 || b.Length() == 0)
        return;
    for (;;)
    {
        const size_t mid = BinaryFirst(array, array[a.start], b, precedes);
        const size_t amount = mid - a.end;
        Rotate(array, a.Length(), SRange(a.start, mid));
        if (b.end == mid)
            break;
        b.start = mid;
        a = SRange(a.start + amount, b.start);
        a.start = BinaryLast(array, array[a.start], a, precedes);
        if (a.Length() == 0)
            break;
    }
}

namespace BlockMergeSortDetail {

// Where the values of one internal buffer were pulled from and to, and over which span.
struct SPull
{
    SPull() : from(0), to(0), count(0) {}
    size_t from;
    size_t to;
    size_t count;
    SRange range;
};

// Merges A with B through the cache when A fits (A's content is then already in the cache), else through buffer 2
// when there is one (A's content was exchanged into it), else without a buffer.
template <class T, class Precedes>
void MergeLocally(T* array, SRange a, SRange b, Precedes& precedes, const T* cache, size_t cacheSize, SRange buffer2)
{
    if (a.Length() <= cacheSize)
        MergeThroughCache(array, a, b, precedes, cache);
    else if (buffer2.Length() > 0)
        MergeThroughBuffer(array, a, b, precedes, buffer2);
    else
        MergeRunsWithoutBuffer(array, a.start, a.end, b.start, b.end, precedes);
}

// The internal buffers of one level: the values pulled out of their runs (at most two pulls) and where the two
// buffers stand once pulled.
struct SLevelBuffers
{
    SRange buffer1;
    SRange buffer2;
    SPull pull[2];
};

// The search for the buffers of one level: how many distinct values a run must give, and what was found so far.
struct SBufferSearch
{
    SBufferSearch(size_t length, size_t cache)
        : blockSize(static_cast<size_t>(std::sqrt(static_cast<double>(length)))), bufferSize(length / blockSize + 1),
          cacheSize(cache), find(bufferSize + bufferSize), findSeparately(false), pullIndex(0)
    {
        if (blockSize <= cacheSize)
            find = bufferSize; // a whole A block fits into the cache, which stands in for the second buffer
        else if (find > length)
        {
            find = bufferSize;
            findSeparately = true;
        }
    }

    size_t blockSize;
    size_t bufferSize;
    size_t cacheSize;
    size_t find;         // distinct values wanted from one run
    bool findSeparately; // buffer 2 is searched for in another run than buffer 1
    size_t pullIndex;    // 1 once the pull of a whole buffer is noted
};

// Takes the `count` distinct values that stand in `span` (at one end of A or B of the pair a, b; `last` is the
// position of the last one found, `to` where they are pulled) as one or both buffers, or as the best candidate
// for buffer 1 so far. Answers true when the search is over.
inline bool NoteDistinctValues(SLevelBuffers& level, SBufferSearch& search, size_t count, size_t last, size_t to,
                               SRange a, SRange b, SRange span)
{
    auto notePull = [&]() {
        SPull& pull = level.pull[search.pullIndex];
        pull.range = SRange(a.start, b.end);
        pull.count = count;
        pull.from = last;
        pull.to = to;
    };
    const size_t bufferSize = search.bufferSize;
    if (count < bufferSize)
    {
        if (search.pullIndex == 0 && count > level.buffer1.Length())
        {
            level.buffer1 = span;
            notePull();
        }
        return false;
    }
    notePull();
    search.pullIndex = 1;
    if (count == bufferSize + bufferSize)
    {
        level.buffer1 = SRange(span.start, span.start + bufferSize);
        level.buffer2 = SRange(span.start + bufferSize, span.end);
        return true;
    }
    if (search.find == bufferSize + bufferSize)
    {
        level.buffer1 = span;
        search.find = bufferSize;
        return false;
    }
    if (search.blockSize <= search.cacheSize)
    {
        level.buffer1 = span;
        return true;
    }
    if (search.findSeparately)
    {
        level.buffer1 = span;
        search.findSeparately = false;
        return false;
    }
    // Buffer 1 came from this pair's A: it must stop before buffer 2 when it is put back.
    if (to == b.end && level.pull[0].range.start == a.start)
        level.pull[0].range.end -= level.pull[1].count;
    level.buffer2 = span;
    return true;
}

// Finds the buffers' values: for each pair of the level, distinct values counted from the start of A, then from
// the end of B.
template <class T, class Precedes>
void FindBuffers(T* array, CLevelIterator& iterator, Precedes& precedes, SBufferSearch& search, SLevelBuffers& level)
{
    iterator.Begin();
    while (!iterator.IsFinished())
    {
        const SRange a = iterator.NextRange();
        const SRange b = iterator.NextRange();
        size_t index = 0;
        size_t last = 0;
        size_t count = 0;

        for (last = a.start, count = 1; count < search.find; last = index, ++count)
        {
            index = FindLastForward(array, array[last], SRange(last + 1, a.end), precedes, search.find - count);
            if (index == a.end)
                break;
        }
        if (NoteDistinctValues(level, search, count, last, a.start, a, b, SRange(a.start, a.start + count)))
            return;

        for (last = b.end - 1, count = 1; count < search.find; last = index - 1, ++count)
        {
            index = FindFirstBackward(array, array[last], SRange(b.start, last), precedes, search.find - count);
            if (index == b.start)
                break;
        }
        if (NoteDistinctValues(level, search, count, last, b.end, a, b, SRange(b.end - count, b.end)))
            return;
    }
}

// Pulls the noted values out to their run's start or end, one rotation per value, keeping the other events in
// order.
template <class T, class Precedes>
void PullBuffers(T* array, Precedes& precedes, SLevelBuffers& level)
{
    for (SPull& pull : level.pull)
    {
        const size_t pullLength = pull.count;
        if (pull.to < pull.from)
        {
            size_t index = pull.from;
            for (size_t count = 1; count < pullLength; ++count)
            {
                index = FindFirstBackward(array, array[index - 1], SRange(pull.to, pull.from - (count - 1)), precedes,
                                          pullLength - count);
                const SRange range(index + 1, pull.from + 1);
                Rotate(array, range.Length() - count, range);
                pull.from = index + count;
            }
        }
        else if (pull.to > pull.from)
        {
            size_t index = pull.from + 1;
            for (size_t count = 1; count < pullLength; ++count)
            {
                index = FindLastForward(array, array[index], SRange(index, pull.to), precedes, pullLength - count);
                const SRange range(pull.from, index - 1);
                Rotate(array, count, range);
                pull.from = index - 1 - count;
            }
        }
    }
}

// The blocks of one pair while the A blocks roll through B: the A blocks still to place, the B block next to
// them, the last A block dropped and the B events after it, and the next of buffer 1's tags.
struct SRollingBlocks
{
    SRange blockA;
    SRange blockB;
    SRange lastA;
    SRange lastB;
    size_t indexA;
};

// Rolls the tagged A blocks through B, dropping the least A block behind (and merging the one before it with the
// B events it passed) whenever the next B events belong after it.
template <class T, class Precedes>
void RollABlocks(T* array, SRange b, Precedes& precedes, T* cache, size_t cacheSize, const SLevelBuffers& level,
                 size_t blockSize, SRollingBlocks& roll)
{
    for (;;)
    {
        if ((roll.lastB.Length() > 0 && !precedes(array[roll.lastB.end - 1], array[roll.indexA])) ||
            roll.blockB.Length() == 0)
        {
            // Drop the least A block behind: split the previous B block at the tag.
            const size_t bSplit = BinaryFirst(array, array[roll.indexA], roll.lastB, precedes);
            const size_t bRemaining = roll.lastB.end - bSplit;

            size_t minA = roll.blockA.start;
            for (size_t findA = minA + blockSize; findA < roll.blockA.end; findA += blockSize)
                if (precedes(array[findA], array[minA]))
                    minA = findA;
            BlockSwap(array, roll.blockA.start, minA, blockSize);

            // Give the block its first event back from buffer 1.
            std::swap(array[roll.blockA.start], array[roll.indexA]);
            ++roll.indexA;

            MergeLocally(array, roll.lastA, SRange(roll.lastA.end, bSplit), precedes, cache, cacheSize, level.buffer2);

            if (level.buffer2.Length() > 0 || blockSize <= cacheSize)
            {
                // The chosen block goes to the cache or buffer 2 (where its merge needs it), so B's rest can be
                // exchanged into place instead of rotated.
                if (blockSize <= cacheSize)
                    std::copy(array + roll.blockA.start, array + roll.blockA.start + blockSize, cache);
                else
                    BlockSwap(array, roll.blockA.start, level.buffer2.start, blockSize);
                BlockSwap(array, bSplit, roll.blockA.start + blockSize - bRemaining, bRemaining);
            }
            else
            {
                Rotate(array, roll.blockA.start - bSplit, SRange(bSplit, roll.blockA.start + blockSize));
            }

            roll.lastA = SRange(roll.blockA.start - bRemaining, roll.blockA.start - bRemaining + blockSize);
            roll.lastB = SRange(roll.lastA.end, roll.lastA.end + bRemaining);

            roll.blockA.start += blockSize;
            if (roll.blockA.Length() == 0)
                break;
        }
        else if (roll.blockB.Length() < blockSize)
        {
            // The uneven last B block goes in front of the remaining A blocks.
            Rotate(array, roll.blockB.start - roll.blockA.start, SRange(roll.blockA.start, roll.blockB.end));
            roll.lastB = SRange(roll.blockA.start, roll.blockA.start + roll.blockB.Length());
            roll.blockA.start += roll.blockB.Length();
            roll.blockA.end += roll.blockB.Length();
            roll.blockB.end = roll.blockB.start;
        }
        else
        {
            // Roll the leftmost A block to the end by exchanging it with the next B block.
            BlockSwap(array, roll.blockA.start, roll.blockB.start, blockSize);
            roll.lastB = SRange(roll.blockA.start, roll.blockA.start + blockSize);
            roll.blockA.start += blockSize;
            roll.blockA.end += blockSize;
            roll.blockB.start += blockSize;
            if (roll.blockB.end > b.end - blockSize)
                roll.blockB.end = b.end;
            else
                roll.blockB.end += blockSize;
        }
    }
}

// Merges one pair A, B of the level in place with the buffers (the parts that hold a buffer left out).
template <class T, class Precedes>
void MergePairInPlace(T* array, SRange a, SRange b, Precedes& precedes, T* cache, size_t cacheSize,
                      const SLevelBuffers& level, size_t blockSize)
{
    const size_t start = a.start;
    for (const SPull& pull : level.pull)
    {
        if (start != pull.range.start)
            continue;
        if (pull.from > pull.to)
        {
            a.start += pull.count;
            if (a.Length() == 0)
                return;
        }
        else if (pull.from < pull.to)
        {
            b.end -= pull.count;
            if (b.Length() == 0)
                return;
        }
    }

    if (precedes(array[b.end - 1], array[a.start]))
    {
        Rotate(array, a.Length(), SRange(a.start, b.end));
        return;
    }
    if (!precedes(array[a.end], array[a.end - 1]))
        return;

    // The uneven first A block, then full blocks whose first events are tagged with buffer 1's values.
    SRollingBlocks roll;
    roll.blockA = SRange(a.start, a.end);
    const SRange firstA(a.start, a.start + roll.blockA.Length() % blockSize);
    for (size_t indexA = level.buffer1.start, i = firstA.end; i < roll.blockA.end; ++indexA, i += blockSize)
        std::swap(array[indexA], array[i]);

    roll.lastA = firstA;
    roll.lastB = SRange(0, 0);
    roll.blockB = SRange(b.start, b.start + std::min(blockSize, b.Length()));
    roll.blockA.start += firstA.Length();
    roll.indexA = level.buffer1.start;

    if (roll.lastA.Length() <= cacheSize)
        std::copy(array + roll.lastA.start, array + roll.lastA.end, cache);
    else if (level.buffer2.Length() > 0)
        BlockSwap(array, roll.lastA.start, level.buffer2.start, roll.lastA.Length());

    if (roll.blockA.Length() > 0)
        RollABlocks(array, b, precedes, cache, cacheSize, level, blockSize, roll);

    MergeLocally(array, roll.lastA, SRange(roll.lastA.end, b.end), precedes, cache, cacheSize, level.buffer2);
}

// Puts both buffers back where their values belong (buffer 2's order was disturbed by the merges first).
template <class T, class Precedes>
void PutBuffersBack(T* array, Precedes& precedes, const SLevelBuffers& level)
{
    InsertionSort(array, level.buffer2, precedes);
    for (const SPull& pull : level.pull)
    {
        size_t unique = pull.count * 2;
        if (pull.from > pull.to)
        {
            SRange buffer(pull.range.start, pull.range.start + pull.count);
            while (buffer.Length() > 0)
            {
                const size_t index = FindFirstForward(array, array[buffer.start], SRange(buffer.end, pull.range.end),
                                                      precedes, unique);
                const size_t amount = index - buffer.end;
                Rotate(array, buffer.Length(), SRange(buffer.start, index));
                buffer.start += amount + 1;
                buffer.end += amount;
                unique -= 2;
            }
        }
        else if (pull.from < pull.to)
        {
            SRange buffer(pull.range.end - pull.count, pull.range.end);
            while (buffer.Length() > 0)
            {
                const size_t index = FindLastBackward(array, array[buffer.end - 1],
                                                      SRange(pull.range.start, buffer.start), precedes, unique);
                const size_t amount = buffer.start - index;
                Rotate(array, amount, SRange(index, buffer.end));
                buffer.start -= amount;
                buffer.end -= amount + 1;
                unique -= 2;
            }
        }
    }
}

// One level whose runs are too long for the cache: gathers internal buffers of distinct values, merges every
// pair of runs with them in place, then puts the buffers back.
template <class T, class Precedes>
void MergeLevelInPlace(T* array, CLevelIterator& iterator, Precedes& precedes, T* cache, size_t cacheSize)
{
    const size_t length = iterator.GetLength();
    SBufferSearch search(length, cacheSize);
    SLevelBuffers level;
    FindBuffers(array, iterator, precedes, search, level);
    PullBuffers(array, precedes, level);

    const size_t blockSize = length / level.buffer1.Length() + 1;
    iterator.Begin();
    while (!iterator.IsFinished())
    {
        const SRange a = iterator.NextRange();
        const SRange b = iterator.NextRange();
        MergePairInPlace(array, a, b, precedes, cache, cacheSize, level, blockSize);
    }

    PutBuffersBack(array, precedes, level);
}

} // namespace BlockMergeSortDetail

// Sorts [first, last) stably by precedes with a cache of K elements on the stack (built only for 8 or more
// elements). The result does not depend on K.
template <int K, class T, class Precedes>
void BlockMergeSort(T* first, T* last, Precedes precedes)
{
    using namespace BlockMergeSortDetail;
    static_assert(K > 0, "the cache holds at least one element");
    T* const array = first;
    const size_t size = static_cast<size_t>(last - first);
    const size_t cacheSize = K;

    if (size < 4)
    {
        if (size == 3)
        {
            if (precedes(array[1], array[0]))
                std::swap(array[0], array[1]);
            if (precedes(array[2], array[1]))
            {
                std::swap(array[1], array[2]);
                if (precedes(array[1], array[0]))
                    std::swap(array[0], array[1]);
            }
        }
        else if (size == 2)
        {
            if (precedes(array[1], array[0]))
                std::swap(array[0], array[1]);
        }
        return;
    }

    CLevelIterator iterator(size, 4);
    while (!iterator.IsFinished())
    {
        const SRange range = iterator.NextRange();
        SortGroup(array + range.start, range.Length(), precedes);
    }
    if (size < 8)
        return;

    T cache[K];

    for (;;)
    {
        if (iterator.GetLength() < cacheSize)
        {
            if ((iterator.GetLength() + 1) * 4 <= cacheSize && iterator.GetLength() * 4 <= size)
            {
                // Four runs at a time: A1+B1 and A2+B2 into the cache, then the two halves back into the array.
                iterator.Begin();
                while (!iterator.IsFinished())
                {
                    SRange a1 = iterator.NextRange();
                    SRange b1 = iterator.NextRange();
                    SRange a2 = iterator.NextRange();
                    SRange b2 = iterator.NextRange();

                    // A1 and B1 already in order with A2 and B2 as well: nothing to do for the four.
                    if (!precedes(array[b1.end - 1], array[a1.start]) &&
                        !precedes(array[b1.start], array[a1.end - 1]) &&
                        !precedes(array[b2.start], array[a2.end - 1]) &&
                        !precedes(array[a2.start], array[b1.end - 1]))
                        continue;
                    PutInOrder(array, a1, b1, cache, precedes);
                    a1 = SRange(a1.start, b1.end);
                    PutInOrder(array, a2, b2, cache + a1.Length(), precedes);
                    a2 = SRange(a2.start, b2.end);
                    PutInOrder(cache, SRange(0, a1.Length()), SRange(a1.Length(), a1.Length() + a2.Length()),
                               array + a1.start, precedes);
                }
                // Two levels were merged at once.
                iterator.NextLevel();
            }
            else
            {
                // Two runs at a time through the cache.
                iterator.Begin();
                while (!iterator.IsFinished())
                {
                    const SRange a = iterator.NextRange();
                    const SRange b = iterator.NextRange();
                    if (precedes(array[b.end - 1], array[a.start]))
                    {
                        Rotate(array, a.Length(), SRange(a.start, b.end));
                    }
                    else if (precedes(array[b.start], array[a.end - 1]))
                    {
                        std::copy(array + a.start, array + a.end, cache);
                        MergeThroughCache(array, a, b, precedes, cache);
                    }
                }
            }
        }
        else
        {
            MergeLevelInPlace(array, iterator, precedes, cache, cacheSize);
        }
        if (!iterator.NextLevel())
            break;
    }
}

} // namespace MIDI
} // namespace Audio
} // namespace Zolva
