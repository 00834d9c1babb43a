#pragma once

#include "Zolva/Audio/DSP/Configuration/IOutputInfo.h"
#include "Zolva/Audio/DSP/Configuration/TChannelInfo.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The plain output channel descriptor, named "Out" by default.
class COutputInfo : public TChannelInfo<IOutputInfo>
{
public:
    explicit COutputInfo(const char* name = "Out", const char* comment = "") : TChannelInfo<IOutputInfo>(name, comment) {}
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
