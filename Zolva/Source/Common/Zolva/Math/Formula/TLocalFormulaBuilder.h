#pragma once

#include "Zolva/Math/Formula/CFormulaNode.h"
#include "Zolva/Math/Formula/EFormulaToken.h"
#include "Zolva/Math/Formula/FormulaLibraryFunctions.h"
#include "Zolva/Math/Formula/ParseClassicDouble.h"
#include "Zolva/Math/Formula/TFunctionKindTraits.h"
#include "Zolva/Math/Formula/TIFormulaBuilder.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"
#include "Zolva/Math/Functions/IFunction.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include <cstring>
#include <memory>

// The common base of the formula builders: walks the syntax tree of one formula and assembles a function object
// of kind I (IConstant, IFunction or IBinaryFunction) from the function library. Build dispatches on the node
// type; the virtual operations build identifiers, prefix operators and calls, and the concrete builders decide
// what an identifier means (CConstantFormulaBuilder, CFunctionFormulaBuilder, CBinaryFunctionFormulaBuilder and
// their parametrised forms).
//
// Results: every operation returns a new object that the caller owns, or null. Nothing is folded: a
// sub-expression of numbers stays a tree of constants, combinations and compositions, each created owning its
// parts; every library function in the tree is a clone of the library's shared instance. A failed branch
// releases everything made on its way, also when an allocation throws (ParseFormula turns the exception into a
// null result).
//
// Made on the stack of one entry function for one text and used by the thread that parses it; keeps nothing of
// the tree. Never deleted through a base pointer, hence no virtual destructor.
template <class I>
class TLocalFormulaBuilder : public Zolva::Math::TIFormulaBuilder<I>
{
public:
    // The class of the number nodes: CConstant, CConstantFunction or CConstantBinaryFunction.
    typedef typename Zolva::Math::TFunctionKindTraits<I>::Constant Constant;

    // The double nearest to pi, the value of the identifier "pi".
    static constexpr double Pi = 3.141592653589793;

    // The dispatcher, by node type: a parameter reference goes to BuildIdentifier; a negation and a logical not
    // to BuildUnary with a clone of Negate or Not; a binary operator to BuildOperation with a clone of its library
    // function; an integer or float to a new constant of its value, read in the classic locale ("." is the
    // decimal point whatever the process locale); "true" and "false" to constants 1 and 0; a call with one, two or
    // three arguments to BuildCall1, BuildCall2 or BuildCall3. Anything else (a string or date-time literal, a call
    // with no or more than three arguments, a number text that does not convert) gives null.
    I* Build(const Zolva::Math::CFormulaNode& node) final
    {
        using namespace Zolva::Math;
        switch (node.GetType())
        {
        case FormulaTokenParam:
            return BuildIdentifier(node);
        case FormulaTokenNegate:
            return BuildUnary(node, FunctionsLibrary::GetNegateFunction().Clone());
        case FormulaTokenNot:
            return BuildUnary(node, FunctionsLibrary::GetNotFunction().Clone());
        case FormulaTokenInteger:
        case FormulaTokenFloat:
            return BuildNumber(node);
        case FormulaTokenBoolean:
            return BuildBoolean(node);
        case FormulaTokenIdent:
            switch (node.GetChildCount())
            {
            case 1:
                return BuildCall1(node);
            case 2:
                return BuildCall2(node);
            case 3:
                return BuildCall3(node);
            default:
                return nullptr;
            }
        default:
            if (const IBinaryFunction* operation = FindFormulaOperator(node.GetType()))
                return BuildOperation(node, operation->Clone());
            return nullptr;
        }
    }

protected:
    TLocalFormulaBuilder() {}
    ~TLocalFormulaBuilder() = default;

    // A parameter reference (a PARAM node): what the name means to the concrete builder, or null.
    virtual I* BuildIdentifier(const Zolva::Math::CFormulaNode& node) = 0;

    // A node with one child and the function of one variable to apply to the child's result; the function is
    // handed over (deleted on failure). Null unless the node has exactly one child and that child builds.
    virtual I* BuildUnary(const Zolva::Math::CFormulaNode& node, const Zolva::Math::IFunction* function)
    {
        std::unique_ptr<const Zolva::Math::IFunction> outer(function);
        if (!outer || node.GetChildCount() != 1)
            return nullptr;
        std::unique_ptr<I> inner(Build(node.GetChild(0)));
        if (!inner)
            return nullptr;
        I* result = Zolva::Math::TFunctionKindTraits<I>::NewComposition(inner.get(), outer.get());
        inner.release();
        outer.release();
        return result;
    }

    // A call with one argument: the library function of one argument that the name selects (FindFormulaFunction)
    // applied to the argument; null for any other name.
    virtual I* BuildCall1(const Zolva::Math::CFormulaNode& node)
    {
        if (node.GetChildCount() != 1)
            return nullptr;
        const Zolva::Math::IFunction* function = Zolva::Math::FindFormulaFunction(node.GetText());
        return function ? BuildUnary(node, function->Clone()) : nullptr;
    }

    // A call with two arguments: "min" and "max" join the arguments with the library's Min or Max; null for any
    // other name.
    virtual I* BuildCall2(const Zolva::Math::CFormulaNode& node)
    {
        if (node.GetChildCount() != 2)
            return nullptr;
        const Zolva::Math::IBinaryFunction* function = Zolva::Math::FindFormulaBinaryFunction(node.GetText());
        return function ? BuildOperation(node, function->Clone()) : nullptr;
    }

    // A call with three arguments: always null. The library has no function of three arguments, not even for the
    // conditional if(condition, then, else), so a formula that calls one is invalid.
    virtual I* BuildCall3(const Zolva::Math::CFormulaNode&) { return nullptr; }

    // A node with two children joined by `function`, which is handed over (deleted on failure): a new combination
    // of the first child's result and the second's. Null unless the node has exactly two children and both build.
    I* BuildOperation(const Zolva::Math::CFormulaNode& node, const Zolva::Math::IBinaryFunction* function)
    {
        std::unique_ptr<const Zolva::Math::IBinaryFunction> combine(function);
        if (!combine || node.GetChildCount() != 2)
            return nullptr;
        std::unique_ptr<I> first(Build(node.GetChild(0)));
        if (!first)
            return nullptr;
        std::unique_ptr<I> second(Build(node.GetChild(1)));
        if (!second)
            return nullptr;
        I* result = Zolva::Math::TFunctionKindTraits<I>::NewCombination(first.get(), second.get(), combine.get());
        first.release();
        second.release();
        combine.release();
        return result;
    }

    // The name of a PARAM node: the text of its only child; null when the node has not exactly one child or the
    // child has no text.
    static const char* GetIdentifierName(const Zolva::Math::CFormulaNode& node)
    {
        return node.GetChildCount() == 1 ? node.GetChild(0).GetText() : nullptr;
    }

    // True when `name` is the non-empty variable name `variable` (an empty variable name matches nothing).
    static bool IsVariable(const char* name, const char* variable)
    {
        return name && variable && *variable && std::strcmp(name, variable) == 0;
    }

private:
    I* BuildNumber(const Zolva::Math::CFormulaNode& node)
    {
        double value = 0.0;
        if (Zolva::Math::ParseClassicDouble(node.GetText(), value) <= 0)
            return nullptr;
        return new Constant(value);
    }

    I* BuildBoolean(const Zolva::Math::CFormulaNode& node)
    {
        const char* text = node.GetText();
        if (!text)
            return nullptr;
        if (std::strcmp(text, "true") == 0)
            return new Constant(1.0);
        if (std::strcmp(text, "false") == 0)
            return new Constant(0.0);
        return nullptr;
    }
};
