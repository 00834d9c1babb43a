#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/GUI/OpenGL/I3DObject.h"

#include <vector>

namespace Zolva {
namespace GUI {
namespace OpenGL {

// The common 3D object: visible, opaque and at the origin at construction. Its change event is notified when
// its visibility changes, when its opacity or content changes while it is visible, when it moves and when a
// child is added; a child's change is passed on while this object is visible, so a change anywhere in a visible
// branch reaches the view. Draw translates by the position, draws the content, then the visible children in
// order. Owns its children and deletes them with itself.
class C3DObjectBase : public I3DObject
{
public:
    C3DObjectBase();
    ~C3DObjectBase() override;
    C3DObjectBase(const C3DObjectBase&) = delete;
    C3DObjectBase& operator=(const C3DObjectBase&) = delete;

    void SetVisible(bool visible) override;
    bool IsVisible() const override { return m_Visible; }
    void SetOpacity(float opacity) override;
    float GetOpacity() const override { return m_Opacity; }
    void SetPosition(float x, float y, float z) override;
    void Draw() override;
    void AddChild(I3DObject* child) override;
    Core::CEventProvider& GetChangedEvent() override { return m_ChangedEvent; }
    // Takes a child out of the object (no longer followed, drawn or deleted here: the caller owns it again) and
    // notifies the change event; false for an object that is no child of this one.
    bool RemoveChild(I3DObject* child);

    // The object's own geometry, in its coordinates.
    virtual void DrawContent() = 0;

    // Notifies the change event when the object is visible.
    void NotifyIfVisible();

protected:
    // Listens to a child's change event (and to any other event the object follows).
    Core::TCommand<C3DObjectBase> m_ChildChangedCommand;

private:
    float m_Opacity;
    bool m_Visible;
    float m_Position[3];
    Core::CEventProvider m_ChangedEvent;
    std::vector<I3DObject*> m_Children;
};

} // namespace OpenGL
} // namespace GUI
} // namespace Zolva
