/*
 * Checks how objects of one skin model are made available in another: through proxies when the
 * source has a thread of its own, directly when both share a thread, and how they are removed
 * again or come from a model file. An object is added to the source first and then exposed there;
 * in the target its id is the source's name, a dot and the original id, or the original id alone
 * when the source has no name. An optional filter limits what comes across. The fixture serves the
 * proxy tests, while the sharing tests create plain models on the test's thread.
 */
#include "Zolva/Audio/Plugin/Model/SkinModelSharing.h"

#include "ModelTestSupport.h"

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/System/CMessageLoopThread.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"
#include "Zolva/SkinEngine/Objects/CSkinModelExposure.h"
#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Zolva;
using AppEngine::CSkinModel;
using AppEngine::CSkinModelExposure;
using DataModel::Objects::CCaptureCurve;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CCaptureString;
using DataModel::Objects::ICaptureCurve;
using DataModel::Objects::ICaptureParam;
using DataModel::Objects::ICaptureString;
using DataModel::Objects::IConstCaptureParam;
using DataModel::Objects::IConstCaptureString;
using ModelTest::AllIds;
using ModelTest::FindObject;

namespace {

// A source model on a model thread of its own (its objects owned by it, each exposed), and a target model on the
// test's thread without an invoker, destroyed first.
class SkinModelSharingTest : public ::testing::Test
{
protected:
    // Both initializers use the thread and the log, which is why those two members are declared
    // ahead of the models.
    SkinModelSharingTest()
        : m_Source(new CSkinModel(&m_Thread.GetTimerProvider(), &m_Thread, &m_Log)),
          m_Target(new CSkinModel(nullptr, nullptr, &m_Log))
    {
    }
    ~SkinModelSharingTest() override
    {
        // The target's proxies refer to objects of the source, so the target has to go while the
        // source still exists. The source is then destroyed on its own thread, which is still
        // running because members are destroyed only after this body.
        m_Target.reset();
        OnSource([this] { m_Source.reset(); });
    }

    // Runs the work on the source's thread and waits.
    void OnSource(std::function<void()> work)
    {
        // The command and whatever the work captures by reference live on the caller's stack, so
        // returning before the work has run would leave them dangling.
        ZolvaTest::CFunctionCommand command(std::move(work));
        ASSERT_TRUE(m_Thread.Invoke(&command, false));
    }

    CCaptureParam& AddExposedParam(const char* id, double value)
    {
        CCaptureParam* param = new CCaptureParam();
        // The range is set before the value, so that the values the tests use, such as 3 and later
        // 7, lie inside it.
        param->GetParamInfo().SetMax(10.0);
        param->SetValue(value);
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. The
        // returned reference is valid only as long as the source model, which holds the parameter.
        EXPECT_TRUE(m_Source->AddParam(id, param, nullptr, true));
        EXPECT_TRUE(m_Source->AddExposed(id, nullptr));
        return *param;
    }

    System::CMessageLoopThread m_Thread;
    CoreUtilities::CMemMessageLog m_Log;
    std::unique_ptr<CSkinModel> m_Source;
    std::unique_ptr<CSkinModel> m_Target;
};

TEST_F(SkinModelSharingTest, ExposedObjectsOfANamedSourceAppearUnderItsNameAndWriteThroughToTheSource)
{
    // The name has to be set before exposing, since the target's ids are built from it: "shared"
    // and "level" give "shared.level".
    m_Source->SetName("shared");
    CCaptureParam& level = AddExposedParam("level", 3.0);
    ASSERT_TRUE(Audio::Plugin::ExposeObjectsToSkinModel(*m_Target, *m_Source, nullptr));

    ICaptureParam* proxy = FindObject<ICaptureParam>(*m_Target, "shared.level");
    ASSERT_NE(nullptr, proxy);
    // The object must not turn up a second time under its bare id.
    EXPECT_EQ(nullptr, m_Target->GetAllObjects().Find("level"));
    EXPECT_DOUBLE_EQ(3.0, proxy->GetValue());
    proxy->SetValue(7.0);
    double seen = 0.0;
    // The source's object is read on the source's thread; the call waits, so `seen` is filled in
    // before it is checked here.
    OnSource([&] { seen = level.GetValue(); });
    EXPECT_DOUBLE_EQ(7.0, seen);
    // The proxy is the target's own object, not the source's.
    EXPECT_NE(static_cast<ICaptureParam*>(&level), proxy);
}

TEST_F(SkinModelSharingTest, AnUnnamedSourceGivesItsIdsAlone)
{
    // No SetName on the source here, so no prefix and no dot precede the id.
    AddExposedParam("level", 1.0);
    ASSERT_TRUE(Audio::Plugin::ExposeObjectsToSkinModel(*m_Target, *m_Source, nullptr));
    EXPECT_NE(nullptr, FindObject<ICaptureParam>(*m_Target, "level"));
}

TEST_F(SkinModelSharingTest, AFilterWithoutTheIdAddsNothingAndAnswersTrue)
{
    m_Source->SetName("shared");
    AddExposedParam("level", 1.0);
    CSkinModelExposure filter;
    // A filter lists ids as they will read in the target, with the source's name in front, not as
    // the source knows them. Matching nothing is no failure.
    filter.Add("shared.other");
    EXPECT_TRUE(Audio::Plugin::ExposeObjectsToSkinModel(*m_Target, *m_Source, &filter));
    EXPECT_TRUE(AllIds(*m_Target).empty());

    // The same target can be used again because the first call added nothing, so no id is taken
    // yet.
    filter.Add("shared.level");
    EXPECT_TRUE(Audio::Plugin::ExposeObjectsToSkinModel(*m_Target, *m_Source, &filter));
    EXPECT_NE(nullptr, FindObject<ICaptureParam>(*m_Target, "shared.level"));
}

// Each kind of object comes out as a proxy of the same kind, writable or read-only as in the source; objects of
// other kinds (here an action) are left out.
TEST_F(SkinModelSharingTest, EachKindIsProxiedAsItsKindAndOtherObjectsAreSkipped)
{
    CCaptureParam* param = new CCaptureParam();
    // The same class as the writable parameter: read-only comes from adding it with AddConstParam,
    // not from its type. The two strings work the same way.
    CCaptureParam* constParam = new CCaptureParam();
    CCaptureString* string = new CCaptureString();
    CCaptureString* constString = new CCaptureString();
    CCaptureCurve* curve = new CCaptureCurve();
    DataModel::Objects::CAction* action = new DataModel::Objects::CAction();
    ASSERT_TRUE(m_Source->AddParam("param", param, nullptr, true));
    ASSERT_TRUE(m_Source->AddConstParam("const_param", constParam, nullptr, true));
    ASSERT_TRUE(m_Source->AddString("string", string, nullptr, true));
    ASSERT_TRUE(m_Source->AddConstString("const_string", constString, nullptr, true));
    ASSERT_TRUE(m_Source->AddCurve("curve", curve, nullptr, true));
    ASSERT_TRUE(m_Source->AddAction("action", action, nullptr, true));
    for (const char* id : {"param", "const_param", "string", "const_string", "curve", "action"})
        ASSERT_TRUE(m_Source->AddExposed(id, nullptr)) << id;
    // Set before the proxies are made, so the final check shows that a proxy presents a value its
    // source already had.
    string->SetValue("text");

    ASSERT_TRUE(Audio::Plugin::ExposeObjectsToSkinModel(*m_Target, *m_Source, nullptr));

    // `writable` says whether the id is found through the plain interface, `readable` whether
    // through the const one. An ordinary parameter answers to both, a const one only to the
    // second.
    struct SCase
    {
        const char* id;
        bool writable;
        bool readable;
    };
    const SCase params[] = {{"param", true, true}, {"const_param", false, true}};
    for (const SCase& c : params)
    {
        EXPECT_EQ(c.writable, FindObject<ICaptureParam>(*m_Target, c.id) != nullptr) << c.id;
        EXPECT_EQ(c.readable, FindObject<IConstCaptureParam>(*m_Target, c.id) != nullptr) << c.id;
    }
    const SCase strings[] = {{"string", true, true}, {"const_string", false, true}};
    for (const SCase& c : strings)
    {
        EXPECT_EQ(c.writable, FindObject<ICaptureString>(*m_Target, c.id) != nullptr) << c.id;
        EXPECT_EQ(c.readable, FindObject<IConstCaptureString>(*m_Target, c.id) != nullptr) << c.id;
    }
    EXPECT_NE(nullptr, FindObject<ICaptureCurve>(*m_Target, "curve"));
    // Leaving out the action does not count as a failure: the call above had to answer true with
    // the action exposed.
    EXPECT_EQ(nullptr, m_Target->GetAllObjects().Find("action"));
    ASSERT_NE(nullptr, FindObject<IConstCaptureString>(*m_Target, "string"));
    EXPECT_STREQ("text", FindObject<IConstCaptureString>(*m_Target, "string")->GetValue());
}

TEST_F(SkinModelSharingTest, ATakenIdInTheTargetAnswersFalse)
{
    // The source has no name, so its "level" would get exactly the id that the target already
    // uses.
    AddExposedParam("level", 1.0);
    ASSERT_TRUE(m_Target->AddParam("level", new CCaptureParam(), nullptr, true));
    EXPECT_FALSE(Audio::Plugin::ExposeObjectsToSkinModel(*m_Target, *m_Source, nullptr));
}

TEST_F(SkinModelSharingTest, ASourceWithoutInvokerExposesNothing)
{
    // The second argument is the invoker, the way to the source's thread. Without one the call
    // answers false although "level" is exposed, unlike a filter that matches nothing, which
    // answers true.
    CSkinModel source(nullptr, nullptr, nullptr);
    ASSERT_TRUE(source.AddParam("level", new CCaptureParam(), nullptr, true));
    ASSERT_TRUE(source.AddExposed("level", nullptr));
    EXPECT_FALSE(Audio::Plugin::ExposeObjectsToSkinModel(*m_Target, source, nullptr));
    EXPECT_TRUE(AllIds(*m_Target).empty());
}

// Sharing and removing run between models of one thread: the test's.
TEST(SkinModelSharing, SharedObjectsAreTheSourcesOwnAndStayWithItWhenTheTargetGoes)
{
    CSkinModel source(nullptr, nullptr, nullptr);
    source.SetName("shared");
    CCaptureParam* level = new CCaptureParam();
    level->GetParamInfo().SetMax(10.0);
    ASSERT_TRUE(source.AddParam("level", level, nullptr, true));
    // Added but not exposed, so the single-entry id list below proves that only exposed objects
    // are shared.
    ASSERT_TRUE(source.AddParam("hidden", new CCaptureParam(), nullptr, true));
    ASSERT_TRUE(source.AddExposed("level", nullptr));
    {
        // The inner block ends the target's life while the source goes on.
        CSkinModel target(nullptr, nullptr, nullptr);
        ASSERT_TRUE(Audio::Plugin::ShareObjectsWithSkinModel(target, source, nullptr));
        EXPECT_EQ(std::vector<std::string>{"shared.level"}, AllIds(target));
        // The very same object, in contrast to the proxy test, where the pointers must differ.
        EXPECT_EQ(static_cast<ICaptureParam*>(level), FindObject<ICaptureParam>(target, "shared.level"));
        // A second share finds the id taken.
        EXPECT_FALSE(Audio::Plugin::ShareObjectsWithSkinModel(target, source, nullptr));
    }
    // The target is gone; the source's object lives on.
    level->SetValue(4.0);
    // If the target had taken ownership, this parameter would have been deleted with it and the
    // source's entry would point nowhere.
    EXPECT_DOUBLE_EQ(4.0, FindObject<ICaptureParam>(source, "level")->GetValue());

    CSkinModel filtered(nullptr, nullptr, nullptr);
    CSkinModelExposure filter;
    filter.Add("shared.other");
    EXPECT_TRUE(Audio::Plugin::ShareObjectsWithSkinModel(filtered, source, &filter));
    EXPECT_TRUE(AllIds(filtered).empty());
}

TEST(SkinModelSharing, RemoveExposedObjectsTakesOutTheIdsOfTheOtherModel)
{
    CSkinModel target(nullptr, nullptr, nullptr);
    CSkinModel other(nullptr, nullptr, nullptr);
    // Only the parameters themselves, none of their derived objects.
    CSkinModelExposure only;
    // "d" is listed for the second model. Without this filter derived ids would join the lists and
    // the exact comparisons below would fail.
    for (const char* id : {"a", "b", "c", "d"})
        only.Add(id);
    for (const char* id : {"a", "b", "c"})
        ASSERT_TRUE(target.AddParam(id, new CCaptureParam(), &only, true));
    for (const char* id : {"b", "c", "d"})
        ASSERT_TRUE(other.AddParam(id, new CCaptureParam(), &only, true));
    // Matching goes by id alone: the two models hold different objects under "b" and "c", and
    // AddExposed was called on neither. {a, b, c} without {b, c, d} leaves "a", and "d", which the
    // target lacks, is passed over.
    Audio::Plugin::RemoveExposedObjects(target, other);
    EXPECT_EQ(std::vector<std::string>{"a"}, AllIds(target));
    EXPECT_EQ((std::vector<std::string>{"b", "c", "d"}), AllIds(other));
    // A model against itself empties itself.
    Audio::Plugin::RemoveExposedObjects(other, other);
    // Here the ids to remove come from the model that is shrinking, so a loop over its live
    // dictionary would be disturbed by its own removals.
    EXPECT_TRUE(AllIds(other).empty());
}

TEST(SkinModelSharing, LoadModelFileBuildsTheFileAndReportsAFailedParse)
{
    TemporaryFolder folder;
    const std::string good = folder / "good.model";
    const std::string bad = folder / "bad.model";
    // The id attribute of MODEL becomes the model's name, and exposed='true' has the effect of
    // AddExposed.
    ModelTest::WriteTextFile(
        good, ModelTest::ModelFile("<PARAM id='level' persistent='true' exposed='true'/>", "id='shared'"));
    // The PARAM tag is never closed with ">", so the text is not well-formed.
    ModelTest::WriteTextFile(bad, "<MODEL><PARAM id='level'</MODEL>");

    CoreUtilities::CMemMessageLog log;
    CSkinModel model(nullptr, nullptr, &log);
    ASSERT_TRUE(Audio::Plugin::LoadModelFile(good.c_str(), model, &log));
    EXPECT_STREQ("shared", model.GetName());
    EXPECT_NE(nullptr, FindObject<ICaptureParam>(model, "level"));
    EXPECT_NE(nullptr, model.GetExposedObjects().Find("level"));
    // Checked before the broken file is loaded, because both models write to this log.
    EXPECT_EQ(0, log.GetMessageCount(Core::IMessageLog::kError));

    CSkinModel broken(nullptr, nullptr, &log);
    EXPECT_FALSE(Audio::Plugin::LoadModelFile(bad.c_str(), broken, &log));
    EXPECT_GT(log.GetMessageCount(Core::IMessageLog::kError), 0);
    // A missing file also answers false, and the log may be null. The temporary path string lives
    // until the whole statement ends, so c_str() is valid during the call.
    EXPECT_FALSE(Audio::Plugin::LoadModelFile((folder / "missing.model").c_str(), broken, nullptr));
}

} // namespace
