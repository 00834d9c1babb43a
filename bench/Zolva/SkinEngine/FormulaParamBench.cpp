/*
 * Times one formula of four inputs in two ways: on the bare parametrized function, and through a
 * skin model where a formula parameter depends on four source parameters. Both loops change one
 * input per pass in rotation, with the same values, and read the result, so the difference between
 * them is the cost of the model around the formula.
 */
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/Math/Formula/FormulaToFunction.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace Objects = Zolva::DataModel::Objects;

// The model text below repeats this formula and these names; change them together, or the two
// benchmarks no longer compute the same thing.
const char kFormulaParamFormula[] = "a*2 + b*c - d/4";
const char* const kFormulaParamNames[] = {"a", "b", "c", "d"};

template <class I>
I* FormulaParamFind(Zolva::AppEngine::CSkinModel& model, const char* id)
{
    Zolva::Runtime::IDynamicObject* object = model.GetAllObjects().Find(id);
    return object ? Zolva::Runtime::TDynamicInterface<I>::Find(*object,
                                                             Zolva::AppEngine::TModelObjectKind<I>::GetId())
                  : nullptr;
}

} // namespace

// The yardstick: the same name set on the bare parametrized function, then the function evaluated.
static void FormulaParam_Reference(benchmark::State& state)
{
    std::unique_ptr<Zolva::Math::TIParametrizedFunction<Zolva::Math::IConstant>> function(
        Zolva::Math::FormulaToParametrizedConstant(kFormulaParamFormula));
    int i = 0;
    double sum = 0;
    for (auto _ : state)
    {
        // Pass i sets input i mod 4 to (i mod 8) / 8, so a alternates between 0 and 0.5, and d
        // between 0.375 and 0.875. After eight passes the formula gives 1 + 0.46875 - 0.21875 =
        // 1.25.
        function->SetConstantParameter(kFormulaParamNames[i & 3], (i & 7) * 0.125);
        sum += function->GetFunction()->GetValue();
        ++i;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(FormulaParam_Reference)->Name("FormulaParam/Reference");

// A FORMULA_PARAM over four PARAMs, loaded by the model factory: one source changed per iteration (its change
// pushed into the formula and announced), then the formula parameter's value read.
static void FormulaParam_Model(benchmark::State& state)
{
    // Declared first so that it is destroyed last, after the objects that were given its address.
    Zolva::CoreUtilities::CMemMessageLog log;
    Zolva::AppEngine::CSkinModel model(nullptr, nullptr, &log);
    Zolva::AppEngine::CSkinParser parser(&log);
    Zolva::AppEngine::CSkinModelFactory factory(&log, parser, model, nullptr);
    const bool loaded = factory.ParseModelBuffer(
        "<MODEL><FORMULA_PARAM id='f' formula='a*2 + b*c - d/4'/>"
        "<PARAM id='a' max='1'/><PARAM id='b' max='1'/><PARAM id='c' max='1'/><PARAM id='d' max='1'/></MODEL>",
        false);
    Objects::ICaptureParam* sources[4] = {};
    for (int n = 0; n < 4; ++n)
        sources[n] = FormulaParamFind<Objects::ICaptureParam>(model, kFormulaParamNames[n]);
    Objects::IConstCaptureParam* formula = FormulaParamFind<Objects::IConstCaptureParam>(model, "f");
    // The loop dereferences these pointers unchecked, so a failed load or lookup has to stop here.
    if (!loaded || !formula || !sources[0] || !sources[1] || !sources[2] || !sources[3])
    {
        state.SkipWithError("the model did not load");
        return;
    }
    int i = 0;
    double sum = 0;
    for (auto _ : state)
    {
        // These values stay below the max of 1 that the sources declare.
        sources[i & 3]->SetValue((i & 7) * 0.125);
        sum += formula->GetValue();
        ++i;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(FormulaParam_Model)->Name("FormulaParam/Model");
