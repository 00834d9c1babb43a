/*
 * Drives the skin model factory through its MODEL element handler and its script engine handling,
 * mostly from fixtures that own a model, a factory and a log. The element tests either call
 * OnModelElement directly with hand-made attributes or parse a small text, then read the effect
 * back from the model. The script engine tests use a recording engine factory whose call list
 * shows when an engine is created, used and destroyed. That recorder is declared outside the
 * fixture's scope where calls made during teardown matter. Tests that touch the process-wide
 * engine factory save the previous one and put it back.
 */
#include "SkinModelFactoryTestSupport.h"

#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/SkinEngine/Script/AppScriptEngineFactoryRegistry.h"
#include "Support/TestCommands.h"

#include <gtest/gtest.h>

using namespace SkinModelFactoryTest;

TEST(CSkinModelFactoryModelElement, RefreshTimesOfObjectsAlreadyInTheModel)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> attributes;
        int dspOut;
        int meter;
    };
    // The expected values are refresh times after the element is handled; the objects start at 100
    // and 50, so the first row proves that no attribute means no change. In "global and own",
    // dsp.out takes its own 20 while eq.meter, which has no attribute of its own, takes the global
    // 40.
    const Case cases[] = {
        {"nothing", {}, 100, 50},
        {"own time only", {{"dsp.out_refresh_time", "20"}}, 20, 50},
        {"global and own", {{"refresh_time_ms", "40"}, {"dsp.out_refresh_time", "20"}}, 20, 40},
        {"global only", {{"refresh_time_ms", "40"}}, 40, 40},
        {"an own -1 takes the global", {{"refresh_time_ms", "40"}, {"dsp.out_refresh_time", "-1"}}, 40, 40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFactoryFixture fixture;
        CRefreshTimeObject dspOut(100);
        CRefreshTimeObject meter(50);
        // The published id is what ties an object to its attribute: "dsp.out" followed by
        // "_refresh_time" makes the key used in the table. Both objects must be in the model
        // before OnModelElement runs.
        dspOut.PublishIn(fixture.model, "dsp.out");
        meter.PublishIn(fixture.model, "eq.meter");
        CNamedAttributes attributes;
        for (const auto& pair : c.attributes)
            attributes.SetValue(pair.first, pair.second);
        EXPECT_TRUE(fixture.factory.OnModelElement(attributes));
        EXPECT_EQ(c.dspOut, dspOut.GetRefreshTime());
        EXPECT_EQ(c.meter, meter.GetRefreshTime());
    }
}

TEST(CSkinModelFactoryModelElement, TheModelTakesItsNameFromTheId)
{
    CFactoryFixture fixture;
    ASSERT_TRUE(fixture.factory.ParseModelBuffer(ModelText("", "id='Orvy EQ'").c_str(), false));
    EXPECT_STREQ("Orvy EQ", fixture.model.GetName());
    // A second MODEL element without an id clears the name instead of leaving the one from the
    // parse above.
    EXPECT_TRUE(fixture.factory.OnModelElement(CNamedAttributes()));
    EXPECT_STREQ("", fixture.model.GetName());
}

TEST(CSkinModelFactoryModelElement, AliveExistsOnlyWhenRequiredAndWithoutTarget)
{
    struct Case
    {
        const char* name;
        bool required;
        bool withTarget;
        bool created;
    };
    const Case cases[] = {
        {"required, no target", true, false, true},
        {"not required", false, false, false},
        {"required, target model", true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFactoryFixture fixture(c.withTarget);
        // The second row still adds an id, so it checks that "alive" itself is missing from the
        // set, not merely that the set is empty.
        if (c.required)
            fixture.factory.GetRequiredIds().Add("alive");
        else
            fixture.factory.GetRequiredIds().Add("other");
        EXPECT_TRUE(fixture.factory.OnModelElement(CNamedAttributes()));
        EXPECT_EQ(c.created, CFactoryFixture::Find<Objects::ICaptureParam>(fixture.model, "alive") != nullptr);
        // The target must stay without the parameter in every row, so the third row cannot pass by
        // having it created there instead.
        EXPECT_EQ(nullptr, CFactoryFixture::Find<Objects::ICaptureParam>(fixture.target, "alive"));
    }
}

TEST(CSkinModelFactoryModelElement, AliveReadsAndSwitchesTheModel)
{
    CFactoryFixture fixture;
    // The id is required by hand because the model text never names it; it has to survive the
    // pre-parse pass for the parameter to be created.
    fixture.factory.GetRequiredIds().Add("alive");
    ASSERT_TRUE(fixture.factory.ParseModelBuffer(ModelText("").c_str(), true));
    Objects::ICaptureParam* alive = fixture.Param("alive");
    ASSERT_NE(nullptr, alive);
    const Objects::IConstParamInfo& info = alive->GetInfo();
    EXPECT_EQ(Objects::ParamTypeBoolean, info.GetType());
    EXPECT_EQ(0.0, info.GetMin());
    EXPECT_EQ(1.0, info.GetMax());
    EXPECT_EQ(1.0, info.GetDefaultValue());
    EXPECT_EQ("asleep", ValueText(*alive, 0));
    EXPECT_EQ("alive", ValueText(*alive, 1));
    // The parse leaves the model enabled, which is the starting state that the switching below
    // relies on.
    ASSERT_TRUE(fixture.model.IsEnabled());
    EXPECT_EQ(1.0, alive->GetValue());

    // The parameter and the model's enabled state follow each other in both directions, with one
    // notification per change: SetValue(0) brings the count to 1 and SetEnabled(true) brings it to
    // 2.
    int notified = 0;
    ZolvaTest::CFunctionCommand listener([&] { ++notified; });
    alive->GetValueChangedEvent().AddListener(&listener);
    alive->SetValue(0);
    EXPECT_FALSE(fixture.model.IsEnabled());
    EXPECT_EQ(0.0, alive->GetValue());
    EXPECT_EQ(1, notified);
    fixture.model.SetEnabled(true);
    EXPECT_EQ(1.0, alive->GetValue());
    EXPECT_EQ(2, notified);
    // The listener is destroyed before the fixture, being declared later, so it leaves the event
    // while both still exist.
    alive->GetValueChangedEvent().RemoveListener(&listener);
}

TEST(CSkinModelFactoryScriptEngine, MadeOnceOnFirstNeedAndOwnedByTheModel)
{
    // Outlives both fixtures, so the calls made while the first model is torn down can still be
    // read.
    CRecordingScriptEngineFactory engines;
    {
        CFactoryFixture fixture;
        EXPECT_EQ(nullptr, fixture.factory.GetScriptEngine()); // no engine registered
        fixture.factory.SetScriptEngineFactory(&engines);
        Zolva::AppEngine::IAppScriptEngine* engine = fixture.factory.GetScriptEngine();
        ASSERT_NE(nullptr, engine);
        EXPECT_EQ(engine, fixture.factory.GetScriptEngine());
        EXPECT_EQ(1, engines.created);
    }
    // The model disconnected and deleted it.
    EXPECT_EQ((std::vector<std::string>{"Create", "Disconnect", "destroyed"}), engines.calls);
    {
        // With a target model no engine is made even though a factory is set; the count stays at
        // the 1 left by the first block.
        CFactoryFixture fixture(true);
        fixture.factory.SetScriptEngineFactory(&engines);
        EXPECT_EQ(nullptr, fixture.factory.GetScriptEngine());
        EXPECT_EQ(1, engines.created);
    }
}

TEST(CSkinModelFactoryScriptEngine, TheProcessWideFactoryIsTakenAtConstruction)
{
    CRecordingScriptEngineFactory engines;
    // Registration returns the factory it replaces. It is kept for restoring at the end, since the
    // process-wide pointer would otherwise outlive this local object.
    Zolva::AppEngine::IAppScriptEngineFactory* previous = Zolva::AppEngine::RegisterAppScriptEngineFactory(&engines);
    {
        // Built after the registration and never given a factory of its own, so its engine can
        // only come from the registered one.
        CFactoryFixture fixture;
        EXPECT_EQ(&engines, Zolva::AppEngine::GetAppScriptEngineFactory());
        EXPECT_NE(nullptr, fixture.factory.GetScriptEngine());
    }
    EXPECT_EQ(&engines, Zolva::AppEngine::RegisterAppScriptEngineFactory(previous));
    EXPECT_EQ(1, engines.created);
}

// A library that unloads withdraws only its own factory: one installed after it stays.
TEST(CSkinModelFactoryScriptEngine, UnregisteringRemovesOnlyTheInstalledFactory)
{
    CRecordingScriptEngineFactory first;
    CRecordingScriptEngineFactory second;
    // Only this first result is worth keeping: the next registration would return &first, not what
    // was installed before the test.
    Zolva::AppEngine::IAppScriptEngineFactory* previous = Zolva::AppEngine::RegisterAppScriptEngineFactory(&first);
    Zolva::AppEngine::RegisterAppScriptEngineFactory(&second);
    EXPECT_FALSE(Zolva::AppEngine::UnregisterAppScriptEngineFactory(&first));
    EXPECT_EQ(&second, Zolva::AppEngine::GetAppScriptEngineFactory());
    EXPECT_TRUE(Zolva::AppEngine::UnregisterAppScriptEngineFactory(&second));
    // Withdrawing the second factory leaves nothing installed; the first one does not come back.
    EXPECT_EQ(nullptr, Zolva::AppEngine::GetAppScriptEngineFactory());
    Zolva::AppEngine::RegisterAppScriptEngineFactory(previous);
}

TEST(CSkinModelFactoryScriptEngine, FinishModelPreparesBindsAndBuildsTheScriptModel)
{
    for (const bool buildResult : {true, false})
    {
        SCOPED_TRACE(buildResult ? "build succeeds" : "build fails");
        CRecordingScriptEngineFactory engines(buildResult);
        CFactoryFixture fixture;
        fixture.factory.SetScriptEngineFactory(&engines);
        // Asking for the engine before the parse creates it, which is why "Create" leads the
        // recorded calls.
        ASSERT_NE(nullptr, fixture.factory.GetScriptEngine());
        fixture.factory.GetRequiredIds().Add("*");
        const std::string text = ModelText("<PARAM id='shown' exposed='true'/><PARAM id='hidden'/>");
        EXPECT_EQ(buildResult, fixture.factory.ParseModelBuffer(text.c_str(), false));
        // Only the exposed parameter reaches the prepare and bind steps; "hidden" appears in
        // neither.
        EXPECT_EQ((std::vector<std::string>{"Create", "PrepareScriptModel shown", "BindScriptModel shown",
                                            "Build with log"}),
                  engines.calls);
        const std::vector<std::string> lines = fixture.log.Lines(IMessageLog::kInfo);
        // The same ten lines are expected for both build results, so a failed build still runs
        // through to "Cleaning..." and shows only in the parse's return value.
        const std::vector<std::string> expected{"Parsing the model...",
                                                "Pre-Linking objects (managing dynamic collections)...",
                                                "Pre-Compiling Collections...",
                                                "Pre-Compiling Script Model...",
                                                "Setting up collections count...",
                                                "Linking objects...",
                                                "Storing objects information...",
                                                "Building Script Model...",
                                                "Compiling Scripts...",
                                                "Cleaning..."};
        EXPECT_EQ(expected, lines);
        // The factory forgot the engine; the model keeps it.
        engines.calls.clear();
        // A lone "Create" proves two things: the factory had to make a new engine, and the earlier
        // one was neither disconnected nor destroyed.
        EXPECT_NE(nullptr, fixture.factory.GetScriptEngine());
        EXPECT_EQ(std::vector<std::string>{"Create"}, engines.calls);
    }
}
