#pragma once

#include "Zolva/Audio/PluginHost/Shell/Windows/CGenericPluginEditorFactory.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The process's generic editor factory of the plug-in shell: for a hosted plug-in without an editor of its own it
// makes a skin editor (CAudioPluginSkinGUI) connected to exactly the plug-in's product information, its processor's
// process information and its processor's parameters (every other connection absent), polling its exposed values
// (a hosted plug-in does not always report its changes), with the shell's generic editor skin as its skin, and
// presents it as an IPluginEditor (CPluginEditor). One instance is a static object of the editor's library, so the
// shell finds it through CGenericPluginEditorFactory::GetInstance whenever the editor is part of the process.
//
// Threads: the operations run on the model's GUI thread, as the skin editor does.
class CGenericSkinEditorFactory : public PluginHost::CGenericPluginEditorFactory
{
public:
    CGenericSkinEditorFactory() {}
    ~CGenericSkinEditorFactory() override {}

    // Null without skin path.
    IPluginEditor* CreateEditor(IAudioPlugin& plugin, const char* skinPath) override;
    // Deletes the presentation, then the skin editor; nothing for null or an editor this factory did not make.
    void DeleteEditor(IPluginEditor* editor) override;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
