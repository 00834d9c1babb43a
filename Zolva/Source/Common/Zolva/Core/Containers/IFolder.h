#pragma once

#include "Zolva/Core/Containers/IVector.h"

namespace Zolva {
namespace Containers {

// A named folder of a tree: its items (their meaning is the owner's) and its sub-folders, both in insertion order.
template <class T>
class IFolder
{
public:
    virtual const char* GetName() const = 0;
    virtual IVector<T>& GetItems() = 0;
    virtual IVector<IFolder<T>>& GetSubFolders() = 0;
    virtual ~IFolder() {}
};

} // namespace Containers
} // namespace Zolva
