#pragma once

#include "Zolva/Core/Core/Ownership/TOwnership.h"

namespace Zolva {
namespace Core {

// A TOwnership whose copies own a clone of the held object (made by the object's const Clone operation, which
// returns a new object that the caller owns). A null pointer copies as null, flagged owned.
template <class T>
class TOwnershipWithClone : public TOwnership<T>
{
    typedef TOwnership<T> Base;

public:
    TOwnershipWithClone() {}
    TOwnershipWithClone(T* object, bool owned) : Base(object, owned) {}

    TOwnershipWithClone(const TOwnershipWithClone& other) : Base(CloneOf(other.Get()), true) {}

    TOwnershipWithClone(TOwnershipWithClone&& other) noexcept : Base(static_cast<Base&&>(other)) {}

    TOwnershipWithClone& operator=(const TOwnershipWithClone& other)
    {
        if (this != &other)
            this->Set(CloneOf(other.Get()), true);
        return *this;
    }

    TOwnershipWithClone& operator=(TOwnershipWithClone&& other) noexcept
    {
        Base::operator=(static_cast<Base&&>(other));
        return *this;
    }

private:
    static T* CloneOf(const T* object) { return object ? object->Clone() : nullptr; }
};

} // namespace Core
} // namespace Zolva
