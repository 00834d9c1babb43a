/*
 * Checks how a pool hands out raw storage, counts references and ends the life of the proxies
 * built in it. A test asks for an address, builds a proxy there with placement new, and the proxy
 * joins the pool passed to its constructor. From then on the pool owns it: the last Release runs
 * the destructors, so no test deletes a proxy itself.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASProxyPool.h"

#include "CountingProxy.h"
#include "ProxyTestFixture.h"

#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/Scripting/AppEngineAngelScript/ProxyKinds.h"

#include <gtest/gtest.h>

#include <new>

namespace {

using namespace Zolva::AppEngineAngelScript;
using AppEngineAngelScriptTest::CCountingParamProxy;
using Zolva::DataModel::Objects::CCaptureParam;

TEST(CASProxyPoolTest, APoolWithoutStorageHasNoAddress)
{
    for (int size : {0, -8})
    {
        CASProxyPool* pool = new CASProxyPool(size);
        for (int offset : {0, 1, 8, 64, -1})
            EXPECT_EQ(nullptr, pool->GetAddress(offset)) << size << " " << offset;
        EXPECT_EQ(0, pool->GetProxyCount());
        EXPECT_EQ(1, pool->GetRefCount());
        pool->Release();
    }
}

TEST(CASProxyPoolTest, AddressesStayInsideTheStorage)
{
    const int proxySize = GetProxySize(kProxyParam);
    CASProxyPool* pool = new CASProxyPool(2 * proxySize);
    // A range is inside when its offset is not negative and offset plus size is at most 2 *
    // proxySize. Offset proxySize + 1 with size proxySize ends one byte too far, while 2 *
    // proxySize - 1 with size 1 is the very last byte. In the 0x7fffffff row, offset plus size
    // would overflow an int.
    const struct
    {
        int offset;
        int size;
        bool inside;
    } cases[] = {
        {0, proxySize, true},           {proxySize, proxySize, true},      {proxySize + 1, proxySize, false},
        {2 * proxySize, proxySize, false}, {2 * proxySize - 1, 1, true},   {-1, 1, false},
        {0, 2 * proxySize, true},       {0, 2 * proxySize + 1, false},     {0x7fffffff, proxySize, false},
    };
    unsigned char* start = static_cast<unsigned char*>(pool->GetAddress(0, 1));
    ASSERT_NE(nullptr, start);
    for (const auto& c : cases)
    {
        void* address = pool->GetAddress(c.offset, c.size);
        if (c.inside)
            EXPECT_EQ(start + c.offset, address) << c.offset << " " << c.size;
        else
            EXPECT_EQ(nullptr, address) << c.offset << " " << c.size;
    }
    pool->Release();
}

TEST(CASProxyPoolTest, TheLastReleaseInvalidatesThenDestroysEveryProxyInCreationOrder)
{
    CCaptureParam a;
    CCaptureParam b;
    std::vector<std::string> journal;
    const int size = static_cast<int>(sizeof(CCountingParamProxy));
    CASProxyPool* pool = new CASProxyPool(2 * size);
    new (pool->GetAddress(0, size)) CCountingParamProxy(pool, &a, journal, "a");
    new (pool->GetAddress(size, size)) CCountingParamProxy(pool, &b, journal, "b");
    ASSERT_EQ(2, pool->GetProxyCount());
    EXPECT_EQ(1, pool->GetProxy(0)->GetKind());
    pool->AddRef();
    pool->Release();
    EXPECT_TRUE(journal.empty());
    pool->InvalidateAll();
    EXPECT_EQ((std::vector<std::string>{"a invalidated", "b invalidated"}), journal);
    journal.clear();
    // The last release invalidates both proxies again, although InvalidateAll has already run, and
    // destroys the first only after that.
    pool->Release();
    EXPECT_EQ((std::vector<std::string>{"a invalidated", "b invalidated", "a destroyed", "b destroyed"}), journal);
}

class CASProxyPoolScriptTest : public AppEngineAngelScriptTest::CProxyTestFixture
{
};

TEST_F(CASProxyPoolScriptTest, AHandleOnOneMemberKeepsTheWholePoolAfterTheModelIsWithdrawn)
{
    CCaptureParam a;
    CCaptureParam b;
    a.GetParamInfo().SetMax(1.0);
    std::vector<std::string> journal;
    const int size = static_cast<int>(sizeof(CCountingParamProxy));
    CASProxyPool* pool = new CASProxyPool(2 * size);
    auto* first = new (pool->GetAddress(0, size)) CCountingParamProxy(pool, &a, journal, "a");
    new (pool->GetAddress(size, size)) CCountingParamProxy(pool, &b, journal, "b");
    Expose("Qz::Param a", first);
    ASSERT_TRUE(m_Engine.AddScriptText("globals", "Qz::Param@ g_Kept;", nullptr));
    ASSERT_TRUE(m_Engine.BuildModule(nullptr)) << AllMessages();
    // Storing the handle adds a reference that is counted on the pool, hence the two below; the
    // second assignment writes through to the parameter, whose maximum of 1.0 admits 0.5.
    ASSERT_TRUE(Run("@g_Kept = @a; g_Kept = 0.5;")) << AllMessages();
    EXPECT_EQ(0.5, a.GetValue());
    EXPECT_EQ(2, pool->GetRefCount());

    // The model is withdrawn: its engine invalidates and releases the pool; the script still holds it.
    pool->InvalidateAll();
    pool->Release();
    EXPECT_EQ((std::vector<std::string>{"a invalidated", "b invalidated"}), journal);
    EXPECT_EQ(1, pool->GetRefCount());
    // The proxy's memory still exists but its target is gone, so the write ends in a script
    // exception and the parameter keeps 0.5.
    EXPECT_FALSE(Run("g_Kept = 0.25;"));
    EXPECT_EQ(1, DeadObjectAccesses()) << AllMessages();
    EXPECT_EQ(0.5, a.GetValue());

    journal.clear();
    // Clearing the handle drops the last reference, so both proxies go, although the script only
    // ever held the first.
    ASSERT_TRUE(Run("@g_Kept = null;")) << AllMessages();
    EXPECT_EQ((std::vector<std::string>{"a invalidated", "b invalidated", "a destroyed", "b destroyed"}), journal);
}

} // namespace
