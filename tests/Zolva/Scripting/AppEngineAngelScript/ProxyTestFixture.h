#pragma once

// An initialised script engine with a message log in memory and every base proxy type registered, with helpers
// that expose proxies to scripts and count the script exceptions the log received.

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Scripting/AngelScriptEngine/CASEngine.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASProxyPool.h"
#include "Zolva/Scripting/AppEngineAngelScript/ProxyRegistration.h"

#include <angelscript.h>
#include <gtest/gtest.h>

#include <string>

namespace AppEngineAngelScriptTest {

class CProxyTestFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Engine.Initialize(&m_Log));
        m_Engine.SetMessageLog(&m_Log);
        RegisterBaseTypes(m_Engine.GetScriptEngine());
    }
    // The test's pool, when it made one, is invalidated and released before the engine goes.
    void TearDown() override
    {
        if (m_Pool)
        {
            m_Pool->InvalidateAll();
            m_Pool->Release();
        }
        m_Engine.Shutdown();
    }

    // The base types in the order in which one type's declarations need the other types.
    static void RegisterBaseTypes(AngelScript::asIScriptEngine* engine)
    {
        using namespace Zolva::AppEngineAngelScript;
        RegisterObjectProxyType(engine, nullptr);
        RegisterEventProxyType(engine, nullptr);
        RegisterConstParamProxyType(engine, nullptr);
        RegisterParamProxyType(engine, nullptr);
        RegisterConstCurveProxyType(engine, nullptr);
        RegisterCurveProxyType(engine, nullptr);
        RegisterConstSurfaceProxyType(engine, nullptr);
        RegisterSurfaceProxyType(engine, nullptr);
        RegisterConstStringProxyType(engine, nullptr);
        RegisterStringProxyType(engine, nullptr);
        RegisterActionProxyType(engine, nullptr);
    }

    // Makes the proxy a global of scripts under the declaration (e.g. "Qz::Param p").
    void Expose(const char* declaration, void* proxy)
    {
        ASSERT_TRUE(m_Engine.AddGlobalProperty(declaration, proxy, nullptr)) << AllMessages();
    }

    bool Run(const char* statements) { return m_Engine.ExecuteText(statements, nullptr); }
    double RunForDouble(const char* statements)
    {
        double value = -12345.0;
        EXPECT_TRUE(m_Engine.ExecuteText(statements, &value, AngelScript::asTYPEID_DOUBLE, nullptr))
            << statements << "\n"
            << AllMessages();
        return value;
    }

    // How many logged messages contain the text.
    int CountMessages(const char* text) const
    {
        int count = 0;
        for (int i = 0; i < m_Log.GetRecordCount(); ++i)
            if (std::string(m_Log.GetRecord(i).m_Text.GetString()).find(text) != std::string::npos)
                ++count;
        return count;
    }
    int DeadObjectAccesses() const { return CountMessages("Exception: Dead object access"); }
    std::string AllMessages() const
    {
        std::string all;
        for (int i = 0; i < m_Log.GetRecordCount(); ++i)
            all += std::string(m_Log.GetRecord(i).m_Text.GetString()) + "\n";
        return all;
    }

    Zolva::CoreUtilities::CMemMessageLog m_Log;
    Zolva::AngelScriptEngine::CASEngine m_Engine;
    // Set by a test that places its proxies in a pool of its own.
    Zolva::AppEngineAngelScript::CASProxyPool* m_Pool = nullptr;
};

} // namespace AppEngineAngelScriptTest
