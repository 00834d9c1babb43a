#pragma once

#include "Zolva/Audio/DSP/Configuration/IBusInfo.h"
#include "Zolva/DataModel/CObjectInfo.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The plain bus descriptor: name, comment, first channel and channel count (by default "", 0 and 0). Copying and
// assigning copy all four.
class CBusInfo : public Zolva::DataModel::CObjectInfo, public virtual IBusInfo
{
public:
    explicit CBusInfo(const char* name = "", int firstChannel = 0, int channelCount = 0, const char* comment = "");
    CBusInfo(const CBusInfo& other);
    CBusInfo& operator=(const CBusInfo& other);

    // Copies name and comment as CObjectInfo::CopyFrom does (notifying), then both integers.
    virtual void CopyFrom(const IBusInfo& other);
    int GetFirstChannel() const override;
    int GetChannelCount() const override;

    void SetFirstChannel(int firstChannel);
    void SetChannelCount(int channelCount);

    using Zolva::DataModel::CObjectInfo::CopyFrom;

private:
    int m_FirstChannel;
    int m_ChannelCount;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
