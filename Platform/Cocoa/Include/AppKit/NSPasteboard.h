#pragma once

#include "Foundation/NSArray.h"
#include "Foundation/NSData.h"
#include "Foundation/NSString.h"

// The pasteboard: an ordered list of declared types (NSString) and, per type, the data stored under it.
// Answers +generalPasteboard (one per process, never freed), +pasteboardWithUniqueName (a new, empty
// pasteboard of its own, autoreleased), -declareTypes:owner: (replaces the types, drops every data, increases
// the change count and answers it), -addTypes:owner: (appends the types not yet declared, keeps the data,
// answers the change count), -types (an autoreleased array of the declared types in order), -setData:forType:
// (YES when the type is declared and the data is an NSData, which is retained), -dataForType: (the stored
// data, autoreleased, or nil) and -changeCount. Owners are not used. Types compare by their UTF-8 text. Any
// thread may send these; each pasteboard serialises its own state.
struct NSPasteboard : NSObject
{
};
