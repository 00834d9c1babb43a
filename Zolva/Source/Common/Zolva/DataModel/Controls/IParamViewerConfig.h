#pragma once

#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/DataModel/IReverse.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"
#include "Zolva/Math/Functions/IFunction.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

// How the values of one parameter descriptor become display positions along one axis of a widget, and back.
// Position 0 is the start of the widget's travel and 1 its end; positions outside 0..1 occur while zoomed and
// for values outside the range, unless clipped. The mapping goes value -> normalised value (linear over the
// range, logarithmic, or the descriptor's own position mapper) -> response curve (the inverse function) ->
// reversal -> steps (positions count, refined while zoomed when the positions zoom is on) -> zoom window.
//
// Setters notify synchronously on the caller's thread: the specific event first (reverse, zoom, offset), then
// the configuration-changed event. The followed descriptor is not owned. Used on the thread that notifies the
// descriptor; conversions change nothing and allocate nothing.
class IParamViewerConfig : public virtual IReverse
{
public:
    // The followed descriptor, never null.
    virtual const Objects::IConstParamInfo* GetParamInfo() const = 0;
    // Selects the pair of functions of a response-curve kind (ResponseCurves.h); always notifies.
    virtual void SetResponseCurve(int kind) = 0;
    // Uses the two functions, not owned (the caller keeps them alive while they are in use); always notifies.
    virtual void SetMappingFunctions(const Math::IFunction* mapping, const Math::IFunction* inverse) = 0;
    virtual void SetLogScale(bool logScale) = 0;
    virtual void SetUseParameterCurve(bool use) = 0;
    // At least 1; 1 shows the whole range.
    virtual void SetZoom(double zoom) = 0;
    virtual double GetZoom() const = 0;
    // Where the zoom window lies: 0 at the start of the range, 1 at its end.
    virtual void SetOffset(double offset) = 0;
    virtual double GetOffset() const = 0;
    virtual void EnablePositionsZoom(bool enable) = 0;
    virtual bool IsPositionsZoomEnabled() const = 0;
    virtual void SetPositionsZoomBaseFactor(int base) = 0;
    // -1: no maximum.
    virtual void SetMaxPositionsZoom(int maximum) = 0;
    // The number of discrete positions, -1 for continuous; limited by what the descriptor's type allows.
    virtual void SetPositionsCount(int count) = 0;
    virtual int GetPositionsCount() const = 0;
    // The positions count refined by the positions zoom; the count itself when it is not above 0.
    virtual int GetZoomedPositionsCount() const = 0;
    // The number of refined positions that fall into the visible window.
    virtual double GetVisiblePositionsCount() const = 0;
    // Back to the default count of the descriptor's type and range.
    virtual void ResetPositionsCount() = 0;
    virtual double GetDefaultPosition(bool clip) const = 0;
    // The position of normalised 0 (the maximum when reversed, else the minimum).
    virtual double GetStartPosition(bool clip) const = 0;
    // The position of normalised 1.
    virtual double GetEndPosition(bool clip) const = 0;
    // With clip, the result lies in 0..1.
    virtual double ValueToPosition(double value, bool clip) const = 0;
    // Snapped to the steps and to the descriptor's type; not clamped to the range.
    virtual double PositionToValue(double position) const = 0;
    virtual Core::IEventProvider& GetConfigChangedEvent() = 0;
    virtual Core::IEventProvider& GetZoomChangedEvent() = 0;
    virtual Core::IEventProvider& GetOffsetChangedEvent() = 0;
    // Notified after the configuration started following another descriptor.
    virtual Core::IEventProvider& GetParamInfoChangedEvent() = 0;
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
