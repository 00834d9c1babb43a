#pragma once

#include "Zolva/Core/Core/IMessageLog.h"

#include <cstdio>

namespace Zolva {
namespace DataModel {
namespace Controls {

// A count that drives a loop or an allocation at every paint of a viewer's widget (cells per axis, grid points,
// vertices), held within 0..maximum. The first time a widget holds a count back it reports it to its message log
// as a warning ("<what>: <count> asked for, <maximum> drawn."), then never again: reported remembers it. Without a
// log nothing is reported (nor remembered). Allocates only the log's copy of that one message.
inline int LimitDrawCount(int count, int maximum, const char* what, Core::IMessageLog* log, bool& reported)
{
    if (count < 0)
        return 0;
    if (count <= maximum)
        return count;
    if (log && !reported)
    {
        char text[160];
        std::snprintf(text, sizeof(text), "%s: %d asked for, %d drawn.", what ? what : "", count, maximum);
        log->AddMessage(Core::IMessageLog::kWarning, text, 0);
        reported = true;
    }
    return maximum;
}

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
