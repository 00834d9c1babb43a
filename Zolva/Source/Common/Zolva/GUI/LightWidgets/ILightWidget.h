#pragma once

#include "Zolva/Core/Containers/I2WaysIterator.h"
#include "Zolva/Core/Core/Values/TIConstValue.h"
#include "Zolva/GUI/Core/Widgets/IWidgetBase.h"

namespace Zolva {
namespace Graphics {
class I2DGraphics;
}
namespace GUI {

class IInputManager;
class IKeyboardTarget;
class IMouseTarget;
class IWidget;

// A windowless widget: drawn by its drawer, placed in a tree of light widgets (list order is the z-order, first
// at the bottom) and reached by input only through the one system widget that hosts the tree. The position is
// in the parent's coordinates (for the root: the host's); the size is the drawer's. GUI thread only.
class ILightWidget : public virtual IWidgetBase
{
public:
    // Notifies the position event of the widget and of every widget below it.
    virtual void NotifyPositionChanged() = 0;
    // The hosting system widget (found through the root); none while the tree is not hosted.
    virtual IWidget* GetHost() const = 0;
    virtual IInputManager* GetInputManager() const = 0;
    // Makes the widget a root: leaves its parent and keeps the host and the input manager.
    virtual void SetHost(IWidget* host, IInputManager* inputManager) = 0;
    virtual ILightWidget* GetParent() const = 0;
    // Moves the widget to the parent (none: no parent), which owns it when owned is set.
    virtual void SetParent(ILightWidget* parent, bool owned) = 0;
    // Adds the child on top; a child already present only changes its owned flag.
    virtual void AddChild(ILightWidget* child, bool owned) = 0;
    // Takes the child out without deleting it; answers whether it was owned (false when it is no child).
    virtual bool RemoveChild(ILightWidget* child) = 0;
    // Deletes the owned children and detaches the others.
    virtual void RemoveAllChildren() = 0;
    // A new iterator over the children, bottom to top; the caller deletes it.
    virtual Containers::I2WaysIterator<ILightWidget*>* GetChildren() = 0;
    // The widget's own drawer, never none.
    virtual Graphics::I2DGraphics* GetGraphics() = 0;
    virtual const Graphics::I2DGraphics* GetGraphics() const = 0;
    // The drawer of the widget and its subtree.
    virtual Graphics::I2DGraphics* GetRecursiveGraphics() = 0;
    // Where the host delivers input, in the widget's coordinates.
    virtual IKeyboardTarget* GetLightKeyboardTarget() = 0;
    virtual IMouseTarget* GetLightMouseTarget() = 0;
    virtual Core::TIConstValue<EWidgetState>& GetState() = 0;
    // Keeps a bitmap of the subtree, drawn again only after an invalidation.
    virtual void SetBuffered(bool buffered) = 0;
    virtual bool IsBuffered() const = 0;
};

} // namespace GUI
} // namespace Zolva
