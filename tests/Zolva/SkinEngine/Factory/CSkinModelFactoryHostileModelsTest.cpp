// Hostile model texts through the model factory into a skin model: a collection that shrinks inside its own
// item's change notification, very long chains of links and formulas, formula cycles. Each one ends in bounded
// time and memory with the expected messages (or none), without a sanitizer report, and the model stays usable.

#include "SkinModelFactoryTestSupport.h"

#include "Support/Sanitizers.h"
#include "Support/SmallStackThread.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace SkinModelFactoryTest;
using ZolvaTest::Threading::CHoldingInvoker;

namespace {

const int kLongChain = ZOLVA_TEST_ADDRESS_SANITIZER ? 10000 : 100000;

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
    std::string usable;
    double usableValue;
};

std::string GainList()
{
    return "<COLLECTION id='list' count='3' exposed='true'>"
           "<PARAM id='$item_id$.gain' max='10' default='3' exposed='true'/></COLLECTION>"
           "<PARAM_LINK from='list[0].gain' to='list.count'/>";
}

const char* const kChainStopped = "A change passed through more than 200 links and formula objects in a row (a "
                                  "chain that long, or a loop of them): it was not followed further, and the "
                                  "objects beyond keep their values.";

// The id of the last parameter of a chain.
std::string LastId()
{
    return "p" + std::to_string(kLongChain);
}

// Parameters p0 ... p<kLongChain> and one element per pair (p<i>, p<i + 1>), from the pattern with two "%d".
std::string ParamChain(const char* pattern)
{
    std::string text;
    text.reserve(static_cast<size_t>(kLongChain) * 80);
    char element[128];
    for (int i = 0; i <= kLongChain; ++i)
    {
        text += "<PARAM id='p" + std::to_string(i) + "' max='10'/>";
        if (i < kLongChain)
        {
            std::snprintf(element, sizeof(element), pattern, i, i + 1);
            text += "<" + std::string(element) + "/>";
        }
    }
    return text;
}

// A parameter f0 and formula parameters f1 = f0 + 1, f2 = f1 + 1, ... up to the length, in that order or the
// other way round.
std::string FormulaChain(int length = kLongChain, bool backwards = false)
{
    std::string text = "<PARAM id='f0' max='10'/>";
    for (int n = 1; n <= length; ++n)
    {
        const int i = backwards ? length + 1 - n : n;
        text += "<FORMULA_PARAM id='f" + std::to_string(i) + "' formula='f" + std::to_string(i - 1) + " + 1'/>";
    }
    return text;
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
        // A chain of links p0 -> p1 -> ...: the change stops past the depth bound with one message.
        {"long chain of links", [] { return ParamChain("PARAM_LINK from='p%d' to='p%d'"); }, true, "p0", 1.0,
         {kChainStopped}, {{"p1", 1.0}, {"p100", 1.0}, {LastId(), 0.0}}, LastId().c_str(), 0.5},
        // The same with formula parameters f1 = f0 + 1, f2 = f1 + 1, ...
        {"long chain of formula parameters", [] { return FormulaChain(); }, true, "f0", 1.0, {kChainStopped},
         {{"f1", 2.0}, {"f100", 101.0}}, "f0", 2.0},
        // A shorter chain written last to first: every binding of the load pushes its value down the part bound
        // before it, so the load itself runs into the bound (one message for the whole load), then the change.
        {"long chain of formula parameters written backwards", [] { return FormulaChain(kLongChain / 4, true); },
         true, "f0", 1.0, {kChainStopped, kChainStopped}, {{"f1", 2.0}, {"f100", 101.0}}, "f0", 2.0},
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
        Objects::ICaptureParam* usable = fixture.Param(c.usable.c_str());
        ASSERT_NE(nullptr, usable);
        usable->SetValue(c.usableValue);
        EXPECT_EQ(c.usableValue, usable->GetValue());
        fixture.invoker.RunPosted();

        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_LT(PeakResidentKilobytes() - peakBefore, 512L * 1024L);
    }
}
