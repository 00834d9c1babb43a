/*
 * Hands a point to code that reads it through IPositionEvent; the point is fixed at construction
 * and has no setter.
 */
#pragma once

#include "Zolva/GUI/Core/Events/IPositionEvent.h"
#include "Zolva/GUI/Mac/Events/TOSXValueEvent.h"

namespace Zolva {
namespace GUI {
namespace Private {

class COSXPositionEvent : public TOSXValueEvent<IPositionEvent, Core::C2DPoint>
{
public:
    explicit COSXPositionEvent(const Core::C2DPoint& position) : TOSXValueEvent(position) {}
    Core::C2DPoint GetPosition() const override { return GetValue(); }
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
