/*
 * Runs small scripts and direct calls against the writable and the read-only script face of one
 * parameter, and checks the value left in the parameter, the number of its notifications and the
 * messages logged. Both proxies sit in one pool and point at the same parameter, so a write
 * through one is visible through the other. The table tests put the parameter back to 0.5 before
 * each writing row, since the rows share it. Invalidating the pool cuts both proxies off while the
 * parameter itself lives on.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureParamProxy.h"

#include "ProxyTestFixture.h"

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASProxyPool.h"
#include "Zolva/Scripting/AppEngineAngelScript/ProxyKinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <new>

namespace {

using namespace Zolva::AppEngineAngelScript;
using Zolva::DataModel::Objects::CCaptureParam;

// A parameter of range 0..1 with a read-only face and a writable one, both exposed to scripts, and a count of
// its value-set notifications.
class CASCaptureParamProxyTest : public AppEngineAngelScriptTest::CProxyTestFixture
{
protected:
    void SetUp() override
    {
        CProxyTestFixture::SetUp();
        m_Param.GetParamInfo().SetMax(1.0);
        m_Param.SetValue(0.5);
        // Listening starts after the initial SetValue, so m_Sets is still 0 when a test begins.
        m_Param.GetValueSetEvent().AddListener(m_SetListener);
        const int paramSize = GetProxySize(kProxyParam);
        // One block holds both proxies: the writable one at offset 0, the read-only one right
        // behind it at paramSize. The pool must be as large as the two sizes together.
        m_Pool = new CASProxyPool(paramSize + GetProxySize(kProxyConstParam));
        m_Proxy = new (m_Pool->GetAddress(0, paramSize)) CASCaptureParamProxy(m_Pool, &m_Param);
        m_ConstProxy = new (m_Pool->GetAddress(paramSize, GetProxySize(kProxyConstParam)))
            CASConstCaptureParamProxy(m_Pool, &m_Param);
        Expose("Qz::Param p", m_Proxy);
        Expose("Qz::ConstParam c", m_ConstProxy);
    }
    void TearDown() override
    {
        CProxyTestFixture::TearDown();
        // m_SetListener is declared after m_Param and so is destroyed before it; without the
        // removal the parameter would be left holding a pointer to a dead listener.
        m_Param.GetValueSetEvent().RemoveListener(&m_SetListener);
    }
    void OnValueSet() { ++m_Sets; }

    CCaptureParam m_Param;
    int m_Sets = 0;
    Zolva::Core::TCommand<CASCaptureParamProxyTest> m_SetListener{this, &CASCaptureParamProxyTest::OnValueSet};
    CASCaptureParamProxy* m_Proxy = nullptr;
    CASConstCaptureParamProxy* m_ConstProxy = nullptr;
};

TEST_F(CASCaptureParamProxyTest, ReadingOperatorsComputeWithTheValue)
{
    EXPECT_EQ(1, m_Proxy->GetKind());
    EXPECT_EQ(2, m_ConstProxy->GetKind());
    const struct
    {
        const char* script;
        double result;
    } cases[] = {
        {"return p;", 0.5},           {"return c;", 0.5},           {"return p + 1.0;", 1.5},
        {"return c - 2.0;", -1.5},    {"return c * 4.0;", 2.0},     {"return p / 4.0;", 0.125},
        {"double x = c; return x;", 0.5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, RunForDouble(c.script)) << c.script;
    EXPECT_EQ(0, m_Sets);
}

TEST_F(CASCaptureParamProxyTest, WritingOperatorsGoThroughTheParametersOwnSetValue)
{
    // Each row starts from 0.5, and the parameter clamps to 0..1: "p++" asks for 1.5 and ends at
    // 1.0, "p -= 3.0" asks for -2.5 and ends at 0.0. In the last row c reads the same parameter,
    // giving 0.5 + 0.125 = 0.625.
    const struct
    {
        const char* script;
        double result;
    } cases[] = {
        {"p = 0.25;", 0.25},  {"p = true;", 1.0},     {"p = false;", 0.0},   {"p++;", 1.0},
        {"p--;", 0.0},        {"p += 0.25;", 0.75},   {"p -= 0.25;", 0.25},  {"p *= 1.5;", 0.75},
        {"p /= 2.0;", 0.25},  {"p = 7.0;", 1.0},      {"p -= 3.0;", 0.0},    {"p = c + 0.125;", 0.625},
    };
    for (const auto& c : cases)
    {
        m_Param.SetValue(0.5);
        // Reset after SetValue, because restoring the value can itself notify the listener.
        m_Sets = 0;
        ASSERT_TRUE(Run(c.script)) << c.script << "\n" << AllMessages();
        EXPECT_EQ(c.result, m_Param.GetValue()) << c.script;
        // A compound operator reads, computes and writes once, so listeners hear of one change and
        // see no intermediate value.
        EXPECT_EQ(1, m_Sets) << c.script;
    }
}

TEST_F(CASCaptureParamProxyTest, IncrementStepsByOneAndLeavesTheClampToTheParameter)
{
    ASSERT_TRUE(Run("p++;"));
    EXPECT_EQ(1.0, m_Param.GetValue());
    ASSERT_TRUE(Run("p++; p++;"));
    EXPECT_EQ(1.0, m_Param.GetValue());
    // With room above the value the step shows unclamped: 2.5 becomes 3.5.
    m_Param.GetParamInfo().SetMax(10.0);
    m_Param.SetValue(2.5);
    ASSERT_TRUE(Run("p++;"));
    EXPECT_EQ(3.5, m_Param.GetValue());
}

TEST_F(CASCaptureParamProxyTest, AWriteByZeroOrOfANonFiniteValueRaisesAndWritesNothing)
{
    // 1e308 * 10.0 overflows to infinity, and infinity minus infinity is not a number. The divisor
    // 1e-320 is tiny but not zero, so that row passes the zero check and fails on its result, as
    // 0.5 / 1e-320 is beyond the range of a double.
    const struct
    {
        const char* script;
        const char* exception;
    } cases[] = {
        {"p = 1e308 * 10.0;", "Parameter value is not a finite number"},
        {"double big = 1e308; p = big * big - big * big;", "Parameter value is not a finite number"},
        {"p += 1e308 * 10.0;", "Parameter value is not a finite number"},
        {"p -= 1e308 * 10.0;", "Parameter value is not a finite number"},
        {"p *= 1e308 * 10.0;", "Parameter value is not a finite number"},
        {"p /= 0.0;", "Division by zero"},
        {"p /= 1e-320;", "Parameter value is not a finite number"},
        {"p = p / 0.0;", "Division by zero"},
        {"double x = c / 0.0;", "Division by zero"},
    };
    for (const auto& c : cases)
    {
        m_Param.SetValue(0.5);
        m_Sets = 0;
        m_Log.Clear();
        EXPECT_FALSE(Run(c.script)) << c.script;
        EXPECT_EQ(1, CountMessages((std::string("Exception: ") + c.exception).c_str())) << c.script << "\n"
                                                                                         << AllMessages();
        EXPECT_EQ(0.5, m_Param.GetValue()) << c.script;
        EXPECT_EQ(0, m_Sets) << c.script;
    }
    // Growing past the range is no fault: the parameter clamps a finite value.
    m_Param.SetValue(0.5);
    // 0.5 / 1e-300 is 5e299, huge but finite, so it reaches the parameter and is clamped to 1.0.
    ASSERT_TRUE(Run("p /= 1e-300;"));
    EXPECT_EQ(1.0, m_Param.GetValue());
}

TEST_F(CASCaptureParamProxyTest, ADeadParameterRaisesAndAnswersTheNeutralValue)
{
    m_Pool->InvalidateAll();
    EXPECT_EQ(nullptr, m_Proxy->GetTarget());
    EXPECT_EQ(nullptr, m_Proxy->GetSource());
    EXPECT_EQ(nullptr, m_ConstProxy->GetSource());
    // The count tells how often the operator touches the dead parameter: a plain read or
    // assignment once, "p++" and the compound assignments twice, for the read and then the write.
    const struct
    {
        const char* script;
        int exceptions;
    } cases[] = {
        {"double x = p + 1.0;", 1}, {"double x = c;", 1}, {"p = 0.25;", 1}, {"p = true;", 1}, {"p++;", 2},
        {"p += 0.25;", 2}, {"p /= 2.0;", 2}, {"double x = p / 0.0;", 1},
    };
    for (const auto& c : cases)
    {
        m_Log.Clear();
        EXPECT_FALSE(Run(c.script)) << c.script;
        EXPECT_EQ(c.exceptions, DeadObjectAccesses()) << c.script << "\n" << AllMessages();
    }
    EXPECT_EQ(0.5, m_Param.GetValue());
    EXPECT_EQ(0, m_Sets);
    // Used from native code: no script to stop, the neutral result.
    EXPECT_EQ(1.0, m_Proxy->OpAdd(1.0));
    // The neutral value is 0, so OpAdd(1.0) above gives 1.0 and OpSub(2.0) gives -2.0.
    EXPECT_EQ(-2.0, m_ConstProxy->OpSub(2.0));
    m_Proxy->OpAssign(0.25);
    EXPECT_EQ(0.5, m_Param.GetValue());
}

} // namespace
