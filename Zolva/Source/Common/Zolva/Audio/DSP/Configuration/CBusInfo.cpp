/*
 * Keeps a bus as a first channel and a channel count on top of the name and comment held by
 * CObjectInfo. Assignment runs through CopyFrom, which reads its source through the IBusInfo
 * getters, while the setters store whatever they are given.
 */
#include "Zolva/Audio/DSP/Configuration/CBusInfo.h"

namespace Zolva {
namespace Audio {
namespace DSP {

CBusInfo::CBusInfo(const char* name, int firstChannel, int channelCount, const char* comment)
    : Zolva::DataModel::CObjectInfo(name, comment), m_FirstChannel(firstChannel), m_ChannelCount(channelCount)
{
}

CBusInfo::CBusInfo(const CBusInfo& other)
    : Zolva::DataModel::IConstObjectInfo(), Zolva::DataModel::IObjectInfo(), IBusInfo(),
      Zolva::DataModel::CObjectInfo(other), m_FirstChannel(other.m_FirstChannel),
      m_ChannelCount(other.m_ChannelCount)
{
}

CBusInfo& CBusInfo::operator=(const CBusInfo& other)
{
    // The cast picks the overload that copies both integers as well as the name and comment.
    CopyFrom(static_cast<const IBusInfo&>(other));
    return *this;
}

void CBusInfo::CopyFrom(const IBusInfo& other)
{
    Zolva::DataModel::CObjectInfo::CopyFrom(other);
    m_FirstChannel = other.GetFirstChannel();
    m_ChannelCount = other.GetChannelCount();
}

int CBusInfo::GetFirstChannel() const
{
    return m_FirstChannel;
}

int CBusInfo::GetChannelCount() const
{
    return m_ChannelCount;
}

void CBusInfo::SetFirstChannel(int firstChannel)
{
    m_FirstChannel = firstChannel;
}

void CBusInfo::SetChannelCount(int channelCount)
{
    m_ChannelCount = channelCount;
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
