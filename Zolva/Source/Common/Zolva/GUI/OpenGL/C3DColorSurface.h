#pragma once

#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/DataModel/Controls/CSurfaceViewer.h"
#include "Zolva/GUI/OpenGL/C3DObjectBase.h"
#include "Zolva/Graphics/Colors/CHSVColorGradient.h"

#include <vector>

namespace Zolva {
namespace Core {
class IMessageLog;
}

namespace DataModel {
namespace GUIWidgets {

// The 3D colour surface (skin element COLOR_SURFACE_3D): a model surface z = f(x, y) drawn in a 3D view as a
// coloured relief of quads over a grid of its x and y axes, each vertex at (x position, y position, value position)
// and coloured by the HSV gradient from the low colour (value position 0) to the high colour (1), with the
// object's opacity as alpha. A continuous axis gets 128 grid points, a stepped one one per step; heights are not
// clamped (a surface beyond its value range leaves the unit cube) while colours saturate. Drawn as points,
// wireframe or filled quads (the polygon mode is restored afterwards).
//
// Grid points are held to kMaxGridPointsPerAxis per axis and kMaxGridPoints in all (the grid then spans the same
// range more coarsely); an object asked for more reports it once to its message log. Redraws through its change
// event when the surface, its descriptor or an axis configuration changes. GUI thread, drawn with the view's
// OpenGL context current; a draw allocates only while the column buffers grow.
class C3DColorSurface : public GUI::OpenGL::C3DObjectBase
{
public:
    enum EDrawStyle
    {
        DrawStylePoints = 0,
        DrawStyleWireframe = 1,
        DrawStyleSolid = 2 // any value but the two others
    };

    // A colour as OpenGL takes it: red, green and blue in 0..1.
    struct SColorVector
    {
        double m_Red;
        double m_Green;
        double m_Blue;
    };

    static const int kMaxGridPointsPerAxis = 4096;
    static const int kMaxGridPoints = 65536;

    // Built on the skin model's placeholder surface.
    explicit C3DColorSurface(DataModel::Objects::IConstCaptureSurface& surface);
    ~C3DColorSurface() override;

    // A different colour is stored, given to the gradient and the object invalidated.
    void SetLowColor(const Core::CRGBColor& color);
    void SetHighColor(const Core::CRGBColor& color);
    Core::CRGBColor GetLowColor() const { return m_LowColor; }
    Core::CRGBColor GetHighColor() const { return m_HighColor; }
    // EDrawStyle; a different value is stored and the object invalidated.
    void SetDrawStyle(int drawStyle);
    int GetDrawStyle() const { return m_DrawStyle; }

    // The binding face (Core::TIConnect of the surface) and the three axes.
    DataModel::Controls::CSurfaceViewer& GetSurfaceViewer() { return m_Viewer; }
    // Where the clamping of an oversized grid is reported (not owned; null: nowhere).
    void SetMessageLog(Core::IMessageLog* log) { m_pMessageLog = log; }

    void DrawContent() override;

private:
    // The grid points along an axis (128 when continuous) and the distance between them.
    void GetAxisGrid(const DataModel::Controls::IParamViewerConfig& axis, int& points, double& spacing) const;
    SColorVector GetColorOf(double position) const;

    DataModel::Controls::CSurfaceViewer m_Viewer;
    Core::CRGBColor m_LowColor;
    Core::CRGBColor m_HighColor;
    int m_DrawStyle;
    Graphics::CHSVColorGradient m_Gradient;
    // The value positions and colours of the previous grid column.
    std::vector<double> m_RowValues;
    std::vector<SColorVector> m_RowColors;
    Core::IMessageLog* m_pMessageLog;
    bool m_ClampReported;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
