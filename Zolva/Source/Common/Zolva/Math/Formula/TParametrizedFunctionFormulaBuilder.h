#pragma once

#include "Zolva/Math/Formula/CBinaryFunctionFormulaBuilder.h"
#include "Zolva/Math/Formula/CConstantFormulaBuilder.h"
#include "Zolva/Math/Formula/CFunctionFormulaBuilder.h"
#include "Zolva/Math/Formula/FormulaLibraryFunctions.h"
#include "Zolva/Math/Formula/ParseFormula.h"
#include "Zolva/Math/Formula/TParametrizedFunction.h"
#include "Zolva/Math/Functions/CBinaryFunctionProxy.h"
#include "Zolva/Math/Functions/CFunctionProxy.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"
#include "Zolva/Math/Functions/IConstant.h"
#include "Zolva/Math/Functions/IFunction.h"

#include <memory>
#include <type_traits>

// The plain builder of kind I that a parametrised builder extends.
template <class I>
using TPlainFormulaBuilder = typename std::conditional<
    std::is_same<I, Zolva::Math::IConstant>::value, CConstantFormulaBuilder,
    typename std::conditional<std::is_same<I, Zolva::Math::IFunction>::value, CFunctionFormulaBuilder,
                              CBinaryFunctionFormulaBuilder>::type>::type;

// A formula builder of kind I (IConstant, IFunction or IBinaryFunction) that turns every name its plain builder
// does not know into a named parameter of a target TParametrizedFunction: an unknown identifier becomes a new
// constant of value 0, an unknown call with one argument a new CFunctionProxy (the identity until a function is
// set) applied to the argument, an unknown call with two arguments a new CBinaryFunctionProxy (the average until
// a function is set) joining the arguments. Every occurrence gets its own object, registered under the name in
// the order the tree is built (a call's parameter before the parameters inside its arguments). Library names
// ("pi", the variables, "sin", "min", ...) keep their meaning.
//
// The plain builder is a non-public base; Parse runs the builder over a text. The target is not owned; while it
// is null no parameter is created and unknown names make the formula invalid, as in the plain builder. Made on the
// stack for one text. For IConstant this is the concrete builder; CParametrizedFunctionFormulaBuilder and
// CParametrizedBinaryFunctionFormulaBuilder are those of the other two kinds.
template <class I>
class TParametrizedFunctionFormulaBuilder : protected TPlainFormulaBuilder<I>
{
    typedef TPlainFormulaBuilder<I> Base;

public:
    typedef typename Base::Constant Constant;

    // The variable names, if any, go to the plain builder.
    template <class... Names>
    explicit TParametrizedFunctionFormulaBuilder(TParametrizedFunction<I>* target, Names... variableNames)
        : Base(variableNames...), m_pTarget(target)
    {
    }

    // Parses and builds the text (ParseFormula): a new object the caller owns, or null. The parameters it
    // created stay registered in the target either way.
    I* Parse(const char* text) { return Zolva::Math::ParseFormula<I>(*this, text); }

    TParametrizedFunction<I>* GetTarget() const { return m_pTarget; }

protected:
    // The plain rule first; a name it does not know (not empty) becomes a new constant parameter.
    I* BuildIdentifier(const Zolva::Math::CFormulaNode& node) override
    {
        if (I* known = Base::BuildIdentifier(node))
            return known;
        const char* name = this->GetIdentifierName(node);
        if (!name || !*name || !m_pTarget)
            return nullptr;
        std::unique_ptr<Constant> constant(new Constant(0.0));
        m_pTarget->RegisterConstantParameter(name, constant.get());
        return constant.release();
    }

    // A library function name applies that function, as in the plain builder; any other name (not empty) becomes
    // a new function parameter, registered before the argument is built and applied to the argument. A known name
    // whose argument fails gives null without a second attempt as a parameter, which could only fail again.
    I* BuildCall1(const Zolva::Math::CFormulaNode& node) override
    {
        const char* name = node.GetText();
        if (!name || node.GetChildCount() != 1)
            return nullptr;
        if (const Zolva::Math::IFunction* function = Zolva::Math::FindFormulaFunction(name))
            return this->BuildUnary(node, function->Clone());
        if (!*name || !m_pTarget)
            return nullptr;
        std::unique_ptr<Zolva::Math::CFunctionProxy> proxy(new Zolva::Math::CFunctionProxy());
        m_pTarget->RegisterFunctionParameter(name, proxy.get());
        return this->BuildUnary(node, proxy.release());
    }

    // "min" and "max" as in the plain builder; any other name (not empty) becomes a new parameter that is a
    // function of two variables, registered before the arguments are built and joining them.
    I* BuildCall2(const Zolva::Math::CFormulaNode& node) override
    {
        const char* name = node.GetText();
        if (!name || node.GetChildCount() != 2)
            return nullptr;
        if (const Zolva::Math::IBinaryFunction* function = Zolva::Math::FindFormulaBinaryFunction(name))
            return this->BuildOperation(node, function->Clone());
        if (!*name || !m_pTarget)
            return nullptr;
        std::unique_ptr<Zolva::Math::CBinaryFunctionProxy> proxy(new Zolva::Math::CBinaryFunctionProxy());
        m_pTarget->RegisterBinaryFunctionParameter(name, proxy.get());
        return this->BuildOperation(node, proxy.release());
    }

private:
    TParametrizedFunction<I>* m_pTarget;
};
