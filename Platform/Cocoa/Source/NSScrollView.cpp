/*
 * Builds the NSScrollView class, an NSView that keeps one clip view as large as itself and passes
 * document view messages on to it. The scroller flags and line distances are only stored and
 * returned here. The clip view belongs to the subview list and is not retained by the state, so
 * SetContentView and WillRemoveSubview have to keep the pointer in step with that list.
 */
#include "AppKit/NSScrollView.h"
#include "StandIn.h"

namespace CocoaStandIn {

namespace {

struct SScrollView
{
    id m_ClipView = nil; // a subview (held by the subview list)
    bool m_VerticalScroller = false;
    bool m_HorizontalScroller = false;
    bool m_Autohides = false;
    CGFloat m_VerticalLine = 10;
    CGFloat m_HorizontalLine = 10;
};

std::ptrdiff_t s_StateOffset = 0;

SScrollView*& Scroll(id self)
{
    return StateOf<SScrollView>(self, s_StateOffset);
}

// Replaces the clip view. Setting the current one again returns early, since removing it could
// drop its last reference. Anything but an NSClipView is refused before the old view is touched.
void SetContentView(id self, SEL, id clip)
{
    SScrollView* scroll = Scroll(self);
    if (clip == scroll->m_ClipView)
        return;
    if (clip && !ObjCSend<BOOL, Class>(clip, "isKindOfClass:", objc_getClass("NSClipView")))
    {
        Report("-[NSScrollView setContentView:]: %s is not a clip view", object_getClassName(clip));
        return;
    }
    const id old = scroll->m_ClipView;
    // Cleared before the removal, so the pointer does not outlast a view that the removal may
    // free.
    scroll->m_ClipView = nil;
    if (old)
        ObjCSend<void>(old, "removeFromSuperview");
    if (!clip)
        return;
    // The bounds are in the scroll view's own coordinates, which are those a subview's frame uses.
    const NSRect bounds = ObjCSend<NSRect>(self, "bounds");
    ObjCSend<void, NSRect>(clip, "setFrame:", bounds);
    ObjCSend<void, id>(self, "addSubview:", clip);
    scroll->m_ClipView = clip;
}

id InitWithFrame(id self, SEL selector, NSRect frame)
{
    self = ObjCSendSuper<id, NSRect>(self, objc_getClass("NSView"), selector, frame);
    if (!self)
        return self;
    // The state exists only from here on, so methods the superclass initializer may call have to
    // cope with a null pointer.
    Scroll(self) = new SScrollView;
    // The clip view starts at the scroll view's own origin: a frame at 20, 30 of 200 by 100 gives
    // a clip view at 0, 0 of 200 by 100.
    const id clip = ObjCSend<id, NSRect>(ObjCSend(objc_getClass("NSClipView"), "alloc"), "initWithFrame:",
                                         NSMakeRect(0, 0, frame.size.width, frame.size.height));
    SetContentView(self, nullptr, clip);
    // Gives up the reference from alloc; the subview list now keeps the clip view alive.
    ObjCSend<void>(clip, "release");
    return self;
}

id ContentView(id self, SEL)
{
    return Scroll(self)->m_ClipView;
}

// The clip view follows the scroll view's size.
void SetFrameSize(id self, SEL selector, NSSize size)
{
    ObjCSendSuper<void, NSSize>(self, objc_getClass("NSView"), selector, size);
    // The state is null while the superclass initializes or deallocates, and the clip view is nil
    // after its removal.
    if (Scroll(self) && Scroll(self)->m_ClipView)
        ObjCSend<void, NSSize>(Scroll(self)->m_ClipView, "setFrameSize:", size);
}

// Resizes the clip view itself, so it does not matter whether NSView's setFrame: goes through
// setFrameSize:. Only the size is passed on; the clip view does not move when the scroll view
// does.
void SetFrame(id self, SEL selector, NSRect frame)
{
    ObjCSendSuper<void, NSRect>(self, objc_getClass("NSView"), selector, frame);
    if (Scroll(self) && Scroll(self)->m_ClipView)
        ObjCSend<void, NSSize>(Scroll(self)->m_ClipView, "setFrameSize:", frame.size);
}

id DocumentView(id self, SEL)
{
    return ObjCSend(Scroll(self)->m_ClipView, "documentView");
}

void SetDocumentView(id self, SEL, id view)
{
    ObjCSend<void, id>(Scroll(self)->m_ClipView, "setDocumentView:", view);
}

// Catches a clip view that is removed by other means than SetContentView; without this the
// unretained pointer would be left dangling.
void WillRemoveSubview(id self, SEL, id view)
{
    if (Scroll(self) && view == Scroll(self)->m_ClipView)
        Scroll(self)->m_ClipView = nil;
}

// One function for each flag: the member pointer is fixed at registration, so the three scroller
// settings share this body. Any value other than NO is stored as true.
template <bool SScrollView::*Flag>
void SetFlag(id self, SEL, BOOL value)
{
    Scroll(self)->*Flag = value != NO;
}

template <bool SScrollView::*Flag>
BOOL GetFlag(id self, SEL)
{
    return Scroll(self)->*Flag ? YES : NO;
}

// The same scheme for the two line distances, which are stored as given, with no range check.
template <CGFloat SScrollView::*Line>
void SetLine(id self, SEL, CGFloat value)
{
    Scroll(self)->*Line = value;
}

template <CGFloat SScrollView::*Line>
CGFloat GetLine(id self, SEL)
{
    return Scroll(self)->*Line;
}

// The pointer is cleared before the superclass call, because the null tests in WillRemoveSubview
// and the size methods rely on it if NSView's teardown calls them.
void Dealloc(id self, SEL selector)
{
    delete Scroll(self);
    Scroll(self) = nullptr;
    ObjCSendSuper<void>(self, objc_getClass("NSView"), selector);
}

} // namespace

void RegisterNSScrollView()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSView"), "NSScrollView", 0);
    if (!cls)
    {
        Report("the class NSScrollView could not be created");
        return;
    }
    // Added while the class is still unregistered, as the runtime requires.
    AddIvar<void*>(cls, "_scrollViewState", "^v");
    class_addMethod(cls, sel_registerName("initWithFrame:"), ObjCMethod(InitWithFrame),
                    "@@:" COCOA_STANDIN_RECT_ENCODING);
    class_addMethod(cls, sel_registerName("setFrame:"), ObjCMethod(SetFrame), "v@:" COCOA_STANDIN_RECT_ENCODING);
    class_addMethod(cls, sel_registerName("setFrameSize:"), ObjCMethod(SetFrameSize),
                    "v@:" COCOA_STANDIN_SIZE_ENCODING);
    class_addMethod(cls, sel_registerName("contentView"), ObjCMethod(ContentView), "@@:");
    class_addMethod(cls, sel_registerName("setContentView:"), ObjCMethod(SetContentView), "v@:@");
    class_addMethod(cls, sel_registerName("documentView"), ObjCMethod(DocumentView), "@@:");
    class_addMethod(cls, sel_registerName("setDocumentView:"), ObjCMethod(SetDocumentView), "v@:@");
    class_addMethod(cls, sel_registerName("willRemoveSubview:"), ObjCMethod(WillRemoveSubview), "v@:@");
    // Each setter and getter pair has to name the same member, as nothing else ties the two
    // selectors together.
    class_addMethod(cls, sel_registerName("setHasVerticalScroller:"),
                    ObjCMethod(SetFlag<&SScrollView::m_VerticalScroller>), "v@:C");
    class_addMethod(cls, sel_registerName("hasVerticalScroller"), ObjCMethod(GetFlag<&SScrollView::m_VerticalScroller>),
                    "C@:");
    class_addMethod(cls, sel_registerName("setHasHorizontalScroller:"),
                    ObjCMethod(SetFlag<&SScrollView::m_HorizontalScroller>), "v@:C");
    class_addMethod(cls, sel_registerName("hasHorizontalScroller"),
                    ObjCMethod(GetFlag<&SScrollView::m_HorizontalScroller>), "C@:");
    class_addMethod(cls, sel_registerName("setAutohidesScrollers:"), ObjCMethod(SetFlag<&SScrollView::m_Autohides>),
                    "v@:C");
    class_addMethod(cls, sel_registerName("autohidesScrollers"), ObjCMethod(GetFlag<&SScrollView::m_Autohides>),
                    "C@:");
    class_addMethod(cls, sel_registerName("setVerticalLineScroll:"), ObjCMethod(SetLine<&SScrollView::m_VerticalLine>),
                    "v@:d");
    class_addMethod(cls, sel_registerName("verticalLineScroll"), ObjCMethod(GetLine<&SScrollView::m_VerticalLine>),
                    "d@:");
    class_addMethod(cls, sel_registerName("setHorizontalLineScroll:"),
                    ObjCMethod(SetLine<&SScrollView::m_HorizontalLine>), "v@:d");
    class_addMethod(cls, sel_registerName("horizontalLineScroll"),
                    ObjCMethod(GetLine<&SScrollView::m_HorizontalLine>), "d@:");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    s_StateOffset = IvarOffset(cls, "_scrollViewState");
}

} // namespace CocoaStandIn
