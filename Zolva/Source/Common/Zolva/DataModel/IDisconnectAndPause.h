#pragma once

#include "Zolva/Core/Core/Events/IDisconnect.h"

namespace Zolva {
namespace DataModel {

// What a model holds of the objects that forward between its values (links, multi-links, time links, animations,
// connections): it pauses them while the model is disabled, resumes them when it is enabled again, and disconnects
// them before the objects they reach go away.
class IDisconnectAndPause : public virtual Core::IDisconnect
{
public:
    // While paused the object forwards nothing; resuming brings its targets up to date as enabling does.
    virtual void Pause(bool paused) = 0;
};

} // namespace DataModel
} // namespace Zolva
