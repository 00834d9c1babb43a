#pragma once

#include "Zolva/Audio/Plugin/IPluginEditor.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

class IPluginGUI;

// A plug-in's skin editor (IPluginGUI) presented as an IPluginEditor. The editor is not owned.
class CPluginEditor : public virtual IPluginEditor
{
public:
    explicit CPluginEditor(IPluginGUI* editor) : m_pEditor(editor) {}

    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeEvent() override;
    // Opens the editor in the view, then shows it; the open's result.
    bool Open(void* parentView) override;
    void Close() override;
    // Nothing: the editor runs its own timers.
    void Idle() override {}

    IPluginGUI* GetPluginGUI() const { return m_pEditor; }

private:
    IPluginGUI* m_pEditor;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
