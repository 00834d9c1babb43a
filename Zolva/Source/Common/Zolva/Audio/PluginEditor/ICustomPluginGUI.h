#pragma once

#include "Zolva/Audio/Plugin/IPluginGUI.h"

namespace Zolva {
namespace AppEngine {
class ICustomActionFactory;
class ICustomWidgetFactory;
} // namespace AppEngine
namespace Audio {
namespace Plugin {

// A plug-in editor that lets its owner extend the skins it loads: custom ACTION types of the model files, custom
// widget elements, and variables defined for every skin load. GUI thread.
class ICustomPluginGUI : public IPluginGUI
{
public:
    // Registers an ACTION type with the editor's skin model factory; false when the type is taken. An owned
    // factory is deleted when it is removed or the editor goes.
    virtual bool RegisterActionFactory(const char* name, AppEngine::ICustomActionFactory* factory, bool owned) = 0;
    // Registers a widget element with the editor's skin loader; the same ownership rule.
    virtual bool RegisterWidgetFactory(const char* name, AppEngine::ICustomWidgetFactory* factory, bool owned) = 0;
    // Defines (or replaces) a skin variable for the next skin loads.
    virtual void DefineAttribute(const char* name, const char* value) = 0;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
