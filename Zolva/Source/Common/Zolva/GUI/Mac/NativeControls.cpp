#include "Zolva/GUI/Mac/NativeControls.h"

#include "Zolva/GUI/Mac/ActionTargets.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/NSConversions.h"

#include <AppKit/NSButton.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Widgets {
namespace Private {

void SetCaption(NSView* control, Core::CCharString& caption, const char* text)
{
    caption = text;
    if (!control)
        return;
    const id title = GUI::Private::MakeNSString(text);
    ObjCSend<void, id>(control, "setTitle:", title);
    ObjCSend<void>(title, "release");
}

const char* GetCaption(NSView* control, Core::CCharString& caption)
{
    if (control)
    {
        GUI::Private::CAutoreleasePoolScope pool;
        caption = ObjCSend<const char*>(ObjCSend(control, "title"), "UTF8String");
    }
    return caption.GetString();
}

void PerformClick(NSView* control)
{
    ObjCSend<void, id>(control, "performClick:", nil);
}

void ConnectAction(NSView* control, id target)
{
    ObjCSend<void, SEL>(control, "setAction:", GUI::Private::GetActionSelector());
    ObjCSend<void, id>(control, "setTarget:", target);
}

} // namespace Private
} // namespace Widgets
} // namespace GUI
} // namespace Zolva
