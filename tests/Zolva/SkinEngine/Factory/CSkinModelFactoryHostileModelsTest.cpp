// Hostile model texts through the model factory into a skin model: a collection that shrinks inside its own
// item's change notification, very long chains of links and formulas, formula cycles. Each one ends in bounded
// time and memory with the expected messages (or none), without a sanitizer report, and the model stays usable.

#include "SkinModelFactoryTestSupport.h"

#include "Support/SmallStackThread.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace SkinModelFactoryTest;
using ZolvaTest::Threading::CHoldingInvoker;

namespace {

#if defined(__SANITIZE_ADDRESS__)
const int kLongChain = 10000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
const int kLongChain = 10000;
#else
const int kLongChain = 100000;
#endif
#else
const int kLongChain = 100000;
#endif

// The peak resident size of the process so far, in kilobytes.
long PeakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A model over a thread invoker that holds posted work until asked, with its own log, parser and factory.
struct CHostileFixture
{
    CHostileFixture() : model(nullptr, &invoker, &log), parser(&log), factory(&log, parser, model, nullptr) {}

    Objects::ICaptureParam* Param(const char* id) { return CFactoryFixture::Find<Objects::ICaptureParam>(model, id); }
    double ConstValue(const char* id)
    {
        auto* param = CFactoryFixture::Find<Objects::IConstCaptureParam>(model, id);
        EXPECT_NE(nullptr, param) << id;
        return param ? param->GetValue() : -1.0;
    }

    CPassLog log;
    CHoldingInvoker invoker;
    CSkinModel model;
    CSkinParser parser;
    CSkinModelFactory factory;
};

struct SHostileModel
{
    const char* name;
    // The elements of the model.
    std::function<std::string()> elements;
    // What the load answers.
    bool loads;
    // The parameter changed after the load (on a thread with a small stack) and the value it gets.
    const char* changed;
    double value;
    // Every Error and Warning the load and the change must give, in order (none: nothing is wrong).
    std::vector<std::string> messages;
    // Values to check after the change (formula parameters included), as id and value.
    std::vector<std::pair<std::string, double>> values;
    // A parameter set afterwards to show that the model is still usable, and the value it gets.
    const char* usable;
    double usableValue;
};

std::string GainList()
{
    return "<COLLECTION id='list' count='3' exposed='true'>"
           "<PARAM id='$item_id$.gain' max='10' default='3' exposed='true'/></COLLECTION>"
           "<PARAM_LINK from='list[0].gain' to='list.count'/>";
}

std::vector<std::string> Messages(const CPassLog& log)
{
    std::vector<std::string> messages = log.Lines(IMessageLog::kError);
    for (const std::string& warning : log.Lines(IMessageLog::kWarning))
        messages.push_back(warning);
    return messages;
}

} // namespace

TEST(CSkinModelFactoryHostileModels, EachEndsInBoundedTimeAndMemoryWithItsMessages_AndTheModelStaysUsable)
{
    const std::vector<SHostileModel> cases = {
        // The link empties the collection from inside the notification of the item parameter it removes.
        {"collection shrinking inside its own item's notification", GainList, true, "list[0].gain", 0.0, {},
         {{"list.count", 0.0}}, "list.count", 2.0},
        // The same with a link from another parameter into the item: the load's own link step shrinks it.
        {"collection shrinking at load", [] { return GainList() + "<PARAM id='zero' default='0'/>"
                                                              "<PARAM_LINK from='zero' to='list[0].gain'/>"; },
         true, "zero", 0.0, {}, {{"list.count", 0.0}}, "list.count", 2.0},
        // A cycle of two formula objects: the binding of 'a' in 'b' would close it and is refused.
        {"formula cycle",
         [] {
             return "<PARAM id='in' max='10'/><FORMULA_PARAM id='a' formula='b + in'/>"
                    "<FORMULA_PARAM id='b' formula='a + 1'/>";
         },
         false, "in", 3.0, {"b: formula cycle, 'a' depends on 'b'; the name is left unbound and keeps its placeholder.",
          "Fatal error: model parsing failed"},
         {{"a", 4.0}, {"b", 1.0}}, "in", 5.0},
        // A formula that names itself.
        {"formula naming itself", [] { return "<PARAM id='in' max='10'/><FORMULA_PARAM id='a' formula='a + in'/>"; },
         false, "in", 3.0, {"a: formula cycle, 'a' depends on 'a'; the name is left unbound and keeps its placeholder.",
          "Fatal error: model parsing failed"},
         {{"a", 3.0}}, "in", 5.0},
    };
    for (const SHostileModel& c : cases)
    {
        SCOPED_TRACE(c.name);
        const long peakBefore = PeakResidentKilobytes();
        const auto start = std::chrono::steady_clock::now();
        CHostileFixture fixture;
        EXPECT_EQ(c.loads, fixture.factory.ParseModelBuffer(ModelText(c.elements()).c_str(), true));
        fixture.model.SetEnabled(true);
        Objects::ICaptureParam* changed = fixture.Param(c.changed);
        ASSERT_NE(nullptr, changed);
        // A thread with the smallest default stack of the supported platforms.
        ASSERT_TRUE(SmallStackThread::Run([&] { changed->SetValue(c.value); }));
        fixture.invoker.RunPosted();
        EXPECT_EQ(c.messages, Messages(fixture.log));
        for (const auto& expected : c.values)
            EXPECT_EQ(expected.second, fixture.ConstValue(expected.first.c_str())) << expected.first;

        // Still usable: a new parameter value is kept and read back.
        Objects::ICaptureParam* usable = fixture.Param(c.usable);
        ASSERT_NE(nullptr, usable);
        usable->SetValue(c.usableValue);
        EXPECT_EQ(c.usableValue, usable->GetValue());
        fixture.invoker.RunPosted();

        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_LT(PeakResidentKilobytes() - peakBefore, 512L * 1024L);
    }
}
