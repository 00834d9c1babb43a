// Fuzz target: arbitrary bytes as formula text. The parser must neither crash, leak nor exhaust the stack, and a
// tree it hands to a builder must be readable node by node. The same text then goes through every formula entry
// function: a built object must evaluate, list its parameters and take new parameter values and functions, and
// everything must be released again.
#include "Zolva/Math/Formula/CFormulaNode.h"
#include "Zolva/Math/Formula/FormulaToFunction.h"
#include "Zolva/Math/Formula/ParseFormula.h"
#include "Zolva/Math/Formula/TIFormulaBuilder.h"
#include "Zolva/Math/FunctionsLibrary/SharedBinaryFunctions.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// Reads every node (type, whole text, children) and answers a sum over them.
class CTreeReader : public Zolva::Math::TIFormulaBuilder<size_t>
{
public:
    size_t* Build(const Zolva::Math::CFormulaNode& node) override { return new size_t(Read(node)); }

private:
    static size_t Read(const Zolva::Math::CFormulaNode& node)
    {
        const char* text = node.GetText();
        size_t sum = static_cast<size_t>(node.GetType()) + (text ? std::string(text).size() : 0);
        for (int i = 0; i < node.GetChildCount(); ++i)
            sum += Read(node.GetChild(i));
        return sum;
    }
};

// Keeps the evaluated values observable so that evaluation is not optimised away.
volatile double g_Sink = 0.0;

// Lists the names of each kind of parameter, sets every one of them (a constant to 0.5, a function parameter to
// Square, a binary one to Product) and evaluates the function after each step.
template <class I, class Evaluate>
void Exercise(Zolva::Math::TIParametrizedFunction<I>* parametrized, Evaluate evaluate)
{
    if (!parametrized)
        return;
    std::unique_ptr<Zolva::Math::TIParametrizedFunction<I>> owned(parametrized);
    evaluate(*owned->GetFunction());
    typedef std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> Iterator;
    Iterator constants(owned->CreateConstantParameterNamesIterator());
    for (constants->MoveToFirst(); !constants->IsAtEnd(); constants->MoveToNext())
        owned->SetConstantParameter(constants->GetCurrent(), 0.5);
    Iterator functions(owned->CreateFunctionParameterNamesIterator());
    for (functions->MoveToFirst(); !functions->IsAtEnd(); functions->MoveToNext())
        owned->SetFunctionParameter(functions->GetCurrent(), Zolva::Math::FunctionsLibrary::GetSquareFunction());
    Iterator binaries(owned->CreateBinaryFunctionParameterNamesIterator());
    for (binaries->MoveToFirst(); !binaries->IsAtEnd(); binaries->MoveToNext())
        owned->SetBinaryFunctionParameter(binaries->GetCurrent(), Zolva::Math::FunctionsLibrary::GetProductFunction());
    evaluate(*owned->GetFunction());
    // A second round replaces (and deletes) the clones of the first.
    for (functions->MoveToFirst(); !functions->IsAtEnd(); functions->MoveToNext())
        owned->SetFunctionParameter(functions->GetCurrent(), Zolva::Math::FunctionsLibrary::GetNegateFunction());
    evaluate(*owned->GetFunction());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Zolva::Math;
    // The formula is a zero-terminated text: a zero byte in the input ends it.
    std::string text(reinterpret_cast<const char*>(data), size);
    CTreeReader reader;
    delete ParseFormula(reader, text.c_str());

    const char* formula = text.c_str();
    if (std::unique_ptr<IConstant> constant{FormulaToConstant(formula)})
        g_Sink = constant->GetValue();
    if (std::unique_ptr<IFunction> function{FormulaToFunction(formula, "x")})
        g_Sink = function->GetValue(0.25) + function->GetValue(-3.0);
    if (std::unique_ptr<IBinaryFunction> binary{FormulaToBinaryFunction(formula, "x", "y")})
        g_Sink = binary->GetValue(0.25, -3.0);

    Exercise(FormulaToParametrizedConstant(formula), [](const IConstant& f) { g_Sink = f.GetValue(); });
    Exercise(FormulaToParametrizedFunction(formula, "x"), [](const IFunction& f) { g_Sink = f.GetValue(0.25); });
    Exercise(FormulaToParametrizedBinaryFunction(formula, "x", "y"),
             [](const IBinaryFunction& f) { g_Sink = f.GetValue(0.25, -3.0); });
    return 0;
}
