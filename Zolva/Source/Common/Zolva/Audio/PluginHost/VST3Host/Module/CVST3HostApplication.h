#pragma once

#include "VST3/HostApplication.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// The host's context object handed to a hosted plug-in's component and controller: the stand-in's host
// application (reference count starting at 1) answering this host's name.
class CVST3HostApplication : public ::VST3::HostApplication
{
public:
    // The name plug-ins read.
    static constexpr const char* kName = "Vantrel's VST3 Host";

    // Copies the name into the caller's 128-unit buffer (at most 127 units and a terminating zero).
    ::VST3::tresult getName(::VST3::String128 name) override;
};

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
