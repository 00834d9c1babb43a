#pragma once

// A model factory over a real skin model and parser, a recording script engine and a refresh-time object.

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Core/IRefreshTime.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Runtime/CDynamicObject.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/Factory/TConnectCommand.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"
#include "Zolva/SkinEngine/Script/IAppScriptEngine.h"
#include "Zolva/SkinEngine/Script/IAppScriptEngineFactory.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace SkinModelFactoryTest {

using Zolva::AppEngine::CConnectCommand;
using Zolva::AppEngine::CSkinModel;
using Zolva::AppEngine::CSkinModelFactory;
using Zolva::AppEngine::CSkinParser;
using Zolva::AppEngine::ISkinDynamicObjectsDictionary;
using Zolva::AppEngine::ISkinModel;
using Zolva::Containers::CNamedAttributes;
using Zolva::Containers::IConstNamedAttributes;
using Zolva::Core::IMessageLog;
namespace Objects = Zolva::DataModel::Objects;

// A memory log that knows which pass of the factory is running from the lines the factory writes.
class CPassLog : public Zolva::CoreUtilities::CMemMessageLog
{
public:
    void AddMessage(int type, const char* text, int level) override
    {
        CMemMessageLog::AddMessage(type, text, level);
        const std::string line(text ? text : "");
        if (line == "Parsing the model...")
            m_ParsePass = true;
        else if (line == "Pre-Parsing the model...")
            m_ParsePass = false;
    }
    bool InParsePass() const { return m_ParsePass; }

    // Every message of a type, in order; Info lines about skipped elements are left out.
    std::vector<std::string> Lines(int type) const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < GetRecordCount(); ++i)
        {
            const CRecord& record = GetRecord(i);
            const std::string text(record.m_Text.GetString());
            if (record.m_Type == type && text.rfind("Skipping '", 0) != 0)
                lines.push_back(text);
        }
        return lines;
    }
    bool Has(int type, const std::string& text) const
    {
        const std::vector<std::string> lines = Lines(type);
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

private:
    bool m_ParsePass = false;
};

// A skin model, its parser and its factory (and a target model when asked).
class CFactoryFixture
{
public:
    // The model runs its timers on the given provider (null: none); the provider must outlive the fixture.
    explicit CFactoryFixture(bool withTarget = false, Zolva::System::ITimerProvider* timers = nullptr)
        : target(nullptr, nullptr, &log), model(timers, nullptr, &log), parser(&log),
          factory(&log, parser, model, TargetOrNull(withTarget))
    {
    }

    // The target model, or null.
    CSkinModel* TargetOrNull(bool withTarget)
    {
        if (withTarget)
            return &target;
        return nullptr;
    }

    Objects::ICaptureParam* Param(const char* id) { return Find<Objects::ICaptureParam>(model, id); }

    template <class I>
    static I* Find(ISkinModel& in, const char* id)
    {
        Zolva::Runtime::IDynamicObject* object = in.GetAllObjects().Find(id);
        return object ? Zolva::Runtime::TDynamicInterface<I>::Find(*object,
                                                                 Zolva::AppEngine::TModelObjectKind<I>::GetId())
                      : nullptr;
    }

    CPassLog log;
    // The target outlives the model that gives it objects, as a collection's owner outlives its items.
    CSkinModel target;
    CSkinModel model;
    CSkinParser parser;
    CSkinModelFactory factory;
};

// An object with a refresh period, published under an id in a model's all-objects dictionary.
class CRefreshTimeObject : public Zolva::Core::IRefreshTime
{
public:
    explicit CRefreshTimeObject(int milliseconds) : m_Milliseconds(milliseconds) {}
    void SetRefreshTime(int milliseconds) override { m_Milliseconds = milliseconds; }
    int GetRefreshTime() const override { return m_Milliseconds; }

    void PublishIn(ISkinModel& model, const char* id)
    {
        Zolva::Runtime::CDynamicObject* object = new Zolva::Runtime::CDynamicObject();
        Zolva::Runtime::TDynamicInterface<Zolva::Core::IRefreshTime>::AddTo(
            *object, Zolva::AppEngine::TModelObjectKind<Zolva::Core::IRefreshTime>::GetId(), this, false);
        model.GetAllObjects().Add(id, object, true);
    }

private:
    int m_Milliseconds;
};

// A script engine that records the calls it gets into a shared list.
class CRecordingScriptEngine : public Zolva::AppEngine::IAppScriptEngine
{
public:
    // With `makeCommands` the script commands record "run <code>" when executed; otherwise none is made.
    CRecordingScriptEngine(std::vector<std::string>& calls, bool buildResult, bool makeCommands = false)
        : m_pCalls(&calls), m_BuildResult(buildResult), m_MakeCommands(makeCommands)
    {
    }
    ~CRecordingScriptEngine() override { m_pCalls->push_back("destroyed"); }

    void Disconnect() override { m_pCalls->push_back("Disconnect"); }
    Zolva::Core::ICommand* CreateScriptCommand(const char* code, const char* thisName) override
    {
        m_pCalls->push_back(std::string("CreateScriptCommand ") + code +
                            (thisName ? std::string(" as ") + thisName : std::string()));
        if (!m_MakeCommands)
            return nullptr;
        m_Commands.emplace_back(new CRunRecorder(*m_pCalls, std::string("run ") + code));
        return m_Commands.back().get();
    }
    bool PrepareScriptModel(ISkinDynamicObjectsDictionary& dictionary) override
    {
        m_pCalls->push_back("PrepareScriptModel " + Ids(dictionary));
        return true;
    }
    bool BindScriptModel(ISkinDynamicObjectsDictionary& dictionary) override
    {
        m_pCalls->push_back("BindScriptModel " + Ids(dictionary));
        return true;
    }
    bool AddScriptFile(const char* path, IMessageLog*) override
    {
        m_pCalls->push_back(std::string("AddScriptFile ") + path);
        return true;
    }
    bool AddScriptText(const char* sectionName, const char* text, IMessageLog*) override
    {
        m_pCalls->push_back(std::string("AddScriptText ") + sectionName);
        texts.push_back(text ? text : "(null)");
        return true;
    }
    bool EnableExtension(const char* name) override
    {
        m_pCalls->push_back(std::string("EnableExtension ") + name);
        return true;
    }
    bool Build(IMessageLog* log) override
    {
        m_pCalls->push_back(log ? "Build with log" : "Build");
        return m_BuildResult;
    }

    // The ids of a dictionary, sorted and joined with ",".
    static std::string Ids(const ISkinDynamicObjectsDictionary& dictionary)
    {
        std::vector<std::string> ids;
        std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> it(dictionary.GetIds());
        for (it->MoveToFirst(); !it->IsAtEnd(); it->MoveToNext())
            ids.push_back(it->GetCurrent());
        std::sort(ids.begin(), ids.end());
        std::string text;
        for (const std::string& id : ids)
            text += (text.empty() ? "" : ",") + id;
        return text;
    }

    // The texts handed to AddScriptText, in order.
    std::vector<std::string> texts;

private:
    // A script command: records its line when run.
    class CRunRecorder : public Zolva::Core::ICommand
    {
    public:
        CRunRecorder(std::vector<std::string>& calls, std::string line) : m_pCalls(&calls), m_Line(std::move(line))
        {
        }
        void Execute() override { m_pCalls->push_back(m_Line); }

    private:
        std::vector<std::string>* m_pCalls;
        std::string m_Line;
    };

    std::vector<std::string>* m_pCalls;
    bool m_BuildResult;
    bool m_MakeCommands;
    std::vector<std::unique_ptr<CRunRecorder>> m_Commands;
};

class CRecordingScriptEngineFactory : public Zolva::AppEngine::IAppScriptEngineFactory
{
public:
    explicit CRecordingScriptEngineFactory(bool buildResult = true, bool makeCommands = false)
        : m_BuildResult(buildResult), m_MakeCommands(makeCommands)
    {
    }
    Zolva::AppEngine::IAppScriptEngine* Create() override
    {
        ++created;
        calls.push_back("Create");
        last = new CRecordingScriptEngine(calls, m_BuildResult, m_MakeCommands);
        return last;
    }
    int created = 0;
    std::vector<std::string> calls;
    // The engine made last (owned by its model).
    CRecordingScriptEngine* last = nullptr;

private:
    bool m_BuildResult;
    bool m_MakeCommands;
};

// A connection command that records its runs and its deletion and answers a given result.
class CCountingConnectCommand : public CConnectCommand
{
public:
    CCountingConnectCommand(ISkinDynamicObjectsDictionary& dictionary, bool result, int* runs, int* deleted)
        : CConnectCommand(dictionary, "counted", nullptr), m_Result(result), m_pRuns(runs), m_pDeleted(deleted)
    {
    }
    ~CCountingConnectCommand() override { ++*m_pDeleted; }
    bool Execute() override
    {
        ++*m_pRuns;
        return m_Result;
    }
    const void* GetTargetAddress() const override { return this; }

private:
    bool m_Result;
    int* m_pRuns;
    int* m_pDeleted;
};

// A model description: the elements between <MODEL> and </MODEL>, with the MODEL attributes given.
// The text a parameter shows for a value.
inline std::string ValueText(const Objects::IConstCaptureParam& param, double value)
{
    char* text = nullptr;
    param.GetInfo().GetValueToText()->ValueToText(value, text);
    const std::string result(text ? text : "");
    delete[] text;
    return result;
}

inline std::string ModelText(const std::string& elements, const std::string& modelAttributes = "")
{
    return "<MODEL" + (modelAttributes.empty() ? std::string() : " " + modelAttributes) + ">\n" + elements +
           "</MODEL>\n";
}

} // namespace SkinModelFactoryTest
