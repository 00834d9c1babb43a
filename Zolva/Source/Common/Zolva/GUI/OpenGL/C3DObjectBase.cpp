/*
 * Keeps a tree of 3D objects. Draw descends it with nested matrices, so a child's position is
 * relative to its parent, while change notifications climb it through the one command that listens
 * to all children.
 */
#include "Zolva/GUI/OpenGL/C3DObjectBase.h"

#include <OpenGL/gl.h>

#include <algorithm>

namespace Zolva {
namespace GUI {
namespace OpenGL {

C3DObjectBase::C3DObjectBase()
    : m_ChildChangedCommand(this, &C3DObjectBase::NotifyIfVisible), m_Opacity(1.0f), m_Visible(true),
      m_Position{0, 0, 0}
{
}

C3DObjectBase::~C3DObjectBase()
{
    for (I3DObject* child : m_Children)
    {
        child->GetChangedEvent().RemoveListener(&m_ChildChangedCommand);
        delete child;
    }
}

void C3DObjectBase::SetVisible(bool visible)
{
    if (visible == m_Visible)
        return;
    m_Visible = visible;
    // Notified directly, because NotifyIfVisible would stay silent for an object that has just
    // been hidden and the view would not learn of it.
    m_ChangedEvent.Notify();
}

void C3DObjectBase::SetOpacity(float opacity)
{
    if (opacity == m_Opacity)
        return;
    m_Opacity = opacity;
    NotifyIfVisible();
}

void C3DObjectBase::SetPosition(float x, float y, float z)
{
    m_Position[0] = x;
    m_Position[1] = y;
    m_Position[2] = z;
    // A move is notified even when the object is hidden or the position is the same.
    m_ChangedEvent.Notify();
}

void C3DObjectBase::Draw()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(m_Position[0], m_Position[1], m_Position[2]);
    DrawContent();
    for (I3DObject* child : m_Children)
        if (child->IsVisible())
            child->Draw();
    // Drawing the content or a child may have left another matrix mode selected, and the pop must
    // match the push on the modelview stack.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void C3DObjectBase::AddChild(I3DObject* child)
{
    if (!child)
        return;
    child->GetChangedEvent().AddListener(m_ChildChangedCommand);
    m_Children.push_back(child);
    m_ChangedEvent.Notify();
}

bool C3DObjectBase::RemoveChild(I3DObject* child)
{
    const std::vector<I3DObject*>::iterator found = std::find(m_Children.begin(), m_Children.end(), child);
    if (found == m_Children.end())
        return false;
    child->GetChangedEvent().RemoveListener(&m_ChildChangedCommand);
    m_Children.erase(found);
    m_ChangedEvent.Notify();
    return true;
}

void C3DObjectBase::NotifyIfVisible()
{
    if (m_Visible)
        m_ChangedEvent.Notify();
}

} // namespace OpenGL
} // namespace GUI
} // namespace Zolva
