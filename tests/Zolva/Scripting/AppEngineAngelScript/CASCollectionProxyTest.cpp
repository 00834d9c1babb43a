/*
 * Checks that a collection's script proxy keeps its item proxies in step with the items, above all
 * when the collection shrinks under a script that still uses one. Each item has a pool of its own,
 * which the collection proxy holds and a script handle can hold too. The collection, the begin and
 * end commands and the counting item proxies write into one shared journal, so a test can compare
 * the exact order of events. Proxies must be invalidated before their items are destroyed, while
 * freeing their memory may wait for the last user.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASCollectionProxy.h"

#include "CTestCollectionEvents.h"
#include "CountingProxy.h"
#include "ProxyTestFixture.h"

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASConstActionProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASProxyPool.h"
#include "Zolva/Scripting/AppEngineAngelScript/ProxyKinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace Zolva::AppEngineAngelScript;
using AppEngineAngelScriptTest::CCountingParamProxy;
using Zolva::DataModel::Objects::CCaptureParam;

// A collection of parameters that announces a new count before it changes its items and notifies after, and
// writes the removal of items into the journal.
class CTestParamCollection : public AppEngineAngelScriptTest::CTestCollectionEvents
{
public:
    explicit CTestParamCollection(std::vector<std::string>& journal) : m_Journal(journal) {}

    int GetCount() const override { return static_cast<int>(m_Items.size()); }

    void SetCount(int count)
    {
        // Listeners get the new count while the old items still exist, which is their chance to
        // cut off the proxies with an index of count or above.
        m_CountChanging.Notify(count);
        if (count < GetCount())
            m_Journal.push_back("items removed");
        // Shrinking destroys the items at the tail here; growing appends null pointers, which the
        // loop below fills.
        m_Items.resize(static_cast<std::size_t>(count));
        for (auto& item : m_Items)
            if (!item)
            {
                item.reset(new CCaptureParam());
                // A maximum of 10 lets the tests write values such as 7.0 without clamping.
                item->GetParamInfo().SetMax(10.0);
            }
        m_CountChanged.Notify();
    }
    CCaptureParam& GetItem(int index) { return *m_Items[static_cast<std::size_t>(index)]; }
    void Shrink() { SetCount(3); }

private:
    std::vector<std::string>& m_Journal;
    std::vector<std::unique_ptr<CCaptureParam>> m_Items;
};

// A collection "items" of five parameters with one counting proxy per item, an action "shrink" that shrinks it
// to three, and a script global g_Kept for a handle.
class CASCollectionProxyTest : public AppEngineAngelScriptTest::CProxyTestFixture
{
public:
    // The proxy runs this command when it hears of a coming count change and OnEnd when the change
    // is done, so the two entries frame what happens in between.
    void OnBegin() { m_Journal.push_back("begin"); }
    void OnEnd() { m_Journal.push_back("end"); }

protected:
    void SetUp() override
    {
        CProxyTestFixture::SetUp();
        AngelScript::asIScriptEngine* engine = m_Engine.GetScriptEngine();
        ASSERT_TRUE(RegisterCollectionProxyType(engine, "Items", "Param"));
        m_Collection.SetCount(5);
        // This pool holds just the collection proxy and the action proxy; the items live in the
        // pools that SetItemCount creates, so that must come before PlaceItem.
        m_Pool = new CASProxyPool(GetProxySize(kProxyCollection) + GetProxySize(kProxyAction));
        m_Proxy = new (m_Pool->GetAddress(0, GetProxySize(kProxyCollection)))
            CASCollectionProxy(m_Pool, &m_Collection, kItemSize, &m_Begin, &m_End);
        auto* shrink = new (m_Pool->GetAddress(GetProxySize(kProxyCollection), GetProxySize(kProxyAction)))
            CASConstActionProxy(m_Pool, &m_ShrinkAction);
        m_Proxy->SetItemCount(m_Collection.GetCount());
        for (int i = 0; i < m_Proxy->GetItemCount(); ++i)
            PlaceItem(i);
        Expose("Qz::Items items", m_Proxy);
        Expose("Qz::Action shrink", shrink);
        // Use keeps a reference to its item across shrink() and then writes to it, which puts a
        // removal in the middle of a running script call.
        ASSERT_TRUE(m_Engine.AddScriptText("globals", "Qz::Param@ g_Kept;\n"
                                                      "void Use(Qz::Param& p) { shrink(); p = 0.5; }",
                                           nullptr));
        ASSERT_TRUE(m_Engine.BuildModule(nullptr)) << AllMessages();
        m_Journal.clear();
    }
    void TearDown() override
    {
        // A handle left in the global would hold its item's pool, so it is dropped while the
        // engine can still run scripts.
        Run("@g_Kept = null;");
        CProxyTestFixture::TearDown();
    }
    void PlaceItem(int index)
    {
        CASProxyPool* pool = m_Proxy->GetItemPool(index);
        m_Names.push_back("item" + std::to_string(index));
        new (pool->GetAddress(0, kItemSize))
            CCountingParamProxy(pool, &m_Collection.GetItem(index), m_Journal, m_Names.back().c_str());
    }

    // The items are counting proxies, so the item pools take the size of that class and not one
    // from GetProxySize.
    static constexpr int kItemSize = static_cast<int>(sizeof(CCountingParamProxy));
    std::vector<std::string> m_Journal;
    std::vector<std::string> m_Names;
    // Declared after m_Journal, to which it keeps a reference, so the journal is built first and
    // destroyed last.
    CTestParamCollection m_Collection{m_Journal};
    Zolva::Core::TCommand<CASCollectionProxyTest> m_Begin{this, &CASCollectionProxyTest::OnBegin};
    Zolva::Core::TCommand<CASCollectionProxyTest> m_End{this, &CASCollectionProxyTest::OnEnd};
    // A script's shrink() travels through the action and this command to Shrink, and so to
    // SetCount(3).
    Zolva::Core::TCommand<CTestParamCollection> m_ShrinkCommand{&m_Collection, &CTestParamCollection::Shrink};
    Zolva::DataModel::Objects::CAction m_ShrinkAction{&m_ShrinkCommand, false};
    CASCollectionProxy* m_Proxy = nullptr;
};

TEST_F(CASCollectionProxyTest, ScriptsIndexTheItemsProxies)
{
    EXPECT_EQ(10, m_Proxy->GetKind());
    ASSERT_TRUE(Run("items[2] = 7.0; items[4] += 2.0;")) << AllMessages();
    EXPECT_EQ(7.0, m_Collection.GetItem(2).GetValue());
    EXPECT_EQ(2.0, m_Collection.GetItem(4).GetValue());
    EXPECT_EQ(m_Proxy->GetItemPool(3)->GetProxy(0), m_Proxy->OpIndex(3));
    EXPECT_EQ(nullptr, m_Proxy->OpIndex(5));
    // The largest unsigned index would be -1 as a signed int; it must be refused like any other
    // index past the end.
    EXPECT_EQ(nullptr, m_Proxy->OpIndex(0xffffffffu));
    EXPECT_FALSE(Run("items[5] = 1.0;"));
    // The run failed for want of a proxy, not because a proxy was dead, so no dead-object access
    // is counted.
    EXPECT_EQ(0, DeadObjectAccesses());
}

TEST_F(CASCollectionProxyTest, ShrinkingKillsTheProxiesOfTheRemovedItemsBeforeTheItemsGo)
{
    ASSERT_TRUE(Run("@g_Kept = @items[4];"));
    CASProxyPool* keptPool = m_Proxy->GetItemPool(4);
    // One reference belongs to the collection proxy, the other to the script's handle g_Kept.
    EXPECT_EQ(2, keptPool->GetRefCount());

    m_Collection.SetCount(3);
    // Nobody else holds item3's pool, so it is invalidated, then freed, which invalidates it once
    // more before destroying it. The handle holds item4's pool, so item4 is only invalidated. Both
    // are cut off before "items removed".
    EXPECT_EQ((std::vector<std::string>{"begin", "item3 invalidated", "item3 invalidated", "item3 destroyed",
                                        "item4 invalidated", "items removed", "end"}),
              m_Journal);
    EXPECT_EQ(3, m_Proxy->GetItemCount());
    EXPECT_EQ(1, keptPool->GetRefCount());

    // The kept handle answers as dead and keeps its pool until it is dropped.
    EXPECT_FALSE(Run("g_Kept = 1.0;"));
    EXPECT_EQ(1, DeadObjectAccesses()) << AllMessages();
    EXPECT_FALSE(Run("items[3] = 1.0;"));
    EXPECT_EQ(nullptr, m_Proxy->OpIndex(3));
    m_Journal.clear();
    ASSERT_TRUE(Run("@g_Kept = null;"));
    // Dropping the last reference frees the pool, with the same second invalidation followed by
    // the destruction.
    EXPECT_EQ((std::vector<std::string>{"item4 invalidated", "item4 destroyed"}), m_Journal);
}

TEST_F(CASCollectionProxyTest, GrowingAddsNoPoolsUntilTheRefresh)
{
    m_Collection.SetCount(3);
    m_Journal.clear();
    m_Collection.SetCount(5);
    EXPECT_EQ((std::vector<std::string>{"begin", "end"}), m_Journal);
    // The new items have no proxies yet, so the proxy stays at 3 and index 3 is still refused,
    // although the collection already counts 5.
    EXPECT_EQ(3, m_Proxy->GetItemCount());
    EXPECT_EQ(nullptr, m_Proxy->OpIndex(3));

    // The refresh adds empty pools: an item whose pool holds no proxy is not handed out.
    m_Proxy->SetItemCount(5);
    EXPECT_EQ(5, m_Proxy->GetItemCount());
    EXPECT_EQ(0, m_Proxy->GetItemPool(3)->GetProxyCount());
    EXPECT_EQ(nullptr, m_Proxy->OpIndex(3));
    EXPECT_FALSE(Run("items[3] = 1.0;"));
    PlaceItem(3);
    ASSERT_TRUE(Run("items[3] = 1.0;")) << AllMessages();
    EXPECT_EQ(1.0, m_Collection.GetItem(3).GetValue());
}

TEST_F(CASCollectionProxyTest, AnItemAScriptStillUsesOutlivesAShrinkTheScriptCaused)
{
    ASSERT_TRUE(Run("items[4] = 2.0;"));
    // The run fails after shrink() returns, when Use writes 0.5 through the now dead item4.
    EXPECT_FALSE(Run("Use(items[4]);"));
    EXPECT_EQ(1, DeadObjectAccesses()) << AllMessages();
    EXPECT_EQ(3, m_Proxy->GetItemCount());
    // Invalidated by the shrink, freed only once no script runs.
    EXPECT_EQ((std::vector<std::string>{"begin", "item3 invalidated", "item4 invalidated", "items removed",
                                        "end"}),
              m_Journal);
    m_Journal.clear();
    // The count is already 3, so no item goes and "items removed" is absent. The change
    // notification, now coming with no script running, frees the two pools left over from the
    // shrink.
    m_Collection.SetCount(3);
    EXPECT_EQ((std::vector<std::string>{"begin", "item3 invalidated", "item3 destroyed", "item4 invalidated",
                                        "item4 destroyed", "end"}),
              m_Journal);
}

TEST_F(CASCollectionProxyTest, InvalidationStopsListeningAndDropsEveryItem)
{
    m_Proxy->Invalidate();
    EXPECT_EQ(nullptr, m_Proxy->GetCollection());
    EXPECT_EQ(0, m_Proxy->GetItemCount());
    m_Journal.clear();
    m_Collection.SetCount(2);
    // The collection still records its own removal, but without "begin", "end" or item entries,
    // since the proxy no longer hears it.
    EXPECT_EQ((std::vector<std::string>{"items removed"}), m_Journal);
    EXPECT_FALSE(Run("items[0] = 1.0;"));
}

TEST_F(CASCollectionProxyTest, ATypeWithoutItemTypeHasNoIndex)
{
    AngelScript::asIScriptEngine* engine = m_Engine.GetScriptEngine();
    ASSERT_TRUE(RegisterCollectionProxyType(engine, "Bare", ""));
    ASSERT_TRUE(RegisterCollectionProxyType(engine, nullptr, nullptr));
    const char* scripts[] = {"Qz::Bare@ b; b[0];", "Qz::Collection@ c; c[0];"};
    for (const char* script : scripts)
    {
        std::unique_ptr<Zolva::AngelScriptEngine::IASScript> compiled(m_Engine.CompileScript(script, nullptr));
        EXPECT_EQ(nullptr, compiled) << script;
    }
    // The same type compiles when no index is used, so the failures above come from the index and
    // not from an unknown type name. It also converts to the general Qz::Object handle.
    std::unique_ptr<Zolva::AngelScriptEngine::IASScript> compiled(
        m_Engine.CompileScript("Qz::Bare@ b; Qz::Object@ o = b;", nullptr));
    EXPECT_NE(nullptr, compiled) << AllMessages();
}

} // namespace
