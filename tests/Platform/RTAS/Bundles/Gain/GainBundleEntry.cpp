// The bundle's creation hook.

#include "CGainGroup.h"

CProcessGroupInterface* CreateProcessGroup()
{
    return new RTASTestPlugIn::CGainGroup();
}
