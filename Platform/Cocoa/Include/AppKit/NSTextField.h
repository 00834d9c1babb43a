#pragma once

#include "AppKit/NSColor.h"
#include "AppKit/NSControl.h"

// A one-line text field. Answers -setStringValue:, -stringValue (copied; "" at first), -setEditable:, -isEditable
// (YES at first), -setBordered:, -isBordered (NO at first), -setTextColor:, -textColor, -setBackgroundColor:,
// -backgroundColor (retained; black text on white at first), -setDrawsBackground:, -drawsBackground (YES at
// first), -setFont:, -font (a CoreText font, which the platform bridges with its fonts: retained with CFRetain;
// none at first), -cell (its NSTextFieldCell: -setScrollable:, -isScrollable), -selectText: (makes the field first
// responder of its window and selects all of its text), -acceptsFirstResponder (YES), and the editing actions
// -selectAll:, -copy:, -cut:, -paste: (through the general pasteboard, type "NSStringPboardType"). -drawRect:
// fills the bounds with the background colour when it draws its background. While it is first responder, text
// typed with CocoaStandInTypeText replaces the selection; the field sends itself -textDidBeginEditing: when an edit
// starts, -textDidChange: after each character and -textDidEndEditing: when the edit ends (it resigns first
// responder, or CocoaStandInEndEditing), each with an NSNotification whose object is the field, as the platform's
// field editor does; its own implementations of these do nothing.
struct NSTextField : NSControl
{
};

struct NSTextFieldCell : NSObject
{
};

// Observations and input of the stand-in's text fields, with no counterpart on the real platform. GUI thread only.
// The selection of a field in characters (code points): false for an object that is no text field.
extern "C" BOOL CocoaStandInGetTextSelection(id field, unsigned long* location, unsigned long* length);
// Types the UTF-8 text, character by character, into the key window's first responder when it is an editable,
// enabled text field (an empty text only starts the edit); false otherwise.
extern "C" BOOL CocoaStandInTypeText(const char* text);
// Ends the edit of the key window's first responder (a text field being edited); false when none is edited.
extern "C" BOOL CocoaStandInEndEditing(void);
