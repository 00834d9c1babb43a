/*
 * Connects an NSOpenGLContext to the native view of a widget and runs the drawing hooks with that
 * context current. Creation makes the context without a drawable; the view's lockFocus attaches it
 * and calls InitializeGL, and painting then calls RenderScene and flushes. Before attaching or
 * resizing, the buffers are reserved in the pixel budget, and a refusal detaches the view and
 * stops painting. The view finds its widget through a pointer variable, which is cleared before
 * either side goes away.
 */
#include "Zolva/GUI/OpenGL/COpenGLWidgetBase.h"

#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/Events/COSXNativeEvent.h"

#include <AppKit/NSOpenGL.h>
#include <CocoaStandIn/MessageSend.h>
#include <OpenGL/gl.h>

namespace Zolva {
namespace GUI {
namespace OpenGL {

using namespace Private;

namespace {

const char* const kOpenGLWidgetIvar = "m_COpenGLWidgetBaseMember";

void LockFocusMessage(id self, SEL selector)
{
    auto* widget = static_cast<COpenGLWidgetBase*>(GetPointerIvar(self, kOpenGLWidgetIvar));
    // The pointer is empty before OnCreate and after OnDestroy; the message then goes to the
    // superclass, if it answers it, as though not overridden.
    if (!widget)
    {
        const Class superclass = class_getSuperclass(object_getClass(self));
        if (class_respondsToSelector(superclass, selector))
            ObjCSendSuper<void>(self, superclass, selector);
        return;
    }
    COSXNativeEvent event(self, selector);
    widget->OnLockFocus(event);
}

// A new pixel format of the attribute list (ending with 0), or none.
id NewPixelFormat(const NSOpenGLPixelFormatAttribute* attributes)
{
    return ObjCSend<id, const NSOpenGLPixelFormatAttribute*>(ObjCSend(objc_getClass("NSOpenGLPixelFormat"), "alloc"),
                                                            "initWithAttributes:", attributes);
}

// Double-buffered with a 32-bit depth buffer: with 4, else 2 samples per pixel, else without multisampling.
id NewBestPixelFormat()
{
    for (NSOpenGLPixelFormatAttribute samples : {4u, 2u})
    {
        const NSOpenGLPixelFormatAttribute attributes[] = {NSOpenGLPFAAccelerated,
                                                           NSOpenGLPFADoubleBuffer,
                                                           NSOpenGLPFANoRecovery,
                                                           NSOpenGLPFADepthSize,
                                                           32,
                                                           NSOpenGLPFASampleBuffers,
                                                           1,
                                                           NSOpenGLPFASamples,
                                                           samples,
                                                           0};
        if (const id format = NewPixelFormat(attributes))
            return format;
    }
    const NSOpenGLPixelFormatAttribute plain[] = {NSOpenGLPFAAccelerated, NSOpenGLPFADoubleBuffer,
                                                  NSOpenGLPFADepthSize, 32, 0};
    return NewPixelFormat(plain);
}

const char* GLText(GLenum name)
{
    // glGetString returns null on an error, which must not reach the string members.
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

} // namespace

COpenGLWidgetBase::COpenGLWidgetBase()
    : m_pContext(nullptr), m_BuffersRefused(false), m_WindowChangedCommand(this, &COpenGLWidgetBase::UpdateContext)
{
    GetWindowChangedEvent().AddListener(m_WindowChangedCommand);
}

COpenGLWidgetBase::~COpenGLWidgetBase()
{
    GetWindowChangedEvent().RemoveListener(&m_WindowChangedCommand);
    // The context goes before the pointer is cleared; a view that outlives the widget then no
    // longer reaches it through lockFocus.
    ReleaseContext();
    if (m_pView)
        SetPointerIvar(m_pView, kOpenGLWidgetIvar, nullptr);
}

bool COpenGLWidgetBase::CreateNative(IWidget& parent)
{
    return CreateNativeView(parent.GetNativeHandle(), objc_getClass("NSView"), "COpenGLWidgetBase");
}

Class COpenGLWidgetBase::CreateNativeClass(Class baseClass, const char* className)
{
    const Class cls = CWidget::CreateNativeClass(baseClass, className);
    if (!cls)
        return Nil;
    AddMethod(cls, sel_registerName("lockFocus"), &LockFocusMessage);
    AddPointerIvar(cls, kOpenGLWidgetIvar, "^{COpenGLWidgetBase=}");
    return cls;
}

bool COpenGLWidgetBase::OnCreate(IWindowCreateEvent& event)
{
    // Set before the base handles the creation, so a lockFocus from then on finds the widget.
    SetPointerIvar(m_pView, kOpenGLWidgetIvar, this);
    CreateContext();
    return CWidget::OnCreate(event);
}

void COpenGLWidgetBase::CreateContext()
{
    // A repeated creation would otherwise leak the earlier context.
    ReleaseContext();
    const id format = NewBestPixelFormat();
    if (!format)
        return;
    m_pContext = static_cast<NSOpenGLContext*>(ObjCSend<id, id, id>(
        ObjCSend(objc_getClass("NSOpenGLContext"), "alloc"), "initWithFormat:shareContext:", format, nil));
    // This reference came from alloc and is no longer needed once the context is initialised,
    // whether or not that succeeded.
    ObjCSend<void>(format, "release");
    if (!m_pContext)
        return;
    ObjCSend<void>(m_pContext, "clearDrawable");
    // The driver's texts can be read only while a context is current.
    MakeCurrent();
    m_Vendor = GLText(GL_VENDOR);
    m_Renderer = GLText(GL_RENDERER);
    m_Version = GLText(GL_VERSION);
    ClearCurrent();
}

void COpenGLWidgetBase::ReleaseContext()
{
    if (!m_pContext)
        return;
    ObjCSend<void>(m_pContext, "clearDrawable");
    ObjCSend<void>(m_pContext, "release");
    m_pContext = nullptr;
}

void COpenGLWidgetBase::MakeCurrent()
{
    ObjCSend<void>(m_pContext, "makeCurrentContext");
}

void COpenGLWidgetBase::ClearCurrent()
{
    ObjCSend<void>(objc_getClass("NSOpenGLContext"), "clearCurrentContext");
}

bool COpenGLWidgetBase::ReserveBuffers()
{
    const Core::C2DSize size = GetSize();
    // Widened before multiplying, so large sizes do not overflow int. A view of 800 by 600 has
    // 480000 pixels and reserves 960000; an empty one reserves 0.
    const unsigned long long pixels =
        size.GetWidth() > 0 && size.GetHeight() > 0
            ? static_cast<unsigned long long>(size.GetWidth()) * static_cast<unsigned long long>(size.GetHeight())
            : 0;
    m_BuffersRefused = !GetBufferReservation().Reserve(pixels * kBufferPixelsPerPixel);
    return !m_BuffersRefused;
}

bool COpenGLWidgetBase::FollowView()
{
    if (ReserveBuffers())
    {
        // The context does not notice a moved or resized view by itself; it has to be told.
        ObjCSend<void>(m_pContext, "update");
        return true;
    }
    ObjCSend<void>(m_pContext, "clearDrawable");
    return false;
}

void COpenGLWidgetBase::OnLockFocus(INativeEvent& event)
{
    OnNativeEvent(event);
    if (!m_pContext || !m_pView)
        return;
    if (!ReserveBuffers())
    {
        ObjCSend<void>(m_pContext, "clearDrawable");
        return;
    }
    // True on the first lockFocus and again after a refusal took the view away, so the state is
    // set up anew once the size fits.
    if (ObjCSend(m_pContext, "view") != static_cast<id>(m_pView))
    {
        ObjCSend<void, id>(m_pContext, "setView:", m_pView);
        MakeCurrent();
        InitializeGL();
        ClearCurrent();
    }
    ObjCSend<void>(m_pContext, "update");
}

void COpenGLWidgetBase::OnPaint(COSXNativeDrawEvent&)
{
    if (!m_pContext || m_BuffersRefused)
        return;
    MakeCurrent();
    RenderScene();
    // The pixel format is double-buffered: the frame becomes visible only with this swap.
    ObjCSend<void>(m_pContext, "flushBuffer");
    ClearCurrent();
}

void COpenGLWidgetBase::UpdateContext()
{
    if (m_pContext)
        FollowView();
}

void COpenGLWidgetBase::OnFrameChanged()
{
    CWidget::OnFrameChanged();
    // InitializeGL derives viewport and aspect from the size, so it must run again, but only if
    // the context kept its view.
    if (!m_pContext || !FollowView())
        return;
    MakeCurrent();
    InitializeGL();
    ClearCurrent();
}

void COpenGLWidgetBase::OnDestroy(INativeEvent& event)
{
    // The context does not keep the view: it must not outlive it as the context's drawable.
    ObjCSend<void>(m_pContext, "clearDrawable");
    // Gives the reserved pixels back to the budget. The context object itself stays until the
    // destructor or a new creation releases it.
    GetBufferReservation().Release();
    if (m_pView)
        SetPointerIvar(m_pView, kOpenGLWidgetIvar, nullptr);
    CWidget::OnDestroy(event);
}

} // namespace OpenGL
} // namespace GUI
} // namespace Zolva
