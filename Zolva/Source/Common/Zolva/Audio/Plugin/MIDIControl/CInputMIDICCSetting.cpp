#include "Zolva/Audio/Plugin/CInputMIDICCSetting.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

CInputMIDICCSetting::CInputMIDICCSetting() : CMIDICCSetting(true) {}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
