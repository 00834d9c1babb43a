#pragma once

#include "Zolva/DataModel/Controls/ISurfaceViewer.h"
#include "Zolva/DataModel/Controls/TFunctionViewer.h"

#include <cstddef>

namespace Zolva {
namespace DataModel {
namespace Controls {

namespace Private {

// The axes of a surface: x, y, then z (the value axis).
struct SSurfaceAxes
{
    static const std::size_t Count = 3;
    static const Objects::IConstParamInfo& Get(const Objects::IConstSurfaceInfo& info, int axis)
    {
        return axis == 0 ? info.GetXInfo() : (axis == 1 ? info.GetYInfo() : info.GetZInfo());
    }
};

} // namespace Private

// The viewer of a surface that colour maps and 3D surface views hold (see TFunctionViewer for the event routing and
// the threading).
class CSurfaceViewer
    : public TFunctionViewer<ISurfaceViewer, Objects::IConstCaptureSurface, Private::SSurfaceAxes>
{
    typedef TFunctionViewer<ISurfaceViewer, Objects::IConstCaptureSurface, Private::SSurfaceAxes> Base;

public:
    explicit CSurfaceViewer(Objects::IConstCaptureSurface& surface);
    ~CSurfaceViewer() override;

    IParamViewerConfig& GetValueAxisConfig() override;
    const IParamViewerConfig& GetValueAxisConfig() const override;
    double GetPositionAt(double xPosition, double yPosition, bool clip) const override;
    Objects::IConstCaptureSurface& GetSurface() const override;
    // SetSurface.
    void Connect(Objects::IConstCaptureSurface& surface) override;

    // Follows another surface: moves the listeners and makes the three axes follow the new axis descriptors (whose
    // configuration-changed notifications reach the viewer's events); no change notification of its own.
    virtual void SetSurface(Objects::IConstCaptureSurface& surface);
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
