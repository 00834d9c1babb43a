#pragma once

#include "Zolva/GUI/OpenGL/C3DObjectBase.h"

namespace Zolva {
namespace GUI {
namespace OpenGL {

// A pure group of 3D objects: no geometry of its own.
class C3DCompositeObject : public C3DObjectBase
{
public:
    void DrawContent() override {}
};

} // namespace OpenGL
} // namespace GUI
} // namespace Zolva
