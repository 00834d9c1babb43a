/*
 * Places a scene in front of a fixed perspective camera and lets the mouse move it. The mouse
 * control passes gestures to the widget, which changes translation, rotation or ratio, invalidates
 * itself and, except for ratio, notifies the axis events; the next frame rebuilds the modelview
 * matrix from those values. Drags read the viewport and projection that InitializeGL left in the
 * context, so they need a context and make it current first. Angles are kept in radians and
 * converted to degrees at the public setters and getters.
 */
#include "Zolva/GUI/OpenGL/COpenGLWidget.h"

#include "Zolva/GUI/Core/Events/IMouseEvent.h"
#include "Zolva/GUI/Core/Events/IMouseWheelEvent.h"
#include "Zolva/GUI/OpenGL/OpenGLMath.h"

#include <OpenGL/gl.h>
#include <OpenGL/glu.h>

#include <algorithm>
#include <cmath>

namespace Zolva {
namespace GUI {
namespace OpenGL {

namespace {

// Below this length a vector counts as zero.
const double kTinyLength = 4.37114e-05;
// Passed to GLU as the modelview matrix, so that projecting and unprojecting work in camera space,
// before the scene's own translation and rotation.
const double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The window point (y as given) projected onto the plane z = depth of the camera space.
void ProjectToPlane(const Core::C2DPoint& point, double depth, const int viewport[4], const double projection[16],
                    double& x, double& y)
{
    // The window point becomes a ray from the near plane (window z 0) to the far plane (window z
    // 1), cut at the wanted depth. With the planes at -0.1 and -100, a depth of -5 gives t = 4.9 /
    // 99.9, about 0.049. If both calls fail, the ends stay equal and the result is (0, 0), so a
    // pan between two such points moves nothing.
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    gluUnProject(point.GetX(), point.GetY(), 0.0, kIdentity, projection, viewport, &x0, &y0, &z0);
    gluUnProject(point.GetX(), point.GetY(), 1.0, kIdentity, projection, viewport, &x1, &y1, &z1);
    if (z0 == z1)
    {
        x = 0.0;
        y = 0.0;
        return;
    }
    const double t = (z0 - depth) / (z0 - z1);
    x = x0 + t * (x1 - x0);
    y = y0 + t * (y1 - y0);
}

// The trackball's unit vector of a window point around the centre; zero for a point on the centre.
void MapToSphere(const Core::C2DPoint& point, double cx, double cy, int width, int height, double v[3])
{
    // Offsets are scaled so that half the window is about 1, with y turned upward. In a window 201
    // wide, a point 50 to the right of the centre gives x = 0.5 and z = sqrt(0.75) = 0.866; the
    // centre itself gives (0, 0, 1). Outside the unit circle z is 0 and the division by the length
    // puts the point on the rim. Width and height must be at least 2, which Drag checks.
    v[0] = (point.GetX() - cx) * 2.0 / (width - 1);
    v[1] = (point.GetY() - cy) * -2.0 / (height - 1);
    const double rest = 1.0 - v[0] * v[0] - v[1] * v[1];
    v[2] = rest > 0.0 ? std::sqrt(rest) : 0.0;
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int i = 0; i < 3; ++i)
        v[i] = length > kTinyLength ? v[i] / length : 0.0;
}

void Triangle(const float a[3], const float ca[3], const float b[3], const float cb[3], const float c[3],
              const float cc[3])
{
    // OpenGL gives a vertex the colour current at that moment, so each colour has to come before
    // its vertex.
    glColor3fv(ca);
    glVertex3fv(a);
    glColor3fv(cb);
    glVertex3fv(b);
    glColor3fv(cc);
    glVertex3fv(c);
}

} // namespace

// The qualified call reaches the base widget's own target. A plain call would go to the override,
// which returns the very object being constructed here.
COpenGLWidget::CMouseTarget::CMouseTarget(COpenGLWidget& widget)
    : GUI::CMouseTarget(&widget.CWidget::GetMouseTarget()), m_Dragging(false), m_Widget(widget)
{
}

void COpenGLWidget::CMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    // The capture stays open from button down to button up, so the whole drag counts as one
    // gesture; wheel and right button open and close it in one step.
    m_Widget.m_Capture.BeginCapture();
    m_LastPoint = event.GetPosition();
    m_Dragging = true;
}

void COpenGLWidget::CMouseTarget::OnLeftButtonUp(const IMouseEvent&)
{
    m_Dragging = false;
    m_Widget.m_Capture.EndCapture();
}

void COpenGLWidget::CMouseTarget::OnRightButtonDown(const IMouseEvent&)
{
    m_Widget.m_Capture.BeginCapture();
    m_Widget.ResetView();
    m_Widget.m_Capture.EndCapture();
}

void COpenGLWidget::CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    m_Widget.m_Capture.BeginCapture();
    m_Widget.Zoom(event.GetDelta(), event.IsModifierDown(kModifierShift));
    m_Widget.m_Capture.EndCapture();
}

void COpenGLWidget::CMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    if (!m_Dragging)
        return;
    const Core::C2DPoint current = event.GetPosition();
    const bool pan = event.IsModifierDown(kModifierControl) ||
                     (event.IsButtonDown(kMouseButtonLeft) && event.IsButtonDown(kMouseButtonRight));
    m_Widget.Drag(m_LastPoint, current, pan);
    // Each drag event is applied as a step from the previous one, so the start point has to move
    // along, or earlier movement would be added again.
    m_LastPoint = current;
}

COpenGLWidget::COpenGLWidget()
    : m_Translation{0, 0, 0}, m_DefaultTranslation{0, 0, 0}, m_Ratio{1, 1, 1}, m_Rotation{0, 0, 0},
      m_DefaultRotation{0, 0, 0}, m_MouseTarget(*this)
{
}

void COpenGLWidget::SetTranslation(int axis, float value)
{
    // An equal value ends here without repaint or event, so a listener that writes the same value
    // back does not start a loop.
    if (value == m_Translation[axis])
        return;
    // Stored before the notification, so listeners read the new value.
    m_Translation[axis] = value;
    Invalidate();
    m_TranslationEvents[axis].Notify();
}

void COpenGLWidget::SetTranslationX(float x)
{
    SetTranslation(0, x);
}

void COpenGLWidget::SetTranslationY(float y)
{
    SetTranslation(1, y);
}

void COpenGLWidget::SetTranslationZ(float z)
{
    SetTranslation(2, z);
}

void COpenGLWidget::SetRotationRadians(int axis, float radians)
{
    if (radians == m_Rotation[axis])
        return;
    m_Rotation[axis] = radians;
    Invalidate();
    m_RotationEvents[axis].Notify();
}

void COpenGLWidget::SetRotationX(float degrees)
{
    SetRotationRadians(0, DegreesToRadians(degrees));
}

void COpenGLWidget::SetRotationY(float degrees)
{
    SetRotationRadians(1, DegreesToRadians(degrees));
}

void COpenGLWidget::SetRotationZ(float degrees)
{
    SetRotationRadians(2, DegreesToRadians(degrees));
}

float COpenGLWidget::GetRotationX() const
{
    return RadiansToDegrees(m_Rotation[0]);
}

float COpenGLWidget::GetRotationY() const
{
    return RadiansToDegrees(m_Rotation[1]);
}

float COpenGLWidget::GetRotationZ() const
{
    return RadiansToDegrees(m_Rotation[2]);
}

void COpenGLWidget::SetRatio(int axis, float ratio)
{
    if (ratio == m_Ratio[axis])
        return;
    m_Ratio[axis] = ratio;
    Invalidate();
}

void COpenGLWidget::SetXRatio(float ratio)
{
    SetRatio(0, ratio);
}

void COpenGLWidget::SetYRatio(float ratio)
{
    SetRatio(1, ratio);
}

void COpenGLWidget::SetZRatio(float ratio)
{
    SetRatio(2, ratio);
}

void COpenGLWidget::SetDefaultRotationX(float degrees)
{
    m_DefaultRotation[0] = DegreesToRadians(degrees);
}

void COpenGLWidget::SetDefaultRotationY(float degrees)
{
    m_DefaultRotation[1] = DegreesToRadians(degrees);
}

void COpenGLWidget::SetDefaultRotationZ(float degrees)
{
    m_DefaultRotation[2] = DegreesToRadians(degrees);
}

void COpenGLWidget::ResetView()
{
    // All six values are in place before the first event, so a listener to one axis can read the
    // others in their reset state.
    std::copy(m_DefaultRotation, m_DefaultRotation + 3, m_Rotation);
    std::copy(m_DefaultTranslation, m_DefaultTranslation + 3, m_Translation);
    Invalidate();
    for (Core::CEventProvider& event : m_TranslationEvents)
        event.Notify();
    for (Core::CEventProvider& event : m_RotationEvents)
        event.Notify();
}

void COpenGLWidget::InitializeGL()
{
    const Core::C2DSize size = GetClientSize();
    glViewport(0, 0, size.GetWidth(), size.GetHeight());
    glMatrixMode(GL_PROJECTION);
    // gluPerspective multiplies the current matrix. As this method runs again on size changes,
    // leaving out the reset would pile one projection on another.
    glLoadIdentity();
    // A view without height has no aspect of its own: it is taken as square.
    const double aspect =
        size.GetHeight() != 0 ? static_cast<double>(size.GetWidth()) / static_cast<double>(size.GetHeight()) : 1.0;
    // Only what lies between 0.1 and 100 in front of the eye is visible. A client area of 800 by
    // 400 gives an aspect of 2.
    gluPerspective(45.0, aspect, 0.1, 100.0);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_POINT_SMOOTH);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_POLYGON_SMOOTH);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_MULTISAMPLE);
}

void COpenGLWidget::RenderScene()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    // The saved matrix shields the caller from transforms that DrawScene leaves behind, such as
    // the two translations of the test scene.
    glPushMatrix();
    glLoadIdentity();
    // OpenGL applies the last transform given first: a point is scaled, then rotated, then
    // translated. The scene therefore turns about its own origin; translating after the rotation
    // in this list would swing it around the eye instead.
    glTranslatef(m_Translation[0], m_Translation[1], m_Translation[2]);
    float rotation[16];
    EulerAnglesToMatrix(m_Rotation[0], m_Rotation[1], m_Rotation[2], rotation);
    glMultMatrixf(rotation);
    glScalef(m_Ratio[0], m_Ratio[1], m_Ratio[2]);
    DrawScene();
    glPopMatrix();
}

void COpenGLWidget::DrawScene()
{
    static const float red[3] = {1, 0, 0}, green[3] = {0, 1, 0}, blue[3] = {0, 0, 1};
    static const float apex[3] = {0, 1, 0}, frontLeft[3] = {-1, -1, 1}, frontRight[3] = {1, -1, 1},
                       backRight[3] = {1, -1, -1}, backLeft[3] = {-1, -1, -1};
    glTranslatef(-1.5f, 0.0f, 0.0f);
    glBegin(GL_TRIANGLES);
    // The base corners alternate between green and blue, so neighbouring sides share the same
    // colour along their common edge.
    Triangle(apex, red, frontLeft, green, frontRight, blue);
    Triangle(apex, red, frontRight, blue, backRight, green);
    Triangle(apex, red, backRight, green, backLeft, blue);
    Triangle(apex, red, backLeft, blue, frontLeft, green);
    glEnd();

    // Relative to the pyramid's shift: -1.5 + 3 puts the cube's centre at x = 1.5.
    glTranslatef(3.0f, 0.0f, 0.0f);
    struct SFace
    {
        float m_Colour[3];
        float m_Corners[4][3];
    };
    static const SFace faces[] = {
        {{0, 1, 0}, {{1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}}},         // top
        {{1, 0.5f, 0}, {{1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}}},  // bottom
        {{1, 0, 0}, {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}}},         // front
        {{1, 1, 0}, {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}},     // back
        {{0, 0, 1}, {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}}},     // left
        {{1, 0, 1}, {{1, 1, -1}, {1, 1, 1}, {1, -1, 1}, {1, -1, -1}}},         // right
    };
    glBegin(GL_QUADS);
    for (const SFace& face : faces)
    {
        glColor3fv(face.m_Colour);
        for (const float* corner : face.m_Corners)
            glVertex3fv(corner);
    }
    glEnd();
}

void COpenGLWidget::Zoom(int delta, bool fine)
{
    const float step = fine ? 0.03f : 0.3f;
    // A positive delta moves the scene away: from -5, a delta of 1 gives -5.3, or -5.03 when fine.
    // From -0.1, a delta of -1 would give 0.2 and is cut to 0. At a limit the value stays equal,
    // so SetTranslation sends no event.
    const float z = std::min(0.0f, std::max(-10.0f, m_Translation[2] - static_cast<float>(delta) * step));
    SetTranslation(2, z);
}

void COpenGLWidget::Drag(const Core::C2DPoint& last, const Core::C2DPoint& current, bool pan)
{
    const Core::C2DSize size = GetClientSize();
    // MapToSphere divides by width - 1 and height - 1, and without a context there are no matrices
    // to read.
    if (size.GetWidth() < 2 || size.GetHeight() < 2 || !GetContext())
        return;
    // Viewport and projection are state of the context, and Rotate also uses its matrix stack.
    // Listeners notified by Pan or Rotate run before ClearCurrent, with this context still
    // current.
    MakeCurrent();
    int viewport[4] = {0, 0, 0, 0};
    double projection[16];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    if (pan)
        Pan(last, current, viewport, projection);
    else
        Rotate(last, current, viewport, projection);
    ClearCurrent();
}

void COpenGLWidget::Pan(const Core::C2DPoint& last, const Core::C2DPoint& current, const int viewport[4],
                        const double projection[16])
{
    double lastX = 0, lastY = 0, currentX = 0, currentY = 0;
    // Both points are projected at the depth of the scene's origin, so the origin keeps pace with
    // the pointer at whatever zoom.
    ProjectToPlane(last, m_Translation[2], viewport, projection, lastX, lastY);
    ProjectToPlane(current, m_Translation[2], viewport, projection, currentX, currentY);
    // The window's y runs downward.
    SetTranslation(0, static_cast<float>(m_Translation[0] + (currentX - lastX)));
    SetTranslation(1, static_cast<float>(m_Translation[1] + (lastY - currentY)));
}

void COpenGLWidget::Rotate(const Core::C2DPoint& last, const Core::C2DPoint& current, const int viewport[4],
                           const double projection[16])
{
    const Core::C2DSize size = GetClientSize();
    double centreX = 0, centreY = 0, centreZ = 0;
    gluProject(m_Translation[0], m_Translation[1], m_Translation[2], kIdentity, projection, viewport, &centreX,
               &centreY, &centreZ);
    // gluProject counts y from the bottom while mouse points count from the top: with a height of
    // 400, 300 becomes 100.
    centreY = size.GetHeight() - centreY;
    double v[3], u[3];
    MapToSphere(last, centreX, centreY, size.GetWidth(), size.GetHeight(), v);
    MapToSphere(current, centreX, centreY, size.GetWidth(), size.GetHeight(), u);
    // The cross product is the axis that turns the first vector into the second. From (0, 0, 1) to
    // (0.5, 0, 0.866) it is (0, 0.5, 0), and the cosine of 0.866 gives a turn of 30 degrees about
    // y.
    const double axis[3] = {v[1] * u[2] - v[2] * u[1], v[2] * u[0] - v[0] * u[2], v[0] * u[1] - v[1] * u[0]};
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    // Equal or opposite vectors define no axis; the division by the length below would fail.
    if (length <= kTinyLength)
        return;
    // Rounding can push the dot product just past 1, where acos returns NaN.
    const double cosine = std::min(1.0, std::max(-1.0, v[0] * u[0] + v[1] * u[1] + v[2] * u[2]));
    const double angle = std::acos(cosine) * 180.0 / M_PI;
    float rotation[16], turned[16];
    EulerAnglesToMatrix(m_Rotation[0], m_Rotation[1], m_Rotation[2], rotation);
    // The modelview stack serves as a matrix calculator here. The new turn is loaded before the
    // existing rotation, so it acts about the camera's axes and the scene follows the pointer
    // however it is already turned.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRotated(angle, axis[0] / length, axis[1] / length, axis[2] / length);
    glMultMatrixf(rotation);
    glGetFloatv(GL_MODELVIEW_MATRIX, turned);
    glPopMatrix();
    // Written directly rather than through SetRotationRadians, so the three angles change together
    // with one repaint; the three events follow even for an angle that kept its value.
    MatrixToEulerAngles(turned, m_Rotation[0], m_Rotation[1], m_Rotation[2]);
    Invalidate();
    for (Core::CEventProvider& event : m_RotationEvents)
        event.Notify();
}

} // namespace OpenGL
} // namespace GUI
} // namespace Zolva
