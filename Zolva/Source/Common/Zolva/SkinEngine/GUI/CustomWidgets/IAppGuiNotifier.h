#pragma once

namespace Zolva {
namespace AppEngine {

// What an application object shown as a skin element asks of its widget.
class IAppGuiNotifier
{
public:
    // Redraws that rectangle of the widget (in the widget's coordinates, pixels).
    virtual void InvalidateRect(int x, int y, int width, int height) = 0;
    virtual ~IAppGuiNotifier() {}
};

} // namespace AppEngine
} // namespace Zolva
