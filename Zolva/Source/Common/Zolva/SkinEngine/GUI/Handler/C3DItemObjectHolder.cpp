#include "Zolva/SkinEngine/GUI/Handler/C3DItemObjectHolder.h"

#include "Zolva/GUI/OpenGL/C3DObjectBase.h"

namespace Zolva {
namespace AppEngine {

C3DItemObjectHolder::C3DItemObjectHolder(GUI::OpenGL::C3DObjectBase& container, GUI::OpenGL::I3DObject* object)
    : m_pContainer(&container), m_pObject(object)
{
}

C3DItemObjectHolder::~C3DItemObjectHolder()
{
    // An object the container no longer holds is no longer this holder's either.
    if (m_pContainer->RemoveChild(m_pObject))
        delete m_pObject;
}

} // namespace AppEngine
} // namespace Zolva
