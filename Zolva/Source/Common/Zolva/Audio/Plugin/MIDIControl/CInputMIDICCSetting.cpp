#include "Zolva/Audio/Plugin/MIDIControl/CInputMIDICCSetting.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

CInputMIDICCSetting::CInputMIDICCSetting() : CMIDICCSetting(true) {}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
