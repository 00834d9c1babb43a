#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureStringProxy.h"

#include "ProxyTestFixture.h"

#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASProxyPool.h"
#include "Zolva/Scripting/AppEngineAngelScript/ProxyKinds.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

namespace {

using namespace Zolva::AppEngineAngelScript;
using Zolva::DataModel::Objects::CCaptureString;

// A writable string "s" with a read-only view "own" of it, a second writable string "t" with a read-only view
// "r", all in one pool.
class CASCaptureStringProxyTest : public AppEngineAngelScriptTest::CProxyTestFixture
{
protected:
    void SetUp() override
    {
        CProxyTestFixture::SetUp();
        m_S.SetValue("ab");
        m_T.SetValue("xy");
        const int size = GetProxySize(kProxyString);
        m_Pool = new CASProxyPool(4 * size);
        m_SProxy = new (m_Pool->GetAddress(0, size)) CASCaptureStringProxy(m_Pool, &m_S);
        m_TProxy = new (m_Pool->GetAddress(size, size)) CASCaptureStringProxy(m_Pool, &m_T);
        m_RProxy = new (m_Pool->GetAddress(2 * size, size)) CASConstCaptureStringProxy(m_Pool, &m_T);
        m_OwnProxy = new (m_Pool->GetAddress(3 * size, size)) CASConstCaptureStringProxy(m_Pool, &m_S);
        Expose("Qz::String s", m_SProxy);
        Expose("Qz::ConstString own", m_OwnProxy);
        Expose("Qz::String t", m_TProxy);
        Expose("Qz::ConstString r", m_RProxy);
    }
    std::string Value(const CCaptureString& string) const
    {
        return string.GetValue() ? string.GetValue() : "";
    }

    CCaptureString m_S;
    CCaptureString m_T;
    CASCaptureStringProxy* m_SProxy = nullptr;
    CASCaptureStringProxy* m_TProxy = nullptr;
    CASConstCaptureStringProxy* m_RProxy = nullptr;
    CASConstCaptureStringProxy* m_OwnProxy = nullptr;
};

TEST_F(CASCaptureStringProxyTest, OperatorsReadAndWriteTheStrings)
{
    EXPECT_EQ(3, m_SProxy->GetKind());
    EXPECT_EQ(4, m_RProxy->GetKind());
    const struct
    {
        const char* script;
        const char* s;
    } cases[] = {
        {"s = \"new\";", "new"},
        {"s = r;", "xy"},
        {"s += r;", "abxy"},
        {"s += \"!\";", "ab!"},
        {"s = own;", "ab"},
        {"s += own;", "abab"},
        {"string x = s; s = x + \".\";", "ab."},
        {"s = r + own;", "xyab"},
        {"s = s + \"-\" + r;", "ab-xy"},
        {"s = \"\";", ""},
        // Between two writable strings, and a string with itself.
        {"s = t;", "xy"},
        {"s += t;", "abxy"},
        {"s = s;", "ab"},
        {"s += s;", "abab"},
        {"s += s; s += s;", "abababab"},
        {"s = t + s;", "xyab"},
        {"s = s + t;", "abxy"},
        {"s = own; s += own;", "abab"},
        {"s = r + s;", "xyab"},
        {"string x = s + t + r; s = x;", "abxyxy"},
    };
    for (const auto& c : cases)
    {
        m_S.SetValue("ab");
        ASSERT_TRUE(Run(c.script)) << c.script << "\n" << AllMessages();
        EXPECT_EQ(c.s, Value(m_S)) << c.script;
        EXPECT_EQ("xy", Value(m_T)) << c.script;
    }
    m_S.SetValue(nullptr);
    ASSERT_TRUE(Run("s += \"z\";"));
    EXPECT_EQ("z", Value(m_S));
}

// A script grows a model string within its run's bounds: past its memory the write is refused with "Out of
// memory" (or the run stops for its time first, as each write copies the whole value) and the model keeps its
// last value, whichever operator grows it.
TEST_F(CASCaptureStringProxyTest, GrowingAModelStringIsBoundedByTheRunsMemory)
{
    const struct
    {
        const char* script;
        const char* last;
    } cases[] = {
        {"for (int i = 0; i < 31; ++i) s += s;", "s += s"},
        {"for (int i = 0; i < 31; ++i) s += own;", "s += own"},
        {"for (int i = 0; i < 31; ++i) s = s + s;", "s = s + s"},
        {"for (int i = 0; i < 31; ++i) { string x = s; s += x; }", "s += string"},
        {"for (int i = 0; i < 31; ++i) { t = s; s += t; }", "s = t"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.last);
        m_S.SetValue("ab");
        m_Log.Clear();
        EXPECT_FALSE(Run(c.script));
        EXPECT_LE(1, CountMessages("Out of memory") + CountMessages("Script stopped")) << AllMessages();
        const std::string kept = Value(m_S);
        // Doublings of "ab" only, and well within the bound.
        EXPECT_LE(kept.size(), std::size_t(64) << 20);
        EXPECT_EQ(0u, kept.size() & (kept.size() - 1)) << kept.size() / 2;
        EXPECT_EQ(std::string::npos, kept.find("aa"));
    }
}

TEST_F(CASCaptureStringProxyTest, ADeadOperandReadsAsEmpty)
{
    m_RProxy->Invalidate();
    ASSERT_EQ(nullptr, m_RProxy->GetSource());
    EXPECT_FALSE(Run("s = r;"));
    EXPECT_EQ(1, DeadObjectAccesses()) << AllMessages();
    EXPECT_EQ("", Value(m_S));

    // From native code the operations go on with the empty string.
    m_S.SetValue("ab");
    EXPECT_EQ("ab", m_SProxy->OpAddProxy(*m_RProxy));
    m_SProxy->OpAddAssignProxy(*m_RProxy);
    EXPECT_EQ("ab", Value(m_S));

    m_SProxy->Invalidate();
    EXPECT_EQ("", m_SProxy->GetValue());
    m_SProxy->OpAssignString("lost");
    EXPECT_EQ("ab", Value(m_S));
}

} // namespace
