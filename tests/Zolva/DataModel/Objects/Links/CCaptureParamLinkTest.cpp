/*
 * Checks a link that carries the value of one numeric parameter into another. A change of the
 * source passes through a mapping function, optional normalisation and optional reversal, and the
 * target then clamps the result to its own range. Setters reapply the mapping even on a disabled
 * link, while trigger on modify holds every write back until the source leaves its reference
 * value. Difference mode adds the mapped change to the target instead of replacing its value. The
 * parameters are created before the link and outlive it, since the link is given plain pointers to
 * them.
 */
#include "Zolva/DataModel/Objects/Links/CCaptureParamLink.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/DataModelTestSupport.h"
#include "Zolva/DataModel/LinkTestSupport.h"
#include "Zolva/DataModel/ProxyTestSupport.h"
#include "Zolva/DataModel/ResponseCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Zolva::DataModel;
using namespace Zolva::DataModel::Objects;
using namespace ZolvaTest;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// A mapping function whose deletion is seen.
class CTrackedFunction : public CLinearFunction
{
public:
    explicit CTrackedFunction(int& deleted, double slope) : CLinearFunction(slope), m_Deleted(deleted) {}
    ~CTrackedFunction() override { ++m_Deleted; }

private:
    // Refers to the test's counter, which must outlive the function because the destructor still
    // writes to it.
    int& m_Deleted;
};

} // namespace

// With normalisation the value becomes a fraction of the source range, is reversed there and is
// then spread over the target range: 0.25 reversed is 0.75, and -40 + 0.75 * 80 = 20. With the
// empty range at 5, the input 5.5 gives 5.5 - 5 = 0.5, so 0 + 0.5 * 10 = 5 and nothing is divided
// by zero.
TEST(CCaptureParamLink, MapValue_FollowsRangesNormalisationAndReversal)
{
    const struct
    {
        double sourceMin, sourceMax, targetMin, targetMax;
        bool normalized, reverse;
        double in, out;
    } cases[] = {
        {0, 1, -40, 40, true, true, 0.25, 20},
        {0, 1, -40, 40, true, false, 0.25, -20},
        {0, 100, -40, 40, false, true, 10, -10},
        {0, 100, -40, 40, false, false, 10, 10},
        // An empty source range normalises by subtraction only.
        {5, 5, 0, 10, true, false, 5.5, 5},
        // Outside the target's range: MapValue does not clamp, the target does.
        {0, 100, -40, 40, false, false, 60, 60},
    };
    for (const auto& c : cases)
    {
        auto source = MakeParam(c.sourceMin, c.sourceMax, c.sourceMin);
        auto target = MakeParam(c.targetMin, c.targetMax, c.targetMin);
        CCaptureParamLink link(source.get(), target.get());
        link.SetNormalized(c.normalized);
        link.SetReverse(c.reverse);
        EXPECT_DOUBLE_EQ(c.out, link.MapValue(c.in))
            << "normalised " << c.normalized << " reverse " << c.reverse << " in " << c.in;
        // MapValue takes any number, but the source parameter cannot hold one outside its range,
        // so such a case is checked through MapValue alone.
        if (c.in < c.sourceMin || c.in > c.sourceMax)
            continue;
        link.SetEnabled(true);
        source->SetValue(c.in);
        // The expected value is clamped here as the target does it: a mapped 60 arrives as 40.
        EXPECT_DOUBLE_EQ(std::min(c.targetMax, std::max(c.targetMin, c.out)), target->GetValue()) << c.in;
    }
}

TEST(CCaptureParamLink, ResponseCurveAndOwnedMappingFunction)
{
    auto source = MakeParam(0, 1, 0.5);
    auto target = MakeParam(0, 1, 0);
    int deleted = 0;
    {
        CCaptureParamLink link(source.get(), target.get());
        link.SetEnabled(true);
        link.SetResponseCurve(ResponseCurveSquare);
        const Zolva::Math::IFunction* square = nullptr;
        const Zolva::Math::IFunction* inverse = nullptr;
        GetMappingFunctions(ResponseCurveSquare, square, inverse);
        EXPECT_DOUBLE_EQ(square->GetValue(0.5), target->GetValue());

        // Ownership passes to the link with the second argument. The new function applies at once:
        // 0.5 * 0.5 = 0.25.
        link.SetMappingFunction(new CTrackedFunction(deleted, 0.5), true);
        EXPECT_DOUBLE_EQ(0.25, target->GetValue());
        // Passing null does not delete the owned function; it goes when the next one is set, and
        // the last one goes with the link.
        link.SetMappingFunction(nullptr, false);
        EXPECT_EQ(0, deleted);
        link.SetMappingFunction(new CTrackedFunction(deleted, 2), true);
        EXPECT_EQ(1, deleted);
        EXPECT_DOUBLE_EQ(1, target->GetValue());
    }
    EXPECT_EQ(2, deleted);
}

TEST(CCaptureParamLink, DiffMode_MovesTheTargetByTheMappedChange)
{
    auto source = MakeParam(0, 10, 1);
    auto target = MakeParam(0, 10, 5);
    CCaptureParamLink link;
    link.SetSource(source.get());
    link.SetDiffMode(true);
    // Set before the link is enabled, so that the target keeps its 5 and the later steps count
    // from there.
    link.m_TriggerOnModify = true;
    link.SetTarget(target.get());
    link.SetEnabled(true);
    EXPECT_EQ(5, target->GetValue());
    // The source goes from 1 to 3, so the target moves by 2, from 5 to 7. The next step from 3 to
    // 2 takes 1 off again.
    source->SetValue(3);
    EXPECT_EQ(7, target->GetValue());
    source->SetValue(2);
    EXPECT_EQ(6, target->GetValue());
    // Back to normal mode writes the mapped source value, unless trigger on modify.
    link.SetDiffMode(false);
    EXPECT_EQ(6, target->GetValue());
    link.m_TriggerOnModify = false;
    // Turning the mode on and off once more, now without trigger on modify, makes the return to
    // normal mode write the source's 2 over the 6.
    link.SetDiffMode(true);
    link.SetDiffMode(false);
    EXPECT_EQ(2, target->GetValue());
}

TEST(CCaptureParamLink, TriggerOnModify_WritesOnlyWhenTheSourceLeavesTheReferenceValue)
{
    auto source = MakeParam(0, 10, 2);
    auto target = MakeParam(-40, 40, 0);
    CEventLog log;
    log.Watch(target->GetValueSetEvent(), "write");
    CCaptureParamLink link;
    link.m_TriggerOnModify = true;
    link.SetSource(source.get());
    link.SetTarget(target.get());
    link.SetEnabled(true);
    // Each setting is changed and then put back, so that the mapping is the plain one again when
    // the source finally moves to 4.
    link.SetReverse(true);
    link.SetReverse(false);
    link.SetNormalized(true);
    link.SetNormalized(false);
    link.SetResponseCurve(ResponseCurveLinear);
    target->GetParamInfo().SetMax(30);
    EXPECT_EQ("", log.Take());
    // A notification with the reference value writes nothing.
    link.OnSourceValueChanged();
    EXPECT_EQ("", log.Take());
    source->SetValue(4);
    EXPECT_EQ("write ", log.Take());
    EXPECT_EQ(4, target->GetValue());
}

TEST(CCaptureParamLink, NaNSource_CountsAsUnchangedForTriggerOnModify)
{
    auto source = MakeParam(0, 10, 2);
    auto target = MakeParam(0, 10, 0);
    CCaptureParamLink link(source.get(), target.get());
    link.SetEnabled(true);
    link.m_TriggerOnModify = true;
    // Trigger on modify holds back the new mapping, so the target keeps the 2 written on enabling.
    // The slope turns any source value into NaN once the source moves to 3.
    link.SetMappingFunction(new CLinearFunction(NaN), true);
    EXPECT_EQ(2, target->GetValue());
    source->SetValue(3);
    // NaN into a parameter gives its maximum.
    EXPECT_EQ(10, target->GetValue());
}

TEST(CCaptureParamLink, Setters_ReapplyWhetherEnabledOrNot_TargetRangeChangeReappliesWhenForwarding)
{
    auto source = MakeParam(0, 1, 0.25);
    auto target = MakeParam(-40, 40, 0);
    CCaptureParamLink link(source.get(), target.get());
    link.SetNormalized(true);
    // The link is still disabled, yet the setter writes -40 + 0.25 * 80 = -20.
    EXPECT_EQ(-20, target->GetValue());
    // The check inside the listener proves the order: the target already holds the reversed value,
    // 20, when the event is raised. Setting the same value again raises nothing.
    CCountingListener reversed(link.GetReverseChangedEvent(), [&] { EXPECT_EQ(20, target->GetValue()); });
    link.SetReverse(true);
    EXPECT_EQ(1, reversed.Count());
    link.SetReverse(true);
    EXPECT_EQ(1, reversed.Count());

    // The target's descriptor is heard from the constructor on; a disabled link does not forward.
    target->GetParamInfo().SetMin(0);
    EXPECT_EQ(20, target->GetValue());
    link.SetEnabled(true);
    // The reversed fraction 0.75 is now spread over 0 to 40, which gives 30; with a maximum of 80
    // it gives 60.
    EXPECT_EQ(30, target->GetValue());
    target->GetParamInfo().SetMax(80);
    EXPECT_EQ(60, target->GetValue());
}
