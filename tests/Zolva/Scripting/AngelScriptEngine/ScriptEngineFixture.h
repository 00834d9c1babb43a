#pragma once

// An initialised script engine with a message log in memory, and helpers that read the log.

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Scripting/AngelScriptEngine/CASEngine.h"

#include <angelscript.h>
#include <angelscript/scriptany.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ScriptEngineTest {

class CScriptEngineFixture : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Engine.Initialize(&m_Log)); m_Engine.SetMessageLog(&m_Log); }

    // The texts of the log's messages of one type (all types with -1).
    std::vector<std::string> Messages(int type = -1) const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < m_Log.GetRecordCount(); ++i)
            if (type == -1 || m_Log.GetRecord(i).m_Type == type)
                texts.push_back(m_Log.GetRecord(i).m_Text.GetString());
        return texts;
    }
    std::string AllMessages() const
    {
        std::string all;
        for (const std::string& text : Messages())
            all += text + "\n";
        return all;
    }

    // Runs the statements (which return an any@) and answers the handle, holding one reference; null when the
    // run failed or returned null.
    AngelScript::CScriptAny* RunForAny(const char* statements)
    {
        AngelScript::CScriptAny* value = nullptr;
        if (!m_Engine.ExecuteText(statements, &value, m_Engine.GetAnyTypeId(), nullptr))
            return nullptr;
        return value;
    }

    // eval(text) run by a script: true with the number the any holds, false for a null handle.
    bool Eval(const std::string& text, double& number)
    {
        std::string escaped;
        for (char c : text)
        {
            if (c == '"' || c == '\\')
                escaped += '\\';
            escaped += c;
        }
        AngelScript::CScriptAny* value = RunForAny(("return eval(\"" + escaped + "\");").c_str());
        if (!value)
            return false;
        AngelScript::asINT64 integer = 0;
        if (value->GetTypeId() == AngelScript::asTYPEID_INT64 && value->Retrieve(integer))
            number = static_cast<double>(integer);
        else if (value->GetTypeId() != AngelScript::asTYPEID_DOUBLE || !value->Retrieve(number))
            ADD_FAILURE() << "the any holds no number";
        value->Release();
        return true;
    }

    Zolva::CoreUtilities::CMemMessageLog m_Log;
    Zolva::AngelScriptEngine::CASEngine m_Engine;
};

} // namespace ScriptEngineTest
