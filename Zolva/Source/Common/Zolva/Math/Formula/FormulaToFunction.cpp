#include "Zolva/Math/Formula/FormulaToFunction.h"

#include "Zolva/Math/Formula/CBinaryFunctionFormulaBuilder.h"
#include "Zolva/Math/Formula/CConstantFormulaBuilder.h"
#include "Zolva/Math/Formula/CFunctionFormulaBuilder.h"
#include "Zolva/Math/Formula/CParametrizedBinaryFunctionFormulaBuilder.h"
#include "Zolva/Math/Formula/CParametrizedFunctionFormulaBuilder.h"
#include "Zolva/Math/Formula/ParseFormula.h"
#include "Zolva/Math/Formula/TParametrizedFunction.h"
#include "Zolva/Math/Formula/TParametrizedFunctionFormulaBuilder.h"

#include <memory>

namespace Zolva {
namespace Math {

namespace {

// Builds the text with a parametrised builder made (by `makeBuilder`) for a new parametrised function; on success
// the function takes the result and is returned, on failure it is destroyed with all its registrations.
template <class I, class MakeBuilder>
TIParametrizedFunction<I>* BuildParametrized(const char* text, MakeBuilder makeBuilder)
{
    if (!text)
        return nullptr;
    try
    {
        std::unique_ptr<TParametrizedFunction<I>> function(new TParametrizedFunction<I>());
        auto builder = makeBuilder(function.get());
        I* result = builder.Parse(text);
        if (!result)
            return nullptr;
        function->SetFunction(result);
        return function.release();
    }
    catch (...)
    {
        return nullptr;
    }
}

} // namespace

IConstant* FormulaToConstant(const char* text)
{
    try
    {
        CConstantFormulaBuilder builder;
        return ParseFormula<IConstant>(builder, text);
    }
    catch (...)
    {
        return nullptr;
    }
}

IFunction* FormulaToFunction(const char* text, const char* variableName)
{
    if (!text)
        return nullptr;
    try
    {
        CFunctionFormulaBuilder builder(variableName);
        return ParseFormula<IFunction>(builder, text);
    }
    catch (...)
    {
        return nullptr;
    }
}

IBinaryFunction* FormulaToBinaryFunction(const char* text, const char* firstVariableName,
                                         const char* secondVariableName)
{
    if (!text)
        return nullptr;
    try
    {
        CBinaryFunctionFormulaBuilder builder(firstVariableName, secondVariableName);
        return ParseFormula<IBinaryFunction>(builder, text);
    }
    catch (...)
    {
        return nullptr;
    }
}

TIParametrizedFunction<IConstant>* FormulaToParametrizedConstant(const char* text)
{
    return BuildParametrized<IConstant>(text, [](TParametrizedFunction<IConstant>* target) {
        return TParametrizedFunctionFormulaBuilder<IConstant>(target);
    });
}

TIParametrizedFunction<IFunction>* FormulaToParametrizedFunction(const char* text, const char* variableName)
{
    return BuildParametrized<IFunction>(text, [variableName](TParametrizedFunction<IFunction>* target) {
        return CParametrizedFunctionFormulaBuilder(variableName, target);
    });
}

TIParametrizedFunction<IBinaryFunction>* FormulaToParametrizedBinaryFunction(const char* text,
                                                                            const char* firstVariableName,
                                                                            const char* secondVariableName)
{
    return BuildParametrized<IBinaryFunction>(
        text, [firstVariableName, secondVariableName](TParametrizedFunction<IBinaryFunction>* target) {
            return CParametrizedBinaryFunctionFormulaBuilder(firstVariableName, secondVariableName, target);
        });
}

} // namespace Math
} // namespace Zolva
