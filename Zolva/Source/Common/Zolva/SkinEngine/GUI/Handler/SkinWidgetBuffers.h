#pragma once

namespace Zolva {
namespace Core {
class IMessageLog;
}
namespace AppEngine {

class CGUISkinData;
class CSkinPictureBudget;

// Puts the widgets and views of a skin (or of a collection item) into the skin's pixel budget once they are laid out:
// every windowless widget, system widget and 3D view of the skin data counts its buffers there from now on, and the
// buffers its first drawing will make (a translucent or buffered widget's bitmap, a system widget's offscreen bitmap,
// a stretched picture's cache, a 3D view's colour and depth buffers) are counted now. Those that no longer fit are
// drawn without them (a translucent widget opaque, a stretched picture scaled at every draw, a 3D view empty), with
// one Warning for the skin: "the skin's widgets and views would
// hold more than <n> pixels in buffers of their own beside its pictures: <count> of them are drawn without one (the
// first <width> x <height> pixels)". Returns how many were refused. The skin's thread, after the layout.
int PutWidgetBuffersInBudget(CGUISkinData& skinData, CSkinPictureBudget& budget, Core::IMessageLog* log);

} // namespace AppEngine
} // namespace Zolva
