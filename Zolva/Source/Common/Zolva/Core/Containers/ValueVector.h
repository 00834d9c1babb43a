#pragma once

#include "Zolva/Core/Containers/IValueVector.h"
#include "Zolva/Core/Containers/ValueVectorTraits.h"
#include "Zolva/Core/Core/Vectors/CStepGrowthStrategy.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"
#include "Zolva/Core/Core/Vectors/TEqualOperatorCopier.h"

namespace Zolva {
namespace Containers {

// A value list exposing values V stored as S in a copying dynamic vector: texts as CCharString, objects that are
// not owned as WrappedPtr, reference-counted items as RefCountItemPtr (see ValueVectorTraits). New elements are
// default (empty text, null pointer); an element holding a null pointer must be set before it is read. Index
// rules as IValueVector. Not synchronised.
template <class V, class S>
class ValueVector : public virtual IValueVector<V>
{
public:
    typedef Zolva::Core::TDynamicVector<S, Zolva::Core::CStepGrowthStrategy, Zolva::Core::TEqualOperatorCopier>
        Vector;

    explicit ValueVector(int count = 0) : m_Vector(count) {}

    int GetCount() const override { return m_Vector.GetCount(); }
    V GetValue(int index) const override { return ValueVectorTraits<V, S>::Read(m_Vector[index]); }
    void SetValue(int index, V value) override { ValueVectorTraits<V, S>::Write(m_Vector[index], value); }

    // Resizes the vector, always letting the storage shrink (0 frees it).
    virtual void SetCount(int count) { m_Vector.Resize(count, true); }

    Vector& GetVector() { return m_Vector; }
    const Vector& GetVector() const { return m_Vector; }

private:
    Vector m_Vector;
};

} // namespace Containers
} // namespace Zolva
