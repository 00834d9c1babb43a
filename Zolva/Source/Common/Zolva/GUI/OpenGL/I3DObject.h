#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"

namespace Zolva {
namespace GUI {
namespace OpenGL {

// A node of a scene tree drawn with OpenGL: visibility, opacity (0 to 1), a position (a translation applied to
// the node and its children), owned children and a change event that tells the view to repaint. Drawing runs
// with the view's OpenGL context current; everything runs on the view's GUI thread.
class I3DObject
{
public:
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetOpacity(float opacity) = 0;
    virtual float GetOpacity() const = 0;
    virtual void SetPosition(float x, float y, float z) = 0;
    virtual void Draw() = 0;
    // The object owns the child from now on.
    virtual void AddChild(I3DObject* child) = 0;
    virtual Core::CEventProvider& GetChangedEvent() = 0;
    virtual ~I3DObject() {}
};

} // namespace OpenGL
} // namespace GUI
} // namespace Zolva
