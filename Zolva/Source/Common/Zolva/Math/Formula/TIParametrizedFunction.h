#pragma once

#include "Zolva/Core/Containers/IConstValueIterator.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"
#include "Zolva/Math/Functions/IFunction.h"

namespace Zolva {
namespace Math {

// A function object of kind I (IConstant, IFunction or IBinaryFunction) built from formula text whose other
// identifiers became named parameters: constants, and functions of one or two variables that the formula calls
// by name. The caller lists the names and sets values and functions by name at any time; the function evaluates
// with the latest settings at once, since it holds the very objects the setters change. Made by the parametrised
// formula entry functions (FormulaToParametrizedConstant, ...); the caller owns it and deletes it through this
// interface, which deletes the function and every parameter object with it.
//
// A name may be registered in more than one kind (f + f(x) has a constant f and a function parameter f), and more
// than once in a kind (a*x + a has two constants a); a setter changes every object registered under the name in
// its kind. Names are compared exactly (case-sensitive).
//
// Not synchronised: setting a parameter while another thread evaluates the function must be serialised by the
// callers. Evaluation alone may run on several threads at once.
template <class I>
class TIParametrizedFunction
{
public:
    // The function, still owned by this object; null before it is complete (never for an object handed out by
    // the entry functions).
    virtual const I* GetFunction() const = 0;

    // Sets every constant registered under the name to the value. False for a null name or a name without a
    // constant; true when at least one constant took the value. Does not allocate.
    virtual bool SetConstantParameter(const char* name, double value) = 0;

    // Gives every function parameter registered under the name one new clone of `function` (this object owns it;
    // the caller's object is never kept) and deletes the clone that a previous call installed for the name.
    // False for a null name or a name without a function parameter, and then nothing is cloned.
    virtual bool SetFunctionParameter(const char* name, const IFunction& function) = 0;

    // The same over the parameters that are functions of two variables.
    virtual bool SetBinaryFunctionParameter(const char* name, const IBinaryFunction& function) = 0;

    // New iterators over the names of each kind of parameter: each name once, in no defined order. The caller
    // deletes the iterator; it and the names it gives stay valid while this object lives.
    virtual Zolva::Containers::IConstValueIterator<const char*>* CreateConstantParameterNamesIterator() const = 0;
    virtual Zolva::Containers::IConstValueIterator<const char*>* CreateFunctionParameterNamesIterator() const = 0;
    virtual Zolva::Containers::IConstValueIterator<const char*>* CreateBinaryFunctionParameterNamesIterator()
        const = 0;

    virtual ~TIParametrizedFunction() {}
};

} // namespace Math
} // namespace Zolva
