/*
 * Forwards the drawing of an object's content to a command it does not own; Disconnect clears the
 * pointer, and the null check turns later draws into no-ops.
 */
#include "Zolva/SkinEngine/GUI/Handler/C3DGLScriptObject.h"

#include "Zolva/Core/Core/Commands/ICommand.h"

namespace Zolva {
namespace AppEngine {

C3DGLScriptObject::C3DGLScriptObject(Core::ICommand* renderCommand) : m_pRenderCommand(renderCommand) {}

C3DGLScriptObject::~C3DGLScriptObject() {}

void C3DGLScriptObject::DrawContent()
{
    if (m_pRenderCommand)
        m_pRenderCommand->Execute();
}

void C3DGLScriptObject::Disconnect()
{
    m_pRenderCommand = nullptr;
}

} // namespace AppEngine
} // namespace Zolva
