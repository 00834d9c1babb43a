#pragma once

#include "Zolva/Core/Containers/ICount.h"
#include "Zolva/DataModel/IConstCollection.h"

namespace Zolva {
namespace DataModel {

// A collection whose count can be set from outside.
class ICollection : public virtual IConstCollection, public virtual Containers::ICount
{
};

} // namespace DataModel
} // namespace Zolva
