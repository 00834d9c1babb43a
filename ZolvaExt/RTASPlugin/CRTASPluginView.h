#pragma once

#include "RTAS/CCustomView.h"

namespace Zolva {
namespace Audio {
namespace Plugin {
class IPluginGUI;
} // namespace Plugin
} // namespace Audio
} // namespace Zolva

namespace ZolvaExt {
namespace RTASPlugin {

// The editor view the plug-in library asks the effect process for. It draws nothing: the editor lives in a
// window of its own above the host window (CRTASPluginViewHelper), which draws itself. The library owns the
// view; the editor belongs to the instance internals. Main thread only.
class CRTASPluginView : public CCustomView
{
public:
    explicit CRTASPluginView(Zolva::Audio::Plugin::IPluginGUI* editor) : m_pEditor(editor) {}

    // Nothing: the editor window draws itself.
    void Draw(const Rect&) override {}
    Zolva::Audio::Plugin::IPluginGUI* GetEditor() const { return m_pEditor; }

private:
    Zolva::Audio::Plugin::IPluginGUI* m_pEditor;
};

} // namespace RTASPlugin
} // namespace ZolvaExt
