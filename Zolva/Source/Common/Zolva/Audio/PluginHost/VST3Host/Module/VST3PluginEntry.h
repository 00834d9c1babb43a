#pragma once

#include "VST3/FUID.h"
#include "Zolva/Core/Core/Strings/CCharString.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// One audio-module class of a VST 3 bundle as its factory lists it: the class id and the class name (8-bit text as
// the factory gives it).
struct VST3PluginEntry
{
    ::VST3::FUID classId;
    Core::CCharString name;
};

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
