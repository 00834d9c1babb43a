#pragma once

#include "Zolva/DataModel/IConstObjectInfo.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// A bus: a named group of consecutive channels of a configuration's inputs (or outputs).
class IBusInfo : public virtual Zolva::DataModel::IConstObjectInfo
{
public:
    // Index of the bus's first channel among the configuration's inputs (or outputs).
    virtual int GetFirstChannel() const = 0;
    virtual int GetChannelCount() const = 0;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
