// The bundle's creation hook: the library's entry point calls it when the host loads the bundle. Every edition
// answers the adapter's processing group.

#include "ZolvaExt/RTASPlugin/CRTASProcessGroup.h"

CProcessGroupInterface* CreateProcessGroup()
{
    return ZolvaExt::RTASPlugin::CreateProcessGroup();
}
