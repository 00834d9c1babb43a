/*
 * Builds a skin editor for a plug-in and takes it apart again. An editor is two heap objects: the
 * GUI, which is connected to the plug-in's data, and the presentation wrapped around it.
 * DeleteEditor therefore has to reach the GUI through the presentation and delete both.
 */
#include "Zolva/Audio/PluginEditor/CGenericSkinEditorFactory.h"

#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"
#include "Zolva/Audio/Plugin/GenericPlugin/CPluginEditor.h"
#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Audio/Plugin/IAudioProcessor.h"
#include "Zolva/Audio/Plugin/Internals/CGUIConnections.h"

#include <memory>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// The process's factory while the editor's library is loaded.
CGenericSkinEditorFactory s_GenericSkinEditorFactory;

} // namespace

IPluginEditor* CGenericSkinEditorFactory::CreateEditor(IAudioPlugin& plugin, const char* skinPath)
{
    if (!skinPath || !*skinPath)
        return nullptr;
    // Holds the GUI while it is being connected, so an exception from those calls does not leak
    // it.
    std::unique_ptr<CAudioPluginSkinGUI> gui(new CAudioPluginSkinGUI);
    gui->SetPollOutputValues(true);
    IAudioProcessor& processor = plugin.GetAudioProcessor();
    CGUIConnections connections;
    connections.SetProductInfo(&plugin.GetProductInfo());
    connections.SetProcessInfo(&processor.GetProcessInfo());
    connections.SetInputParams(&processor.GetParameters());
    gui->Connect(&connections);
    gui->SetSkinPath(skinPath);
    return new CPluginEditor(gui.release());
}

void CGenericSkinEditorFactory::DeleteEditor(IPluginEditor* editor)
{
    CPluginEditor* presentation = dynamic_cast<CPluginEditor*>(editor);
    if (!presentation)
        return;
    // Fetched before the presentation is deleted, because the GUI is reachable only through it
    // here.
    CAudioPluginSkinGUI* gui = dynamic_cast<CAudioPluginSkinGUI*>(presentation->GetPluginGUI());
    if (!gui)
        return;
    delete presentation;
    delete gui;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
