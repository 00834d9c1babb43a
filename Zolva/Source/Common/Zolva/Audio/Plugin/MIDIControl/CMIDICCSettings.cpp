#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCSettings.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

CMIDICCSettings::CMIDICCSettings(int count) : TDynamicCollection(count)
{
}

CMIDICCSettings::~CMIDICCSettings() {}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
