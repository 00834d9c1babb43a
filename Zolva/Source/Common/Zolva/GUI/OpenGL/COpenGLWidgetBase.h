#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/GUI/Widgets/CWidget.h"

struct NSOpenGLContext;

namespace Zolva {
namespace GUI {
namespace OpenGL {

// A system widget that renders with OpenGL. It owns the OpenGL context of its view (created with the view,
// released with the widget) and calls the drawing hooks: InitializeGL whenever the context gets the view or the
// view's size changes, RenderScene to paint, each with the context current; the frame is flushed to the view
// after RenderScene. The driver's vendor, renderer and version texts are read once when the context is made.
// The context's buffers for the view (colour and depth, 32 bits each: two pixels' worth per pixel of the view) count
// in the widget's pixel budget (CWidget::SetPixelBudget); buffers the budget refuses are not made: the context then
// stays without the view, nothing is rendered and the view shows what lies under it.
// GUI thread only (the thread that created the view); every use of OpenGL is bracketed by MakeCurrent and
// ClearCurrent.
class COpenGLWidgetBase : public CWidget
{
public:
    COpenGLWidgetBase();
    // Detaches and releases the context; then the widget goes.
    ~COpenGLWidgetBase() override;

    // Sets up the context's state for the current view size (the context is current).
    virtual void InitializeGL() = 0;
    // Draws one frame (the context is current).
    virtual void RenderScene() = 0;

    const char* GetVendor() const { return m_Vendor.GetString(); }
    const char* GetRenderer() const { return m_Renderer.GetString(); }
    const char* GetVersion() const { return m_Version.GetString(); }
    // Makes the widget's context current on the calling thread (nothing without context).
    void MakeCurrent();
    // Clears the calling thread's current context.
    void ClearCurrent();
    // The context while the view exists with one (none when the renderer gave no format).
    NSOpenGLContext* GetContext() const { return m_pContext; }
    // Counts the context's buffers for the widget's present size: true when they fit, false (the view then gets no
    // buffers until a size that fits) when the pixel budget refuses them. Makes no buffer.
    bool ReserveBuffers();
    // Pixels counted per pixel of the view: the colour and the depth buffer.
    static const unsigned kBufferPixelsPerPixel = 2;

    bool CreateNative(IWidget& parent) override;
    Class CreateNativeClass(Class baseClass, const char* className) override;
    // Creates the context, then asks the events target.
    bool OnCreate(IWindowCreateEvent& event) override;
    // Renders a frame and flushes it into the view.
    void OnPaint(Private::COSXNativeDrawEvent& event) override;
    // The context follows the new size, and its state is set up again.
    void OnFrameChanged() override;
    void OnDestroy(INativeEvent& event) override;
    // The view's lockFocus: the widget gets the message as a native event first; then the context gets the view
    // (set up with InitializeGL) when it does not have it yet, and follows its geometry.
    void OnLockFocus(INativeEvent& event);

private:
    // Creates the context with the first pixel format the renderer gives and reads the driver's texts.
    void CreateContext();
    void ReleaseContext();
    // After the view moved to another window: the context follows it.
    void UpdateContext();

    // Gives the context the view's size, or, when the budget refuses the buffers, takes the view from it.
    bool FollowView();

    NSOpenGLContext* m_pContext;
    bool m_BuffersRefused;
    Core::CCharString m_Vendor;
    Core::CCharString m_Renderer;
    Core::CCharString m_Version;
    Core::TCommand<COpenGLWidgetBase> m_WindowChangedCommand;
};

} // namespace OpenGL
} // namespace GUI
} // namespace Zolva
