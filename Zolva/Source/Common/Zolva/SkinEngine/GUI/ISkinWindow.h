#pragma once

#include "Zolva/GUI/Widgets/ICreatableWidget.h"

namespace Zolva {
namespace Core {
class IEventProvider;
}
namespace DataModel {
namespace Objects {
class IConstAction;
}
} // namespace DataModel
namespace Graphics {
class I2DGraphics;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class ISkinUI;

// The widget that shows a skin, as the skin loader sees it while it builds the skin: the descriptive texts and
// report flags of the SKIN element, the skin data the elements are registered with, the refresh priority of the
// skin model's timers, the background drawer, the window's opacity, the loaded flag with its event and the action
// run on a right click.
//
// The opacity is the one of the native window that shows the skin (its alpha), not the widget's own view opacity
// of IObject, hence the "Window" in its names. GUI thread only.
class ISkinWindow : public virtual GUI::ICreatableWidget
{
public:
    // Null gives an empty text.
    virtual void SetAuthor(const char* author) = 0;
    virtual void SetComment(const char* comment) = 0;
    virtual void SetName(const char* name) = 0;
    virtual void SetLanguageVersion(const char* version) = 0;
    virtual void SetFormatVersion(const char* version) = 0;
    // Whether the parse report includes information messages and warnings.
    virtual void SetShowInfo(bool show) = 0;
    virtual void SetShowWarnings(bool show) = 0;
    virtual ISkinUI& GetSkinUI() = 0;
    virtual const ISkinUI& GetSkinUI() const = 0;
    // 0 default (the widget's run-loop timers drive the skin model's timers), 1 normal and 2 high (a threaded
    // timer drives them).
    virtual void SetRefreshPriority(int priority) = 0;
    virtual bool IsLoaded() const = 0;
    // Notified when the loaded flag changes.
    virtual Core::IEventProvider& GetLoadedEvent() = 0;
    // The drawer of the window's background, owned from now on (the previous one is deleted).
    virtual void SetGraphics(Graphics::I2DGraphics* graphics) = 0;
    virtual void SetWindowOpacity(double opacity) = 0;
    virtual double GetWindowOpacity() const = 0;
    // Not owned; null: a right click does nothing.
    virtual void SetRightClickAction(DataModel::Objects::IConstAction* action) = 0;
};

} // namespace AppEngine
} // namespace Zolva
