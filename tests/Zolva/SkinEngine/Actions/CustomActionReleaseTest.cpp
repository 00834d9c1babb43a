// The link step of a registered action type binds every id the action found: when one of them leaves the model (a
// collection item withdrawing its objects), an action that can give objects back (ICustomActionRelease) gets that
// id, any other action is disconnected as a whole, before the object goes.

#include "Zolva/SkinEngine/Actions/CustomActionTestSupport.h"

#include "Zolva/SkinEngine/Actions/ICustomActionRelease.h"
#include "Zolva/SkinEngine/Collections/CSkinCollection.h"
#include "Zolva/SkinEngine/Factory/SkinModelFactoryTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace CustomActionTest;
using namespace SkinModelFactoryTest;

namespace {

// A fake action that gives objects back one by one.
class CReleasingFakeAction : public CFakeAction, public Zolva::AppEngine::ICustomActionRelease
{
public:
    CReleasingFakeAction(SActionJournal& journal, std::string targets)
        : CFakeAction(journal, std::move(targets)), m_pJournal(&journal)
    {
    }
    void ReleaseObject(const char* id) override { m_pJournal->events.push_back(std::string("release ") + id); }

private:
    SActionJournal* m_pJournal;
};

class CReleasingFakeActionFactory : public CFakeActionFactory
{
public:
    explicit CReleasingFakeActionFactory(SActionJournal& journal) : CFakeActionFactory(journal), m_pJournal(&journal) {}
    Zolva::AppEngine::ICustomAction* CreateAction(const IConstNamedAttributes& attributes) const override
    {
        const char* targets = attributes.GetValue("targets");
        return new CReleasingFakeAction(*m_pJournal, targets ? targets : "");
    }

private:
    SActionJournal* m_pJournal;
};

// An owner model with the collection "list" of three items (each with x and y) and one action of the given type.
struct SReleaseModel : CFactoryFixture
{
    bool Load(Zolva::AppEngine::ICustomActionFactory* actionFactory, const char* targets)
    {
        EXPECT_TRUE(factory.AddCustomActionFactory("Fake", actionFactory, true));
        return factory.ParseModelBuffer(
            ModelText(std::string("<PARAM id='master'/>"
                                  "<COLLECTION id='list' count='3'><PARAM id='$item_id$.x'/><PARAM id='$item_id$.y'/>"
                                  "</COLLECTION><ACTION type='Fake' id='act' targets='") +
                      targets + "'/>")
                .c_str(),
            false);
    }
    void Shrink(int count)
    {
        dynamic_cast<Zolva::AppEngine::CSkinCollection*>(Find<Zolva::DataModel::ICollection>(model, "list"))
            ->SetCount(count);
    }
    // The journal's events from the link step on.
    std::vector<std::string> EventsAfterConnect(const SActionJournal& journal) const
    {
        std::vector<std::string> events;
        bool connected = false;
        for (const std::string& event : journal.events)
        {
            connected = connected || event.rfind("connect", 0) == 0;
            if (connected)
                events.push_back(event);
        }
        return events;
    }
};

} // namespace

TEST(CustomActionRelease, AnActionThatGivesObjectsBackGetsEachLeavingIdOnce)
{
    SActionJournal journal;
    SReleaseModel m;
    // The id it cannot find fails its link step (and the load), and binds nothing.
    EXPECT_FALSE(m.Load(new CReleasingFakeActionFactory(journal), "master;list[2].x;list[2].y;list[1].x;missing"));
    m.Shrink(2);
    m.Shrink(1);
    m.Shrink(3);
    m.Shrink(1);
    std::vector<std::string> events = m.EventsAfterConnect(journal);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ("connect master,list[2].x,list[2].y,list[1].x -> 0", events.front());
    // An item withdraws its objects in the dictionary's order.
    std::sort(events.begin() + 1, events.end());
    EXPECT_EQ((std::vector<std::string>{"release list[1].x", "release list[2].x", "release list[2].y"}),
              std::vector<std::string>(events.begin() + 1, events.end()));
}

TEST(CustomActionRelease, AnyOtherActionIsDisconnectedOnceWhenTheFirstOfItsObjectsLeaves)
{
    SActionJournal journal;
    SReleaseModel m;
    ASSERT_TRUE(m.Load(new CFakeActionFactory(journal), "master;list[2].x;list[1].x"));
    m.Shrink(2);
    m.Shrink(1);
    EXPECT_EQ((std::vector<std::string>{"connect master,list[2].x,list[1].x -> 1", "disconnect"}),
              m.EventsAfterConnect(journal));
    // The model's own disconnection still reaches the action.
    m.model.DisconnectAll();
    EXPECT_EQ("disconnect", journal.events.back());
}

TEST(CustomActionRelease, AnActionOfTheOwnersObjectsOnlyIsNotReleased)
{
    SActionJournal journal;
    SReleaseModel m;
    ASSERT_TRUE(m.Load(new CFakeActionFactory(journal), "master"));
    m.Shrink(0);
    EXPECT_EQ((std::vector<std::string>{"connect master -> 1"}), m.EventsAfterConnect(journal));
}
