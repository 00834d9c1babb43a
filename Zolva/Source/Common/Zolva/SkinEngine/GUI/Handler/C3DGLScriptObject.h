#pragma once

#include "Zolva/Core/Core/Events/IDisconnect.h"
#include "Zolva/GUI/OpenGL/C3DObjectBase.h"

namespace Zolva {
namespace Core {
class ICommand;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

// The 3D object of a skin's GL_OBJECT_3D element: its content is whatever its render command draws, a script of
// the skin compiled by the skin's script engine, run each time the view draws the object (with the view's OpenGL
// context current, after the object's position has been applied; the children are drawn after it in the matrix
// state it leaves). The opacity is left to the script. The command is not owned (the script engine keeps it);
// the skin model holds the object as a connection and disconnects it at unload, after which it draws nothing of
// its own and never reaches a script engine that is gone. GUI thread only.
class C3DGLScriptObject : public GUI::OpenGL::C3DObjectBase, public Core::IDisconnect
{
public:
    // The command may be null (nothing drawn).
    explicit C3DGLScriptObject(Core::ICommand* renderCommand);
    ~C3DGLScriptObject() override;

    // Runs the render command when there is one.
    void DrawContent() override;
    // Forgets the render command.
    void Disconnect() override;

    Core::ICommand* GetRenderCommand() const { return m_pRenderCommand; }

private:
    Core::ICommand* m_pRenderCommand;
};

} // namespace AppEngine
} // namespace Zolva
