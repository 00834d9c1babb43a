#pragma once

// An edition of the equaliser inside the instance internals with its real editor, as the bundle builds them: the
// shipped files from the built bundle's data folder (its factory skin, about box, presets and model files), the
// user's files in a temporary home, host parameter lists attached, the audio initialised at a rate, and the editor
// opened in a headless window. Mouse events go to that window at points of the editor's content.

#include "CBundleDataPaths.h"

#include "Zolva/Audio/Plugin/InstanceBlockDriver.h"
#include "Zolva/Audio/Plugin/TemporaryHome.h"

#include "Zolva/Audio/DSP/Properties/MakerInfo.h"
#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"
#include "Zolva/Audio/PluginEditor/CreateSkinGUI.h"
#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Audio/Plugin/Paths/CPackageInfo.h"
#include "Zolva/Audio/Plugin/Settings/TAudioPluginConfig.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Support/TestViews.h"

#include <CoreFoundation/CFRunLoop.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace ZolvaTest {

class COrvyEQEditorInstance
{
public:
    // The edition's bundle (e.g. "orvy-eq-dual"), its edition name and a new filter of it.
    COrvyEQEditorInstance(const std::string& bundle, const char* edition, Zolva::Audio::DSP::IFilter* filter,
                          double sampleRate)
        : m_Package("Vantrel Audio", "Vantrel's Orvy EQ 5", edition),
          m_Config(DataFolder(bundle), m_Home.Documents() + "/" + edition, m_Home.Preferences())
    {
        Zolva::Audio::Plugin::CAudioPluginInternalsInitParams params;
        params.filter = filter;
        params.editor = Zolva::Audio::Plugin::CreateSkinGUI(Zolva::Audio::DSP::kMakerName,
                                                            Zolva::Audio::DSP::kMakerWebSite);
        params.packageInfo = &m_Package;
        m_pInternals.reset(new Zolva::Audio::Plugin::CAudioPluginInternalsBase(params, &m_Config));
        FillHostParams(m_Inputs, m_pInternals->GetInputParamsInfo());
        FillHostParams(m_Outputs, m_pInternals->GetOutputParamsInfo());
        m_pInternals->AttachHost(&m_Inputs, &m_Outputs, nullptr, nullptr);
        Zolva::Audio::DSP::CFilterInitParams init;
        init.maxBlockSize = kBlock;
        m_pInternals->InitAudio(sampleRate, init);
    }

    ~COrvyEQEditorInstance()
    {
        if (m_Window)
        {
            Editor().Close();
            ObjCSend<void>(m_Window, "close");
        }
        m_pInternals->Shutdown();
        m_pInternals.reset();
    }

    COrvyEQEditorInstance(const COrvyEQEditorInstance&) = delete;
    COrvyEQEditorInstance& operator=(const COrvyEQEditorInstance&) = delete;

    static std::string DataFolder(const std::string& bundle)
    {
        return std::string(ORVY_EQ_BUNDLES_DIR) + "/" + bundle + ".dpm/Contents/Resources/" + bundle + " data";
    }

    // Opens the editor in a new key window as large as the screen allows and lets it settle.
    bool Open()
    {
        m_Window = TestViews::NewWindow(NSMakeRect(0, 0, 1200, 800));
        ObjCSend<void>(m_Window, "makeKeyAndOrderFront:", nil);
        const bool opened = Editor().Open(ObjCSend(m_Window, "contentView"));
        Pump(0.2);
        return opened;
    }

    Zolva::Audio::Plugin::CAudioPluginInternalsBase& Internals() { return *m_pInternals; }
    Zolva::Audio::Plugin::CAudioPluginSkinGUI& Editor()
    {
        return *dynamic_cast<Zolva::Audio::Plugin::CAudioPluginSkinGUI*>(m_pInternals->GetEditor());
    }
    CHostParams& Inputs() { return m_Inputs; }
    id Window() const { return m_Window; }

    // A mouse event at a point of the editor's content (from its top left).
    void Mouse(unsigned long type, int x, int y, unsigned long flags = 0, long clicks = 1)
    {
        const NSRect content = ObjCSend<NSRect>(ObjCSend(m_Window, "contentView"), "frame");
        CocoaStandInPostEvent(
            CocoaStandInMouseEvent(type, m_Window, NSMakePoint(x, content.size.height - 1 - y), flags, clicks));
    }

    // The pointer moved to a point, then a click there (the second of a double click with clicks 2).
    void Click(int x, int y, long clicks = 1)
    {
        if (clicks == 1)
            Mouse(NSMouseMoved, x, y);
        Mouse(NSLeftMouseDown, x, y, 0, clicks);
        Mouse(NSLeftMouseUp, x, y, 0, clicks);
    }

    // Runs the GUI thread's run loop for a while, or until `done`.
    static void Pump(double seconds) { CFRunLoopRunInMode(kCFRunLoopDefaultMode, seconds, false); }
    static bool PumpUntil(const std::function<bool()>& done, double seconds = 5.0)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end)
            CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.005, true);
        return done();
    }

    static const int kBlock = 512;

private:
    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
    CTemporaryHome m_Home;
    Zolva::Audio::Plugin::CPackageInfo m_Package;
    Zolva::Audio::Plugin::TAudioPluginConfig<CBundleDataPaths> m_Config;
    CHostParams m_Inputs;
    CHostParams m_Outputs;
    std::unique_ptr<Zolva::Audio::Plugin::CAudioPluginInternalsBase> m_pInternals;
    id m_Window = nil;
};

} // namespace ZolvaTest
