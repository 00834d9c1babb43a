#include "Zolva/Core/Core/Commands/TArgReturnCommand.h"
#include "Zolva/Core/Core/Commands/TReturnCommand.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using Zolva::AppEngine::CSkinModel;
using Zolva::AppEngine::CSkinModelFactory;
using Zolva::AppEngine::CSkinParser;
using Zolva::Containers::IConstNamedAttributes;
namespace Objects = Zolva::DataModel::Objects;

namespace {

const int kModelLoadParams = 5000;

// 5,000 parameters and 5,000 links between them: each link reads one parameter and writes the next (the last writes
// the first), and half of the links come before the parameters they connect.
std::string ModelLoadText()
{
    std::string text = "<MODEL id='bench'>\n";
    std::string links;
    for (int i = 0; i < kModelLoadParams; ++i)
        links += "<PARAM_LINK from='eq.p" + std::to_string(i) + "' to='eq.p" +
                 std::to_string((i + 1) % kModelLoadParams) + "'/>\n";
    const size_t half = links.size() / 2;
    const size_t cut = links.find('\n', half) + 1;
    text += links.substr(0, cut);
    for (int i = 0; i < kModelLoadParams; ++i)
        text += "<PARAM id='eq.p" + std::to_string(i) + "' min='0' max='1' default='0.5'/>\n";
    text += links.substr(cut);
    return text + "</MODEL>\n";
}

// A log that keeps nothing but counts the errors.
class CModelLoadLog : public Zolva::Core::IMessageLog
{
public:
    void AddMessage(int type, const char*, int) override
    {
        if (type == kError)
            ++m_Errors;
    }
    void Clear() override { m_Errors = 0; }
    void RemoveMessages(int) override {}
    int GetMessageCount() const override { return m_Errors; }
    int GetMessageCount(int type) const override { return type == kError ? m_Errors : 0; }

private:
    int m_Errors = 0;
};

class CModelLoadNoOp
{
public:
    bool Begin(const IConstNamedAttributes&) { return true; }
    bool End() { return true; }
};

} // namespace

// The skin parser alone over the same text, with handlers that do nothing.
static void ModelLoad_Reference(benchmark::State& state)
{
    const std::string text = ModelLoadText();
    CModelLoadLog log;
    CSkinParser parser(&log);
    CModelLoadNoOp handlers;
    for (const char* name : {"MODEL", "PARAM", "PARAM_LINK"})
    {
        parser.AddElementHandler(
            name, new Zolva::Core::TArgReturnCommand<CModelLoadNoOp, bool, const IConstNamedAttributes&>(
                      &handlers, &CModelLoadNoOp::Begin));
        parser.AddElementEndHandler(
            name, new Zolva::Core::TReturnCommand<CModelLoadNoOp, bool>(&handlers, &CModelLoadNoOp::End));
    }
    parser.SetRootElementName("MODEL");
    for (auto _ : state)
    {
        if (!parser.ParseBuffer(text.c_str()))
            state.SkipWithError("the model did not parse");
    }
}
BENCHMARK(ModelLoad_Reference)->Name("ModelLoad/Reference")->Unit(benchmark::kMillisecond);

// Both passes of the factory, with its own PARAM and PARAM_LINK handlers, into a fresh skin model, linking
// included; the model's derived objects are counted in.
// Taking the model down is not timed.
static void ModelLoad_Factory(benchmark::State& state)
{
    const std::string text = ModelLoadText();
    for (auto _ : state)
    {
        CModelLoadLog log;
        CSkinModel* model = new CSkinModel(nullptr, nullptr, &log);
        CSkinParser parser(&log);
        CSkinModelFactory* factory = new CSkinModelFactory(&log, parser, *model, nullptr);
        if (!factory->PreParseModelBuffer(text.c_str()) || !factory->ParseModelBuffer(text.c_str(), true))
            state.SkipWithError("the model did not load");
        state.PauseTiming();
        delete factory;
        delete model;
        state.ResumeTiming();
    }
}
BENCHMARK(ModelLoad_Factory)->Name("ModelLoad/Factory")->Unit(benchmark::kMillisecond);

// The skin model's share of the factory's time: the 5,000 parameters registered with every id required, as the parse
// pass registers them, with their derived objects; no parse and no link. Taking the model down is not timed.
static void ModelLoad_Registration(benchmark::State& state)
{
    std::vector<std::string> ids;
    for (int i = 0; i < kModelLoadParams; ++i)
        ids.push_back("eq.p" + std::to_string(i));
    for (auto _ : state)
    {
        CModelLoadLog log;
        CSkinModel* model = new CSkinModel(nullptr, nullptr, &log);
        model->GetRequiredIds().Add("*");
        for (const std::string& id : ids)
        {
            Objects::CCaptureParam* param = new Objects::CCaptureParam();
            param->GetParamInfo().SetMax(1);
            param->GetParamInfo().SetDefaultValue(0.5);
            if (!model->AddParam(id.c_str(), param, &model->GetRequiredIds(), true))
                state.SkipWithError("a parameter was refused");
        }
        state.PauseTiming();
        delete model;
        state.ResumeTiming();
    }
}
BENCHMARK(ModelLoad_Registration)->Name("ModelLoad/Registration")->Unit(benchmark::kMillisecond);
