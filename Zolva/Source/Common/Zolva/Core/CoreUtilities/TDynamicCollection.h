#pragma once

#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Core/Vectors/CStepGrowthStrategy.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"
#include "Zolva/Core/Core/Vectors/TEqualOperatorCopier.h"

namespace Zolva {
namespace CoreUtilities {

// A list that owns its elements (of class Impl) by value in a dynamic vector and shows them through the list
// interface Interface (IVector or IConstVector of Item, a base of Impl). There is no add or remove: the owner
// sets the number of elements with GetVector().Resize(n, true) and fills the elements in place. References from
// GetItem become invalid when the vector's storage is replaced (with a non-copying vector the elements are then
// also reset). Index rules as IConstVector. Not synchronised.
template <class Impl, class Item, class Interface = Zolva::Containers::IVector<Item>,
          class Vector = Zolva::Core::TDynamicVector<Impl, Zolva::Core::CStepGrowthStrategy,
                                                     Zolva::Core::TEqualOperatorCopier>>
class TDynamicCollection : public Interface
{
public:
    explicit TDynamicCollection(int count = 0) { m_Vector.Resize(count, true); }

    int GetCount() const override { return m_Vector.GetCount(); }
    const Item& GetItem(int index) const override { return m_Vector[index]; }
    // Overrides the writable GetItem when Interface is an IVector.
    virtual Item& GetItem(int index) { return m_Vector[index]; }

    Vector& GetVector() { return m_Vector; }
    const Vector& GetVector() const { return m_Vector; }

protected:
    Vector m_Vector;
};

} // namespace CoreUtilities
} // namespace Zolva
