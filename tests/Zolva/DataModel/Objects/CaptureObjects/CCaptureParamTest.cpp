/*
 * Checks that a parameter keeps its value inside its descriptor's range and reports writes through
 * two events. SetValue clamps, fires value-changed if the stored value differs, and then fires
 * value-set either way. A change of the descriptor clamps the held value again and can fire
 * value-changed, but not value-set. The watcher logs both events in order, and taking the log
 * empties it for the next step.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"

#include "Support/TestCommands.h"
#include "Zolva/DataModel/CaptureTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Zolva::DataModel::Objects;
using ZolvaTest::CEventLog;
using ZolvaTest::CFunctionCommand;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Watches value-changed as "changed" and value-set as "set"; the changed listener records the value it reads.
struct SWatchedParam
{
    SWatchedParam(double min, double max, double value)
    {
        param.GetParamInfo().SetMax(max);
        param.GetParamInfo().SetMin(min);
        // Written last, so that it is clamped against the final range and not against the initial
        // [0, 0].
        param.SetValue(value);
        // Watching begins after the set-up, so the log starts empty. The lambda keeps the address
        // of this object, which therefore must not be copied or moved.
        log.Watch(param.GetValueChangedEvent(), "changed", [this] { seen = param.GetValue(); });
        log.Watch(param.GetValueSetEvent(), "set");
    }

    CCaptureParam param;
    CEventLog log;
    // Lies outside the ranges used below, so it shows that the changed listener has not run.
    double seen = -100;
};

} // namespace

TEST(CCaptureParam, NewParameter_IsZeroOnAnEmptyRealRange)
{
    CCaptureParam param;
    EXPECT_EQ(0.0, param.GetValue());
    EXPECT_FALSE(param.IsCaptured());
    const IConstParamInfo& info = static_cast<const ICaptureParam&>(param).GetInfo();
    EXPECT_EQ(&info, &param.GetInfo());
    EXPECT_EQ(static_cast<const IConstParamInfo*>(&param.GetParamInfo()), &info);
    EXPECT_EQ(2, info.GetType());
    EXPECT_EQ(0.0, info.GetMin());
    EXPECT_EQ(0.0, info.GetMax());
    EXPECT_EQ(0.0, info.GetDefaultValue());
    EXPECT_STREQ("", info.GetName());

    // The range is still [0, 0], so 5 clamps to the value it already has.
    CEventLog log;
    log.Watch(param.GetValueChangedEvent(), "changed");
    log.Watch(param.GetValueSetEvent(), "set");
    param.SetValue(5.0);
    EXPECT_EQ(0.0, param.GetValue());
    EXPECT_EQ("set ", log.Take());
}

TEST(CCaptureParam, SetValue_ClampsAndNotifiesChangedThenSet)
{
    SWatchedParam watched(0.0, 1.0, 0.5);
    watched.param.SetValue(2.0);
    EXPECT_EQ(1.0, watched.param.GetValue());
    EXPECT_EQ(1.0, watched.seen); // the changed listener already reads the new value
    EXPECT_EQ("changed set ", watched.log.Take());

    // Clamps to the 1 already held, so nothing has changed, but the write still fires value-set.
    watched.param.SetValue(2.0);
    EXPECT_EQ(1.0, watched.param.GetValue());
    EXPECT_EQ("set ", watched.log.Take());
}

TEST(CCaptureParam, SetValue_Table)
{
    // start is the value before the write, argument the value passed, stored the value expected
    // and log the events expected. For example, -3 on [0, 1] from 0.5 is stored as 0 and fires
    // both events.
    struct SCase
    {
        double min, max, start, argument, stored;
        const char* log;
    };
    const SCase cases[] = {
        {0.0, 1.0, 0.5, 0.75, 0.75, "changed set "},
        {0.0, 1.0, 0.5, 0.5, 0.5, "set "},
        {0.0, 1.0, 0.5, -3.0, 0.0, "changed set "},
        {0.0, 1.0, 0.25, kNaN, 1.0, "changed set "}, // NaN gives the maximum
        {0.0, 1.0, 1.0, kNaN, 1.0, "set "},
        {0.0, 1.0, 0.5, kInf, 1.0, "changed set "},
        {0.0, 1.0, 0.5, -kInf, 0.0, "changed set "},
        {-1.0, 1.0, 0.0, -0.0, 0.0, "set "},         // 0.0 equals -0.0
        {2.0, 1.0, 1.0, 0.0, 1.0, "set "},           // minimum above maximum: always the maximum
        {2.0, 1.0, 1.0, 1.5, 1.0, "set "},
        {2.0, 1.0, 1.0, 5.0, 1.0, "set "},
        {-10.0, 10.0, 3.0, -7.5, -7.5, "changed set "},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "] " << c.start << " <- " << c.argument);
        SWatchedParam watched(c.min, c.max, c.start);
        watched.param.SetValue(c.argument);
        EXPECT_EQ(c.stored, watched.param.GetValue());
        EXPECT_EQ(c.log, watched.log.Take());
    }
}

TEST(CCaptureParam, InfoChange_ReclampsWithoutValueSet)
{
    SWatchedParam watched(0.0, 1.0, 0.8);
    CParamInfo& info = watched.param.GetParamInfo();

    info.SetMax(0.5);
    EXPECT_EQ(0.5, watched.param.GetValue());
    EXPECT_EQ("changed ", watched.log.Take());

    info.SetMax(1.0); // widening leaves the value
    info.SetName("Gain");
    info.SetDefaultValue(0.9);
    EXPECT_EQ(0.5, watched.param.GetValue());
    EXPECT_EQ("", watched.log.Take());

    info.SetMin(0.7);
    EXPECT_EQ(0.7, watched.param.GetValue());
    EXPECT_EQ("changed ", watched.log.Take());

    // A whole new descriptor re-clamps once.
    CParamInfo other(2, -1.0, 0.25, 0.0);
    // The new range is [-1, 0.25], so 0.7 drops to 0.25. The whole descriptor is copied in one
    // step, hence the single event.
    info.CopyFrom(other);
    EXPECT_EQ(0.25, watched.param.GetValue());
    EXPECT_EQ("changed ", watched.log.Take());
}

TEST(CCaptureParam, Destruction_LeavesOtherInfoListenersAlive)
{
    int destroyed = 0;
    int runs = 0;
    CFunctionCommand listener([&] { ++runs; }, &destroyed);
    {
        CCaptureParam param;
        param.GetParamInfo().GetEventProvider().AddListener(listener);
        param.GetValueChangedEvent().AddListener(listener);
        // The single run comes from the descriptor's event: the value 0 still fits [0, 1], so
        // value-changed does not fire.
        param.GetParamInfo().SetMax(1.0);
        EXPECT_EQ(1, runs);
    }
    // The listener is still in scope here, so a count above 0 would mean that the parameter had
    // deleted it.
    EXPECT_EQ(0, destroyed);
}
