#pragma once

#include "Foundation/NSObject.h"

// The file-save panel. Answers +savePanel (autoreleased), -init, -setTitle:, -title (copied; nil gives none),
// -setAllowedFileTypes:, -allowedFileTypes (retained array of NSStrings, nil: every type),
// -setTreatsFilePackagesAsDirectories:, -treatsFilePackagesAsDirectories (NO at first), -setDirectory:,
// -directory, -setNameFieldStringValue:, -nameFieldStringValue, -runModal, -runModalForDirectory:file: (the
// directory and the file, when not nil, become the starting place; then as -runModal) and -filename (the chosen
// path after NSOKButton; nil before).
//
// A modal run takes one scripted panel answer (CocoaStandIn/Modal.h): a path confirms it (NSOKButton), none
// cancels (NSCancelButton). What each run was given is kept for tests (CocoaStandInLastPanelRun).
struct NSSavePanel : NSObject
{
};

enum
{
    NSCancelButton = 0,
    NSOKButton = 1
};
