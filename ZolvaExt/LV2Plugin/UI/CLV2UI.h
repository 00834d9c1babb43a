#pragma once

#include "ZolvaExt/LV2Plugin/CLV2Log.h"
#include "ZolvaExt/LV2Plugin/ILV2ControlListener.h"

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"

#include <lv2/core/lv2.h>
#include <lv2/ui/ui.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct CocoaStandInX11Embedding;

namespace Zolva {
namespace Audio {
namespace Plugin {
class IPluginGUI;
} // namespace Plugin
} // namespace Audio
} // namespace Zolva

namespace ZolvaExt {
namespace LV2Plugin {

class CLV2Plugin;
class CLV2UIWindow;

// The instance's editor in an LV2 host's window (an X11 UI): the same editor object the RTAS view opens, in a
// borderless window that the Cocoa stand-in's X11 backing shows as a child of the host's parent window. The host's
// idle calls run the editor's timers, input and drawing; the UI tells the host the editor's size (ui:resize) and
// follows show and hide. Changes the editor makes reach the host through the write function (inside ui:touch
// gestures when offered); the host's port values reach the editor through port events. Neither echoes the other:
// a port event carrying a value this UI just wrote, or arriving for a port while the editor's gesture on it runs,
// is not applied. The plug-in instance (reached through instance access) outlives the UI, as the extension
// requires; the UI owns its window and embedding and the editor belongs to the instance. Host's UI thread only.
class CLV2UI : public ILV2ControlListener
{
public:
    // What the host gave at instantiation.
    struct SHost
    {
        LV2UI_Write_Function m_Write = nullptr;
        LV2UI_Controller m_Controller = nullptr;
        const LV2UI_Resize* m_pResize = nullptr;
        const LV2UI_Touch* m_pTouch = nullptr;
        unsigned long m_Parent = 0;
    };

    // Null with a message on the log when the editor cannot open (no editor, no display, no parent window).
    static std::unique_ptr<CLV2UI> Create(CLV2Plugin& plugin, const SHost& host, const CLV2Log& log);
    ~CLV2UI() override;
    CLV2UI(const CLV2UI&) = delete;
    CLV2UI& operator=(const CLV2UI&) = delete;

    // The X11 window the host embeds.
    unsigned long GetWidget() const;
    // A port's value changed in the host (format 0: a float).
    void OnPortEvent(uint32_t port, float value);
    // One idle pass; non-zero once the window is gone (the host then closes the UI).
    int Idle();
    void Show(bool shown);

    // ILV2ControlListener: the editor changed a control (or begins or ends a gesture on it).
    void OnControlChanged(uint32_t port, float value) override;
    void OnControlTouched(uint32_t port, bool touched) override;

private:
    CLV2UI(CLV2Plugin& plugin, const SHost& host, const CLV2Log& log);
    bool Open();
    void OnEditorSizeChanged();
    void TellHostSize();
    bool IsOwnEcho(uint32_t port, float value);

    // How many of a port's latest written values count as this UI's own when the host sends them back.
    static constexpr size_t kRememberedWrites = 8;
    struct SPortState
    {
        std::array<float, kRememberedWrites> m_Written{};
        size_t m_WrittenCount = 0;
        size_t m_Next = 0;
        bool m_Touched = false;
    };

    CLV2Plugin& m_Plugin;
    SHost m_Host;
    CLV2Log m_Log;
    Zolva::Audio::Plugin::IPluginGUI* m_pEditor;
    std::unique_ptr<CLV2UIWindow> m_pWindow;
    CocoaStandInX11Embedding* m_pEmbedding;
    Zolva::Core::TCommand<CLV2UI> m_SizeListener;
    Zolva::Core::C2DSize m_Size;
    std::vector<SPortState> m_Ports;
    uint32_t m_ApplyingPort;
    bool m_Shown;
    bool m_ResizeRefusedReported;
    bool m_GoneReported;
};

} // namespace LV2Plugin
} // namespace ZolvaExt
