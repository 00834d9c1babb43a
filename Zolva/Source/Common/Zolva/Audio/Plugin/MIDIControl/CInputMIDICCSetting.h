#pragma once

#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCSetting.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The setting of an input parameter: host automation on by default (also for old streams without the key).
class CInputMIDICCSetting : public CMIDICCSetting
{
public:
    CInputMIDICCSetting();
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
