#pragma once

#include "Zolva/Core/Containers/IIterator.h"
#include "Zolva/Core/Containers/TIConst2WaysIterator.h"

namespace Zolva {
namespace Containers {

// A writable iterator that also walks backwards.
template <class T>
class I2WaysIterator : public virtual IIterator<T>, public virtual TIConst2WaysIterator<T>
{
};

} // namespace Containers
} // namespace Zolva
