/*
 * Checks the proxies through which scripts use curves and surfaces: calling one evaluates its
 * function, assigning one copies the function, and using an invalidated one raises a script
 * exception. The fixture places eight proxies in one pool, a writable and a read-only one for each
 * of four capture objects, and exposes them to scripts by name. Both proxies of a pair refer to
 * the same capture object, so a write through a is visible through ca. Results are read from the
 * script's return value or straight from the capture objects.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureCurveProxy.h"

#include "ProxyTestFixture.h"

#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurface.h"
#include "Zolva/Math/Functions/CConstantBinaryFunction.h"
#include "Zolva/Math/Functions/CConstantFunction.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureSurfaceProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASProxyPool.h"
#include "Zolva/Scripting/AppEngineAngelScript/ProxyKinds.h"

#include <gtest/gtest.h>

#include <new>

namespace {

using namespace Zolva::AppEngineAngelScript;
using Zolva::DataModel::Objects::CCaptureCurve;
using Zolva::DataModel::Objects::CCaptureSurface;
using Zolva::Math::CConstantBinaryFunction;
using Zolva::Math::CConstantFunction;

// Two curves and two surfaces, each pair exposed writable ("a", "b") and read-only ("ca", "cb").
class CASCaptureCurveProxyTest : public AppEngineAngelScriptTest::CProxyTestFixture
{
protected:
    void SetUp() override
    {
        CProxyTestFixture::SetUp();
        // Four different constants let a result tell which function was evaluated: sa plus csb
        // gives 3 + 4 = 7.
        m_CurveA.SetValue(CConstantFunction(1.0));
        m_CurveB.SetValue(CConstantFunction(2.0));
        m_SurfaceA.SetValue(CConstantBinaryFunction(3.0));
        m_SurfaceB.SetValue(CConstantBinaryFunction(4.0));
        // Every slot takes the larger of the two sizes, so one stride serves curves and surfaces
        // alike. The pool holds exactly eight such slots; another proxy needs a larger factor
        // below.
        const int size = GetProxySize(kProxySurface) > GetProxySize(kProxyCurve) ? GetProxySize(kProxySurface)
                                                                                 : GetProxySize(kProxyCurve);
        m_Pool = new CASProxyPool(8 * size);
        int offset = 0;
        // Hands out the next free slot on each call, at offsets 0, size, 2 * size and so on, so it
        // must be called once per proxy.
        auto next = [&] {
            void* address = m_Pool->GetAddress(offset, size);
            offset += size;
            return address;
        };
        // Placement new puts the proxies into the pool's memory, so these pointers must not be
        // passed to delete.
        m_A = new (next()) CASCaptureCurveProxy(m_Pool, &m_CurveA);
        m_B = new (next()) CASCaptureCurveProxy(m_Pool, &m_CurveB);
        m_CA = new (next()) CASConstCaptureCurveProxy(m_Pool, &m_CurveA);
        m_CB = new (next()) CASConstCaptureCurveProxy(m_Pool, &m_CurveB);
        m_SA = new (next()) CASCaptureSurfaceProxy(m_Pool, &m_SurfaceA);
        m_SB = new (next()) CASCaptureSurfaceProxy(m_Pool, &m_SurfaceB);
        m_CSA = new (next()) CASConstCaptureSurfaceProxy(m_Pool, &m_SurfaceA);
        m_CSB = new (next()) CASConstCaptureSurfaceProxy(m_Pool, &m_SurfaceB);
        // Keep the type in each declaration in step with the proxy's class: it is text, which the
        // C++ compiler does not check against the pointer.
        Expose("Qz::Curve a", m_A);
        Expose("Qz::Curve b", m_B);
        Expose("Qz::ConstCurve ca", m_CA);
        Expose("Qz::ConstCurve cb", m_CB);
        Expose("Qz::Surface sa", m_SA);
        Expose("Qz::Surface sb", m_SB);
        Expose("Qz::ConstSurface csa", m_CSA);
        Expose("Qz::ConstSurface csb", m_CSB);
    }

    CCaptureCurve m_CurveA;
    CCaptureCurve m_CurveB;
    CCaptureSurface m_SurfaceA;
    CCaptureSurface m_SurfaceB;
    CASCaptureCurveProxy* m_A = nullptr;
    CASCaptureCurveProxy* m_B = nullptr;
    CASConstCaptureCurveProxy* m_CA = nullptr;
    CASConstCaptureCurveProxy* m_CB = nullptr;
    CASCaptureSurfaceProxy* m_SA = nullptr;
    CASCaptureSurfaceProxy* m_SB = nullptr;
    CASConstCaptureSurfaceProxy* m_CSA = nullptr;
    CASConstCaptureSurfaceProxy* m_CSB = nullptr;
};

TEST_F(CASCaptureCurveProxyTest, CallsEvaluateAndAssignmentsCopyTheFunction)
{
    // The kinds are pinned as plain numbers, so renumbering them fails here.
    EXPECT_EQ(5, m_A->GetKind());
    EXPECT_EQ(6, m_CA->GetKind());
    EXPECT_EQ(7, m_SA->GetKind());
    EXPECT_EQ(8, m_CSA->GetKind());
    const struct
    {
        const char* script;
        double result;
    } cases[] = {
        {"return a(0.5);", 1.0},
        {"return cb(7.0);", 2.0},
        {"return sa(0.0, 1.0) + csb(2.0, 3.0);", 7.0},
        {"a = b; return a(0.0);", 2.0},
        {"a = cb; return ca(0.0);", 2.0},
        {"a = a; return a(0.0);", 1.0},
        {"sa = sb; return csa(1.0, 1.0);", 4.0},
        {"sa = csb; return sa(0.0, 0.0);", 4.0},
        {"sa = sa; return sa(0.0, 0.0);", 3.0},
    };
    for (const auto& c : cases)
    {
        // Earlier cases overwrite a and sa, so both are reset each time. No case assigns to b or
        // sb, which keep 2 and 4.
        m_CurveA.SetValue(CConstantFunction(1.0));
        m_SurfaceA.SetValue(CConstantBinaryFunction(3.0));
        EXPECT_EQ(c.result, RunForDouble(c.script)) << c.script;
    }
    // The curve keeps a copy of its own: changing the source later leaves it.
    ASSERT_TRUE(Run("a = b;"));
    m_CurveB.SetValue(CConstantFunction(9.0));
    EXPECT_EQ(2.0, m_CurveA.GetValue().GetValue(0.0));
}

TEST_F(CASCaptureCurveProxyTest, ADeadOperandRaisesOnceAndLeavesTheTargetAsItWas)
{
    // Invalidate affects the proxy, not the curve or surface behind it. Only the read-only proxies
    // used as sources are dead at first; the targets a and sa stay alive.
    m_CB->Invalidate();
    m_CSB->Invalidate();
    const char* scripts[] = {"a = cb;", "sa = csb;", "double x = cb(1.0);", "double x = csb(1.0, 2.0);"};
    for (const char* script : scripts)
    {
        // Cleared for each script, so the count of 1 below belongs to that script alone.
        m_Log.Clear();
        EXPECT_FALSE(Run(script)) << script;
        EXPECT_EQ(1, DeadObjectAccesses()) << script << "\n" << AllMessages();
    }
    // Still the starting values 1 and 3, not the sources' 2 and 4: the exception comes before any
    // write.
    EXPECT_EQ(1.0, m_CurveA.GetValue().GetValue(0.0));
    EXPECT_EQ(3.0, m_SurfaceA.GetValue().GetValue(0.0, 0.0));

    // A dead target with a dead source: still one exception, nothing written.
    m_A->Invalidate();
    m_Log.Clear();
    EXPECT_FALSE(Run("a = cb;"));
    EXPECT_EQ(1, DeadObjectAccesses());
    // The read-only proxy still evaluates the curve although the writable one on the same curve is
    // dead: 1 - 1 = 0.
    EXPECT_EQ(0.0, m_CA->OpCall(0.0) - 1.0);
    EXPECT_EQ(1.0, m_CurveA.GetValue().GetValue(0.0));
}

} // namespace
