/*
 * Ties a tree of 3D objects to an OpenGL widget: a change notice from the root invalidates the
 * view, and the next frame draws it.
 */
#include "Zolva/GUI/OpenGL/CGUI3DObjectViewer.h"

#include "Zolva/GUI/OpenGL/I3DObject.h"

namespace Zolva {
namespace GUI {
namespace OpenGL {

CGUI3DObjectViewer::CGUI3DObjectViewer(I3DObject* root)
    : m_pRoot(root), m_RepaintCommand(this, &CGUI3DObjectViewer::Invalidate)
{
    m_pRoot->GetChangedEvent().AddListener(m_RepaintCommand);
}

CGUI3DObjectViewer::~CGUI3DObjectViewer()
{
    // The listener goes while its event still exists.
    m_pRoot->GetChangedEvent().RemoveListener(&m_RepaintCommand);
    delete m_pRoot;
}

void CGUI3DObjectViewer::DrawScene()
{
    if (m_pRoot->IsVisible())
        m_pRoot->Draw();
}

} // namespace OpenGL
} // namespace GUI
} // namespace Zolva
