/*
 * Creates the native window first and returns early if that fails, since the settings that follow
 * are messages to that window; the content widget comes last.
 */
#include "ZolvaExt/LV2Plugin/UI/CLV2UIWindow.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>

namespace ZolvaExt {
namespace LV2Plugin {

bool CLV2UIWindow::CreateNative(NSWindow*)
{
    if (!CreateNativeWindow(nullptr, objc_getClass("NSWindow"), "CGUIWindow", NSBorderlessWindowMask))
        return false;
    ObjCSend<void, BOOL>(m_pWindow, "setExcludedFromWindowsMenu:", YES);
    ObjCSend<void, BOOL>(m_pWindow, "setHasShadow:", NO);
    EnsureContentWidget();
    return true;
}

} // namespace LV2Plugin
} // namespace ZolvaExt
