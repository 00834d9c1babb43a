// Hostile model texts through the model factory into a skin model: a collection that shrinks inside its own
// item's change notification, very long chains of links and formulas, formula cycles. Each one ends in bounded
// time and memory with the expected messages (or none), without a sanitizer report, and the model stays usable.

#include "SkinModelFactoryTestSupport.h"

#include "Support/PeakMemory.h"
#include "Support/Sanitizers.h"
#include "Support/SmallStackThread.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/SkinEngine/Collections/CCollectionItemBudget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace SkinModelFactoryTest;
using ZolvaTest::Threading::CHoldingInvoker;

namespace {

const int kLongChain = ZOLVA_TEST_ADDRESS_SANITIZER ? 10000 : 100000;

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

// The Error of a change that a loop of links brings back to the first object named.
std::string LoopStopped(const std::string& loop, const std::string& kept)
{
    return "A change came back to an object it had passed, through a loop of links and formula objects: " + loop +
           ". It was not followed further, and '" + kept + "' keeps its value.";
}

// Parameters of the ids (0 to 100).
std::string Params(std::initializer_list<const char*> ids)
{
    std::string text;
    for (const char* id : ids)
        text += "<PARAM id='" + std::string(id) + "' max='100'/>";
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
        // Loops of links: the change that comes back to an object it passed stops there, the value set stays; the
        // load's own updates meet the loop first (one Error for the load), then the change.
        {"loop of three links adding 1",
         [] {
             return Params({"a", "b", "c"}) + "<PARAM_LINK from='a' to='b' formula='x+1'/>"
                                              "<PARAM_LINK from='b' to='c' formula='x+1'/>"
                                              "<PARAM_LINK from='c' to='a' formula='x+1'/>";
         },
         true, "a", 5.0, {LoopStopped("c -> a -> b -> c", "c"), LoopStopped("a -> b -> c -> a", "a")}, {{"a", 5.0}, {"b", 6.0}, {"c", 7.0}}, "c",
         1.0},
        {"loop of two links",
         [] {
             return Params({"a", "b"}) + "<PARAM_LINK from='a' to='b' formula='x+1'/>"
                                         "<PARAM_LINK from='b' to='a' formula='x*2'/>";
         },
         true, "a", 5.0, {LoopStopped("b -> a -> b", "b"), LoopStopped("a -> b -> a", "a")}, {{"a", 5.0}, {"b", 6.0}},
         "b", 1.0},
        // At load the multi-link's own guard ends the exchange; the change then closes the loop at the multi-link.
        {"loop closed by a multi-link",
         [] {
             return Params({"a", "b"}) + "<PARAM_LINK from='a' to='b' formula='x+1'/>"
                                         "<PARAM_MULTI_LINK from='b' to='a' mux_function='max'/>";
         },
         true, "a", 5.0, {LoopStopped("a -> b -> a", "a")}, {{"a", 5.0}, {"b", 6.0}}, "b", 1.0},
        {"loop through a formula object",
         [] { return Params({"a"}) + "<FORMULA_PARAM id='f' formula='a + 1'/><PARAM_LINK from='f' to='a'/>"; },
         true, "a", 5.0, {LoopStopped("f -> a -> f", "f"), LoopStopped("a -> f -> a", "a")}, {{"a", 5.0}, {"f", 6.0}}, "a", 1.0},
        // Objects kept in step are no loop: the write back changes nothing, and nothing is logged.
        {"two links keeping two parameters in step",
         [] { return Params({"a", "b"}) + "<PARAM_LINK from='a' to='b'/><PARAM_LINK from='b' to='a'/>"; }, true,
         "a", 5.0, {}, {{"a", 5.0}, {"b", 5.0}}, "b", 7.0},
        {"two string links keeping two strings in step",
         [] {
             return "<PARAM id='a' max='100' exposed='true'/><STRING id='s' default='x'/><STRING id='t'/>"
                    "<STRING_LINK from='s' to='t'/><STRING_LINK from='t' to='s'/>";
         },
         true, "a", 5.0, {}, {{"a", 5.0}}, "a", 7.0},
        {"a connection and a link in step",
         [] {
             return Params({"a", "b", "c"}) + "<PARAM_CONNECTION id1='a' id2='b'/><PARAM_LINK from='b' to='c'/>"
                                              "<PARAM_LINK from='c' to='a'/>";
         },
         true, "a", 5.0, {}, {{"a", 5.0}, {"b", 5.0}, {"c", 5.0}}, "c", 7.0},
    };
    for (const SHostileModel& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ZolvaTest::CPeakMemory peak;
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
        EXPECT_LT(peak.GetPeakMiB(), 512);
    }
}

namespace {

using Zolva::AppEngine::CCollectionItemBudget;

// A collection of the count whose items hold the content; each item's id is "$<itemName>$" inside it.
std::string Collection(const std::string& id, int count, const std::string& content, const std::string& itemName)
{
    return "<COLLECTION id='" + id + "' count='" + std::to_string(count) + "' item_name='" + itemName +
           "' exposed='true'>" + content + "</COLLECTION>";
}

// Three levels of collections of the count each, a parameter in each innermost item.
std::string ThreeLevels(int count)
{
    return Collection("a", count,
                      Collection("$ia$.b", count, Collection("$ib$.c", count, "<PARAM id='$ic$.p'/>", "ic"), "ib"),
                      "ia");
}

} // namespace

// Collections inside collections' items share one budget of items for the whole model: the shapes that would
// multiply past it end at the bound with one Error, in bounded time and memory, and the places come back when the
// items go. Every item is a parse of its own: the rows run against lowered bounds, which keep them cheap in the
// sanitizer build under load (a 1,000-item collection inside a 1,000-item one, against a tenth of the real bound).
TEST(CSkinModelFactoryHostileModels, NestedCollectionsShareOneItemBudget_WithOneErrorAtTheBound)
{
    const int bound = CCollectionItemBudget::kMaxItems;
    const int elements = CCollectionItemBudget::kMaxElements;
    const int lowered = 1000;
    const struct
    {
        const char* name;
        std::string elements;
        int maxItems;
        int maxElements;
        // Items built (the budget's count), and whether the load reports the bound.
        int items;
        bool reported;
        // Far below the minute and the gigabytes an unbounded load took, with room for a loaded sanitizer build.
        double seconds;
        long mebibytes;
    } cases[] = {
        {"a collection of 1,000 items inside a collection of 1,000",
         Collection("outer", 1000, Collection("$io$.inner", 1000, "<PARAM id='$ii$.p'/>", "ii"), "io"), bound / 10,
         elements, bound / 10, true, 15.0, 512},
        {"collections of collections of collections, 30 each", ThreeLevels(30), lowered, elements, lowered, true, 15.0,
         512},
        // Each item a parse of its own: a REPEAT in the item template takes its elements from the same budget.
        {"a REPEAT of 5,000 elements in each of 100 items",
         Collection("list", 100, "<REPEAT count='5000'><X/></REPEAT>", "il"), lowered, 2000, 1, true, 15.0, 512},
        {"a FOREACH over a collection, each item holding a collection of 40",
         Collection("list", 40, "", "il") + "<FOREACH id='each' collection_id='list' item_name='ie'>" +
             Collection("$ie$.inner", 40, "", "ii") + "</FOREACH>",
         lowered, elements, lowered, true, 15.0, 512},
        {"nested within the bound: 30 items of 30", Collection("outer", 30, Collection("$io$.inner", 30, "", "ii"), "io"),
         lowered, elements, 30 + 30 * 30, false, 15.0, 512},
        {"one collection asking past its own bound", Collection("big", 100000, "", "ib"), lowered, elements, lowered,
         true, 15.0, 512},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ZolvaTest::CPeakMemory peak;
        const auto start = std::chrono::steady_clock::now();
        {
            CHostileFixture fixture;
            fixture.model.GetCollectionItemBudget().LowerMaxItems(c.maxItems);
            fixture.model.GetCollectionItemBudget().LowerMaxElements(c.maxElements);
            EXPECT_TRUE(fixture.factory.ParseModelBuffer(ModelText(c.elements).c_str(), true));
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const std::vector<std::string> reported = {fixture.model.GetCollectionItemBudget().GetLimitMessage()};
            // The bound's one Error and no other (the main parse's own Warnings aside: a REPEAT recorded as an
            // item's content is expanded there).
            EXPECT_EQ(c.reported ? reported : std::vector<std::string>(), fixture.log.Lines(IMessageLog::kError));
            EXPECT_EQ(c.items, fixture.model.GetCollectionItemBudget().GetCount());
            std::printf("[ figures  ] %s: %.2f s, %ld MiB at the peak\n", c.name, seconds, peak.GetPeakMiB());
            EXPECT_LT(seconds, c.seconds);
            EXPECT_LT(peak.GetPeakMiB(), c.mebibytes);
        }
    }
}

// Items given back make room again: after the bound was reached and the items went, a new count builds them all,
// and reaching the bound again is reported again.
TEST(CSkinModelFactoryHostileModels, ItemsThatGoGiveTheirPlacesBack)
{
    CHostileFixture fixture;
    CCollectionItemBudget& budget = fixture.model.GetCollectionItemBudget();
    budget.LowerMaxItems(100);
    ASSERT_TRUE(fixture.factory.ParseModelBuffer(
        ModelText(Collection("a", 60, "<X/><X/>", "ia") + Collection("b", 60, "<X/><X/>", "ib") +
                  Collection("c", 10, "<X/><X/>", "ic"))
            .c_str(),
        true));
    EXPECT_EQ(100, budget.GetCount());
    EXPECT_EQ(200, budget.GetElementCount());
    EXPECT_EQ(1, fixture.log.GetMessageCount(IMessageLog::kError));
    Objects::ICaptureParam* countA = fixture.Param("a.count");
    Objects::ICaptureParam* countC = fixture.Param("c.count");
    ASSERT_NE(nullptr, countA);
    ASSERT_NE(nullptr, countC);
    countA->SetValue(0);
    fixture.invoker.RunPosted();
    EXPECT_EQ(40, budget.GetCount());
    // c's ten places were left empty; a new count of c builds its items now.
    countC->SetValue(0);
    countC->SetValue(10);
    EXPECT_EQ(50, budget.GetCount());
    EXPECT_EQ(1, fixture.log.GetMessageCount(IMessageLog::kError));
    countA->SetValue(60);
    EXPECT_EQ(100, budget.GetCount());
    EXPECT_EQ(2, fixture.log.GetMessageCount(IMessageLog::kError));
    fixture.invoker.RunPosted();

    // The elements of the items' parses come back with them as well.
    countA->SetValue(0);
    countC->SetValue(0);
    Objects::ICaptureParam* countB = fixture.Param("b.count");
    ASSERT_NE(nullptr, countB);
    countB->SetValue(0);
    fixture.invoker.RunPosted();
    EXPECT_EQ(0, budget.GetCount());
    EXPECT_EQ(0, budget.GetElementCount());
}
