// The plug-in shell's editor window control (members of CLoadAudioPluginAction): when the hosted editor's window is
// created, opened, placed, hidden, closed and deleted, and how the show-editor and position parameters follow it.

#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"

#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Audio/PluginHost/PropertyValue/CHostedPluginKind.h"
#include "Zolva/Audio/PluginHost/Shell/Windows/CGenericPluginEditorFactory.h"
#include "Zolva/Audio/PluginHost/Shell/Windows/CPluginEditorWindow.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Mac/MessageBoxes.h"
#include "Zolva/GUI/Mac/NativeHandleFacade.h"

#include <string>

namespace Zolva {
namespace Audio {
namespace PluginHost {

// The window object outlives its native window: hiding the editor calls Destroy() but keeps the
// object, so a non-null pointer alone does not mean that the editor is open.
bool CLoadAudioPluginAction::IsEditorWindowOpen() const
{
    return m_pEditorWindow && m_pEditorWindow->IsCreated();
}

// Joins the display prefix and, when a custom name is set, that name and the separator. A null
// text must become "" here, because std::string cannot be built from a null pointer.
std::string CLoadAudioPluginAction::GetEditorTitlePrefix() const
{
    std::string prefix = m_Settings.displayPrefix.GetString() ? m_Settings.displayPrefix.GetString() : "";
    const char* custom = m_pCustomNameString ? m_pCustomNameString->GetValue() : nullptr;
    if (custom && *custom)
        prefix += std::string(custom) + kTitleSeparator;
    return prefix;
}

// Accepts null, so callers can pass optional parameters without checking them first.
void CLoadAudioPluginAction::SetInGesture(DataModel::Objects::ICaptureParam* param, double value)
{
    if (!param)
        return;
    param->BeginCapture();
    param->SetValue(value);
    param->EndCapture();
}

// Writes the parameter without OnShowEditorChanged acting on the change: that method returns at
// once while m_ShowEditorGuard is false. Use this for writes that report what the window already
// did.
void CLoadAudioPluginAction::WriteShowEditorParam(double value, bool skinCapture)
{
    if (!m_pShowEditorParam)
        return;
    // The former value is put back at the end rather than true, so a nested call does not raise a
    // guard that an outer call has lowered.
    const bool guard = m_ShowEditorGuard;
    m_ShowEditorGuard = false;
    // The skin capture encloses the parameter's own gesture, so it must begin before it and end
    // after it.
    if (skinCapture && m_pSkinCapture)
        m_pSkinCapture->BeginCapture();
    SetInGesture(m_pShowEditorParam, value);
    if (skinCapture && m_pSkinCapture)
        m_pSkinCapture->EndCapture();
    m_ShowEditorGuard = guard;
}

// The flag keeps the command from being added twice to the same window, so callers may call this
// without knowing the current state.
void CLoadAudioPluginAction::AddWindowMovedListener()
{
    if (m_pEditorWindow && !m_WindowMovedListening)
    {
        m_pEditorWindow->GetBoundsChangedEvent().AddListener(m_EditorWindowMovedCommand);
        m_WindowMovedListening = true;
    }
}

void CLoadAudioPluginAction::RemoveWindowMovedListener()
{
    if (m_pEditorWindow && m_WindowMovedListening)
        m_pEditorWindow->GetBoundsChangedEvent().RemoveListener(&m_EditorWindowMovedCommand);
    // Cleared even when there is no window, so that the next window created starts out as not
    // listened to.
    m_WindowMovedListening = false;
}

// One flag covers both parameters and is set even if one or both are null. RemovePositionListeners
// works on the current pointers, so it has to run before either of them is changed.
void CLoadAudioPluginAction::AddPositionListeners()
{
    if (m_PositionListening)
        return;
    if (m_pEditorHPositionParam)
        m_pEditorHPositionParam->GetValueChangedEvent().AddListener(m_PositionChangedCommand);
    if (m_pEditorVPositionParam)
        m_pEditorVPositionParam->GetValueChangedEvent().AddListener(m_PositionChangedCommand);
    m_PositionListening = true;
}

void CLoadAudioPluginAction::RemovePositionListeners()
{
    if (!m_PositionListening)
        return;
    if (m_pEditorHPositionParam)
        m_pEditorHPositionParam->GetValueChangedEvent().RemoveListener(&m_PositionChangedCommand);
    if (m_pEditorVPositionParam)
        m_pEditorVPositionParam->GetValueChangedEvent().RemoveListener(&m_PositionChangedCommand);
    m_PositionListening = false;
}

// Both listeners come off before Destroy(), so nothing the window raises while closing reaches
// this object. Elsewhere Destroy() is called alone and the object is kept for the next ShowEditor.
void CLoadAudioPluginAction::DeleteEditorWindow()
{
    if (!m_pEditorWindow)
        return;
    m_pEditorWindow->GetCloseRequestEvent().RemoveListener(&m_EditorWindowClosedCommand);
    RemoveWindowMovedListener();
    m_pEditorWindow->Destroy();
    m_pEditorWindow.reset();
}

// Prefers the plug-in's own editor and falls back to a generic one only if a skin path is set. The
// generic editor is made once and kept; a failed attempt leaves the pointer null, so the next call
// tries again. The result can be null even with a plug-in loaded.
Plugin::IPluginEditor* CLoadAudioPluginAction::GetEditor()
{
    if (!IsPluginLoaded())
        return nullptr;
    if (Plugin::IPluginEditor* own = m_pPlugin->Get()->GetEditor())
        return own;
    if (m_Settings.genericEditorSkinPath.IsEmpty())
        return nullptr;
    if (!m_pGenericEditor)
    {
        CGenericPluginEditorFactory* factory = CGenericPluginEditorFactory::GetInstance();
        m_pGenericEditor =
            factory ? factory->CreateEditor(*m_pPlugin->Get(), m_Settings.genericEditorSkinPath.GetString()) : nullptr;
        // Remembered only together with an editor it made, so the two pointers are both set or
        // both null after an attempt.
        m_pGenericEditorFactory = m_pGenericEditor ? factory : nullptr;
    }
    return m_pGenericEditor;
}

void CLoadAudioPluginAction::ShowEditor()
{
    if (!IsPluginLoaded())
        return;
    // The window and its listeners are set up once; later calls reuse the object and only give it
    // the editor again.
    if (!m_pEditorWindow)
    {
        m_pEditorWindow.reset(new CPluginEditorWindow());
        m_pEditorWindow->GetCloseRequestEvent().AddListener(m_EditorWindowClosedCommand);
        AddWindowMovedListener();
        m_pEditorWindow->SetTitlePrefix(m_Settings.displayPrefix.GetString());
    }
    // Hidden while the editor is exchanged and the window placed, so the steps in between are not
    // seen.
    m_pEditorWindow->SetVisible(false);
    // Bounds changes during SetEditor must not reach OnEditorWindowMoved, which would overwrite
    // the stored position before PlaceEditorWindow has read it.
    RemoveWindowMovedListener();
    m_pEditorWindow->SetEditor(GetEditor(), &m_pPlugin->Get()->GetProductInfo(),
                               m_pRootWidget ? m_pRootWidget->GetNativeHandle() : nullptr);
    AddWindowMovedListener();
    PlaceEditorWindow();
    const char* custom = m_pCustomNameString ? m_pCustomNameString->GetValue() : nullptr;
    if (custom && *custom)
        m_pEditorWindow->SetTitlePrefix(GetEditorTitlePrefix().c_str());
    // With the alive parameter at 0 the window is prepared but stays hidden, and OnAliveChanged
    // shows it later. Without that parameter it is shown at once.
    m_pEditorWindow->SetVisible(!m_pAliveParam || m_pAliveParam->GetValue() != 0.0);
}

// Without a root widget a request to show takes the closing branch. The parameter gets 1 only if
// showing was asked for and a plug-in is loaded, so a request with no plug-in writes 0.
void CLoadAudioPluginAction::SetEditorVisible(bool show, bool updateParameter)
{
    const bool loaded = IsPluginLoaded();
    if (loaded)
    {
        if (show && m_pRootWidget)
            ShowEditor();
        else if (m_pEditorWindow)
            m_pEditorWindow->Destroy();
    }
    if (updateParameter)
        WriteShowEditorParam(show && loaded ? 1.0 : 0.0, false);
}

// The report depends on whether a plug-in is loaded and not on the show argument. It needs a
// plug-in value to name and a root widget to own the box.
void CLoadAudioPluginAction::ShowEditorOrReport(bool show, bool updateParameter)
{
    SetEditorVisible(show, updateParameter);
    if (IsPluginLoaded())
        return;
    const IAudioPluginPropertyValue* value = GetPluginValue();
    if (!value || !m_pRootWidget)
        return;
    const char* shown = value->GetPluginName();
    const std::string name = shown ? shown : "";
    const std::string title = kMissingReportTitle + name;
    std::string text = "Could not load the following plug-in:\n";
    // The class held by the value picks the text: a VST value is reported by its path, the other
    // kind by its name, and anything else gives no message.
    if (value->GetObject(kVSTValueClassId))
    {
        const CHostedPluginKind* kind = CHostedPluginKind::Find(kVSTValueClassId);
        text += kind ? kind->GetPluginPath(*value) : std::string();
        text += "\n\nPlease check that your VST plug-in is properly installed and ";
        text += kBitnessText;
        text += "compatible.\n\nYou may also want to verify your vst plug-ins directory in the preferences.";
    }
    else if (value->GetObject(kPluginValueClassId))
    {
        text += name;
        text += "\n\nPlease check that your plug-in is properly installed and ";
        text += kBitnessText;
        text += "compatible.\n";
    }
    else
        return;
    GUI::ShowInfoMessageBox(m_pRootWidget->GetNativeHandle(), text.c_str(), title.c_str());
}

// Takes each coordinate from its parameter, or from the window if that parameter is missing. With
// the horizontal parameter at 300, no vertical one and the window at (100, 80), it goes to (300,
// 80).
void CLoadAudioPluginAction::PlaceEditorWindow()
{
    if (!m_pEditorWindow || (m_pAliveParam && m_pAliveParam->GetValue() == 0.0))
        return;
    const Core::C2DPoint current = m_pEditorWindow->GetPosition();
    const int x = m_pEditorHPositionParam ? static_cast<int>(m_pEditorHPositionParam->GetValue()) : current.GetX();
    const int y = m_pEditorVPositionParam ? static_cast<int>(m_pEditorVPositionParam->GetValue()) : current.GetY();
    if (x == current.GetX() && y == current.GetY())
        return;
    // Restores the listening state it found, so a caller that had switched the listener off does
    // not get it back on.
    const bool listening = m_WindowMovedListening;
    RemoveWindowMovedListener();
    const int none = static_cast<int>(kNoEditorPosition);
    // One coordinate at the "no position" value is enough to center. The listener is off, so the
    // centered place is not written back as a stored position.
    if (x == none || y == none)
        m_pEditorWindow->CenterOnScreen();
    else
        m_pEditorWindow->SetPosition(Core::C2DPoint(x, y));
    if (listening)
        AddWindowMovedListener();
}

// The lowered guard in WriteShowEditorParam keeps OnShowEditorChanged from answering this write
// with a Destroy() of the window.
void CLoadAudioPluginAction::OnEditorWindowClosed()
{
    WriteShowEditorParam(0.0, true);
}

void CLoadAudioPluginAction::OnEditorWindowMoved()
{
    if (!m_pEditorWindow)
        return;
    const Core::C2DPoint position = m_pEditorWindow->GetPosition();
    // The coordinates are written one after the other. For a move from (10, 20) to (50, 60), a
    // position listener would see (50, 20) after the first write, a place the window was not moved
    // to.
    RemovePositionListeners();
    SetInGesture(m_pEditorHPositionParam, position.GetX());
    SetInGesture(m_pEditorVPositionParam, position.GetY());
    AddPositionListeners();
}

// Follows changes made by others; the guard is false during the shell's own writes. Any non-zero
// value means shown, but without a root widget it closes the window instead.
void CLoadAudioPluginAction::OnShowEditorChanged()
{
    if (!m_pShowEditorParam || !m_ShowEditorGuard || !IsPluginLoaded())
        return;
    if (m_pShowEditorParam->GetValue() != 0.0 && m_pRootWidget)
        ShowEditor();
    else if (m_pEditorWindow)
        m_pEditorWindow->Destroy();
}

void CLoadAudioPluginAction::OnAliveChanged()
{
    if (!m_pEditorWindow || !m_pAliveParam || m_pAliveParam->GetValue() == 0.0)
        return;
    // PlaceEditorWindow does nothing while the alive parameter is 0, so position changes from that
    // time are applied now, before the window is shown.
    PlaceEditorWindow();
    m_pEditorWindow->SetVisible(true);
}

// Ties an open editor window to the native window the root widget is now in. The owner is set
// before the window is brought to the top.
void CLoadAudioPluginAction::OnRootWidgetMovedToWindow()
{
    if (!IsEditorWindowOpen() || !m_pRootWidget || !m_pRootWidget->GetNativeHandle())
        return;
    NSWindow* window = GUI::NativeViewGetWindow(m_pRootWidget->GetNativeHandle());
    m_pEditorWindow->SetOwnerWindow(window);
    m_pEditorWindow->ShowOnTop();
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
