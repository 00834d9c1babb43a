// A bundle whose creation hook makes no group.

#include "RTAS/HostInterface.h"

CProcessGroupInterface* CreateProcessGroup()
{
    return nullptr;
}
