#pragma once

#include "Zolva/Audio/DSP/Properties/IConstFilterProductInfo.h"
#include "Zolva/Audio/Plugin/IPluginEditor.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/GUI/Widgets/CWidgetEventsTarget.h"
#include "Zolva/GUI/Windows/CFrameWindow.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

// The top-level window in which the plug-in shell shows its hosted plug-in's editor (the plug-in's own, or a generic
// skin editor, both seen as IPluginEditor): a titled, closable frame window whose content view receives the
// editor's view. While the native window exists the editor is open in it, its idle runs every 50 ms on the window's
// timer provider and the content follows every size change of the editor; whenever the native window goes (closed
// by the user, Destroy, SetEditor) the editor is closed. The shell owns the window and decides when it is shown,
// hidden, placed and titled. The title is the prefix followed directly by the plug-in's product name ("Plug-In"
// without product information).
//
// Threads: the thread that owns the window (the host's main thread); the idle timer fires on its run loop.
class CPluginEditorWindow : public GUI::CFrameWindow
{
public:
    static constexpr int kIdlePeriod = 50;
    static constexpr const char* kLoadingTitle = "Loading...";
    static constexpr const char* kDefaultPluginName = "Plug-In";

    // The window's events target: opens the editor in the content view when the native window is created (its
    // answer decides whether creation goes on) and starts the idle timer; closes the editor and removes the timer
    // when the native window is destroyed. Every other event goes to the window's default handler.
    class CWindowEvents : public GUI::CWidgetEventsTarget
    {
    public:
        CWindowEvents(GUI::IWidgetEventsTarget& handler, CPluginEditorWindow& window);
        ~CWindowEvents();

        bool OnCreate(const GUI::IEvent& event) override;
        void OnDestroy(const GUI::IEvent& event) override;
        // Removes the idle timer (deleting its command) when one is kept.
        void RemoveIdleTimer();
        bool HasIdleTimer() const { return m_pIdleTimer != nullptr; }

    private:
        void OnIdle();

        CPluginEditorWindow& m_Window;
        Core::TCommand<CWindowEvents>* m_pIdleTimer;
    };

    CPluginEditorWindow();
    // Removes the size listener and closes the editor, removes the idle timer, then the frame window goes.
    ~CPluginEditorWindow() override;

    // Detaches the current editor (closed, the native window destroyed), then shows the new one: the title
    // "Loading...", the native window created owned by the window of the parent view, the editor opened in it, and
    // the title made of the prefix and the product name. False, with the window closed and the title left as it
    // was, for no editor; false when the editor does not open (no native window then).
    bool SetEditor(Plugin::IPluginEditor* editor, const DSP::IConstFilterProductInfo* productInfo, NSView* parent);
    // A new prefix retitles the window; the current one changes nothing.
    void SetTitlePrefix(const char* prefix);
    // Closes the editor, then the native window.
    void Destroy() override;
    // The content view takes the editor's size (nothing without native window or editor).
    void Fit();

    GUI::IWidgetEventsTarget& GetWidgetEventsTarget() override { return m_WindowEvents; }
    Plugin::IPluginEditor* GetEditor() const { return m_pEditor; }
    const char* GetTitlePrefix() const { return m_TitlePrefix.GetString(); }
    const char* GetPluginName() const { return m_PluginName.GetString(); }
    // The native window's content view, null without native window.
    NSView* GetContentView() const;

private:
    void UpdateTitle();

    Plugin::IPluginEditor* m_pEditor;
    Core::TCommand<CPluginEditorWindow> m_SizeListener;
    CWindowEvents m_WindowEvents;
    Core::CCharString m_TitlePrefix;
    Core::CCharString m_PluginName;
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
