/*
 * Loads short model texts through the skin model factory and checks the objects that need a timer:
 * parameter animators, curves that follow a parameter and surfaces that follow a curve. The tests
 * find the created objects by id in the fixture's model, cast them to their concrete class and
 * read back the settings. Linking to a source by id comes after creation, so a source may stand
 * later in the text. A failed link fails the load but leaves the object in the model, while a
 * missing timer provider keeps the object from being created.
 */
#include "SkinModelFactoryTestSupport.h"

#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurfaceFromCurveOverTime.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCurveFromParamOverTime.h"
#include "Zolva/DataModel/Objects/Links/CCaptureParamAnimation.h"

#include <gtest/gtest.h>

#include <string>

using namespace SkinModelFactoryTest;
using ZolvaTest::Threading::CRecordingTimerProvider;

namespace {

// Holds the timers in a base class, not in a member of the fixture. Bases are constructed in the
// order they are listed, so the provider exists before CFactoryFixture takes its address, and it
// is destroyed after it.
struct CTimerProviderHolder
{
    CRecordingTimerProvider timers;
};

// A model with a timer provider, loaded by the factory's own handlers.
struct CTimedFixture : CTimerProviderHolder, CFactoryFixture
{
    CTimedFixture() : CFactoryFixture(false, &timers) {}

    // Returns the parser's result, which is false for a bad element and also for a link that can't
    // be resolved. The text from ModelText lives until the end of the full expression, so its
    // c_str() stays valid during the call.
    bool Load(const std::string& elements, bool preParse = false)
    {
        return factory.ParseModelBuffer(ModelText(elements).c_str(), preParse);
    }
};

} // namespace

TEST(CSkinModelFactoryParamAnimator, TheAnimatorIsConnectedAndConfigured)
{
    struct Case
    {
        const char* attributes;
        int transitionTime;
        // The value -2 marks a case whose refresh time is not compared.
        int refreshTime;
        bool enabled;
    };
    // A duration of -1 gives the same default transition time as no duration at all.
    const Case cases[] = {
        {"", Objects::CCaptureParamAnimation::DefaultTransitionTime, -2, true},
        {"duration_ms='-1'", Objects::CCaptureParamAnimation::DefaultTransitionTime, -2, true},
        {"duration_ms='100' refresh_time_ms='20' enabled='false'", 100, 20, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        CTimedFixture fixture;
        // The attributes are spliced into the still open animator element, and the final "/>"
        // closes it.
        ASSERT_TRUE(fixture.Load(std::string("<PARAM id='gain' max='10' default='3'/><PARAM_ANIMATOR id='anim' "
                                             "param_id='gain' ") +
                                 c.attributes + "/>"));
        // The cast gives null both for an unknown id and for a parameter of another class, so the
        // next assertion covers both.
        Objects::CCaptureParamAnimation* animator =
            dynamic_cast<Objects::CCaptureParamAnimation*>(fixture.Param("anim"));
        ASSERT_NE(nullptr, animator);
        EXPECT_EQ(fixture.Param("gain"), animator->GetAnimated());
        // The animator element sets neither a value nor a range: the 3 and the 10 come from the
        // animated "gain".
        EXPECT_EQ(3, animator->GetValue());
        EXPECT_EQ(10, animator->GetInfo().GetMax());
        EXPECT_EQ(c.transitionTime, animator->GetTransitionTime());
        if (c.refreshTime != -2)
        {
            EXPECT_EQ(c.refreshTime, animator->GetRefreshTime());
        }
        EXPECT_EQ(c.enabled, animator->IsEnabled());
        // A disabled animator hands a new value straight on, so "gain" reads 5 right after the
        // call, with no timer tick in between.
        if (!c.enabled)
        {
            animator->SetValue(5);
            EXPECT_EQ(5, fixture.Param("gain")->GetValue());
        }
        // The model still holds the animator after this call, so the pointer stays usable; just
        // the link to "gain" is gone.
        fixture.model.DisconnectAll();
        EXPECT_EQ(nullptr, animator->GetAnimated());
    }
}

TEST(CSkinModelFactoryParamAnimator, MissingIdsAndAMissingTimerProviderFail)
{
    struct Case
    {
        const char* element;
        bool withTimers;
        const char* message;
    };
    // A missing id, a missing param_id and an empty param_id share one message. The last element
    // is complete, so its failure comes from the null timer provider alone.
    const Case cases[] = {
        {"<PARAM_ANIMATOR id='anim'/>", true, "Cannot create parameter animator, id or param_id field is empty."},
        {"<PARAM_ANIMATOR param_id='gain'/>", true,
         "Cannot create parameter animator, id or param_id field is empty."},
        {"<PARAM_ANIMATOR id='anim' param_id=''/>", true,
         "Cannot create parameter animator, id or param_id field is empty."},
        {"<PARAM_ANIMATOR id='anim' param_id='gain'/>", false,
         "Cannot create parameter animator, the model has no timer provider."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.element);
        // Declared before the fixture, so that it outlives the factory that gets its address.
        CRecordingTimerProvider timers;
        CFactoryFixture fixture(false, c.withTimers ? &timers : nullptr);
        // The "gain" parameter is part of the text in each case, so an unknown target can't be the
        // reason for the failure.
        EXPECT_FALSE(fixture.factory.ParseModelBuffer(ModelText(std::string(c.element) + "<PARAM id='gain'/>").c_str(),
                                                      false));
        EXPECT_TRUE(fixture.log.Has(IMessageLog::kError, c.message));
        EXPECT_EQ(nullptr, fixture.Param("anim"));
    }
}

TEST(CSkinModelFactoryParamAnimator, AnUnknownAnimatedParameterFailsTheLinking)
{
    CTimedFixture fixture;
    // Both ids are present and there is a timer provider, so the animator is created; the load
    // fails later, when "ghost" is looked up.
    EXPECT_FALSE(fixture.Load("<PARAM_ANIMATOR id='anim' param_id='ghost'/>"));
    EXPECT_TRUE(fixture.log.Has(IMessageLog::kError, "ghost: Unknown identifier (object does not exist)."));
    Objects::CCaptureParamAnimation* animator =
        dynamic_cast<Objects::CCaptureParamAnimation*>(fixture.Param("anim"));
    ASSERT_NE(nullptr, animator);
    EXPECT_EQ(nullptr, animator->GetAnimated());
}

TEST(CSkinModelFactoryHistories, ACurveOverTimeFollowsItsParameterAndPausesThroughItsParameter)
{
    CTimedFixture fixture;
    // The curve names "gain" before that parameter is declared. With the pre-parse pass on, the
    // PARAM_LINK is what makes "history.paused" a required object; without such a use the lookup
    // of that parameter below could find nothing.
    ASSERT_TRUE(fixture.Load("<CURVE_FROM_PARAM_OVER_TIME id='history' param_id='gain' name='Gain history' "
                             "comment='last seconds' refresh_time_ms='25'/><PARAM id='gain' max='10' default='2'/>"
                             "<PARAM_LINK from='history.paused' to='x'/><PARAM id='x' type='boolean'/>",
                             true));
    Objects::CCurveFromParamOverTime* history = dynamic_cast<Objects::CCurveFromParamOverTime*>(
        CFactoryFixture::Find<Objects::IConstCaptureCurve>(fixture.model, "history"));
    ASSERT_NE(nullptr, history);
    // The element has no duration_ms, so this is the default duration.
    EXPECT_EQ(5000, history->GetDuration());
    EXPECT_EQ(25, history->GetRefreshTime());
    EXPECT_STREQ("Gain history", history->GetInfo().GetName());
    EXPECT_STREQ("last seconds", history->GetInfo().GetComment());
    // The Y range is taken from the followed parameter, whose max is 10.
    EXPECT_EQ(10, history->GetInfo().GetYInfo().GetMax());
    EXPECT_FALSE(history->IsPaused());

    // The paused state is published as a parameter of its own, under the curve's id plus
    // ".paused". It runs from 0 to 1, and writing it switches the curve at once in both
    // directions.
    Objects::ICaptureParam* paused = fixture.Param("history.paused");
    ASSERT_NE(nullptr, paused);
    EXPECT_EQ(0, paused->GetValue());
    EXPECT_EQ(1, paused->GetInfo().GetMax());
    paused->SetValue(1);
    EXPECT_TRUE(history->IsPaused());
    paused->SetValue(0);
    EXPECT_FALSE(history->IsPaused());
}

TEST(CSkinModelFactoryHistories, DurationPausedStartAndTheUnrequiredPausedParameter)
{
    CTimedFixture fixture;
    // The given 800 replaces the default of 5000, and the curve is paused from the start without
    // anything writing to a paused parameter.
    ASSERT_TRUE(fixture.Load("<CURVE_FROM_PARAM_OVER_TIME id='history' param_id='gain' duration_ms='800' "
                             "paused='true'/><PARAM id='gain' max='1'/>"));
    Objects::CCurveFromParamOverTime* history = dynamic_cast<Objects::CCurveFromParamOverTime*>(
        CFactoryFixture::Find<Objects::IConstCaptureCurve>(fixture.model, "history"));
    ASSERT_NE(nullptr, history);
    EXPECT_EQ(800, history->GetDuration());
    EXPECT_TRUE(history->IsPaused());
}

TEST(CSkinModelFactoryHistories, ASurfaceOverTimeFollowsItsCurve)
{
    CTimedFixture fixture;
    // The surface comes before the curve it names, so this load also depends on links being
    // resolved after the elements.
    ASSERT_TRUE(fixture.Load("<SURFACE_FROM_CURVE_OVER_TIME id='waterfall' curve_id='shape' duration_ms='1000' "
                             "name='Waterfall'/><CURVE id='shape' y_max='4'/>"));
    Objects::CCaptureSurfaceFromCurveOverTime* history = dynamic_cast<Objects::CCaptureSurfaceFromCurveOverTime*>(
        CFactoryFixture::Find<Objects::IConstCaptureSurface>(fixture.model, "waterfall"));
    ASSERT_NE(nullptr, history);
    EXPECT_EQ(1000, history->GetDuration());
    EXPECT_STREQ("Waterfall", history->GetInfo().GetName());
    // Everything is required without a pre-parse pass, the paused parameter too.
    EXPECT_NE(nullptr, fixture.Param("waterfall.paused"));
}

TEST(CSkinModelFactoryHistories, AMissingSourceFailsTheLinkingAndNoTimerProviderFailsTheElement)
{
    {
        // Without a param_id there is no source to link to: the load fails, yet the curve has
        // already been created and can be found.
        CTimedFixture fixture;
        EXPECT_FALSE(fixture.Load("<CURVE_FROM_PARAM_OVER_TIME id='history'/>"));
        EXPECT_NE(nullptr, CFactoryFixture::Find<Objects::IConstCaptureCurve>(fixture.model, "history"));
    }
    const char* elements[] = {"<CURVE_FROM_PARAM_OVER_TIME id='h' param_id='g'/>",
                              "<SURFACE_FROM_CURVE_OVER_TIME id='h' curve_id='c'/>"};
    for (const char* element : elements)
    {
        SCOPED_TRACE(element);
        CFactoryFixture fixture;
        EXPECT_FALSE(fixture.factory.ParseModelBuffer(ModelText(element).c_str(), false));
        // Searches the dictionary of all objects, not one kind, so an object of any type left
        // under this id would be noticed.
        EXPECT_EQ(nullptr, fixture.model.GetAllObjects().Find("h"));
    }
}
