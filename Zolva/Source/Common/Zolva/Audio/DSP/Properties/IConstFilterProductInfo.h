#pragma once

#include "Zolva/DataModel/Objects/Descriptors/IConstProductInfo.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The identity of a product or of a filter component: the product description plus a category number. The
// texts are never null. GetComment is the description.
class IConstFilterProductInfo : public virtual Zolva::DataModel::Objects::IConstProductInfo
{
public:
    // Category numbers 0-11; see EFilterCategory.
    virtual int GetCategory() const = 0;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
