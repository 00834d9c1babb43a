#pragma once

#include "AppKit/NSControl.h"

// A button. Answers -setTitle:, -title (copied; "Button" at first), -setButtonType:, -setBezelStyle:,
// -bezelStyle, -setAllowsMixedState:, -allowsMixedState, -setState:, -state (NSOffState at first; NSMixedState
// only when allowed), -setKeyEquivalent:, -keyEquivalent ("" at first), and -performClick: (a person's click:
// nothing while disabled; a push-on-push-off, toggle, switch or on-off button takes its next state (on, off, then
// mixed when allowed), a radio button turns on; then the action is sent).
struct NSButton : NSControl
{
};

enum
{
    NSMomentaryLightButton = 0,
    NSPushOnPushOffButton = 1,
    NSToggleButton = 2,
    NSSwitchButton = 3,
    NSRadioButton = 4,
    NSMomentaryChangeButton = 5,
    NSOnOffButton = 6,
    NSMomentaryPushInButton = 7
};
typedef unsigned long NSButtonType;

enum
{
    NSMixedState = -1,
    NSOffState = 0,
    NSOnState = 1
};

enum
{
    NSRoundedBezelStyle = 1,
    NSRegularSquareBezelStyle = 2,
    NSShadowlessSquareBezelStyle = 6,
    NSSmallSquareBezelStyle = 10
};
