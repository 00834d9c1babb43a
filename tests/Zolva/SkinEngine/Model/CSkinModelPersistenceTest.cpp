/*
 * Checks how a skin model stores the values of its persistent objects and gets them back. A
 * fixture builds a model over local capture objects; the tests write its state to XML, read state
 * into the same or a fresh model, and compare the objects' values and the rewritten text. A
 * complete stream resets what it does not mention, an incremental one touches just what it holds,
 * and a damaged one changes nothing and logs an error. Loading must also disable an enabled model
 * while values change, which the order of pausable and listener calls shows.
 */
#include "Zolva/SkinEngine/Model/CSkinModel.h"

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Serialization/Containers/TStdContainerSerializer.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Math/Functions/CConstantFunction.h"
#include "Zolva/SkinEngine/Model/SkinModelTestSupport.h"
#include "Zolva/SkinEngine/Objects/ModelObjectTestSupport.h"
#include "Zolva/SkinEngine/State/CModelState.h"
#include "Zolva/SkinEngine/State/ModelStateTestSupport.h"

#include "Support/CommaLocale.h"
#include "Support/IncrementalReadStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using Zolva::AppEngine::CModelState;
using Zolva::Serialization::CXmlDataObject;
using Zolva::Serialization::IWriteDataStream;
using ZolvaTest::CNotifications;
using ZolvaTest::CSkinModel;
using ZolvaTest::CWrittenBy;
namespace Objects = Zolva::DataModel::Objects;

// A skin model with the persistent parameters "a" and "b", the persistent string "text" and curve "curve", and the
// parameter "loose" that is not persistent. Every value differs from its descriptor's default.
class CSkinModelPersistence
{
public:
    // The objects are added with a last argument of false, so the model does not own them and they
    // are destroyed once, as members of the fixture.
    CSkinModelPersistence() : model(nullptr, nullptr, &log)
    {
        SetUpParam(a, 1.0, 0.25);
        SetUpParam(b, 2.0, -1.5);
        SetUpParam(loose, 3.0, 4.75);
        text.GetStringInfo().SetDefaultValue("default");
        text.SetValue("hello, world");
        curve.GetCurveInfo().SetDefaultCurve(Zolva::Math::CConstantFunction(-1.0));
        curve.SetValue(Zolva::Math::CConstantFunction(2.5));
        model.AddParam("a", &a, nullptr, false);
        model.AddParam("b", &b, nullptr, false);
        model.AddParam("loose", &loose, nullptr, false);
        model.AddString("text", &text, nullptr, false);
        model.AddCurve("curve", &curve, nullptr, false);
        // The parameters a and b end up as p0 and p1 in the stored list, and the incremental test
        // addresses b by that index alone.
        for (const char* id : {"a", "b", "text", "curve"})
            model.AddPersistent(id, nullptr, true);
    }

    // The range of -10 to 10 covers the parameter values these tests use, from -1.5 to 9.0, so the
    // limits play no part in the results.
    static void SetUpParam(Objects::CCaptureParam& param, double defaultValue, double value)
    {
        param.GetParamInfo().SetMin(-10.0);
        param.GetParamInfo().SetMax(10.0);
        param.GetParamInfo().SetDefaultValue(defaultValue);
        param.SetValue(value);
    }

    // The model's state as XML text.
    std::string Written() const
    {
        return ZolvaTest::XmlTextOf(CWrittenBy([this](IWriteDataStream& stream) { return model.Serialize(stream); }));
    }

    Zolva::CoreUtilities::CMemMessageLog log;
    Objects::CCaptureParam a, b, loose;
    Objects::CCaptureString text;
    Objects::CCaptureCurve curve;
    // Declared last so that it is destroyed first, while the objects and the log it points to
    // still exist.
    CSkinModel model;
};

TEST(CSkinModelState, SerializeWritesThePersistentObjectsUnderState)
{
    CSkinModelPersistence fixture;
    const std::string text = fixture.Written();
    // The key of an item carries its position, p0 and p1, and pCount gives the number of items,
    // here 2. The doubles appear with a decimal point and no trailing zeros.
    EXPECT_NE(std::string::npos, text.find("<root><state version=\"4\"><params pCount=\"2\">"
                                           "<p0 name=\"a\" value=\"0.25\"/><p1 name=\"b\" value=\"-1.5\"/></params>"))
        << text;
    EXPECT_NE(std::string::npos, text.find("<strings sCount=\"1\"><s0 name=\"text\" value=\"hello, world\"/>")) << text;
    // The parameter loose is registered in the model but was never passed to AddPersistent, so not
    // even its name may appear.
    EXPECT_EQ(std::string::npos, text.find("loose")) << text;

    // SaveState fills a state object without going through a stream and must pick the same
    // objects: a and b make 2 parameters, curve makes 1 curve.
    CModelState saved;
    fixture.model.SaveState(saved);
    EXPECT_EQ(2u, saved.GetParams().size());
    EXPECT_EQ(1u, saved.GetCurves().size());
}

// Write, read into a fresh model, write again: the same text, whatever the thread's locale.
void ExpectTheSameTextAfterARoundTrip()
{
    CSkinModelPersistence source;
    const std::string text = source.Written();
    CXmlDataObject xml("root");
    // A failed ASSERT returns from this helper alone, so the callers do nothing after calling it.
    ASSERT_TRUE(ZolvaTest::ParseXml(xml, text));

    CSkinModelPersistence target;
    // These values differ from both the stored ones and the defaults, so a value that was left
    // alone or merely reset would show. For a, 9.0 must become 0.25, not stay 9.0 or fall back to
    // 1.0.
    target.a.SetValue(9.0);
    target.b.SetValue(9.0);
    target.text.SetValue("x");
    target.curve.SetValue(Zolva::Math::CConstantFunction(9.0));
    EXPECT_TRUE(target.model.DeSerialize(xml));
    EXPECT_EQ(0.25, target.a.GetValue());
    EXPECT_EQ(-1.5, target.b.GetValue());
    EXPECT_STREQ("hello, world", target.text.GetValue());
    // The curve is constant, so one sample at 0.0 is enough to tell 2.5 from the 9.0 set above.
    EXPECT_EQ(2.5, target.curve.GetValue().GetValue(0.0));
    EXPECT_EQ(text, target.Written());
    EXPECT_EQ("", ZolvaTest::MessagesOf(target.log));
}

TEST(CSkinModelState, WrittenReadIntoAFreshModelAndWrittenAgainGivesTheSameText)
{
    ExpectTheSameTextAfterARoundTrip();
}

class CSkinModelStateCommaLocale : public ZolvaTest::CommaLocaleTest
{
};

TEST_F(CSkinModelStateCommaLocale, WrittenReadIntoAFreshModelAndWrittenAgainGivesTheSameText)
{
    ExpectTheSameTextAfterARoundTrip();
}

// DeSerialize returns false here although it does change the model: without a state item in a
// complete stream, a goes from 0.25 to 1.0 and b from -1.5 to 2.0. Callers cannot take false to
// mean that the values are untouched.
TEST(CSkinModelState, ACompleteStreamWithoutStateReturnsEveryPersistentValueToItsDefault)
{
    CSkinModelPersistence fixture;
    CXmlDataObject xml("root");
    EXPECT_FALSE(fixture.model.DeSerialize(xml));
    EXPECT_EQ(1.0, fixture.a.GetValue());
    EXPECT_EQ(2.0, fixture.b.GetValue());
    EXPECT_STREQ("default", fixture.text.GetValue());
    EXPECT_EQ(-1.0, fixture.curve.GetValue().GetValue(0.0));
    // An object that is not persistent keeps its value of 4.75 instead of returning to its default
    // of 3.0.
    EXPECT_EQ(4.75, fixture.loose.GetValue());
}

// A "state" that cannot be read completely: a count with too few items, a list without its count, a version
// above 1 without collection counts.
TEST(CSkinModelState, ADamagedStateChangesNothingAndIsReported)
{
    // The value 5.0 differs from the fixture's 0.25 and -1.5, so an item applied before the damage
    // is noticed would alter the text compared below.
    const auto paramItem = [](IWriteDataStream& list, const char* key, const char* name) {
        return list.WriteObject(key, CModelState::ParamItem(name, 5.0));
    };
    const std::function<bool(IWriteDataStream&)> damages[] = {
        [&](IWriteDataStream& state) {
            // The count promises 3 items but only p0 and p1 follow, so the missing p2 makes the
            // whole list unreadable, including its two good items.
            return state.WriteObject("params", CWrittenBy([&](IWriteDataStream& list) {
                       return list.WriteInt("pCount", 3) && paramItem(list, "p0", "a") && paramItem(list, "p1", "b");
                   }));
        },
        [&](IWriteDataStream& state) {
            // One valid item, but no pCount to say how many to expect.
            return state.WriteObject("params", CWrittenBy([&](IWriteDataStream& list) {
                       return paramItem(list, "p0", "a");
                   }));
        },
        [&](IWriteDataStream& state) {
            // Each list is written from an empty container, with its key prefix taken from the
            // first letter: surfaces and strings both give s, curves gives c and params gives p.
            // WriteObject stands to the left of the && so that the remaining lists are still
            // written after one has failed.
            const CModelState::Params none;
            bool result = state.WriteInt("version", 2);
            for (const char* list : {"params", "curves", "surfaces", "strings"})
                result = state.WriteObject(list, Zolva::Serialization::TStdContainerSerializer<CModelState::Params>(
                                                     none, list[0] == 's' ? "s" : list[0] == 'c' ? "c" : "p")) &&
                         result;
            return result;
        },
    };
    for (size_t i = 0; i < sizeof(damages) / sizeof(damages[0]); ++i)
    {
        SCOPED_TRACE(testing::Message() << "damage " << i);
        // A fresh fixture for each kind of damage keeps the log to a single message and the
        // starting values the same.
        CSkinModelPersistence fixture;
        const std::string before = fixture.Written();
        CXmlDataObject xml("root");
        ASSERT_TRUE(xml.WriteObject("state", CWrittenBy(damages[i])));
        EXPECT_FALSE(fixture.model.DeSerialize(xml));
        // Comparing the whole text covers the parameters, the string and the curve together, so a
        // partial load cannot go unnoticed.
        EXPECT_EQ(before, fixture.Written());
        EXPECT_EQ("Error: state: the stored model state could not be read; the values were left unchanged.\n",
                  ZolvaTest::MessagesOf(fixture.log));
    }
}

TEST(CSkinModelState, AnIncrementalStreamChangesOnlyWhatItHolds)
{
    CSkinModelPersistence fixture;
    CXmlDataObject xml("root");
    ASSERT_TRUE(xml.WriteObject("state", CWrittenBy([](IWriteDataStream& state) {
        return state.WriteObject("params", CWrittenBy([](IWriteDataStream& list) {
            // The item has neither a name nor a list count around it. In a complete stream a list
            // without its count is damage; here p1 alone is enough to move b from -1.5 to 3.5.
            const CWrittenBy valueOnly([](IWriteDataStream& item) { return item.WriteDouble("value", 3.5); });
            return list.WriteObject("p1", valueOnly);
        }));
    })));
    // The wrapper presents the same XML data as an incremental stream, which is what keeps the
    // absent values from being reset to their defaults.
    const ZolvaTest::IncrementalReadStream incremental(xml);
    EXPECT_TRUE(fixture.model.DeSerialize(incremental));
    EXPECT_EQ(0.25, fixture.a.GetValue());
    EXPECT_EQ(3.5, fixture.b.GetValue());
    EXPECT_STREQ("hello, world", fixture.text.GetValue());
    EXPECT_EQ(2.5, fixture.curve.GetValue().GetValue(0.0));
}

// LoadState (and DeSerialize) on an enabled model: disabled around the application, the pausables paused while the
// values change; on a disabled model nothing is notified and nothing paused. Persistent changes are notified in
// both.
TEST(CSkinModelState, LoadingDisablesAnEnabledModelAroundTheApplication)
{
    // The four combinations of enabled or disabled and LoadState or DeSerialize must behave alike
    // apart from the pausing.
    for (const bool enabled : {true, false})
    {
        for (const bool throughStream : {false, true})
        {
            SCOPED_TRACE(testing::Message() << (enabled ? "enabled" : "disabled")
                                            << (throughStream ? " DeSerialize" : " LoadState"));
            // Declared before the model, which pauses and disconnects it when it goes.
            std::string order;
            ZolvaTest::CTestPausable pausable(&order);
            CSkinModelPersistence fixture;
            fixture.model.AddPausable(&pausable, false);
            fixture.model.SetEnabled(enabled);
            ZolvaTest::CFunctionCommand onChange([&] { order += "set "; });
            fixture.a.GetValueChangedEvent().AddListener(&onChange);

            CModelState state;
            state.GetParams().push_back(CModelState::ParamItem("a", 6.0));
            CXmlDataObject xml("root");
            ASSERT_TRUE(xml.WriteObject("state", state));

            // Adding the pausable and enabling the model have already written to the string, so it
            // is emptied to leave just the calls made by the load.
            order.clear();
            CNotifications enabledChanges(fixture.model.GetEnabledEvent());
            CNotifications persistentChanges(fixture.model.GetPersistentChangedEvent());
            if (throughStream)
                EXPECT_TRUE(fixture.model.DeSerialize(xml));
            else
                fixture.model.LoadState(state, false);
            // An enabled model is switched off and on again, which makes 2 notifications; a
            // disabled one stays as it is and gives 0.
            EXPECT_EQ(enabled ? 2 : 0, enabledChanges.Count());
            EXPECT_EQ(enabled ? "pause set resume " : "set ", order);
            EXPECT_EQ(enabled, fixture.model.IsEnabled());
            EXPECT_EQ(6.0, fixture.a.GetValue());
            EXPECT_EQ(2.0, fixture.b.GetValue()); // not in the state: its default
            // Both a (0.25 to 6.0) and b (-1.5 to 2.0) change, so at least two notifications are
            // due. The exact number is left open.
            EXPECT_LE(2, persistentChanges.Count());
            // The command is declared after the fixture and so destroyed before it; the listener
            // has to be removed while both exist.
            fixture.a.GetValueChangedEvent().RemoveListener(&onChange);
        }
    }
}

} // namespace
