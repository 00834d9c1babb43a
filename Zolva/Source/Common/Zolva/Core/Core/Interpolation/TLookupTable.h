#pragma once

#include "Zolva/Core/Containers/ICount.h"
#include "Zolva/Core/Core/Vectors/CStepGrowthStrategy.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"
#include "Zolva/Core/Core/Vectors/TMemoryCopier.h"

namespace Zolva {
namespace Core {

// A function of one variable stored as `count` equally spaced samples over the closed range [min, max] and
// evaluated by interpolation between them. T is the sample and argument type (float or double); I is the
// evaluation rule, one of TNearestInterpolator<T, T>, TLinearInterpolator<T, T> and
// TConstrainedSplineInterpolator<T, T>. Sample i belongs to x = min + i * (max - min) / (count - 1).
//
// The storage holds count + I::GuardCount elements: the samples from index I::FirstSample, and guard elements that
// repeat the end samples so that the rule reads its neighbours without range tests (see the interpolators).
// Construction with a sampling function and RebuildGuards set every guard; SetValue keeps the trailing guards.
// The table owns its storage; a copy copies the count, the whole storage (guards included) and the range.
// Assignment keeps the storage when it is large enough, so a table reserved ahead (Reserve) takes a copy of up to
// that many samples without allocating; SetCount gives back storage that is no longer needed.
//
// Evaluation (GetValue) takes constant time, only reads the table, allocates nothing and locks nothing, so it may
// run on the audio thread; several threads may evaluate at once while none modifies the table. The bounds must be
// finite, with a finite max - min and a finite scale (the stream reader rejects others). Changes (SetCount, SetMin,
// SetMax, SetValue, reading, assignment) must not overlap evaluation on another thread; SetCount, Reserve and an
// assignment from a table larger than the storage allocate.
template <class T, class I>
class TLookupTable : public virtual Zolva::Containers::ICount
{
public:
    typedef T ValueType;
    typedef I Interpolator;
    // A plain function from T to T that gives the samples at construction.
    typedef T (*SamplingFunction)(T);

    // A table of `count` samples over [min, max] (a negative count counts as 0). With a sampling function f,
    // sample i is f(min + (max - min) * (i * (1 / (count - 1)))) (f(min) for a single sample) and the guards are
    // f(min) before the samples and f(max) after them; without one, every element is 0.
    explicit TLookupTable(int count = 0, SamplingFunction function = nullptr, T min = T(0), T max = T(0))
        : m_Count(count > 0 ? count : 0), m_Storage(m_Count + I::GuardCount), m_pElements(m_Storage.GetData()),
          m_Min(min), m_Max(T(0)), m_Scale(T(0))
    {
        if (!function)
        {
            // The new storage is zero-filled.
            SetMax(max);
            return;
        }
        m_Max = max;
        if (m_Min != m_Max)
            m_Scale = static_cast<T>(m_Count - 1) / (m_Max - m_Min);
        I::SetLeadingGuards(m_pElements, function(m_Min));
        if (m_Count == 1)
        {
            m_pElements[I::FirstSample] = function(m_Min);
        }
        else if (m_Count > 1)
        {
            const T inv = T(1) / static_cast<T>(m_Count - 1);
            const T range = m_Max - m_Min;
            for (int i = 0; i < m_Count; ++i)
                m_pElements[I::FirstSample + i] = function(m_Min + range * (static_cast<T>(i) * inv));
        }
        if (m_Count > 0)
            I::SetTrailingGuards(m_pElements, m_Count, function(m_Max));
    }

    TLookupTable(const TLookupTable& other)
        : Zolva::Containers::IConstCount(other), Zolva::Containers::ICount(other), m_Count(other.m_Count),
          m_Storage(other.m_Storage), m_pElements(m_Storage.GetData()), m_Min(other.m_Min), m_Max(other.m_Max),
          m_Scale(other.m_Scale)
    {
    }

    TLookupTable& operator=(const TLookupTable& other)
    {
        if (this == &other)
            return *this;
        m_Count = other.m_Count;
        m_Storage.Assign(other.m_Storage, false);
        m_pElements = m_Storage.GetData();
        m_Min = other.m_Min;
        m_Max = other.m_Max;
        m_Scale = other.m_Scale;
        return *this;
    }

    int GetCount() const override { return m_Count; }

    // Sets the count (a negative count counts as 0) and resizes the storage to count + I::GuardCount elements,
    // giving back storage that is no longer needed. The common prefix of the elements keeps its values; the others
    // are 0 until written (the guards included: call RebuildGuards, or SetValue of the last sample). When
    // min != max the scale follows the new count.
    void SetCount(int count) override
    {
        m_Count = count > 0 ? count : 0;
        m_Storage.Resize(m_Count + I::GuardCount, true);
        m_pElements = m_Storage.GetData();
        if (m_Min != m_Max)
            m_Scale = static_cast<T>(m_Count - 1) / (m_Max - m_Min);
    }

    // Makes room for `count` samples (and the guards) without changing the count or the elements, so that an
    // assignment from a table of up to `count` samples allocates nothing. Allocates only when the room grows.
    void Reserve(int count)
    {
        m_Storage.Reserve((count > 0 ? count : 0) + I::GuardCount);
        m_pElements = m_Storage.GetData();
    }

    // Set a bound; when afterwards min != max the scale becomes (count - 1) / (max - min), otherwise it keeps its
    // value.
    void SetMin(T min)
    {
        m_Min = min;
        if (m_Min != m_Max)
            m_Scale = static_cast<T>(m_Count - 1) / (m_Max - m_Min);
    }

    void SetMax(T max)
    {
        m_Max = max;
        if (m_Min != m_Max)
            m_Scale = static_cast<T>(m_Count - 1) / (m_Max - m_Min);
    }

    T GetMin() const { return m_Min; }
    T GetMax() const { return m_Max; }
    // Sample steps per unit of x.
    T GetScale() const { return m_Scale; }

    // Sample i, 0 <= i < count (not tested).
    T GetSample(int i) const { return m_pElements[I::FirstSample + i]; }

    // Writes sample i, 0 <= i < count (not tested). Writing the last sample, when it is not also the first, writes
    // the trailing guards too; the leading guard stays as construction, SetCount or the last RebuildGuards left it.
    void SetValue(int i, T value)
    {
        m_pElements[I::FirstSample + i] = value;
        if (i == m_Count - 1 && i != 0)
            I::SetTrailingGuards(m_pElements, m_Count, value);
    }

    // The samples, count of them in ascending order, for filling in place (null for an empty storage). After
    // writing through this pointer, call RebuildGuards.
    T* GetSamples() { return m_pElements ? m_pElements + I::FirstSample : nullptr; }
    const T* GetSamples() const { return m_pElements ? m_pElements + I::FirstSample : nullptr; }

    // Sets every guard from the end samples (no effect without samples).
    void RebuildGuards()
    {
        if (m_Count < 1)
            return;
        I::SetLeadingGuards(m_pElements, m_pElements[I::FirstSample]);
        I::SetTrailingGuards(m_pElements, m_Count, m_pElements[I::FirstSample + m_Count - 1]);
    }

    // The whole storage, guards included: count + I::GuardCount elements.
    int GetElementsCount() const { return m_Storage.GetCount(); }
    T GetElement(int index) const { return m_pElements[index]; }

    // The value at x: a NaN argument counts as min, one outside the range is clamped to it, then the rule
    // interpolates at the position (x - min) * scale. A table without samples evaluates to 0. Constant time, no
    // allocation, no lock.
    T GetValue(T x) const
    {
        if (x != x)
            x = m_Min;
        if (x > m_Max)
            x = m_Max;
        else if (x < m_Min)
            x = m_Min;
        return GetValueAtPosition((x - m_Min) * m_Scale);
    }

    // The rule's value at a sample position in [0, count - 1] (not tested beyond what the rule bounds); 0 for a
    // table without samples. For callers that compute the position themselves (a ring with a rotating start).
    T GetValueAtPosition(T position) const
    {
        if (m_Count < 1)
            return T(0);
        return I::GetValue(m_pElements, position, m_Count);
    }

private:
    int m_Count;
    TDynamicVector<T, CStepGrowthStrategy, TMemoryCopier> m_Storage;
    // The storage's first element, refreshed after every resize; null for an empty storage.
    T* m_pElements;
    T m_Min;
    T m_Max;
    T m_Scale;
};

} // namespace Core
} // namespace Zolva
