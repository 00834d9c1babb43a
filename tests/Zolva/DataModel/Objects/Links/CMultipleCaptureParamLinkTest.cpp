/*
 * Checks a link that combines several source parameters into one value and writes it into several
 * targets. The sources pass through optional normalisation, a mux function, a response function
 * and optional reversal, and trigger limits can then hold the write back. One parameter may be
 * source and target at once, which keeps a group in step; the source that changed is not written
 * back. Capture gestures spread in the same way, and the link keeps track of those it began so
 * that it can end them when it is disabled, disconnected or destroyed.
 */
#include "Zolva/DataModel/Objects/Links/CMultipleCaptureParamLink.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/DataModelTestSupport.h"
#include "Zolva/DataModel/LinkTestSupport.h"
#include "Zolva/DataModel/ProxyTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace Zolva::DataModel::Objects;
using namespace Zolva::Graphics;
using namespace ZolvaTest;

namespace {

// Enables the link, then adds the sources and the targets in their order.
void EnableWith(CMultipleCaptureParamLink& link, std::initializer_list<CCaptureParam*> sources,
                std::initializer_list<CCaptureParam*> targets)
{
    // Enabled first, so each added entry acts on a live link and the targets are written while
    // they are being added.
    link.SetEnabled(true);
    for (CCaptureParam* source : sources)
        link.AddSource(source);
    for (CCaptureParam* target : targets)
        link.AddTarget(target);
}

} // namespace

TEST(CMultipleCaptureParamLink, MuxOfTheSources_IsWrittenIntoEveryTarget)
{
    // No mux function is set at first, and the result is the largest source: 0.7 out of 0.2 and
    // 0.7.
    auto a = MakeParam(0, 1, 0.2), b = MakeParam(0, 1, 0.7);
    auto c = MakeParam(-1, 1, 0), d = MakeParam(-1, 1, 0);
    CMultipleCaptureParamLink link;
    EnableWith(link, {a.get(), b.get()}, {c.get(), d.get()});
    EXPECT_DOUBLE_EQ(0.7, c->GetValue());
    c->SetValue(0);
    // The mux stays 0.7 because b is still the larger, but the change of a is enough to write c
    // again.
    a->SetValue(0.3);
    EXPECT_DOUBLE_EQ(0.7, c->GetValue());
    EXPECT_DOUBLE_EQ(0.7, d->GetValue());
    // Replacing the mux function writes the targets at once. Their range starts at -1 so that -0.7
    // is not clamped.
    link.SetMuxFunction(&MuxNegMax);
    EXPECT_DOUBLE_EQ(-0.7, c->GetValue());
    EXPECT_DOUBLE_EQ(-0.7, d->GetValue());
}

TEST(CMultipleCaptureParamLink, SelfSynchronisedGroup_NeverWritesBackIntoTheChangedSource)
{
    auto a = MakeParam(0, 1, 0.2), b = MakeParam(0, 1, 0.2);
    CEventLog log;
    log.Watch(a->GetValueSetEvent(), "a");
    log.Watch(b->GetValueSetEvent(), "b");
    CMultipleCaptureParamLink link;
    link.SetEnabled(true);
    for (CCaptureParam* param : {a.get(), b.get()})
    {
        link.AddSource(param);
        link.AddTarget(param);
    }
    // Drops the writes made while the group was built.
    log.Take();
    // The link writes b inside a's change; a is written once, by the test.
    a->SetValue(0.9);
    // The order shows the nesting: b is set from inside the change of a, before a raises its own
    // set event.
    EXPECT_EQ("b a ", log.Take());
    EXPECT_DOUBLE_EQ(0.9, b->GetValue());
    // The mux is max(0.9, 0.5) = 0.9 and goes to a alone. b keeps 0.5, so members of a group can
    // differ after a change.
    b->SetValue(0.5);
    EXPECT_EQ("a b ", log.Take());
    EXPECT_DOUBLE_EQ(0.9, a->GetValue());
}

TEST(CMultipleCaptureParamLink, NormalisedMean_ResponseAndReverse)
{
    // Normalised, the sources are 0.5 and 0.25 with a mean of 0.375, which gives -40 + 0.375 * 80
    // = -10. Reversed, the fraction is 0.625 and the result 10.
    const struct
    {
        bool normalized, reverse;
        double expected;
    } cases[] = {
        {true, false, -10},
        {true, true, 10},
        // Not normalised: the mean of 0.5 and 25 is 12.75, clamped by the target; reversed, 1 - 12.75.
        {false, false, 12.75},
        {false, true, -11.75},
    };
    for (const auto& c : cases)
    {
        auto a = MakeParam(0, 1, 0.5), b = MakeParam(0, 100, 25), target = MakeParam(-40, 40, 0);
        CMultipleCaptureParamLink link;
        link.SetMuxFunction(&MuxMean);
        link.SetNormalized(c.normalized);
        link.SetReverse(c.reverse);
        link.AddSource(a.get());
        link.AddSource(b.get());
        link.AddTarget(target.get());
        // While this link is disabled, neither its setters nor added entries write; the first
        // write comes from enabling.
        EXPECT_EQ(0, target->GetValue());
        link.SetEnabled(true);
        EXPECT_DOUBLE_EQ(c.expected, target->GetValue()) << c.normalized << c.reverse;
    }
}

TEST(CMultipleCaptureParamLink, NotNormalisedReverse_GivesOneMinusTheMux)
{
    auto a = MakeParam(0, 10, 3), target = MakeParam(-10, 10, 0);
    CMultipleCaptureParamLink link;
    EnableWith(link, {a.get()}, {target.get()});
    link.SetReverse(true);
    EXPECT_EQ(-2, target->GetValue());
    // The computed value already includes the reversal: 1 - 3 = -2.
    EXPECT_DOUBLE_EQ(-2, link.ComputeMuxValue());
}

TEST(CMultipleCaptureParamLink, TriggerMinimum_FiltersChangesAndEnabling)
{
    auto a = MakeParam(0, 1, 0.2);
    auto low = MakeParam(0, 1, 0.1), high = MakeParam(0, 1, 0.8);
    CMultipleCaptureParamLink link;
    // The limits are set before enabling, because enabling tests each target's own value against
    // them: 0.1 lies below 0.5 and is overwritten, 0.8 passes and is kept.
    link.SetTriggerMin(0.5);
    link.EnableTriggerMin(true);
    link.AddSource(a.get());
    link.AddTarget(low.get());
    link.AddTarget(high.get());
    link.SetEnabled(true);
    // On enabling only the targets whose own value fails the trigger are written.
    EXPECT_DOUBLE_EQ(0.2, low->GetValue());
    EXPECT_DOUBLE_EQ(0.8, high->GetValue());
    // After enabling, the limits apply to the mux value instead. 0.4 lies below the minimum and is
    // dropped, while 0.6 reaches both targets.
    a->SetValue(0.4);
    EXPECT_DOUBLE_EQ(0.2, low->GetValue());
    a->SetValue(0.6);
    EXPECT_DOUBLE_EQ(0.6, low->GetValue());
    EXPECT_DOUBLE_EQ(0.6, high->GetValue());

    link.SetTriggerMax(0.7);
    link.EnableTriggerMax(true);
    // 0.75 is above the maximum of 0.7, so the targets stay at 0.6.
    a->SetValue(0.75);
    EXPECT_DOUBLE_EQ(0.6, low->GetValue());
    EXPECT_TRUE(link.PassesTrigger(nullptr));
}

TEST(CMultipleCaptureParamLink, NoSourceOrNoMux_WritesNothing)
{
    auto target = MakeParam(0, 1, 0.3), a = MakeParam(0, 1, 0.4);
    CEventLog log;
    log.Watch(target->GetValueSetEvent(), "write");
    CMultipleCaptureParamLink link;
    link.SetEnabled(true);
    link.AddTarget(target.get());
    link.SetResponseFunction(new CLinearFunction(2), true);
    EXPECT_EQ("", log.Take());
    link.SetMuxFunction(nullptr);
    link.AddSource(a.get());
    EXPECT_EQ("", log.Take());
    // Source, mux and target are now all present, so the setter writes 0.4 * 2 = 0.8 with the
    // response function set earlier.
    link.SetMuxFunction(&MuxMin);
    EXPECT_DOUBLE_EQ(0.8, target->GetValue());
}

TEST(CMultipleCaptureParamLink, Gestures_SpreadToTheOtherTargets_AndEndWhenTheLinkLetsGo)
{
    auto a = MakeParam(0, 1, 0), b = MakeParam(0, 1, 0), c = MakeParam(0, 1, 0);
    CMultipleCaptureParamLink link;
    for (CCaptureParam* param : {a.get(), b.get(), c.get()})
    {
        link.AddSource(param);
        link.AddTarget(param);
    }
    // Begun before the link is enabled, to show that enabling picks up a gesture already running
    // on a source.
    a->BeginCapture();
    link.SetEnabled(true);
    EXPECT_TRUE(b->IsCaptured());
    EXPECT_TRUE(c->IsCaptured());
    // The end of the gesture on any source ends it on the others, even on a source still captured.
    c->EndCapture();
    EXPECT_FALSE(a->IsCaptured());
    EXPECT_FALSE(b->IsCaptured());

    // Gestures of the parameters' own users, made while the link is paused.
    link.Pause(true);
    a->BeginCapture();
    b->BeginCapture();
    EXPECT_FALSE(c->IsCaptured());
    // Created after the pause, so it counts the events of resuming alone; resuming raises two.
    CCountingListener enabled(link.GetEnabledChangedEvent());
    link.Pause(false);
    EXPECT_EQ(2, enabled.Count());
    // On resuming, c joins the gesture of a and b, and it is the only one captured by the link
    // itself.
    EXPECT_TRUE(c->IsCaptured());
    // Disabling ends the gesture the link began (c), not those of the users (a, b).
    link.SetEnabled(false);
    EXPECT_TRUE(a->IsCaptured());
    EXPECT_TRUE(b->IsCaptured());
    EXPECT_FALSE(c->IsCaptured());
    link.SetEnabled(true);
    EXPECT_TRUE(c->IsCaptured());
    link.Disconnect();
    EXPECT_FALSE(c->IsCaptured());
    EXPECT_TRUE(a->IsCaptured());
    // Disconnecting drops the entries and their listeners but leaves the enabled state as it was.
    EXPECT_TRUE(link.IsEnabled());
    EXPECT_FALSE(HasListeners(a->GetBeginCaptureEvent()));
}

TEST(CMultipleCaptureParamLink, Destruction_EndsItsGesturesAndRemovesItsListeners)
{
    auto a = MakeParam(0, 1, 0), target = MakeParam(0, 1, 0);
    {
        CMultipleCaptureParamLink link;
        EnableWith(link, {a.get()}, {target.get()});
        a->BeginCapture();
        EXPECT_TRUE(target->IsCaptured());
    }
    // The gesture on a has not ended, so it is the link's destruction that releases the target.
    EXPECT_FALSE(target->IsCaptured());
    EXPECT_FALSE(HasListeners(a->GetValueChangedEvent()));
    EXPECT_FALSE(HasListeners(a->GetEndCaptureEvent()));
}

TEST(CMultipleCaptureParamLink, RemovingOneSourceOrTargetKeepsTheOthersLinked)
{
    auto a = MakeParam(0, 1, 0.2), b = MakeParam(0, 1, 0.7);
    auto c = MakeParam(0, 1, 0), d = MakeParam(0, 1, 0);
    CMultipleCaptureParamLink link;
    EnableWith(link, {a.get(), b.get()}, {c.get(), d.get()});
    link.RemoveSource(b.get());
    link.RemoveTarget(d.get());
    // Absent entries change nothing.
    link.RemoveSource(b.get());
    link.RemoveSource(nullptr);
    link.RemoveTarget(nullptr);
    EXPECT_EQ(1u, link.GetSources().size());
    EXPECT_EQ(1u, link.GetTargets().size());
    // Clears the 0.7 written on adding, so that any later write into d would show.
    d->SetValue(0);
    // With b gone the mux has a alone and gives 0.4; were b still counted, c would show 0.7.
    a->SetValue(0.4);
    EXPECT_DOUBLE_EQ(0.4, c->GetValue());
    EXPECT_DOUBLE_EQ(0, d->GetValue());
    // The removed source no longer reaches the link.
    b->SetValue(0.9);
    EXPECT_DOUBLE_EQ(0.4, c->GetValue());
}
