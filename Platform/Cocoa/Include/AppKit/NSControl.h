#pragma once

#include "AppKit/NSView.h"

// A view that sends an action message to a target. Answers -setTarget:, -target (not retained), -setAction:,
// -action, -setTag:, -tag, -setEnabled:, -isEnabled (YES at first), -sendAction:to: (through NSApp's
// -sendAction:to:from: with the control as sender; NO for no action).
struct NSControl : NSView
{
};
