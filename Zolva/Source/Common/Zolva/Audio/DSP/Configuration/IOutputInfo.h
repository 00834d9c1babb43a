#pragma once

#include "Zolva/DataModel/IConstObjectInfo.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The description of one output channel of a configuration: its name and comment.
class IOutputInfo : public virtual Zolva::DataModel::IConstObjectInfo
{
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
