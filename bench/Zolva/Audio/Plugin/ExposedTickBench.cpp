/*
 * Measures what one timer tick costs when a skin model holds proxies for 1,000 input parameters,
 * next to a plain loop that reads the same values. A parameter collection is handed to the
 * connections object, ExposePluginObjects fills the model from it, and the commands registered on
 * the way land in a timer provider that runs them on demand. The measured loop then calls nothing
 * but Tick, so that building the model and clearing it stay out of the timing.
 */
#include "Zolva/Audio/Plugin/Internals/CGUIConnections.h"
#include "Zolva/Audio/Plugin/SkinObjects/ExposePluginObjects.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using Zolva::DataModel::Objects::CCaptureParam;
using Zolva::DataModel::Objects::ICaptureParam;

namespace {

const int kExposedTickParams = 1000;

// The instance's input parameters: 1,000 capture parameters at rest.
class CExposedTickParams : public Zolva::Containers::IVector<ICaptureParam>
{
public:
    CExposedTickParams()
    {
        for (int i = 0; i < kExposedTickParams; ++i)
        {
            m_Params.push_back(std::make_unique<CCaptureParam>());
            // The maximum is set before the value, so that 0.5 is already below the upper limit
            // when SetValue receives it.
            m_Params.back()->GetParamInfo().SetMax(1.0);
            m_Params.back()->SetValue(0.5);
        }
    }
    int GetCount() const override { return static_cast<int>(m_Params.size()); }
    const ICaptureParam& GetItem(int index) const override { return *m_Params[index]; }
    ICaptureParam& GetItem(int index) override { return *m_Params[index]; }

private:
    // Held through pointers, so that a reference returned by GetItem keeps its address even when
    // push_back moves the vector's storage.
    std::vector<std::unique_ptr<CCaptureParam>> m_Params;
};

// Keeps the timer commands that the proxies register; the benchmark runs them as the model's timer would.
class CExposedTickTimers : public Zolva::System::ITimerProvider
{
public:
    // The interval is ignored, because Tick runs each registered command once per call whatever
    // its period.
    void AddTimer(int, Zolva::Core::ICommand* command) override { m_Commands.push_back(command); }
    void RemoveTimer(Zolva::Core::ICommand* command, bool destroy) override
    {
        // Slots are set to null instead of erased, which leaves the vector's size and iterators
        // unchanged while Tick walks it; Tick skips the null slots.
        for (auto& registered : m_Commands)
            if (registered == command)
                registered = nullptr;
        if (destroy)
            delete command;
    }
    void Tick()
    {
        for (Zolva::Core::ICommand* command : m_Commands)
            if (command)
                command->Execute();
    }

private:
    std::vector<Zolva::Core::ICommand*> m_Commands;
};

} // namespace

// Reading the 1,000 sources' values directly.
static void ExposedTick_Reference(benchmark::State& state)
{
    CExposedTickParams params;
    for (auto _ : state)
    {
        double sum = 0.0;
        for (int i = 0; i < params.GetCount(); ++i)
            sum += static_cast<const ICaptureParam&>(params.GetItem(i)).GetValue();
        // Without a use of the sum the compiler could drop the whole loop of reads.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(ExposedTick_Reference)->Name("ExposedTick/Reference");

// One timer tick over the 1,000 "dsp.input%d" proxies (pause switches not required) whose sources did not change.
static void ExposedTick_Tick(benchmark::State& state)
{
    CExposedTickParams params;
    CExposedTickTimers timers;
    Zolva::Audio::Plugin::CGUIConnections connections;
    connections.SetInputParams(&params);
    {
        Zolva::AppEngine::CSkinModel model(&timers, nullptr, nullptr);
        // The pattern has to be in the list before ExposePluginObjects runs, since that call
        // receives this same list.
        model.GetRequiredIds().Add("dsp.input*");
        Zolva::Audio::Plugin::ExposePluginObjects(&connections, &model, &model.GetRequiredIds(), nullptr, nullptr,
                                                  nullptr, nullptr, false);
        for (auto _ : state)
            timers.Tick();
        // Clears the model while the timers, connections and parameters it was built on still
        // exist; they are declared outside this block and outlive it.
        model.Clear();
    }
}
BENCHMARK(ExposedTick_Tick)->Name("ExposedTick/Tick");
