#pragma once

#include "Zolva/DataModel/CObjectInfo.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// A channel descriptor: a plain object descriptor seen through the channel interface I. Copying and assigning
// copy the name and comment. The base of CInputInfo and COutputInfo.
template <class I>
class TChannelInfo : public Zolva::DataModel::CObjectInfo, public virtual I
{
public:
    TChannelInfo(const char* name, const char* comment) : Zolva::DataModel::CObjectInfo(name, comment) {}
    TChannelInfo(const TChannelInfo& other)
        : Zolva::DataModel::IConstObjectInfo(), Zolva::DataModel::IObjectInfo(), I(),
          Zolva::DataModel::CObjectInfo(other)
    {
    }
    TChannelInfo& operator=(const TChannelInfo& other)
    {
        CopyFrom(other);
        return *this;
    }
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
