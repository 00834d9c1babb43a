#pragma once

#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Audio/Plugin/IPluginEditor.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

// Makes the generic editor that the plug-in shell shows for a hosted plug-in without an editor of its own: a skin
// editor of the plug-in's product information, processor and parameters, loaded from the shell's generic editor
// skin. The skin editor lives on the plug-in editor's side, which itself builds on the shell, so it provides its
// factory by constructing one instance (a static object of its library); the instance constructed last is the
// process's factory until it goes. Without a factory a plug-in without editor gets none.
//
// Threads: construction and destruction during static initialisation and shutdown; the operations on the model's
// GUI thread.
class CGenericPluginEditorFactory
{
public:
    CGenericPluginEditorFactory();
    virtual ~CGenericPluginEditorFactory();
    CGenericPluginEditorFactory(const CGenericPluginEditorFactory&) = delete;
    CGenericPluginEditorFactory& operator=(const CGenericPluginEditorFactory&) = delete;

    // The process's factory, null when none is provided.
    static CGenericPluginEditorFactory* GetInstance();

    // A new generic editor for the plug-in, its skin read from the file; null when none can be made. Given back to
    // DeleteEditor of this factory before the plug-in goes.
    virtual Plugin::IPluginEditor* CreateEditor(Plugin::IAudioPlugin& plugin, const char* skinPath) = 0;
    // Deletes an editor CreateEditor made (its presentation first, then the skin editor behind it).
    virtual void DeleteEditor(Plugin::IPluginEditor* editor) = 0;

private:
    // The factory that was the process's before this one.
    CGenericPluginEditorFactory* m_pPrevious;
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
