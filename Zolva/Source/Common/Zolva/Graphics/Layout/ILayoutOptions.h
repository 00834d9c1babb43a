#pragma once

#include "Zolva/Core/Core/Geometry/Align.h"
#include "Zolva/Core/Core/Events/IEventProvider.h"

namespace Zolva {
namespace Layout {

// How a parent cell aligns, positions, stretches and sizes one child. The parent keeps its own copy for each
// child; a change of that copy notifies the changed event, on which the parent lays itself out again.
class ILayoutOptions
{
public:
    // Alignment of the child inside the parent's content area, across the parent's main axis (and both ways in
    // a stack or a table box).
    virtual void SetVAlign(Core::Align::EVAlign align) = 0;
    virtual void SetHAlign(Core::Align::EHAlign align) = 0;
    // An explicit position inside the parent's content area; once set, it replaces the alignment in that
    // direction.
    virtual void SetHPosition(int position) = 0;
    virtual void SetVPosition(int position) = 0;
    // Width or height as a fraction of the parent's inner width or height; negative = not used.
    virtual void SetWidthRatio(float ratio) = 0;
    virtual void SetHeightRatio(float ratio) = 0;
    // Share of the parent's spare space; 0 = none.
    virtual void SetFlex(float flex) = 0;
    virtual Core::Align::EVAlign GetVAlign() const = 0;
    virtual Core::Align::EHAlign GetHAlign() const = 0;
    virtual int GetHPosition() const = 0;
    virtual int GetVPosition() const = 0;
    virtual float GetWidthRatio() const = 0;
    virtual float GetHeightRatio() const = 0;
    virtual float GetFlex() const = 0;
    // Notified after every setter that changed a value.
    virtual Core::IEventProvider& GetChangedEvent() = 0;
    virtual ~ILayoutOptions() {}
    // Whether an explicit position was set in that direction.
    virtual bool IsHPositionSet() const = 0;
    virtual bool IsVPositionSet() const = 0;
};

} // namespace Layout
} // namespace Zolva
