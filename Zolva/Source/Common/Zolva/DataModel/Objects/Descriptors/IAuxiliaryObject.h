#pragma once

namespace Zolva {
namespace DataModel {
namespace Objects {

// An object that a custom-property descriptor may carry next to its default value, for the property's own
// implementation. The data model gives it no meaning: it only clones it with the descriptor and deletes it.
class IAuxiliaryObject
{
public:
    // A new object equal to this one; the caller owns it.
    virtual IAuxiliaryObject* Clone() const = 0;
    virtual ~IAuxiliaryObject() {}
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
