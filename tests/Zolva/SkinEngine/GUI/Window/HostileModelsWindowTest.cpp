// Hostile model shapes in skins opened by a skin window with the real UI factory, as the editor opens them:
// collections nested inside collections' items, loops of links, and templates chained past their depth bound. Each
// ends within bounds of time and memory far below what the unbounded shapes took, with its message in the parsing
// report (or, for a change after the load, in the window's log), and the window goes on: the skin either loads and
// works, or is refused and a good skin loads afterwards.

#include "Zolva/SkinEngine/GUI/Window/SkinWindowTestSupport.h"

#include "Support/PeakMemory.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/SkinEngine/Collections/CCollectionItemBudget.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using namespace SkinWindowTest;
using Zolva::AppEngine::CCollectionItemBudget;

class HostileModelsWindowTest : public SkinWindowFixture
{
protected:
    Zolva::DataModel::Objects::ICaptureParam* Param(const char* id)
    {
        return Zolva::AppEngine::TGetModelObject<Zolva::DataModel::Objects::ICaptureParam>(
            m_Window.GetSkinUI().GetSkinModel().GetAllObjects(), id, false);
    }
    // The value of the parameter after setting another one; -1 when either is missing.
    double ValueAfterSetting(const char* set, double value, const char* read)
    {
        Zolva::DataModel::Objects::ICaptureParam* changed = Param(set);
        Zolva::DataModel::Objects::ICaptureParam* readBack = Param(read);
        if (!changed || !readBack)
            return -1.0;
        changed->SetValue(value);
        return readBack->GetValue();
    }
    // The Errors of the window's log, one per line.
    std::string ErrorTexts()
    {
        const Zolva::CoreUtilities::CMemMessageLog& log = m_Window.GetMessageLog();
        std::string texts;
        for (int i = 0; i < log.GetRecordCount(); ++i)
            if (log.GetRecord(i).m_Type == Zolva::Core::IMessageLog::kError)
                texts += std::string(log.GetRecord(i).m_Text.GetString()) + "\n";
        return texts;
    }
};

// A collection of the count whose items hold the content; each item's id is "$<itemName>$" inside it.
std::string Collection(const std::string& id, int count, const std::string& content, const std::string& itemName)
{
    return "<COLLECTION id='" + id + "' count='" + std::to_string(count) + "' item_name='" + itemName + "'>" +
           content + "</COLLECTION>";
}

// Persistent parameters (so that the skin builds them) of 0 to 100.
std::string Params(std::initializer_list<const char*> ids)
{
    std::string text;
    for (const char* id : ids)
        text += "<PARAM id='" + std::string(id) + "' max='100' persistent='true'/>";
    return text;
}

std::string Loop(const std::string& loop)
{
    return "A change came back to an object it had passed, through a loop of links and formula objects: " + loop;
}

// 129 templates, each calling the next.
std::string TemplateChain()
{
    std::string text;
    for (int index = 0; index < 129; ++index)
        text += "<TEMPLATE id='T" + std::to_string(index) + "'><FILL/>" +
                (index < 128 ? "<T" + std::to_string(index + 1) + "/>" : std::string()) + "</TEMPLATE>";
    return text + "<T0/>";
}

} // namespace

TEST_F(HostileModelsWindowTest, EachEndsWithinItsBoundsWithItsMessage_AndTheWindowGoesOn)
{
    AddFillElement();
    const std::string good =
        WriteSkin("", "<PARAM id='gain' min='0' max='1' default='0.25' persistent='true'/><FILL/>", "good.xml");
    CCollectionItemBudget& budget = m_Window.GetSkinUI().GetSkinModel().GetCollectionItemBudget();
    const int bound = CCollectionItemBudget::kMaxItems;
    const int elements = CCollectionItemBudget::kMaxElements;
    // Every UI item is a small skin of its own, parsed and laid out: the rows run against lowered bounds, which keep
    // them cheap in the sanitizer build (a 1,000-item collection inside a 1,000-item one, against a tenth of the real bound).
    const int tenthBound = bound / 10;
    CCollectionItemBudget tenthBudget;
    tenthBudget.LowerMaxItems(tenthBound);
    const std::string tenthMessage = tenthBudget.GetLimitMessage();
    const int lowered = 500;
    CCollectionItemBudget loweredBudget;
    loweredBudget.LowerMaxItems(lowered);
    const std::string loweredMessage = loweredBudget.GetLimitMessage();
    loweredBudget.LowerMaxElements(5000);
    const std::string fewerElementsMessage = loweredBudget.GetLimitMessage();
    const struct
    {
        const char* name;
        std::string content;
        // The collection item budget (items and elements), and the items it holds once loaded.
        int maxItems;
        int maxElements;
        int items;
        // A part of the parsing report, and whether the skin loads with it.
        std::string message;
        bool loads;
        // Once loaded: setting the first parameter reads the second one back as the value.
        const char* set;
        double value;
        const char* read;
        double readBack;
        // A part of the Error the change logs in the window's log ("": none).
        std::string changeMessage;
        // Far below the minute and the 5.7 GB of the unbounded shapes, with room for a loaded sanitizer build.
        double seconds;
        long mebibytes;
    } cases[] = {
        {"a collection of 1,000 items inside a collection of 1,000",
         Params({"x"}) + Collection("outer", 1000, Collection("$io$.inner", 1000, "<PARAM id='$ii$.p'/>", "ii"), "io"),
         tenthBound, elements, tenthBound, tenthMessage, true, "x", 3.0, "x", 3.0, "", 30.0, 512},
        {"collections of collections of collections of FILL widgets, 30 each",
         Params({"x"}) +
             Collection("a", 30, Collection("$ia$.b", 30, Collection("$ib$.c", 30, "<FILL/>", "ic"), "ib"), "ia"),
         lowered, elements, lowered, loweredMessage, true, "x", 3.0, "x", 3.0, "", 20.0, 256},
        {"a FOREACH over a collection, each item holding a collection of 40 FILL widgets",
         Params({"x"}) + Collection("list", 40, "<FILL/>", "il") + "<FOREACH id='each' collection_id='list' "
                                                                   "item_name='ie'>" +
             Collection("$ie$.inner", 40, "<FILL/>", "ii") + "</FOREACH>",
         lowered, elements, lowered, loweredMessage, true, "x", 3.0, "x", 3.0, "", 20.0, 256},
        // Each item a parse of its own: a REPEAT in the item template takes its elements from the same budget.
        {"a REPEAT of 1,000 FILL widgets in each of 100 items",
         Params({"x"}) + Collection("list", 100, "<REPEAT count='1000'><FILL/></REPEAT>", "il"), lowered, 5000, 5,
         fewerElementsMessage, true, "x", 3.0, "x", 3.0, "", 20.0, 256},
        {"a loop of three links adding 1",
         Params({"a", "b", "c"}) + "<PARAM_LINK from='a' to='b' formula='x+1'/>"
                                   "<PARAM_LINK from='b' to='c' formula='x+1'/>"
                                   "<PARAM_LINK from='c' to='a' formula='x+1'/><FILL/>",
         bound, elements, 0, "", true, "a", 5.0, "a", 5.0, Loop("a -> b -> c -> a"), 20.0, 256},
        {"a loop of two links",
         Params({"a", "b"}) + "<PARAM_LINK from='a' to='b' formula='x+1'/>"
                              "<PARAM_LINK from='b' to='a' formula='x*2'/><FILL/>",
         bound, elements, 0, "", true, "a", 5.0, "b", 6.0, Loop("a -> b -> a"), 20.0, 256},
        // At load the multi-link's own guard ends the exchange; the change closes the loop at the multi-link.
        {"a loop closed by a multi-link",
         Params({"a", "b", "z"}) + "<PARAM_LINK from='a' to='b' formula='x+1'/>"
                                   "<PARAM_MULTI_LINK from='b;z' to='a' mux_function='max'/><FILL/>",
         bound, elements, 0, "", true, "a", 5.0, "a", 5.0, Loop("a -> b -> a"), 20.0, 256},
        {"a loop through a formula object",
         Params({"a"}) + "<FORMULA_PARAM id='f' formula='a + 1'/><PARAM_LINK from='f' to='a'/><FILL/>",
         bound, elements, 0, "", true, "a", 5.0, "a", 5.0, Loop("a -> f -> a"), 20.0, 256},
        {"129 templates, each calling the next", TemplateChain(), bound, elements, 0,
         "'T128': template calls and repetitions nested more than 128 deep; not replayed", false, nullptr, 0.0,
         nullptr, 0.0, "", 20.0, 256},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        budget.LowerMaxItems(c.maxItems);
        budget.LowerMaxElements(c.maxElements);
        const std::string path = WriteSkin("", c.content, "skin.xml");
        const ZolvaTest::CPeakMemory peak;
        const auto start = std::chrono::steady_clock::now();
        m_Window.SetShowReport(true);
        SReportBox box;
        AnswerReportBox(box);
        EXPECT_EQ(c.loads, Create(path));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("[ figures  ] %s: %.2f s, %ld MiB at the peak\n", c.name, seconds, peak.GetPeakMiB());
        EXPECT_LT(seconds, c.seconds);
        EXPECT_LT(peak.GetPeakMiB(), c.mebibytes);
        if (c.message.empty())
        {
            EXPECT_FALSE(box.m_Shown) << box.m_Text.substr(0, 2000);
        }
        else
        {
            EXPECT_TRUE(box.m_Shown);
            EXPECT_EQ("Skin Parsing Error", box.m_Title);
            EXPECT_NE(std::string::npos, box.m_Text.find(c.message)) << box.m_Text.substr(0, 2000);
        }
        CocoaStandInClearModalSteps();
        m_Window.SetShowReport(false);
        if (c.loads)
        {
            EXPECT_EQ(c.items, budget.GetCount());
            EXPECT_NE(nullptr, m_Window.GetNativeHandle());
            // What the model met as it was enabled stays in the window's log: in a loop row its loop, once, by name.
            const std::string loadErrors = ErrorTexts();
            EXPECT_GE(1, m_Window.GetMessageLog().GetMessageCount(Zolva::Core::IMessageLog::kError)) << loadErrors;
            if (!loadErrors.empty())
            {
                EXPECT_FALSE(c.changeMessage.empty()) << loadErrors;
                EXPECT_EQ(0u, loadErrors.find(Loop(""))) << loadErrors;
            }
            m_Window.GetMessageLog().Clear();
            EXPECT_EQ(c.readBack, ValueAfterSetting(c.set, c.value, c.read));
            const std::string errors = ErrorTexts();
            if (c.changeMessage.empty())
                EXPECT_EQ("", errors);
            else
                EXPECT_NE(std::string::npos, errors.find(c.changeMessage)) << errors;
            // One Error for the change.
            EXPECT_EQ(c.changeMessage.empty() ? 0 : 1,
                      m_Window.GetMessageLog().GetMessageCount(Zolva::Core::IMessageLog::kError));
        }
        m_Window.Destroy();

        // The same window goes on loading a good skin; the items are gone with the skin.
        budget.LowerMaxItems(bound);
        budget.LowerMaxElements(elements);
        ASSERT_TRUE(Create(good));
        EXPECT_EQ(0, budget.GetCount());
        EXPECT_EQ(0, budget.GetElementCount());
        EXPECT_NE(nullptr, Param("gain"));
        m_Window.Destroy();
    }
}
