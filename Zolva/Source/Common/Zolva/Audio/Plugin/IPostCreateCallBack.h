#pragma once

#include "Zolva/Core/Core/Commands/TIArgCommand.h"
#include "Zolva/Core/Core/Events/TIConnect.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// What the state reader calls for every object it creates for an input (T: a pointer to the new object), after
// Connect has told it the descriptor (Info) of the input being read.
template <class T, class Info>
class IPostCreateCallBack : public virtual Core::TIArgCommand<T>, public virtual Core::TIConnect<const Info>
{
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
