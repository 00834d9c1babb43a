/*
 * Checks the functions that register proxy classes as AngelScript types, under their own names or
 * under a name given by the caller. The fixture has already registered the own types, so the tests
 * add only named ones such as Gain, place proxies in a pool and expose them as script globals.
 * Short scripts then use members and conversions, and their effect is read from script results,
 * the count of command runs and the message log. Where only the conversion rules matter, scripts
 * are compiled and not run.
 */
#include "Zolva/Scripting/AppEngineAngelScript/ProxyRegistration.h"

#include "ProxyTestFixture.h"

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureParamProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASConstActionProxy.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASProxyPool.h"
#include "Zolva/Scripting/AppEngineAngelScript/ProxyKinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

namespace {

using namespace Zolva::AppEngineAngelScript;
using Zolva::DataModel::Objects::CAction;
using Zolva::DataModel::Objects::CCaptureParam;

class ProxyRegistrationTest : public AppEngineAngelScriptTest::CProxyTestFixture
{
public:
    void OnAction() { ++m_Runs; }

protected:
    // Compiling is enough to test implicit conversions, since the compiler decides them from the
    // declared types. Ownership of the compiled script passes to the smart pointer, which deletes
    // it on return.
    bool Compiles(const char* script)
    {
        std::unique_ptr<Zolva::AngelScriptEngine::IASScript> compiled(m_Engine.CompileScript(script, nullptr));
        return compiled != nullptr;
    }

    int m_Runs = 0;
};

TEST_F(ProxyRegistrationTest, WithoutAnEngineNothingIsRegistered)
{
    // Lets the registrations with a common signature share one loop; the collection's takes a
    // further argument and is checked on its own below.
    typedef bool (*Registration)(AngelScript::asIScriptEngine*, const char*);
    const Registration registrations[] = {
        RegisterObjectProxyType,      RegisterConstParamProxyType,   RegisterParamProxyType,
        RegisterConstStringProxyType, RegisterStringProxyType,       RegisterConstCurveProxyType,
        RegisterCurveProxyType,       RegisterConstSurfaceProxyType, RegisterSurfaceProxyType,
        RegisterActionProxyType,      RegisterEventProxyType,
    };
    for (Registration registration : registrations)
    {
        EXPECT_FALSE(registration(nullptr, nullptr));
        EXPECT_FALSE(registration(nullptr, "Named"));
    }
    EXPECT_FALSE(RegisterCollectionProxyType(nullptr, nullptr, "Item"));
}

TEST_F(ProxyRegistrationTest, TypesLiveInQzAndTheDefaultNamespaceIsRestored)
{
    AngelScript::asIScriptEngine* engine = m_Engine.GetScriptEngine();
    // A namespace other than the global one shows that registration puts back what it found
    // instead of just clearing it.
    engine->SetDefaultNamespace("Outer");
    EXPECT_TRUE(RegisterParamProxyType(engine, "Gain"));
    EXPECT_STREQ("Outer", engine->GetDefaultNamespace());
    engine->SetDefaultNamespace("");
    const char* types[] = {"Object", "Event", "ConstParam", "Param", "ConstCurve", "Curve", "ConstSurface",
                           "Surface", "ConstString", "String", "Action", "Gain"};
    for (const char* type : types)
    {
        // A failed lookup gives a negative code, so a positive id means that the type exists.
        const int typeId = engine->GetTypeIdByDecl((std::string("Qz::") + type).c_str());
        ASSERT_GT(typeId, 0) << type;
        AngelScript::asITypeInfo* info = engine->GetTypeInfoById(typeId);
        EXPECT_STREQ("Qz", info->GetNamespace()) << type;
        // Reference types without a factory: scripts cannot create them.
        EXPECT_TRUE(info->GetFlags() & AngelScript::asOBJ_REF) << type;
        EXPECT_EQ(0u, info->GetFactoryCount()) << type;
    }
    EXPECT_FALSE(Run("Qz::Param@ p = Qz::Param();"));
}

TEST_F(ProxyRegistrationTest, ANamedTypeCarriesTheMembersAndConversionsOfItsKind)
{
    AngelScript::asIScriptEngine* engine = m_Engine.GetScriptEngine();
    ASSERT_TRUE(RegisterParamProxyType(engine, "Gain"));
    ASSERT_TRUE(RegisterActionProxyType(engine, "Reset"));
    CCaptureParam param;
    param.GetParamInfo().SetMax(10.0);
    param.SetValue(2.0);
    Zolva::Core::TCommand<ProxyRegistrationTest> command(this, &ProxyRegistrationTest::OnAction);
    CAction action(&command, false);
    const int paramSize = GetProxySize(kProxyParam);
    // The parameter proxy takes the first paramSize bytes and the action proxy the rest, so both
    // share one pool and one reference count.
    CASProxyPool* pool = new CASProxyPool(paramSize + GetProxySize(kProxyAction));
    auto* gain = new (pool->GetAddress(0, paramSize)) CASCaptureParamProxy(pool, &param);
    auto* reset = new (pool->GetAddress(paramSize, GetProxySize(kProxyAction))) CASConstActionProxy(pool, &action);
    EXPECT_EQ(9, reset->GetKind());
    Expose("Qz::Gain gain", gain);
    Expose("Qz::Reset reset", reset);

    const struct
    {
        // The rows run in order on the same parameter: 2.0 plus 1.0 gives 3.0, the handle then
        // sets 4.0, and the read-only view yields 4.5 without storing it. Changing the order
        // changes the results.
        const char* script;
        double result;
    } cases[] = {
        {"gain += 1.0; return gain;", 3.0},
        {"Qz::Param@ p = gain; p = 4.0; return gain;", 4.0},
        {"Qz::ConstParam@ c = gain; return c + 0.5;", 4.5},
        {"Qz::Object@ o = gain; return o is null ? -1.0 : 1.0;", 1.0},
        {"reset(); reset(); return 0.0;", 0.0},
        {"Qz::Action@ a = reset; a(); Qz::Object@ o = reset; return o is null ? -1.0 : 1.0;", 1.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, RunForDouble(c.script)) << c.script;
    // Two calls come from the fifth row and one, through the handle, from the sixth.
    EXPECT_EQ(3, m_Runs);
    // The scripts' handles are local and give their references back when a run ends, which leaves
    // the test's own.
    EXPECT_EQ(1, pool->GetRefCount());

    pool->InvalidateAll();
    EXPECT_FALSE(Run("reset();"));
    EXPECT_EQ(1, DeadObjectAccesses());
    EXPECT_EQ(3, m_Runs);
    pool->Release();
}

TEST_F(ProxyRegistrationTest, TheKindsOwnTypesConvertOnlyToTheirBases)
{
    // A read-only type does not become a writable one, and "Object" converts to nothing.
    const char* refused[] = {"Qz::ConstParam@ c = null; Qz::Param@ p = c;",
                             "Qz::ConstString@ c = null; Qz::String@ s = c;",
                             "Qz::ConstCurve@ c = null; Qz::Curve@ s = c;",
                             "Qz::Object@ o = null; Qz::Action@ a = o;"};
    // Null handles suffice because nothing is run; the conversion in the second statement is what
    // the compiler has to refuse.
    for (const char* script : refused)
        EXPECT_FALSE(Compiles(script)) << script;
    const char* accepted[] = {"Qz::Param@ p = null; Qz::ConstParam@ c = p; Qz::Object@ o = p;",
                              "Qz::String@ s = null; Qz::ConstString@ c = s; Qz::Object@ o = s;",
                              "Qz::Surface@ s = null; Qz::ConstSurface@ c = s; Qz::Object@ o = c;",
                              "Qz::Event@ e = null; Qz::Object@ o = e;"};
    for (const char* script : accepted)
        EXPECT_TRUE(Compiles(script)) << script << "\n" << AllMessages();
}

} // namespace
