#pragma once

// What the plug-in shell's tests with windows and dialogs share, whatever plug-in format they host: a model as the
// shell sees it at Connect, the skin's root widget as the model publishes it, and a modal step that notes the
// message box it finds.

#include <gtest/gtest.h>

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Modal.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"
#include "Zolva/Audio/PluginHost/Shell/CShellCommands.h"
#include "Zolva/Audio/PluginHost/Shell/CShellEditorControl.h"
#include "Zolva/Audio/PluginHost/Shell/CShellMenu.h"
#include "Zolva/Audio/PluginHost/Shell/CShellParamMapping.h"
#include "Zolva/Audio/PluginHost/Shell/CShellUndoTracker.h"
#include "Zolva/Core/System/CClipboard.h"
#include "Zolva/Core/System/CMessageLoop.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCustomProperty.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/GUI/Dialogs/CDropDownDialog.h"
#include "Zolva/GUI/Mac/NativeLinks.h"
#include "Zolva/GUI/Menus/CMenu.h"
#include "Zolva/GUI/Widgets/CDropDownList.h"
#include "Zolva/GUI/Widgets/CIsolationWidget.h"
#include "Zolva/GUI/Widgets/CWidgetIterator.h"
#include "Zolva/SkinEngine/Actions/IAppModelConnect.h"
#include "Zolva/SkinEngine/Objects/TSingleFaceObject.h"

namespace ZolvaTest {

// Counts its runs (on any thread).
using CShellWindowCounter = Threading::CCountingCommand;

// Sets a flag when it runs (posted owned, to learn that a loop got past what was posted before it).
class CShellMarkerCommand : public Zolva::Core::ICommand
{
public:
    explicit CShellMarkerCommand(std::atomic<bool>& flag) : m_Flag(flag) {}
    void Execute() override { m_Flag = true; }

private:
    std::atomic<bool>& m_Flag;
};

// The model as the shell sees it at Connect: named objects, each published under the one interface the test gives
// it (or as itself), and the thread invoker the test sets (none by default: everything runs on the test's thread).
class CShellWindowModel : public Zolva::AppEngine::IAppModelConnect
{
public:
    template <class I>
    void Add(const std::string& id, I* object)
    {
        m_Objects[id].reset(new Zolva::AppEngine::TSingleFaceObject<I>(object, false));
    }
    void AddItself(const std::string& id, Zolva::Runtime::IDynamicObject* object) { m_Itself[id] = object; }
    void Remove(const std::string& id)
    {
        m_Itself.erase(id);
        m_Objects.erase(id);
    }
    Zolva::Runtime::IDynamicObject* FindObject(const char* id) override
    {
        auto itself = m_Itself.find(id ? id : "");
        if (itself != m_Itself.end())
            return itself->second;
        auto found = m_Objects.find(id ? id : "");
        return found == m_Objects.end() ? nullptr : found->second.get();
    }
    Zolva::System::IThreadInvoker* GetThreadInvoker() override { return m_pInvoker; }
    Zolva::System::ITimerProvider* GetTimerProvider() override { return &m_Timers; }

    Zolva::System::IThreadInvoker* m_pInvoker = nullptr;
    ZolvaTest::Threading::CRecordingTimerProvider m_Timers;

private:
    std::map<std::string, std::unique_ptr<Zolva::Runtime::IDynamicObject>> m_Objects;
    std::map<std::string, Zolva::Runtime::IDynamicObject*> m_Itself;
};

// Waits (at most five seconds) until the loop has run everything posted to it so far.
inline void DrainShellLoop(Zolva::System::CMessageLoop& loop)
{
    std::atomic<bool> reached{false};
    loop.Post(new CShellMarkerCommand(reached), true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!reached && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(reached);
}

// The skin's root widget as the model publishes it.
class CShellRootWidget : public Zolva::GUI::CIsolationWidget, public virtual Zolva::Runtime::IDynamicObject
{
public:
    Zolva::Runtime::IDynamicObject* GetObject(const char*) override { return nullptr; }
    const Zolva::Runtime::IDynamicObject* GetObject(const char*) const override { return nullptr; }
};

// A message box as the test saw it while it ran.
struct SShellBox
{
    std::string m_Title;
    std::string m_Text;
    NSUInteger m_Style = 99;
};

inline std::string ShellBoxText(id string)
{
    return string ? ObjCSend<const char*>(string, "UTF8String") : "";
}

// A modal step that notes the running box (info: a std::vector<SShellBox>).
inline void LookAtShellBox(void* info)
{
    std::vector<SShellBox>& boxes = *static_cast<std::vector<SShellBox>*>(info);
    const id alert = CocoaStandInAlertOfWindow(CocoaStandInModalWindow());
    SShellBox box;
    if (alert)
    {
        box.m_Title = ShellBoxText(ObjCSend(alert, "messageText"));
        box.m_Text = ShellBoxText(ObjCSend(alert, "informativeText"));
        box.m_Style = ObjCSend<NSUInteger>(alert, "alertStyle");
    }
    boxes.push_back(box);
}

// The shell menu's entries as the user sees them: the title, " [x]" when checked, " [off]" when disabled; "-" for
// a separator.
inline std::vector<std::string> ShellMenuEntries(Zolva::Audio::PluginHost::CLoadAudioPluginAction& action)
{
    Zolva::GUI::CMenu menu("Shell");
    action.GetMenu().BuildMenu(menu);
    std::vector<std::string> entries;
    const id native = menu.GetNativeMenu();
    const NSInteger count = ObjCSend<NSInteger>(native, "numberOfItems");
    for (NSInteger i = 0; i < count; ++i)
    {
        const id item = ObjCSend<id, NSInteger>(native, "itemAtIndex:", i);
        if (ObjCSend<BOOL>(item, "isSeparatorItem"))
        {
            entries.push_back("-");
            continue;
        }
        std::string text = ShellBoxText(ObjCSend(item, "title"));
        if (ObjCSend<NSInteger>(item, "state") == 1)
            text += " [x]";
        if (!ObjCSend<BOOL>(item, "isEnabled"))
            text += " [off]";
        entries.push_back(text);
    }
    return entries;
}

// A shell bound to a plug-in property, the sample rate, "alive", the show-editor parameter, the custom name and a
// root widget without view, connected by the test; for the load dialogs and the menu of any format. The clipboard
// starts empty.
class CShellLoadRig
{
public:
    CShellLoadRig()
    {
        Zolva::System::CClipboard::GetInstance().Clear();
        for (auto* param : {&m_SampleRate, &m_Alive, &m_ShowEditor})
            param->GetParamInfo().SetMax(1.0e6);
        m_SampleRate.SetValue(44100.0);
        m_Alive.SetValue(1.0);
        m_Model.Add<Zolva::DataModel::Objects::ICaptureCustomProperty>("dsp.input_property1", &m_Property);
        m_Model.Add<Zolva::DataModel::Objects::IConstCaptureParam>("dsp.sample_rate", &m_SampleRate);
        m_Model.Add<Zolva::DataModel::Objects::IConstCaptureParam>("alive", &m_Alive);
        m_Model.Add<Zolva::DataModel::Objects::ICaptureParam>("show_editor", &m_ShowEditor);
        m_Model.Add<Zolva::DataModel::Objects::ICaptureString>("custom_name", &m_CustomName);
        m_Model.AddItself("zolvaUI.widget", &m_RootWidget);
        m_Property.GetBeginCaptureEvent().AddListener(m_PropertyGestures);
        m_Action.GetSettings().pluginPropertyId = "dsp.input_property1";
        m_Action.GetSettings().sampleRateParamId = "dsp.sample_rate";
        m_Action.GetSettings().pluginShowEditorParamId = "show_editor";
        m_Action.GetSettings().pluginCustomNameStringId = "custom_name";
    }
    ~CShellLoadRig()
    {
        m_Action.Disconnect();
        m_Property.GetBeginCaptureEvent().RemoveListener(&m_PropertyGestures);
        CocoaStandInClearModalSteps();
    }
    CShellLoadRig(const CShellLoadRig&) = delete;
    CShellLoadRig& operator=(const CShellLoadRig&) = delete;

    bool Connect() { return m_Action.Connect(m_Model); }

    CShellWindowModel m_Model;
    Zolva::DataModel::Objects::CCaptureCustomProperty m_Property;
    Zolva::DataModel::Objects::CCaptureParam m_SampleRate, m_Alive, m_ShowEditor;
    Zolva::DataModel::Objects::CCaptureString m_CustomName;
    CShellWindowCounter m_PropertyGestures;
    CShellRootWidget m_RootWidget;
    Zolva::Audio::PluginHost::CLoadAudioPluginAction m_Action{nullptr, nullptr, nullptr};
};

// The title and the items of the running choice dialog, and the pick the step makes (-1: none).
struct SShellChoice
{
    std::string m_Title;
    std::vector<std::string> m_Items;
    bool m_Found = false;
    int m_Pick = -1;
};

// A modal step that notes the running choice dialog and makes the pick (info: an SShellChoice).
inline void LookAtShellChoice(void* info)
{
    SShellChoice& choice = *static_cast<SShellChoice*>(info);
    const id window = CocoaStandInModalWindow();
    auto* dialog =
        dynamic_cast<Zolva::GUI::Dialogs::CDropDownDialog*>(Zolva::GUI::Private::WindowFromNative(window));
    if (!dialog)
        return;
    Zolva::GUI::Widgets::CDropDownList* list = nullptr;
    Zolva::GUI::CWidgetIterator it(dialog->GetContentWidget());
    for (it.First(); !it.IsDone() && !list; it.Next())
        list = dynamic_cast<Zolva::GUI::Widgets::CDropDownList*>(it.GetCurrent());
    if (!list)
        return;
    choice.m_Found = true;
    choice.m_Title = ShellBoxText(ObjCSend(window, "title"));
    const id menu = ObjCSend(list->GetNativeHandle(), "menu");
    for (int i = 0; i < list->GetItemCount(); ++i)
        choice.m_Items.push_back(ShellBoxText(ObjCSend(ObjCSend<id, NSInteger>(menu, "itemAtIndex:", i), "title")));
    if (choice.m_Pick >= 0)
        CocoaStandInPickPopUpItem(list->GetNativeHandle(), choice.m_Pick);
}

} // namespace ZolvaTest
