#pragma once

// The entries of a native menu as one text, for the tests of the widgets and elements that fill menus.

#include "Zolva/GUI/Menus/CMenuBase.h"

#include <AppKit/NSMenu.h>
#include <AppKit/NSMenuItem.h>
#include <CocoaStandIn/MessageSend.h>

#include <string>

namespace ZolvaTest {

// The entries of the menu, "|" between them: each one's title, with "*" in front of the checked one.
inline std::string MenuEntries(Zolva::GUI::CMenuBase& menu)
{
    std::string entries;
    const NSInteger count = ObjCSend<NSInteger>(menu.GetNativeMenu(), "numberOfItems");
    for (NSInteger i = 0; i < count; ++i)
    {
        const id item = ObjCSend<id, NSInteger>(menu.GetNativeMenu(), "itemAtIndex:", i);
        entries += std::string(entries.empty() ? "" : "|") + (ObjCSend<NSInteger>(item, "state") ? "*" : "") +
                   ObjCSend<const char*>(ObjCSend(item, "title"), "UTF8String");
    }
    return entries;
}

} // namespace ZolvaTest
