#pragma once

#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Core/Core/Capture/CCapture.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/GUI/Input/CMouseTarget.h"
#include "Zolva/GUI/OpenGL/COpenGLWidgetBase.h"

namespace Zolva {
namespace GUI {
namespace OpenGL {

// An OpenGL widget with a camera: the scene is translated, rotated (Euler angles, see EulerAnglesToMatrix) and
// scaled per axis before DrawScene draws it. The mouse turns the scene like a trackball (left drag), moves it
// (left drag with control, or with both buttons down), zooms along z with the wheel (z kept in [-10, 0]) and
// resets the view (right button); each gesture is bracketed by the capture's begin and end. Translation and
// rotation setters notify their axis's change event when the value changes; ResetView notifies all six. The
// test scene (a pyramid and a cube) is drawn unless a subclass draws its own. GUI thread only.
class COpenGLWidget : public COpenGLWidgetBase
{
public:
    // The widget's mouse control.
    class CMouseTarget : public GUI::CMouseTarget
    {
    public:
        explicit CMouseTarget(COpenGLWidget& widget);

        void OnLeftButtonDown(const IMouseEvent& event) override;
        void OnLeftButtonUp(const IMouseEvent& event) override;
        void OnRightButtonDown(const IMouseEvent& event) override;
        void OnMouseWheel(const IMouseWheelEvent& event) override;
        void OnMouseDrag(const IMouseEvent& event) override;

    private:
        bool m_Dragging;
        Core::C2DPoint m_LastPoint;
        COpenGLWidget& m_Widget;
    };

    COpenGLWidget();

    void SetTranslationX(float x);
    void SetTranslationY(float y);
    void SetTranslationZ(float z);
    float GetTranslationX() const { return m_Translation[0]; }
    float GetTranslationY() const { return m_Translation[1]; }
    float GetTranslationZ() const { return m_Translation[2]; }
    // Degrees at the interface, radians inside.
    void SetRotationX(float degrees);
    void SetRotationY(float degrees);
    void SetRotationZ(float degrees);
    float GetRotationX() const;
    float GetRotationY() const;
    float GetRotationZ() const;
    // The scale of the scene along each axis; a change repaints (no event).
    void SetXRatio(float ratio);
    void SetYRatio(float ratio);
    void SetZRatio(float ratio);
    float GetXRatio() const { return m_Ratio[0]; }
    float GetYRatio() const { return m_Ratio[1]; }
    float GetZRatio() const { return m_Ratio[2]; }
    // The view ResetView restores (stored only).
    void SetDefaultTranslationX(float x) { m_DefaultTranslation[0] = x; }
    void SetDefaultTranslationY(float y) { m_DefaultTranslation[1] = y; }
    void SetDefaultTranslationZ(float z) { m_DefaultTranslation[2] = z; }
    void SetDefaultRotationX(float degrees);
    void SetDefaultRotationY(float degrees);
    void SetDefaultRotationZ(float degrees);
    // The default translation and rotation become current; repaints and notifies the six events (translation
    // x, y, z, then rotation x, y, z) even when nothing changed.
    void ResetView();

    Core::IEventProvider& GetXTranslationChangedEvent() { return m_TranslationEvents[0]; }
    Core::IEventProvider& GetYTranslationChangedEvent() { return m_TranslationEvents[1]; }
    Core::IEventProvider& GetZTranslationChangedEvent() { return m_TranslationEvents[2]; }
    Core::IEventProvider& GetXRotationChangedEvent() { return m_RotationEvents[0]; }
    Core::IEventProvider& GetYRotationChangedEvent() { return m_RotationEvents[1]; }
    Core::IEventProvider& GetZRotationChangedEvent() { return m_RotationEvents[2]; }
    // Begun and ended around every mouse gesture.
    Core::ICapture& GetCapture() { return m_Capture; }

    IMouseTarget& GetMouseTarget() override { return m_MouseTarget; }
    void InitializeGL() override;
    // Clears, applies the camera and draws the scene.
    void RenderScene() override;
    // The scene, in the camera's coordinates (the test scene here).
    virtual void DrawScene();

private:
    void SetTranslation(int axis, float value);
    void SetRotationRadians(int axis, float radians);
    void SetRatio(int axis, float ratio);
    // The mouse control's steps.
    void Zoom(int delta, bool fine);
    void Drag(const Core::C2DPoint& last, const Core::C2DPoint& current, bool pan);
    void Pan(const Core::C2DPoint& last, const Core::C2DPoint& current, const int viewport[4],
             const double projection[16]);
    void Rotate(const Core::C2DPoint& last, const Core::C2DPoint& current, const int viewport[4],
                const double projection[16]);

    float m_Translation[3];
    float m_DefaultTranslation[3];
    float m_Ratio[3];
    float m_Rotation[3];
    float m_DefaultRotation[3];
    CMouseTarget m_MouseTarget;
    Core::CEventProvider m_TranslationEvents[3];
    Core::CEventProvider m_RotationEvents[3];
    Core::CCapture m_Capture;
};

} // namespace OpenGL
} // namespace GUI
} // namespace Zolva
