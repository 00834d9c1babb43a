#pragma once

#include "Zolva/Core/Core/Capture/ICapture.h"
#include "Zolva/Core/Core/Events/IDisconnect.h"

namespace Zolva {
namespace AppEngine {

// What one loaded skin user interface is made of, as the model side of the skin engine sees it: its capture state.
// Unlike a single control's gesture, the capture of a skin counts: every control gesture, and every hold that an
// action trigger takes while a gesture is under way, adds one level, so that the skin reports one begin and one end
// around overlapping gestures:
//  - BeginCapture adds one level and notifies the begin-capture event when the count leaves 0;
//  - EndCapture does nothing at 0, otherwise removes one level and notifies the end-capture event when the count
//    reaches 0;
//  - IsCaptured is true while the count is above 0.
// Disconnect disconnects the skin (its model, widgets and connections). The skin data of the user-interface side
// implements it and adds the registries of what the skin creates. Used on the skin's thread; no lock.
class ISkinUI : public virtual Core::ICapture, public virtual Core::IDisconnect
{
};

} // namespace AppEngine
} // namespace Zolva
