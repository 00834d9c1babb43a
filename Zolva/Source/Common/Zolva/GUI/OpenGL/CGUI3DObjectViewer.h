#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/GUI/OpenGL/COpenGLWidget.h"

namespace Zolva {
namespace GUI {
namespace OpenGL {

class I3DObject;

// The OpenGL widget that draws a tree of 3D objects as its scene: it owns the root object, draws it (when
// visible) inside the camera transform and repaints whenever the root's change event is notified. GUI thread
// only.
class CGUI3DObjectViewer : public COpenGLWidget
{
public:
    // Takes ownership of the root (never null).
    explicit CGUI3DObjectViewer(I3DObject* root);
    // Stops following the root and deletes it; then the widget goes.
    ~CGUI3DObjectViewer() override;

    I3DObject& GetRoot() { return *m_pRoot; }
    void DrawScene() override;

private:
    I3DObject* m_pRoot;
    Core::TCommand<CGUI3DObjectViewer> m_RepaintCommand;
};

} // namespace OpenGL
} // namespace GUI
} // namespace Zolva
