#pragma once

// What the tests of the swept histories (CSweptValues, CSweptCurvesFunction) share: the comparison of the ring
// fields of CSweptRing, a read from a stored history as it stands or through the incremental view, and the stored
// ring fields out of range that every swept history rejects.

#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Math/SweptHistories/CSweptRing.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace ZolvaTest {

// A named change of a stored history.
struct StoredHistoryEdit
{
    const char* name;
    std::function<void(Zolva::Serialization::CMemDataObject&)> edit;
};

// The ring fields out of range for a stored ring of four slots with three points.
inline std::vector<StoredHistoryEdit> RingFieldsOutOfRange()
{
    using Zolva::Serialization::CMemDataObject;
    return {
        {"currentIndex past the ring", [](CMemDataObject& s) { s.WriteInt("currentIndex", 4); }},
        {"pointsCount past the ring", [](CMemDataObject& s) { s.WriteInt("pointsCount", 5); }},
        {"points without a current slot", [](CMemDataObject& s) { s.WriteInt("currentIndex", -1); }},
        {"NaN point rate",
         [](CMemDataObject& s) { s.WriteDouble("pointsPerSecond", std::numeric_limits<double>::quiet_NaN()); }},
    };
}

// The edits followed by more edits.
inline std::vector<StoredHistoryEdit> Join(std::vector<StoredHistoryEdit> edits,
                                           const std::vector<StoredHistoryEdit>& more)
{
    edits.insert(edits.end(), more.begin(), more.end());
    return edits;
}

// Reads the history from the stream as it stands (a complete stream) or through the incremental view of it.
template <class H>
bool ReadStoredHistory(H& history, const Zolva::Serialization::CMemDataObject& stream, bool incremental)
{
    if (incremental)
        return history.DeSerialize(IncrementalReadStream(stream));
    return history.DeSerialize(stream);
}

// The ring fields of both histories are equal.
inline void ExpectSameRing(const Zolva::Math::CSweptRing& expected, const Zolva::Math::CSweptRing& actual)
{
    ASSERT_EQ(expected.GetSlotsCount(), actual.GetSlotsCount());
    EXPECT_EQ(expected.GetCurrentIndex(), actual.GetCurrentIndex());
    EXPECT_EQ(expected.GetMask(), actual.GetMask());
    EXPECT_EQ(expected.GetPointsCount(), actual.GetPointsCount());
    EXPECT_EQ(expected.GetDuration(), actual.GetDuration());
    EXPECT_EQ(expected.GetPointsPerSecond(), actual.GetPointsPerSecond());
}

// For every edit, on a complete and on an incremental stream: the history makeStored gives is written, edited and
// read into the history makeTarget gives; the read answers false and check(target before, target after) runs.
template <class H>
void ExpectEditedHistoriesRejected(const std::vector<StoredHistoryEdit>& edits, const std::function<H()>& makeStored,
                                   const std::function<H()>& makeTarget,
                                   const std::function<void(const H&, const H&)>& check)
{
    for (const StoredHistoryEdit& c : edits)
    {
        for (bool incremental : {false, true})
        {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(incremental ? "incremental" : "complete");
            Zolva::Serialization::CMemDataObject stream;
            ASSERT_TRUE(makeStored().Serialize(stream));
            c.edit(stream);
            H history = makeTarget();
            const H before(history);
            EXPECT_FALSE(ReadStoredHistory(history, stream, incremental));
            check(before, history);
        }
    }
}

} // namespace ZolvaTest
