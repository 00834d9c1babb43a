// The forwarding machinery shared by every link, exercised through the parameter link with its identity mapping.

#include "Zolva/DataModel/Objects/Links/CCaptureParamLink.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/DataModelTestSupport.h"
#include "Zolva/DataModel/LinkTestSupport.h"
#include "Zolva/DataModel/ProxyTestSupport.h"

#include <gtest/gtest.h>

using Zolva::DataModel::Objects::CCaptureParam;
using Zolva::DataModel::Objects::CCaptureParamLink;
using namespace ZolvaTest;

namespace {

// The source starts at 3 and the target at 0, so the first write through a link is visible. The
// log watches the target alone and keeps the order of its events; Take returns them and empties
// the log.
class BaseCaptureObjectLinkTest : public ::testing::Test
{
protected:
    BaseCaptureObjectLinkTest() : source(MakeParam(0, 10, 3)), target(MakeParam(0, 10, 0))
    {
        log.Watch(target->GetBeginCaptureEvent(), "begin");
        // The set event also fires when an equal value is written, so the log shows writes, not
        // changes. The last resume in the pause test relies on this: it writes 9 over 9 and still
        // logs a write.
        log.Watch(target->GetValueSetEvent(), "write");
        log.Watch(target->GetEndCaptureEvent(), "end");
    }

    std::unique_ptr<CCaptureParam> source;
    std::unique_ptr<CCaptureParam> target;
    // Declared last, so it is destroyed before the parameters whose events it watches.
    CEventLog log;
};

} // namespace

TEST_F(BaseCaptureObjectLinkTest, NewLink_IsDisabledAndWritesNothing)
{
    CCaptureParamLink link(source.get(), target.get());
    EXPECT_FALSE(link.IsEnabled());
    EXPECT_FALSE(link.IsPaused());
    source->SetValue(4);
    source->BeginCapture();
    source->EndCapture();
    EXPECT_EQ("", log.Take());
    EXPECT_EQ(0, target->GetValue());
}

TEST_F(BaseCaptureObjectLinkTest, Enabling_WritesAtOnceAndThenFollowsTheSource)
{
    CCaptureParamLink link(source.get(), target.get());
    CCountingListener enabled(link.GetEnabledChangedEvent());
    link.SetEnabled(true);
    EXPECT_EQ("write ", log.Take());
    EXPECT_EQ(3, target->GetValue());
    // Enabling an enabled link is no change, so the count stays at 1.
    link.SetEnabled(true);
    EXPECT_EQ(1, enabled.Count());

    source->SetValue(7);
    EXPECT_EQ(7, target->GetValue());
    source->BeginCapture();
    source->SetValue(8);
    source->EndCapture();
    // The first write is the 7 set outside a gesture; "begin write end" is the gesture around the
    // 8.
    EXPECT_EQ("write begin write end ", log.Take());
}

TEST_F(BaseCaptureObjectLinkTest, EnablingDuringAGesture_BeginsItBeforeTheFirstWrite_DisablingEndsItOnce)
{
    CCaptureParamLink link(source.get(), target.get());
    source->BeginCapture();
    link.SetEnabled(true);
    // The begin has to come first, so that the initial write already falls inside the target's
    // gesture.
    EXPECT_EQ("begin write ", log.Take());
    EXPECT_TRUE(target->IsCaptured());
    link.SetEnabled(false);
    EXPECT_EQ("end ", log.Take());
    // Disabling has already ended the target's gesture, so the source's own end must not reach it
    // a second time.
    source->EndCapture();
    EXPECT_EQ("", log.Take());
}

TEST_F(BaseCaptureObjectLinkTest, TriggerOnModify_WritesOnlyOnAChangeOfTheSource)
{
    CCaptureParamLink link;
    // Set while the link has no ends yet, so that attaching, enabling and resuming all happen
    // under the flag. Without it, enabling would copy the 3 at once.
    link.m_TriggerOnModify = true;
    link.SetSource(source.get());
    link.SetTarget(target.get());
    link.SetEnabled(true);
    link.Pause(true);
    link.Pause(false);
    EXPECT_EQ("", log.Take());
    source->SetValue(5);
    EXPECT_EQ("write ", log.Take());
    EXPECT_EQ(5, target->GetValue());
}

TEST_F(BaseCaptureObjectLinkTest, SetSource_OnAnEnabledLink_NotifiesTwiceAndMovesTheListeners)
{
    auto other = MakeParam(0, 10, 6);
    CCaptureParamLink link(source.get(), target.get());
    link.SetEnabled(true);
    CCountingListener enabled(link.GetEnabledChangedEvent());
    link.SetSource(other.get());
    // The link switches itself off, moves its listeners and switches on again, which gives the two
    // notifications; switching on writes the new source's 6.
    EXPECT_EQ(2, enabled.Count());
    EXPECT_TRUE(link.IsEnabled());
    EXPECT_EQ(6, target->GetValue());
    EXPECT_FALSE(HasListeners(source->GetValueChangedEvent()));
    EXPECT_FALSE(HasListeners(source->GetBeginCaptureEvent()));
    EXPECT_FALSE(HasListeners(source->GetEndCaptureEvent()));
    source->SetValue(1);
    EXPECT_EQ(6, target->GetValue());
}

TEST_F(BaseCaptureObjectLinkTest, PauseDuringAGesture_KeepsItUntilResumed_ResumingBeginsItAgain)
{
    CCaptureParamLink link(source.get(), target.get());
    link.SetEnabled(true);
    source->BeginCapture();
    // Throws away the write from enabling and the begin just forwarded, so the checks below start
    // from an empty log.
    log.Take();
    CCountingListener enabled(link.GetEnabledChangedEvent());

    link.Pause(true);
    source->SetValue(9);
    EXPECT_EQ("", log.Take());
    EXPECT_TRUE(target->IsCaptured());

    link.Pause(false);
    // The source is still captured, so resuming closes the gesture kept on the target, opens a new
    // one and then writes the 9 missed during the pause.
    EXPECT_EQ("end begin write ", log.Take());
    EXPECT_EQ(9, target->GetValue());
    // Pausing and resuming leave the enabled state alone, so its event stays silent.
    EXPECT_EQ(0, enabled.Count());

    link.Pause(true);
    source->EndCapture();
    EXPECT_TRUE(target->IsCaptured());
    link.Pause(false);
    // The source let go during the pause, so resuming ends the kept gesture without beginning
    // another, and still writes.
    EXPECT_EQ("end write ", log.Take());
    EXPECT_FALSE(target->IsCaptured());
}

// Whoever begins a gesture ends it: a link that lets go of its target in mid-gesture does not leave it touched.
TEST_F(BaseCaptureObjectLinkTest, LettingGoInMidGesture_EndsTheGestureItBegan)
{
    auto other = MakeParam(0, 10, 0);
    {
        CCaptureParamLink link(source.get(), target.get());
        link.SetEnabled(true);
        source->BeginCapture();
        link.SetTarget(other.get());
        EXPECT_FALSE(target->IsCaptured());
        source->EndCapture();
        source->BeginCapture();
        EXPECT_TRUE(other->IsCaptured());
        // Disconnecting ends the gesture but leaves the link enabled, which is why the ends
        // attached below forward again without another SetEnabled.
        link.Disconnect();
        EXPECT_FALSE(other->IsCaptured());
        EXPECT_TRUE(link.IsEnabled());
        source->EndCapture();

        link.SetSource(source.get());
        link.SetTarget(target.get());
        source->BeginCapture();
        EXPECT_TRUE(target->IsCaptured());
    }
    // The link went out of scope with the gesture open, so its destructor had to end it.
    EXPECT_FALSE(target->IsCaptured());
    EXPECT_FALSE(HasListeners(source->GetValueChangedEvent()));
    // A listener left on the target's descriptor would run on a destroyed link here.
    target->GetParamInfo().SetMax(20);
}

TEST_F(BaseCaptureObjectLinkTest, Disconnect_KeepsTheFlagsAndLeavesBothEndsAlone)
{
    CCaptureParamLink link(source.get(), target.get());
    link.SetEnabled(true);
    link.Pause(true);
    link.Disconnect();
    EXPECT_TRUE(link.IsEnabled());
    EXPECT_TRUE(link.IsPaused());
    EXPECT_EQ(nullptr, link.GetSource());
    EXPECT_EQ(nullptr, link.GetTarget());
    EXPECT_FALSE(HasListeners(source->GetValueChangedEvent()));
    EXPECT_FALSE(HasListeners(source->GetBeginCaptureEvent()));
    EXPECT_FALSE(HasListeners(source->GetEndCaptureEvent()));
}

TEST_F(BaseCaptureObjectLinkTest, DestroyingAnEnabledLink_NotifiesOffAndOn)
{
    // A listener that outlives the link and never touches the event again.
    struct CCounter : Zolva::Core::ICommand
    {
        void Execute() override { ++count; }
        int count = 0;
    } counter;
    {
        CCaptureParamLink link(source.get(), target.get());
        link.SetEnabled(true);
        // Added after the link was enabled, so that switch-on is not counted and both
        // notifications come from the destructor.
        link.GetEnabledChangedEvent().AddListener(counter);
    }
    EXPECT_EQ(2, counter.count);
}
