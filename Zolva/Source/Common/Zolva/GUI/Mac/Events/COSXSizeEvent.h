/*
 * Hands a size to code that reads it through ISizeEvent; the size is fixed at construction and has
 * no setter.
 */
#pragma once

#include "Zolva/GUI/Core/Events/ISizeEvent.h"
#include "Zolva/GUI/Mac/Events/TOSXValueEvent.h"

namespace Zolva {
namespace GUI {
namespace Private {

class COSXSizeEvent : public TOSXValueEvent<ISizeEvent, Core::C2DSize>
{
public:
    explicit COSXSizeEvent(const Core::C2DSize& size) : TOSXValueEvent(size) {}
    Core::C2DSize GetSize() const override { return GetValue(); }
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
