#pragma once

#include "Zolva/Core/Core/Ownership/IDestroy.h"

namespace Zolva {
namespace GUI {
namespace OpenGL {
class C3DObjectBase;
class I3DObject;
} // namespace OpenGL
} // namespace GUI
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

// A 3D object that a skin collection item put into a 3D container of the enclosing skin: the container draws it,
// but it belongs to the item, whose model adopts this holder. When the item goes, the holder takes the object
// out of the container and deletes it, so that no object of a gone item (bound to the item's model objects) stays
// in the view. The container must outlive the holder (the enclosing skin's widgets go after its model, and with
// it its collections and their items). GUI thread only.
class C3DItemObjectHolder : public Core::IDestroy
{
public:
    // The object is a child of the container.
    C3DItemObjectHolder(GUI::OpenGL::C3DObjectBase& container, GUI::OpenGL::I3DObject* object);
    ~C3DItemObjectHolder() override;
    C3DItemObjectHolder(const C3DItemObjectHolder&) = delete;
    C3DItemObjectHolder& operator=(const C3DItemObjectHolder&) = delete;

private:
    GUI::OpenGL::C3DObjectBase* m_pContainer;
    GUI::OpenGL::I3DObject* m_pObject;
};

} // namespace AppEngine
} // namespace Zolva
