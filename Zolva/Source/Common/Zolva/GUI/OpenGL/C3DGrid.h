#pragma once

#include "Zolva/DataModel/Controls/CParamViewerConfig.h"
#include "Zolva/GUI/OpenGL/C3DObjectBase.h"

namespace Zolva {
namespace DataModel {
namespace Objects {
class IConstParamInfo;
}
} // namespace DataModel

namespace GUI {
namespace OpenGL {

// Grid lines of a 3D view on the three planes through the point of the axes' default values, in normalized axis
// coordinates (0 to 1 over each axis's visible range): one line per grid step of each axis, the steps of an
// axis from its viewer configuration (11 when it has none; an axis of one step draws no grid at all). Changes
// of the configurations reach the view while the grid is visible. The descriptors must outlive the grid.
class C3DGrid : public C3DObjectBase
{
public:
    C3DGrid(const DataModel::Objects::IConstParamInfo& x, const DataModel::Objects::IConstParamInfo& y,
            const DataModel::Objects::IConstParamInfo& z);
    ~C3DGrid() override;

    // The lines' colour (225, 225, 225 at construction); the object's opacity is their alpha.
    void SetColor(unsigned char red, unsigned char green, unsigned char blue);
    DataModel::Controls::CParamViewerConfig& GetConfig(int axis) { return m_Configs[axis]; }

    void DrawContent() override;

private:
    DataModel::Controls::CParamViewerConfig m_Configs[3];
    unsigned char m_Color[3];
};

} // namespace OpenGL
} // namespace GUI
} // namespace Zolva
