#pragma once

#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/Typed/TRuntimeDeSerializer.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"
#include "Zolva/Math/FunctionsLibrary/SharedBinaryFunctions.h"

namespace Zolva {
namespace Math {

// Two function objects of interface I joined by a function of two variables: c(f1(...), f2(...)). I is IFunction
// (CFunctionsCombination), IBinaryFunction (CBinaryFunctionsCombination) or IConstant (CConstantsCombination);
// each concrete class evaluates func1 first, then func2, and passes their values to the joining function in that
// order.
//
// Ownership: one flag for the three members; when it is set the combination deletes func1, then func2, then the
// joining function. A copy owns clones of all three, shared instances included. The members are never null: the
// constructor's callers pass non-null pointers and the reader installs defaults (CreateDefaultFunction for func1
// and func2, a clone of the shared Average instance for the joining function).
//
// Stored data: "func1", "func2" and "combineFunction", each an object stored by type (CTypeSerializer), so the
// reader recreates the stored classes through the class registry (func1 and func2 under the id of I, the joining
// function under the id of IBinaryFunction).
//
// Not synchronised: evaluation is const and keeps no state, so several threads may evaluate at once; reading
// replaces members and must not overlap evaluation.
template <class I>
class TNFunctionsCombination : public virtual I
{
public:
    // Stores the three pointers unchanged with the one owned flag; none may be null.
    TNFunctionsCombination(const I* func1, const I* func2, const IBinaryFunction* combineFunction, bool owned)
        : m_pFunc1(func1), m_pFunc2(func2), m_pCombineFunction(combineFunction), m_Owned(owned)
    {
    }

    // Owns clones of the other's members, made in the order func1, func2, joining function.
    TNFunctionsCombination(const TNFunctionsCombination& other)
        : I(other), m_pFunc1(other.m_pFunc1->Clone()), m_pFunc2(other.m_pFunc2->Clone()),
          m_pCombineFunction(other.m_pCombineFunction->Clone()), m_Owned(true)
    {
    }

    TNFunctionsCombination& operator=(const TNFunctionsCombination&) = delete;

    ~TNFunctionsCombination() override
    {
        if (m_Owned)
        {
            delete m_pFunc1;
            delete m_pFunc2;
            delete m_pCombineFunction;
        }
    }

    // Writes the three members as objects stored by type; all three are always written. True when every write
    // succeeded.
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override
    {
        using Zolva::Serialization::CTypeSerializer;
        bool result = stream.WriteObject("func1", CTypeSerializer(m_pFunc1));
        if (!stream.WriteObject("func2", CTypeSerializer(m_pFunc2)))
            result = false;
        if (!stream.WriteObject("combineFunction", CTypeSerializer(m_pCombineFunction)))
            result = false;
        return result;
    }

    // Reads the three members. An owned member of the stored class is updated in place; any other stored class
    // gives a new object, and an object the combination does not own is never written into (in an incremental
    // stream the members are first replaced by owned clones). A member that is missing or fails to read gets its
    // default in a complete stream and stays as it was in an incremental one; a member stored as null gets its
    // default in either kind. Replaced owned members are deleted; afterwards the combination owns its members.
    // True when all three reads succeeded, otherwise whether the stream is incremental.
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override
    {
        const bool incremental = stream.IsIncremental();
        if (!m_Owned && incremental)
        {
            m_pFunc1 = m_pFunc1->Clone();
            m_pFunc2 = m_pFunc2->Clone();
            m_pCombineFunction = m_pCombineFunction->Clone();
            m_Owned = true;
        }

        I* candidate1 = m_Owned ? const_cast<I*>(m_pFunc1) : nullptr;
        I* candidate2 = m_Owned ? const_cast<I*>(m_pFunc2) : nullptr;
        IBinaryFunction* candidate3 = m_Owned ? const_cast<IBinaryFunction*>(m_pCombineFunction) : nullptr;

        Zolva::Serialization::TRuntimeDeSerializer<I> reader1(&candidate1);
        const bool read1 = stream.ReadObject("func1", reader1);
        if ((!read1 && !incremental) || (read1 && !candidate1))
            candidate1 = CreateDefaultFunction();

        Zolva::Serialization::TRuntimeDeSerializer<I> reader2(&candidate2);
        const bool read2 = stream.ReadObject("func2", reader2);
        if ((!read2 && !incremental) || (read2 && !candidate2))
            candidate2 = CreateDefaultFunction();

        Zolva::Serialization::TRuntimeDeSerializer<IBinaryFunction> reader3(&candidate3);
        const bool read3 = stream.ReadObject("combineFunction", reader3);
        if ((!read3 && !incremental) || (read3 && !candidate3))
            candidate3 = FunctionsLibrary::GetAverageFunction().Clone();

        Replace(m_pFunc1, candidate1);
        Replace(m_pFunc2, candidate2);
        Replace(m_pCombineFunction, candidate3);
        m_Owned = true;
        return (read1 && read2 && read3) || incremental;
    }

    // A new function of interface I that the caller owns: the default of func1 and func2 when a read installs one.
    virtual I* CreateDefaultFunction() const = 0;

    const I* GetFunc1() const { return m_pFunc1; }
    const I* GetFunc2() const { return m_pFunc2; }
    const IBinaryFunction* GetCombineFunction() const { return m_pCombineFunction; }
    bool IsOwned() const { return m_Owned; }

protected:
    double Combine(double a, double b) const { return m_pCombineFunction->GetValue(a, b); }

private:
    // A non-null candidate becomes the member; the member it replaces is deleted when owned and different.
    template <class T>
    void Replace(const T*& member, T* candidate)
    {
        if (!candidate)
            return;
        if (m_Owned && member != candidate)
            delete member;
        member = candidate;
    }

    const I* m_pFunc1;
    const I* m_pFunc2;
    const IBinaryFunction* m_pCombineFunction;
    bool m_Owned;
};

} // namespace Math
} // namespace Zolva
