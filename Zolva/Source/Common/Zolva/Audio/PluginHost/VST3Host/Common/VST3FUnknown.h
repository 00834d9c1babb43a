#pragma once

#include "VST3/FUnknown.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// The object part that the host's VST 3 objects share: the plug-in's root interface with a virtual destructor,
// so that the release of the last reference, made on whichever interface, deletes the whole object.
class VST3FUnknown : public ::VST3::FUnknown
{
public:
    virtual ~VST3FUnknown() {}
};

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
