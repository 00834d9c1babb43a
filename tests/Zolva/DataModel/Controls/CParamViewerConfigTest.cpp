/*
 * Exercises CParamViewerConfig, which converts between a parameter's values and the positions 0..1
 * of a viewer. A value is placed in the descriptor's range by the logarithmic scale, the
 * parameter's own curve or a linear scale, and the result is shaped by the mapping functions,
 * reversal, zoom window and step count. PositionToValue goes the opposite way. The count of
 * positions follows the descriptor's type and range, with -1 for continuous. Setters notify
 * through the general config event, some with an event of their own before it, and changes to the
 * descriptor are followed too.
 */
#include "Zolva/DataModel/Controls/CParamViewerConfig.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/Controls/ControlsTestSupport.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Mappers/CLogPositionMapper.h"
#include "Zolva/DataModel/ResponseCurves.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace Zolva::DataModel;
using namespace Zolva::DataModel::Controls;
using Zolva::DataModel::Objects::CLogPositionMapper;
using Zolva::DataModel::Objects::CParamInfo;
using ZolvaTest::CEventLog;
using ZolvaTest::kBoolean;
using ZolvaTest::kInteger;
using ZolvaTest::kReal;
using ZolvaTest::kTrigger;

namespace {

// NaN compares false with everything, itself included, so plain range checks and tests for a
// changed value do not stop it.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Watches the five events of a configuration under short names.
void WatchAll(CEventLog& log, CParamViewerConfig& config)
{
    // The log joins the short names in the order of firing, each followed by a space. An expected
    // "zoom config " therefore checks the order of the events as well as their number.
    log.Watch(config.GetReverseChangedEvent(), "reverse");
    log.Watch(config.GetZoomChangedEvent(), "zoom");
    log.Watch(config.GetOffsetChangedEvent(), "offset");
    log.Watch(config.GetConfigChangedEvent(), "config");
    log.Watch(config.GetParamInfoChangedEvent(), "info");
}

} // namespace

TEST(CParamViewerConfig, FreshRealConfiguration_IsLinearOverTheRange)
{
    CParamInfo info(kReal, 0, 10, 5);
    CParamViewerConfig config(info);
    EXPECT_EQ(-1, config.GetPositionsCount());
    EXPECT_EQ(&info, config.GetParamInfo());
    EXPECT_FALSE(config.IsReverse());
    EXPECT_FALSE(config.IsLogScale());
    EXPECT_TRUE(config.IsUsingParameterCurve());
    EXPECT_EQ(1.0, config.GetZoom());
    EXPECT_EQ(0.0, config.GetOffset());
    EXPECT_FALSE(config.IsPositionsZoomEnabled());
    EXPECT_EQ(&Zolva::Math::FunctionsLibrary::GetIdentityFunction(), config.GetMappingFunction());

    // The position is the share of the range: 2.5 of 0..10 gives 0.25, and the default 5 gives
    // 0.5.
    EXPECT_DOUBLE_EQ(0.25, config.ValueToPosition(2.5, false));
    EXPECT_DOUBLE_EQ(2.5, config.PositionToValue(0.25));
    EXPECT_DOUBLE_EQ(0.5, config.GetDefaultPosition(false));
    EXPECT_DOUBLE_EQ(0.0, config.GetStartPosition(false));
    EXPECT_DOUBLE_EQ(1.0, config.GetEndPosition(false));
    // Outside the range only clipping keeps the position within 0..1.
    EXPECT_DOUBLE_EQ(1.5, config.ValueToPosition(15, false));
    EXPECT_DOUBLE_EQ(1.0, config.ValueToPosition(15, true));
    EXPECT_DOUBLE_EQ(-0.5, config.ValueToPosition(-5, false));
    EXPECT_DOUBLE_EQ(0.0, config.ValueToPosition(-5, true));
    // Going back, a continuous real does not limit its result: position 1.2 gives 12, beyond the
    // maximum of 10.
    EXPECT_DOUBLE_EQ(12.0, config.PositionToValue(1.2));
}

TEST(CParamViewerConfig, DefaultPositionsCount_DependsOnTypeAndRange)
{
    struct SCase
    {
        int type;
        double min;
        double max;
        // For an integer this is the range width plus one, cut to a whole number after the
        // addition: 0..4.9 gives 5.9 and so 5, while 0..-0.5 gives 0.5 and so 0.
        int defaultCount;
        // What the configuration keeps is normalised: 0 becomes 1 and a negative count becomes -1,
        // so later code meets either a count of at least one or the mark for continuous.
        int stored;
    } cases[] = {
        {kReal, 0, 10, -1, -1},
        {kInteger, -3, 3, 7, 7},
        {kInteger, 0, 4.9, 5, 5},                  // truncated
        {kInteger, 0, 0, 1, 1},
        {kInteger, 0, -0.5, 0, 1},                 // no position at all is one position
        {kInteger, 5, 0, -4, -1},                  // an inverted range is continuous
        {kInteger, -1e12, 1e12, INT_MAX, INT_MAX}, // too wide for an int: saturates
        {kInteger, kNaN, 3, -1, -1},
        {kBoolean, 0, 1, 2, 2},
        {kBoolean, 10, 20, 2, 2},
        {kTrigger, 0, 1, 2, 2},
        {7, 0, 10, -1, -1},
        {-1, 0, 10, -1, -1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " range " << c.min << ".." << c.max);
        CParamInfo info(c.type, c.min, c.max, 0);
        EXPECT_EQ(c.defaultCount, CParamViewerConfig::GetDefaultPositionsCount(info));
        CParamViewerConfig config(info);
        EXPECT_EQ(c.stored, config.GetPositionsCount());
    }
}

TEST(CParamViewerConfig, IntegerParameter_StepsAndLimitsItsCount)
{
    // The range -3..3 has 7 positions and so 6 steps. A position goes to the nearest step: 0.49 *
    // 6 = 2.94 becomes 3, and 3/6 of the range is the value 0. Likewise 0.1 * 6 = 0.6 becomes 1,
    // which is -2.
    CParamInfo info(kInteger, -3, 3, 0);
    CParamViewerConfig config(info);
    ASSERT_EQ(7, config.GetPositionsCount());
    EXPECT_EQ(0.0, config.PositionToValue(0.49)); // steps to 3/6
    EXPECT_EQ(-3.0, config.PositionToValue(0.0));
    EXPECT_EQ(3.0, config.PositionToValue(1.0));
    EXPECT_EQ(-2.0, config.PositionToValue(0.1));
    // Steps apply in this direction too: 1.2 lies at 4.2 / 6 = 0.7 of the range and goes to step 4
    // of 6.
    EXPECT_DOUBLE_EQ(4.0 / 6.0, config.ValueToPosition(1.2, false));

    CEventLog log;
    WatchAll(log, config);
    // An integer can have no more positions than whole values, so 20 is limited to 7. That is the
    // count already stored, hence no event. Asking for continuous with -1 ends at 7 in the same
    // way.
    config.SetPositionsCount(20);
    EXPECT_EQ(7, config.GetPositionsCount());
    EXPECT_EQ("", log.Take());
    config.SetPositionsCount(-1);
    EXPECT_EQ(7, config.GetPositionsCount());
    config.SetPositionsCount(3);
    EXPECT_EQ(3, config.GetPositionsCount());
    EXPECT_EQ("config ", log.Take());
    // Three positions are two steps: 0.3 * 2 = 0.6 becomes step 1, the middle of the range.
    EXPECT_EQ(0.0, config.PositionToValue(0.3));

    config.SetPositionsCount(0);
    EXPECT_EQ(1, config.GetPositionsCount());
    EXPECT_EQ("config ", log.Take());
    // A single position has no steps, so a formula dividing by the count less one would divide by
    // zero. Whatever the position, even 2.0, the answer is the minimum.
    for (double position : {0.0, 0.3, 0.5, 0.99, 1.0, 2.0})
        EXPECT_EQ(-3.0, config.PositionToValue(position)) << position;
    EXPECT_EQ(0.0, config.ValueToPosition(3, false));

    // The reset goes back to the count derived from type and range, not to one that was set
    // earlier.
    config.ResetPositionsCount();
    EXPECT_EQ(7, config.GetPositionsCount());
    EXPECT_EQ("config ", log.Take());
}

TEST(CParamViewerConfig, RealParameter_AcceptsAnyCount)
{
    CParamInfo info(kReal, 0, 1, 0);
    CParamViewerConfig config(info);
    // A real has no upper limit on its count, so even INT_MAX is kept. The normalising still
    // applies: 0 is stored as 1, and -5 as -1.
    struct SCase
    {
        int request;
        int stored;
    } cases[] = {{11, 11}, {0, 1}, {-1, -1}, {-5, -1}, {INT_MAX, INT_MAX}, {2, 2}};
    for (const SCase& c : cases)
    {
        config.SetPositionsCount(c.request);
        EXPECT_EQ(c.stored, config.GetPositionsCount()) << c.request;
    }
    config.SetPositionsCount(11);
    // Eleven positions are ten steps: 0.33 goes to 3/10, and the value 0.36 below goes to 4/10.
    EXPECT_DOUBLE_EQ(0.3, config.PositionToValue(0.33));
    EXPECT_DOUBLE_EQ(0.4, config.ValueToPosition(0.36, false));
}

TEST(CParamViewerConfig, UnknownType_IsAlwaysContinuousAndRoundsItsValues)
{
    CParamInfo info(7, 0, 10, 0);
    CParamViewerConfig config(info);
    // The request is dropped, since a type that is none of the known ones stays continuous.
    config.SetPositionsCount(11);
    EXPECT_EQ(-1, config.GetPositionsCount());
    // Continuous positions do not mean fractional values here: 0.25 of 0..10 is 2.5, which is
    // rounded to 3.
    EXPECT_EQ(3.0, config.PositionToValue(0.25));
}

TEST(CParamViewerConfig, BooleanParameter_SnapsToTheNearerEnd)
{
    // With two positions there is one step, so a position rounds to 0 or 1 and the value is one
    // end of the range. In 10..20 a position of 0.6 gives 20 and never 16.
    struct SCase
    {
        double min;
        double max;
        double position;
        double expected;
    } cases[] = {
        {0, 1, 0.6, 1}, {0, 1, 0.4, 0}, {0, 1, 1.0, 1}, {0, 1, 0.0, 0},
        {10, 20, 0.6, 20}, {10, 20, 0.4, 10}, {10, 20, 0.9, 20},
    };
    for (const SCase& c : cases)
    {
        CParamInfo info(kBoolean, c.min, c.max, c.min);
        CParamViewerConfig config(info);
        EXPECT_EQ(2, config.GetPositionsCount());
        EXPECT_EQ(c.expected, config.PositionToValue(c.position)) << c.min << ".." << c.max << " at " << c.position;
    }
    // A trigger behaves alike, also on the linear scale without the parameter curve.
    CParamInfo trigger(kTrigger, 10, 20, 10);
    CParamViewerConfig config(trigger);
    // Switching the curve off sends the conversion down the linear path, which must snap to the
    // ends just as the curve does.
    config.SetUseParameterCurve(false);
    EXPECT_EQ(20.0, config.PositionToValue(0.8));
    EXPECT_EQ(10.0, config.PositionToValue(0.2));
}

TEST(CParamViewerConfig, Reverse_SwapsStartAndEndAndNotifiesOnChangeOnly)
{
    CParamInfo info(kReal, 0, 10, 0);
    CParamViewerConfig config(info);
    CEventLog log;
    WatchAll(log, config);
    config.SetReverse(true);
    EXPECT_EQ("reverse config ", log.Take());
    config.SetReverse(true);
    EXPECT_EQ("", log.Take());
    EXPECT_TRUE(config.IsReverse());

    // Reversal turns a position p into 1 - p: the minimum now lies at 1, and position 0.25 reads
    // the range at 0.75, which is 7.5.
    EXPECT_DOUBLE_EQ(1.0, config.ValueToPosition(0, false));
    EXPECT_DOUBLE_EQ(0.0, config.ValueToPosition(10, false));
    // The start remains at position 0 and the end at 1; what changes is that the maximum now lies
    // at the start and the minimum at the end.
    EXPECT_DOUBLE_EQ(config.ValueToPosition(10, false), config.GetStartPosition(false));
    EXPECT_DOUBLE_EQ(config.ValueToPosition(0, false), config.GetEndPosition(false));
    EXPECT_DOUBLE_EQ(7.5, config.PositionToValue(0.25));
}

TEST(CParamViewerConfig, ResponseCurve_ShapesBothDirections)
{
    CParamInfo info(kReal, 0, 1, 0);
    CParamViewerConfig config(info);
    config.SetResponseCurve(ResponseCurveSquareRoot);
    // The curve is applied from position to value, so the square root turns 0.25 into 0.5. The way
    // back uses the inverse, which squares 0.25 into 0.0625. The square curve below swaps the two
    // results.
    EXPECT_DOUBLE_EQ(0.5, config.PositionToValue(0.25));
    EXPECT_DOUBLE_EQ(0.0625, config.ValueToPosition(0.25, false));
    config.SetResponseCurve(ResponseCurveSquare);
    EXPECT_DOUBLE_EQ(0.0625, config.PositionToValue(0.25));
    EXPECT_DOUBLE_EQ(0.5, config.ValueToPosition(0.25, false));

    // Every kind: the position of the value at a position is that position.
    for (int kind = 0; kind < ResponseCurvesCount; ++kind)
    {
        // The round trip holds only if the functions of a kind are true inverses of one another.
        // The ends 0 and 1 are included, as both must stay fixed, and the tolerance allows for
        // rounding in powers and roots.
        config.SetResponseCurve(kind);
        for (double position : {0.0, 0.1, 0.5, 0.9, 1.0})
            EXPECT_NEAR(position, config.ValueToPosition(config.PositionToValue(position), false), 1e-9)
                << "kind " << kind << " at " << position;
    }
}

TEST(CParamViewerConfig, Setters_NotifyAsDocumented)
{
    CParamInfo info(kReal, 0, 1, 0);
    CParamViewerConfig config(info);
    CEventLog log;
    WatchAll(log, config);

    config.SetResponseCurve(ResponseCurveLinear); // the current kind still notifies
    EXPECT_EQ("config ", log.Take());
    // Handing back the very pair in use notifies as well: the mapping functions are not compared
    // with the stored ones, unlike the settings that follow.
    config.SetMappingFunctions(config.GetMappingFunction(), config.GetInverseMappingFunction());
    EXPECT_EQ("config ", log.Take());
    // These calls repeat the values of a fresh configuration, so they must stay silent. A caller
    // may set them again without causing a redraw in the listeners.
    config.SetLogScale(false);
    config.SetUseParameterCurve(true);
    config.EnablePositionsZoom(false);
    config.SetPositionsZoomBaseFactor(1);
    config.SetMaxPositionsZoom(-1);
    config.SetOffset(0);
    config.SetPositionsCount(-1);
    EXPECT_EQ("", log.Take());

    // Each of these six calls changes its setting and sends one config event; none of them has an
    // event of its own.
    config.SetLogScale(true);
    config.SetUseParameterCurve(false);
    config.EnablePositionsZoom(true);
    config.SetPositionsZoomBaseFactor(2);
    config.SetMaxPositionsZoom(4);
    config.SetPositionsCount(5);
    EXPECT_EQ("config config config config config config ", log.Take());
    EXPECT_EQ(2, config.GetPositionsZoomBaseFactor());
    EXPECT_EQ(4, config.GetMaxPositionsZoom());

    // Offset and zoom have their own events, which go out before the general one. A listener to
    // config alone therefore misses no change made here.
    config.SetOffset(0.5);
    EXPECT_EQ("offset config ", log.Take());
    config.SetZoom(2);
    EXPECT_EQ("zoom config ", log.Take());
    config.SetZoom(2);
    EXPECT_EQ("", log.Take());
}

TEST(CParamViewerConfig, SetMappingFunctions_UsesTheGivenPairAndNullAsIdentity)
{
    CParamInfo info(kReal, 0, 1, 0);
    CParamViewerConfig config(info);
    const Zolva::Math::IFunction& square = Zolva::Math::FunctionsLibrary::GetSquareFunction();
    // The first function leads from position to value and the second back. They are used as given,
    // without a check that they undo each other: here 0.5 becomes 0.25 one way and stays 0.5 the
    // other.
    config.SetMappingFunctions(&square, nullptr);
    EXPECT_DOUBLE_EQ(0.25, config.PositionToValue(0.5));
    EXPECT_DOUBLE_EQ(0.5, config.ValueToPosition(0.5, false));
    config.SetMappingFunctions(nullptr, &square);
    EXPECT_DOUBLE_EQ(0.5, config.PositionToValue(0.5));
    EXPECT_DOUBLE_EQ(0.25, config.ValueToPosition(0.5, false));
}

TEST(CParamViewerConfig, Zoom_SelectsAWindowOfTheRange)
{
    CParamInfo info(kReal, 0, 10, 0);
    CParamViewerConfig config(info);
    CEventLog log;
    WatchAll(log, config);

    config.SetZoom(0.5); // differs from 1, so it stores 1 and notifies
    EXPECT_EQ(1.0, config.GetZoom());
    EXPECT_EQ("zoom config ", log.Take());

    // Zoom z shows 1/z of the range, and the offset slides that window over the remaining 1 - 1/z.
    // With zoom 4 and offset 1 the window starts at 0.75 of the range, which is the value 7.5.
    config.SetZoom(4);
    config.SetOffset(1);
    log.Take();
    EXPECT_DOUBLE_EQ(1.0, config.ValueToPosition(10, false));
    // The minimum lies three window widths before the start: (0 - 0.75) * 4 = -3. With clipping it
    // is held at 0.
    EXPECT_DOUBLE_EQ(-3.0, config.ValueToPosition(0, false));
    EXPECT_DOUBLE_EQ(0.0, config.ValueToPosition(0, true));
    EXPECT_DOUBLE_EQ(7.5, config.PositionToValue(0.0)); // the window shows 7.5..10
    EXPECT_DOUBLE_EQ(10.0, config.PositionToValue(1.0));

    // Zoom 2 with offset 0 shows the first half, 0..5, so the value 5 lies at the right edge.
    config.SetZoom(2);
    config.SetOffset(0);
    EXPECT_DOUBLE_EQ(5.0, config.PositionToValue(1.0));
    EXPECT_DOUBLE_EQ(1.0, config.ValueToPosition(5, false));

    config.SetOffset(0.5); // the middle half: 2.5..7.5
    EXPECT_DOUBLE_EQ(2.5, config.PositionToValue(0.0));
    EXPECT_DOUBLE_EQ(7.5, config.PositionToValue(1.0));
}

TEST(CParamViewerConfig, NonFiniteZoomAndOffset_AreIgnored)
{
    CParamInfo info(kReal, 0, 10, 0);
    CParamViewerConfig config(info);
    config.SetZoom(2);
    config.SetOffset(0.5);
    CEventLog log;
    WatchAll(log, config);
    // A NaN differs from whatever is stored and would pass a test for change, after which every
    // position would be NaN. It has to be turned away by a check of its own, before anything is
    // stored or sent.
    for (double bad : {kNaN, kInf, -kInf})
    {
        config.SetZoom(bad);
        config.SetOffset(bad);
    }
    EXPECT_EQ("", log.Take());
    EXPECT_EQ(2.0, config.GetZoom());
    EXPECT_EQ(0.5, config.GetOffset());
    EXPECT_DOUBLE_EQ(2.5, config.PositionToValue(0.0));
}

TEST(CParamViewerConfig, PositionsZoom_RefinesTheStepsWhileZoomed)
{
    CParamInfo info(kReal, 0, 1, 0);
    CParamViewerConfig config(info);
    config.SetPositionsCount(11);
    config.SetZoom(5);
    EXPECT_EQ(11, config.GetZoomedPositionsCount()); // positions zoom off
    EXPECT_DOUBLE_EQ(3.0, config.GetVisiblePositionsCount()); // 10 steps, a fifth of them visible

    config.EnablePositionsZoom(true);
    config.SetPositionsZoomBaseFactor(2);
    // The factor is the greatest power of the base that is not above the zoom: for base 2 and zoom
    // 5 that is 4. The 10 steps become 40, hence 41 positions, and a fifth of 40 steps plus one
    // makes 9 visible.
    EXPECT_EQ(4.0, config.GetPositionsZoomFactor());
    EXPECT_EQ(41, config.GetZoomedPositionsCount());
    EXPECT_DOUBLE_EQ(9.0, config.GetVisiblePositionsCount());
    // The window is the first fifth of the range, in 40 steps.
    EXPECT_DOUBLE_EQ(0.025, config.PositionToValue(0.125));
    EXPECT_DOUBLE_EQ(0.025, config.PositionToValue(0.1));
    EXPECT_DOUBLE_EQ(0.05, config.PositionToValue(0.2));

    // The maximum caps the factor: 4 is cut to 2, so there are 20 steps and 21 positions.
    config.SetMaxPositionsZoom(2);
    EXPECT_EQ(21, config.GetZoomedPositionsCount());

    // A maximum of -1 lifts the cap. Base 1 has no useful powers, so the factor is the whole part
    // of the zoom, 5, which makes 50 steps.
    config.SetMaxPositionsZoom(-1);
    config.SetPositionsZoomBaseFactor(1);
    EXPECT_EQ(5.0, config.GetPositionsZoomFactor());
    EXPECT_EQ(51, config.GetZoomedPositionsCount());

    // Exact powers of the base count as not above the zoom.
    struct SCase
    {
        // Exact powers such as 1000 = 10^3 are the delicate rows: an exponent taken from a
        // truncated logarithm may fall just short of 3 and give 100. Base 0 acts like base 1, so a
        // zoom of 3.7 gives 3.
        int base;
        double zoom;
        double factor;
    } cases[] = {{2, 8, 8}, {2, 7.99, 4}, {10, 1000, 1000}, {10, 999, 100}, {3, 243, 243}, {10, 5, 1}, {0, 3.7, 3}};
    for (const SCase& c : cases)
    {
        config.SetPositionsZoomBaseFactor(c.base);
        config.SetZoom(c.zoom);
        EXPECT_EQ(c.factor, config.GetPositionsZoomFactor()) << "base " << c.base << " zoom " << c.zoom;
    }

    // Continuous and single-position counts are not refined.
    config.SetPositionsCount(-1);
    // The mark for continuous passes through unchanged, though a zoom is still set; putting -1
    // through the step formula would give a meaningless count.
    EXPECT_EQ(-1, config.GetZoomedPositionsCount());
    EXPECT_EQ(-1.0, config.GetVisiblePositionsCount());
}

TEST(CParamViewerConfig, HugeCountsAndZooms_SaturateWithoutOverflow)
{
    CParamInfo info(kInteger, -1e12, 1e12, 0);
    CParamViewerConfig config(info);
    ASSERT_EQ(INT_MAX, config.GetPositionsCount());
    config.EnablePositionsZoom(true);
    // The refined count would be far beyond an int, and converting such a double to int is
    // undefined in C++, so it must be limited before the conversion.
    config.SetZoom(1e300);
    EXPECT_EQ(INT_MAX, config.GetZoomedPositionsCount());
    for (double position : {-1e300, -1.0, 0.0, 0.5, 1.0, 1e300, kNaN, kInf})
    {
        // The result is not checked; the call is made so that extreme, infinite and NaN positions
        // run through the conversion, where a sanitizer could report an overflow.
        const double value = config.PositionToValue(position);
        (void)value;
        const double clipped = config.ValueToPosition(position, true);
        // A NaN would fail both comparisons, so this also demands that clipping turns an undefined
        // position into a real number within 0..1.
        EXPECT_TRUE(clipped >= 0.0 && clipped <= 1.0) << position;
    }
    // Back at zoom 1, the ends must come out exactly, even with the largest count of steps.
    config.SetZoom(1);
    EXPECT_EQ(1e12, config.PositionToValue(1.0));
    EXPECT_EQ(-1e12, config.PositionToValue(0.0));
}

TEST(CParamViewerConfig, LogScale_MapsRatiosToEqualDistances)
{
    CParamInfo info(kReal, 1, 100, 1);
    CParamViewerConfig config(info);
    config.SetLogScale(true);
    // The position is the share of the logarithms: log(10 / 1) / log(100 / 1) = 0.5. The way back
    // is 1 * 100^0.5 = 10.
    EXPECT_NEAR(0.5, config.ValueToPosition(10, false), 1e-12);
    EXPECT_NEAR(10.0, config.PositionToValue(0.5), 1e-12);
    EXPECT_NEAR(1.0, config.PositionToValue(0.0), 1e-12);
    EXPECT_NEAR(100.0, config.PositionToValue(1.0), 1e-12);

    // The logarithmic scale wins over the parameter curve; without it the curve (here linear) applies.
    ASSERT_TRUE(config.IsUsingParameterCurve());
    EXPECT_NEAR(0.5, config.ValueToPosition(10, false), 1e-12);
    config.SetLogScale(false);
    // On the linear curve the same value 10 lies at (10 - 1) / (100 - 1), close to the start
    // instead of in the middle.
    EXPECT_DOUBLE_EQ(9.0 / 99.0, config.ValueToPosition(10, false));

    // Values that make the logarithm undefined give no fault; clipped positions stay within 0..1.
    config.SetLogScale(true);
    // The logarithm of a negative ratio is NaN, which must not get through when the caller asked
    // for clipping.
    const double clipped = config.ValueToPosition(-5, true);
    EXPECT_TRUE(clipped >= 0.0 && clipped <= 1.0);
}

TEST(CParamViewerConfig, LogScaleFromZero_MapsEverythingToTheMinimum)
{
    CParamInfo info(kReal, 0, 100, 0);
    CParamViewerConfig config(info);
    // The scale needs the ratio of maximum to minimum, and a minimum of 0 gives none. Both
    // directions then fall back to one answer, position 0 and the minimum, instead of infinity or
    // NaN.
    config.SetLogScale(true);
    for (double value : {0.0, 1.0, 50.0, 100.0})
        EXPECT_EQ(0.0, config.ValueToPosition(value, false)) << value;
    for (double position : {0.0, 0.5, 1.0})
        EXPECT_EQ(0.0, config.PositionToValue(position)) << position;
}

TEST(CParamViewerConfig, ParameterCurve_IsTheDescriptorsMapperUnlessSwitchedOff)
{
    CParamInfo info(kReal, 10, 1000, 10);
    info.SetPositionMapper(new CLogPositionMapper(kReal, 10, 1000), true);
    CParamViewerConfig config(info);
    // The descriptor's mapper is logarithmic over 10..1000, so 100 lies at log(10) / log(100) =
    // 0.5 although SetLogScale was not called.
    EXPECT_NEAR(0.5, config.ValueToPosition(100, false), 1e-12);
    EXPECT_NEAR(100.0, config.PositionToValue(0.5), 1e-9);
    config.SetUseParameterCurve(false);
    // Without the mapper the range is linear: 100 lies at 90 / 990, and the middle is 10 + 495 =
    // 505.
    EXPECT_DOUBLE_EQ(90.0 / 990.0, config.ValueToPosition(100, false));
    EXPECT_DOUBLE_EQ(505.0, config.PositionToValue(0.5));
}

TEST(CParamViewerConfig, DegenerateRange_MapsEverythingToTheMinimum)
{
    CParamInfo info(kReal, 3, 3, 3);
    CParamViewerConfig config(info);
    // The configuration's own linear formula is meant here, and it would divide by a width of 0.
    // Values outside the range, such as 7, get position 0 as well.
    config.SetUseParameterCurve(false);
    EXPECT_EQ(0.0, config.ValueToPosition(3, false));
    EXPECT_EQ(0.0, config.ValueToPosition(7, false));
    EXPECT_EQ(3.0, config.PositionToValue(0.7));
}

TEST(CParamViewerConfig, DescriptorChanges_AreFollowed)
{
    CParamInfo info(kInteger, 0, 4, 0);
    CParamViewerConfig config(info);
    CEventLog log;
    WatchAll(log, config);

    config.SetPositionsCount(3);
    log.Take();
    // A non-real descriptor resets the count on every notification, even a new name.
    info.SetName("Mode");
    // The count of 3 set above is lost and the default for 0..4 comes back, so a caller who wants
    // fewer steps must set them again after a change to the descriptor.
    EXPECT_EQ(5, config.GetPositionsCount());
    EXPECT_EQ("config ", log.Take());

    info.SetMax(9);
    EXPECT_EQ(10, config.GetPositionsCount());
    EXPECT_DOUBLE_EQ(1.0, config.ValueToPosition(9, false));

    // Integer to real keeps a stepped count.
    info.SetType(kReal);
    // A real accepts any count, so the 10 is left as it was and the parameter does not become
    // continuous by itself.
    EXPECT_EQ(10, config.GetPositionsCount());
    config.SetPositionsCount(-1);
    // A boolean forces two positions, replacing even the continuous setting. The change back to
    // real then keeps those 2, so the earlier -1 is not restored.
    info.SetType(kBoolean);
    EXPECT_EQ(2, config.GetPositionsCount());
    info.SetType(kReal);
    EXPECT_EQ(2, config.GetPositionsCount());
}

TEST(CParamViewerConfig, SetParamInfo_MovesToAnotherDescriptor)
{
    CParamInfo first(kReal, 0, 10, 0);
    CParamInfo second(kInteger, 0, 2, 0);
    CParamViewerConfig config(first);
    CEventLog log;
    WatchAll(log, config);

    config.SetParamInfo(second);
    // The general event comes first here and the specific one second, the reverse of the order for
    // zoom, offset and reverse.
    EXPECT_EQ("config info ", log.Take());
    EXPECT_EQ(&second, config.GetParamInfo());
    EXPECT_EQ(3, config.GetPositionsCount());
    EXPECT_DOUBLE_EQ(0.5, config.ValueToPosition(1, false));

    // The old descriptor must no longer be listened to: its changes would otherwise send events,
    // or reset the count, for a range that is not in use.
    first.SetMax(20);
    EXPECT_EQ("", log.Take());
    second.SetMax(4);
    // Only config is sent: the info event tells of a replaced descriptor, not of changes within
    // the current one. The new range 0..4 gives 5 positions.
    EXPECT_EQ("config ", log.Take());
    EXPECT_EQ(5, config.GetPositionsCount());
}
