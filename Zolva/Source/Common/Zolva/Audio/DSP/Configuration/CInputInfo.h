#pragma once

#include "Zolva/Audio/DSP/Configuration/IInputInfo.h"
#include "Zolva/Audio/DSP/Configuration/TChannelInfo.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The plain input channel descriptor, named "In" by default.
class CInputInfo : public TChannelInfo<IInputInfo>
{
public:
    explicit CInputInfo(const char* name = "In", const char* comment = "") : TChannelInfo<IInputInfo>(name, comment) {}
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
