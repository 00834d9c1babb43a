/*
 * Shows an Audio Unit's own view inside a parent NSView, trying the unit's Cocoa view classes
 * first and its first Carbon view component after that. Open starts with Close, so at most one
 * view is held at a time, and Close undoes whatever either path left in the members. Sizes pass
 * through SetSize, which drops repeats, stores the value and notifies. Since Idle polls the view's
 * size, a view that resizes itself is noticed at the next Idle call.
 */
#include "Zolva/Audio/PluginHost/AUHost/Editor/CAUEditorAdapter.h"

#include <AppKit/NSView.h>
#include <AppKit/NSWindow.h>
#include <AudioUnit/AUCocoaUIView.h>
#include <AudioUnit/AudioUnitProperties.h>
#include <CocoaStandIn/MessageSend.h>
#include <CoreFoundation/CFURL.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/CarbonBridge.h"
#include "Zolva/GUI/Mac/NSConversions.h"
#include "Zolva/GUI/Mac/NativeHandleFacade.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

namespace {

// The bytes of one ComponentDescription, five 32-bit fields; ReadAUCarbonViewList divides the
// property's size by it.
const UInt32 kAUViewDescriptionSize = 20;

// The size of a global property when it has one above 0, else 0.
UInt32 GetAUGlobalPropertySize(AudioUnit instance, AudioUnitPropertyID property)
{
    UInt32 size = 0;
    Boolean writable = false;
    if (AudioUnitGetPropertyInfo(instance, property, kAudioUnitScope_Global, 0, &size, &writable) != noErr)
        return 0;
    return size;
}

// Reads the unit's Cocoa view answer: the bundle URL and the class names (the caller releases all); false when
// the unit has none.
bool ReadAUCocoaViewInfo(AudioUnit instance, CFURLRef& bundle, std::vector<CFStringRef>& classes)
{
    bundle = nullptr;
    classes.clear();
    const UInt32 size = GetAUGlobalPropertySize(instance, kAudioUnitProperty_CocoaUI);
    if (size < sizeof(CFURLRef))
        return false;
    // The property has a variable length, one bundle URL followed by class names, so it is read
    // into raw bytes and taken apart with memcpy. The buffer starts zeroed: a name the unit did
    // not write comes out null, which is why callers test each name before releasing it.
    std::vector<unsigned char> buffer(size);
    UInt32 read = size;
    if (AudioUnitGetProperty(instance, kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, buffer.data(), &read) !=
        noErr)
        return false;
    std::memcpy(&bundle, buffer.data(), sizeof(bundle));
    // With 8-byte pointers a property of 24 bytes gives (24 - 8) / 8 = 2 class names.
    const size_t count = (size - sizeof(CFURLRef)) / sizeof(CFStringRef);
    for (size_t i = 0; i < count; ++i)
    {
        CFStringRef name = nullptr;
        std::memcpy(&name, buffer.data() + sizeof(CFURLRef) + i * sizeof(CFStringRef), sizeof(name));
        classes.push_back(name);
    }
    return true;
}

// The unit's Carbon view component descriptions; false when the unit has none or the read fails.
bool ReadAUCarbonViewList(AudioUnit instance, std::vector<ComponentDescription>& views)
{
    views.clear();
    const UInt32 size = GetAUGlobalPropertySize(instance, kAudioUnitProperty_GetUIComponentList);
    if (size == 0)
        return false;
    // Only whole descriptions are requested: 50 bytes give 50 - 10 = 40, so two entries.
    const UInt32 usable = size - size % kAUViewDescriptionSize;
    views.resize(usable / kAUViewDescriptionSize);
    UInt32 read = usable;
    if (AudioUnitGetProperty(instance, kAudioUnitProperty_GetUIComponentList, kAudioUnitScope_Global, 0,
                             views.empty() ? nullptr : views.data(), &read) != noErr)
    {
        views.clear();
        return false;
    }
    return true;
}

} // namespace

bool HasAUEditor(AudioUnit instance)
{
    CFURLRef bundle = nullptr;
    std::vector<CFStringRef> classes;
    if (ReadAUCocoaViewInfo(instance, bundle, classes))
    {
        // Only the existence of the answer counts here, yet the read handed over references, so
        // they are released. No view class is loaded or tried.
        for (CFStringRef name : classes)
            if (name)
                CFRelease(name);
        if (bundle)
            CFRelease(bundle);
        return true;
    }
    std::vector<ComponentDescription> views;
    return ReadAUCarbonViewList(instance, views);
}

CAUEditorAdapter::CAUEditorAdapter(AudioUnit instance)
    : m_Instance(instance),
      m_pParent(nullptr),
      m_CocoaView(nullptr),
      m_CarbonViewComponent(nullptr),
      m_CarbonView(nullptr),
      m_pCarbonWindow(nullptr),
      m_VisibilityCommand(this, &CAUEditorAdapter::OnVisibilityChanged)
{
    m_Notifier.GetVisibilityChangedEvent().AddListener(m_VisibilityCommand);
}

CAUEditorAdapter::~CAUEditorAdapter()
{
    // The command is unhooked before Close, so visibility changes during the teardown no longer
    // arrive. Close may still announce the size 0 x 0 to size listeners.
    m_Notifier.GetVisibilityChangedEvent().RemoveListener(&m_VisibilityCommand);
    Close();
}

void CAUEditorAdapter::SetSize(const Core::C2DSize& size)
{
    if (size == m_Size)
        return;
    // The size is stored before the event, so a listener that calls GetSize reads the new one, and
    // a nested call with the same size ends at the test above. The Carbon window is fitted last,
    // after listeners had their chance to resize the parent view.
    m_Size = size;
    m_SizeChangedEvent.Notify();
    if (m_pCarbonWindow)
        GUI::FitCarbonWindowToView(m_pCarbonWindow, m_pParent);
}

bool CAUEditorAdapter::Open(void* parentView)
{
    GUI::Private::CAutoreleasePoolScope pool;
    // Must come before the parent is stored, because Close sets m_pParent to null.
    Close();
    m_pParent = static_cast<NSView*>(parentView);
    if (OpenCocoaView())
        return true;
    return OpenCarbonView();
}

bool CAUEditorAdapter::OpenCocoaView()
{
    CFURLRef bundleURL = nullptr;
    std::vector<CFStringRef> classes;
    if (!ReadAUCocoaViewInfo(m_Instance, bundleURL, classes))
        return false;
    id view = nullptr;
    // Stops at the first class that yields a view; a class that fails a check is passed over and
    // the next one is tried. Without a bundle URL the loop does not run.
    for (size_t i = 0; i < classes.size() && !view && bundleURL; ++i)
    {
        // CFURLCopyPath gives an escaped path while bundleWithPath: wants a plain one:
        // "/My%20Unit.component" has to become "/My Unit.component".
        CFStringRef path = CFURLCopyPath(bundleURL);
        // Nothing stays escaped.
        CFStringRef nothing = CFStringCreateWithCString(kCFAllocatorDefault, "", kCFStringEncodingUTF8);
        CFStringRef unescaped =
            path && nothing ? CFURLCreateStringByReplacingPercentEscapes(kCFAllocatorDefault, path, nothing) : nullptr;
        if (nothing)
            CFRelease(nothing);
        Core::CCharString pathText, className;
        GUI::CFStringToString(unescaped, pathText);
        GUI::CFStringToString(classes[i], className);
        if (unescaped)
            CFRelease(unescaped);
        if (path)
            CFRelease(path);
        const id pathString = GUI::Private::MakeNSString(pathText.GetString());
        const id bundle = ObjCSend<id, id>(objc_getClass("NSBundle"), "bundleWithPath:", pathString);
        ObjCSend<void>(pathString, "release");
        const id nameString = GUI::Private::MakeNSString(className.GetString());
        const Class factoryClass = bundle ? ObjCSend<Class, id>(bundle, "classNamed:", nameString) : Nil;
        ObjCSend<void>(nameString, "release");
        const id classObject = reinterpret_cast<id>(factoryClass);
        // The class comes from the unit's bundle, so the protocol and both selectors are checked
        // first; sending a message the object does not implement would raise an exception.
        if (!factoryClass || !ObjCSend<BOOL, Protocol*>(classObject, "conformsToProtocol:", AUCocoaUIBaseProtocol()) ||
            !ObjCSend<BOOL, SEL>(classObject, "instancesRespondToSelector:", sel_registerName("interfaceVersion")) ||
            !ObjCSend<BOOL, SEL>(classObject, "instancesRespondToSelector:",
                                 sel_registerName("uiViewForAudioUnit:withSize:")))
            continue;
        const id factory = ObjCSend(ObjCSend(factoryClass, "alloc"), "init");
        // Close has just run, so this is normally 0 x 0; the size the view really has is read from
        // it below.
        const NSSize size = NSMakeSize(static_cast<CGFloat>(m_Size.GetWidth()), static_cast<CGFloat>(m_Size.GetHeight()));
        view = ObjCSend<id, AudioUnit, NSSize>(factory, "uiViewForAudioUnit:withSize:", m_Instance, size);
        ObjCSend<void>(factory, "release");
    }
    // Released only after the loop, which still reads the names, and whether or not a view was
    // made.
    for (CFStringRef name : classes)
        if (name)
            CFRelease(name);
    if (bundleURL)
        CFRelease(bundleURL);
    if (!view)
        return false;
    m_CocoaView = view;
    // Announced before the view is added, so a parent resized by a listener does not autoresize
    // the new view.
    SetSize(GUI::NativeViewGetSize(reinterpret_cast<NSView*>(view)));
    // The adapter retains nothing itself: the parent's reference keeps the view alive once the
    // pool in Open drains, and removeFromSuperview in Close gives it up.
    ObjCSend<void, id>(reinterpret_cast<id>(m_pParent), "addSubview:", view);
    return true;
}

bool CAUEditorAdapter::OpenCarbonView()
{
    std::vector<ComponentDescription> views;
    // A property shorter than 20 bytes leaves no whole entry even if the read succeeds, so
    // emptiness is tested before views[0] is used.
    if (!ReadAUCarbonViewList(m_Instance, views) || views.empty())
        return false;
    Component component = FindNextComponent(nullptr, &views[0]);
    if (!component || OpenComponent(component, &m_CarbonViewComponent) != noErr || !m_CarbonViewComponent)
    {
        // Set back to null so that Close does not close a component that was not opened.
        m_CarbonViewComponent = nullptr;
        return false;
    }
    m_pCarbonWindow = GUI::CreateCarbonChildWindow(m_pParent, m_Size);
    GUI::FitCarbonWindowToView(m_pCarbonWindow, m_pParent);
    m_Notifier.SetWindow(GUI::NativeViewGetWindow(m_pParent));
    WindowRef window = GUI::GetWindowRef(m_pCarbonWindow);
    const Float32Point location = {0, 0};
    // Only a requested size; the frame the unit really chose is read back after the view is
    // created.
    const Float32Point size = {320, 200};
    ControlRef view = nullptr;
    if (AudioUnitCarbonViewCreate(m_CarbonViewComponent, m_Instance, window, HIViewGetRoot(window), &location, &size,
                                  &view) == noErr &&
        view)
    {
        m_CarbonView = view;
        HIRect frame;
        if (HIViewGetFrame(view, &frame) == noErr)
            SetSize(Core::C2DSize(static_cast<int>(frame.size.width), static_cast<int>(frame.size.height)));
        HIViewSetVisible(view, true);
    }
    if (m_pCarbonWindow)
        ShowCarbonWindowWithOwner();
    // The component and the window stay in the members also when no view was made; the next Close,
    // from Open or the destructor, gives them back.
    return m_CarbonView != nullptr;
}

void CAUEditorAdapter::ShowCarbonWindowWithOwner()
{
    WindowRef window = GUI::GetWindowRef(m_pCarbonWindow);
    if (!window)
        return;
    if (GUI::NativeWindowIsVisible(GUI::NativeWindowGetOwner(m_pCarbonWindow)))
        ShowWindow(window);
    else
        HideWindow(window);
}

// May be called repeatedly: each part is guarded by its member, and the final SetSize does nothing
// when the size is already 0 x 0.
void CAUEditorAdapter::Close()
{
    GUI::Private::CAutoreleasePoolScope pool;
    m_pParent = nullptr;
    if (m_CocoaView)
    {
        const id view = m_CocoaView;
        // Cleared before the message is sent, so code that runs during the removal finds no view
        // here.
        m_CocoaView = nullptr;
        ObjCSend<void>(view, "removeFromSuperview");
    }
    if (m_CarbonViewComponent)
    {
        // The component is closed while the window that contains its control still exists. The
        // control reference is then merely dropped, not disposed of separately.
        CloseComponent(m_CarbonViewComponent);
        m_CarbonViewComponent = nullptr;
    }
    m_CarbonView = nullptr;
    m_Notifier.SetWindow(nullptr);
    if (m_pCarbonWindow)
    {
        NSWindow* window = m_pCarbonWindow;
        m_pCarbonWindow = nullptr;
        GUI::NativeWindowClose(window);
    }
    // Comes last: m_pCarbonWindow is null by now, so SetSize does not fit a window to the parent
    // that was cleared above.
    SetSize(Core::C2DSize(0, 0));
}

void CAUEditorAdapter::Idle()
{
    if (m_CocoaView)
    {
        // Keeps a resize of the parent from stretching the unit's view, which the next poll would
        // otherwise report as a size change of the view's own.
        ObjCSend<void, BOOL>(reinterpret_cast<id>(m_pParent), "setAutoresizesSubviews:", NO);
        SetSize(GUI::NativeViewGetSize(reinterpret_cast<NSView*>(m_CocoaView)));
    }
    else if (m_CarbonView)
    {
        HIRect frame;
        if (HIViewGetFrame(m_CarbonView, &frame) == noErr)
            SetSize(Core::C2DSize(static_cast<int>(frame.size.width), static_cast<int>(frame.size.height)));
    }
}

void CAUEditorAdapter::OnVisibilityChanged()
{
    // Guards against a notification that arrives while no Carbon window is held.
    if (m_pCarbonWindow)
        ShowCarbonWindowWithOwner();
}

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
