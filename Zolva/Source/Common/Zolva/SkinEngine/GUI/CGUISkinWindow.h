#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/Core/System/CThreadInvokerSerializer.h"
#include "Zolva/Core/System/CThreadedTimer.h"
#include "Zolva/Core/System/CTimerSerializer.h"
#include "Zolva/GUI/Input/CMouseTarget.h"
#include "Zolva/GUI/Widgets/CCustomWidget.h"
#include "Zolva/GUI/Widgets/CWidgetEventsTarget.h"
#include "Zolva/SkinEngine/GUI/CSkinUIFactory.h"
#include "Zolva/SkinEngine/GUI/ISkinWindow.h"
#include "Zolva/SkinEngine/GUI/SkinData/CGUISkinData.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"
#include "Zolva/SkinEngine/State/CModelState.h"

#include <memory>
#include <mutex>

namespace Zolva {
namespace AppEngine {

class CSkinModel;
class ISkinModelExposure;

// The widget that shows a skin. It owns everything one loaded skin needs: the skin data with the skin model, the
// skin parser and the skin loader, the message log of the load, the timers and the command queue that keep the
// skin model running on the widget's thread, the saved state of the model's persistent objects and the skin's
// descriptive texts. It is its own widget-events target (creation loads the skin, destruction unloads it) and its
// own mouse target (a right click, or a left click with Control, runs the right-click action).
//
// Lifecycle: PreParseSkin (optional) runs the pre-pass; CreateWithSkin creates the view, whose creation loads the
// skin: on success the skin model is enabled with the saved state applied, its timers run and the commands posted
// to it run every 50 ms; a load that fails (the parse fails or an Error is logged) destroys the view again at
// once, leaving the window without view, not loaded and with its saved state as it was. Destroying the view saves
// the model's persistent objects into the saved state and unloads the skin; the window can then be created again
// with another skin, to which the saved state applies by identifier.
//
// The skin model's timers run through the timer serializer: on the widget's run-loop timers at refresh priority
// 0, on a threaded timer whose ticks are handed to the widget's thread at priorities 1 ("normal") and 2 ("high").
// Commands posted to the skin model's thread invoker wait in the command queue until its 50 ms tick on the
// widget's thread. A change of a persistent model object, on any thread, posts the skin state changed event to
// the widget's thread; the posts still pending are dropped when the skin is unloaded or the window goes.
//
// Created, loaded, shown and destroyed on one thread (the host's main thread).
class CGUISkinWindow : public GUI::CCustomWidget,
                       public virtual ISkinWindow,
                       public virtual Serialization::ISerializable,
                       public GUI::CWidgetEventsTarget,
                       public GUI::CMouseTarget
{
public:
    CGUISkinWindow();
    // Destroys the view when there is one (saving the state), unloads, deletes the background drawer and clears
    // the unused resources of the GUI resources cache.
    ~CGUISkinWindow() override;
    CGUISkinWindow(const CGUISkinWindow&) = delete;
    CGUISkinWindow& operator=(const CGUISkinWindow&) = delete;

    // The pre-pass over the file; the parse report when show-report is on; the log is cleared. The skin model's
    // required identifiers when the pre-pass succeeded without errors, else null.
    ISkinModelExposure* PreParseSkin(const char* path);
    // Stores the path and the visibility and creates the view in the parent's view, which loads the skin. Whether
    // the window has a view afterwards.
    bool CreateWithSkin(GUI::IWidget& parent, const char* path, bool visible);
    // Why the last pre-pass or load failed: the text of its first Error ("skin parsing failed" when it logged
    // none); empty after a pre-pass or load that succeeded, and before any.
    const Core::CCharString& GetLoadFailure() const { return m_LoadFailure; }
    // The window's state: "version" 2 and the object "state" (the saved state, refreshed from the skin model while
    // the view exists). True.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // ReadState into the saved state, then ApplyState with the stream's incremental flag. False when a complete
    // stream holds a "state" that cannot be read (the saved state is then left as it was, with an Error in the
    // log, and nothing is applied).
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    // An incremental stream first captures the skin model's values (while the skin is loaded), so that what the
    // stream leaves out keeps them; "state" is read into the given state, which is cleared when the stream is
    // complete and has none. False (the state unchanged, an Error logged) when a complete stream's "state" is
    // there but cannot be read completely.
    bool ReadState(const Serialization::IReadDataStream& stream, CModelState& state);
    // Loads the state into the skin model.
    void ApplyState(const CModelState& state, bool incremental);

    void SetAuthor(const char* author) override;
    void SetComment(const char* comment) override;
    void SetName(const char* name) override;
    void SetLanguageVersion(const char* version) override;
    void SetFormatVersion(const char* version) override;
    virtual const char* GetAuthor() const { return m_Author.GetString(); }
    virtual const char* GetComment() const { return m_Comment.GetString(); }
    virtual const char* GetName() const { return m_Name.GetString(); }
    virtual const char* GetLanguageVersion() const { return m_LanguageVersion.GetString(); }
    virtual const char* GetFormatVersion() const { return m_FormatVersion.GetString(); }
    const char* GetSkinFilePath() const { return m_SkinFilePath.GetString(); }

    // Nothing when the skin data has this priority already; else stores it and moves the timer serializer to the
    // threaded timer (1 and 2) or to the widget's own timers (any other value).
    void SetRefreshPriority(int priority) override;
    int GetRefreshPriority() const { return m_SkinData.GetRefreshPriority(); }
    ISkinUI& GetSkinUI() override { return m_SkinData; }
    const ISkinUI& GetSkinUI() const override { return m_SkinData; }
    CGUISkinData& GetSkinData() { return m_SkinData; }
    void SetShowInfo(bool show) override { m_ShowInfo = show; }
    void SetShowWarnings(bool show) override { m_ShowWarnings = show; }
    virtual void SetShowReport(bool show) { m_ShowReport = show; }
    bool GetShowInfo() const { return m_ShowInfo; }
    bool GetShowWarnings() const { return m_ShowWarnings; }
    bool GetShowReport() const { return m_ShowReport; }
    // Deletes the previous drawer, owns the new one and gives it the window's size.
    void SetGraphics(Graphics::I2DGraphics* graphics) override;
    // Stores the opacity; while the widget is in a native window, sets the window's alpha to the integer part of
    // opacity x 220 + 35.5 (the opacity limited to 0 .. 1 here) divided by 255, so that opacity 0 leaves the window
    // about 14 % visible and 1 makes it opaque, and notifies the opacity changed event when the value differs from
    // the stored one.
    void SetWindowOpacity(double opacity) override;
    // 1 while the native window is opaque, else the stored opacity.
    double GetWindowOpacity() const override;
    virtual Core::IEventProvider& GetWindowOpacityChangedEvent() { return m_OpacityChangedEvent; }
    // SetWindowOpacity with the stored opacity.
    void ReapplyWindowOpacity();
    void SetRightClickAction(DataModel::Objects::IConstAction* action) override { m_pRightClickAction = action; }
    DataModel::Objects::IConstAction* GetRightClickAction() const { return m_pRightClickAction; }
    bool IsLoaded() const override { return m_Loaded; }
    Core::IEventProvider& GetLoadedEvent() override { return m_LoadedEvent; }
    // Notified on the widget's thread after a persistent object of the skin model changed.
    Core::IEventProvider& GetSkinEventProvider() { return m_SkinStateChangedEvent; }

    // Widget events: creation loads the skin (false when the load failed), destruction saves the state and
    // unloads, a new native window gets the skin's opacity.
    bool OnCreate(const GUI::IEvent& event) override;
    void OnDestroy(const GUI::IEvent& event) override;
    void OnMovedToWindow(const GUI::IEvent& event) override;
    void OnSize(const GUI::IEvent& event) override;
    using GUI::CCustomWidget::OnCreate;
    using GUI::CCustomWidget::OnDestroy;
    using GUI::CCustomWidget::OnMovedToWindow;
    // Runs the right-click action when there is one.
    virtual void OnRightClick();
    void OnRightClick(const GUI::IMouseEvent& event) override;
    // With Control: the right-click action; otherwise the default handling.
    void OnLeftClick(const GUI::IMouseEvent& event) override;

    // Stops the timers and the command queue, detaches the model change listener, clears the skin data and
    // clears the loaded flag (notifying the loaded event).
    void Unload();

    Graphics::I2DGraphics* GetGraphics() const override { return m_pGraphics.get(); }
    GUI::IWidgetEventsTarget& GetWidgetEventsTarget() override { return *this; }
    GUI::IMouseTarget& GetMouseTarget() override { return *this; }

    // What the window's parts are made of, for the plug-in editor and tests.
    CSkinUIFactory& GetSkinLoader() { return m_Loader; }
    CSkinParser& GetSkinParser() { return m_Parser; }
    CoreUtilities::CMemMessageLog& GetMessageLog() { return m_MessageLog; }
    System::CThreadedTimer& GetThreadedTimer() { return m_ThreadedTimer; }
    System::CTimerSerializer& GetTimerSerializer() { return m_TimerSerializer; }
    System::CThreadInvokerSerializer& GetCommandQueue() { return m_CommandQueue; }
    const CModelState& GetSavedState() const { return m_SavedState; }

private:
    // The command posted to the widget's thread by the model change listener.
    class CSkinStatePost;

    // The model change listener: posts the skin state changed notification to the widget's thread.
    void OnModelChanged();
    // Runs on the widget's thread for a post that was not dropped: notifies while the view exists.
    void NotifySkinStateChanged();
    // The view moved to another native window.
    void OnWindowChanged();
    // Drops the posts still pending (they run, but do nothing).
    void DropSkinStatePosts();
    // The skin load of OnCreate, once the base handling created the widget.
    bool LoadSkin();
    // Registers "zolvaUI.model_thread" and "zolvaUI.widget" in the skin model's dictionary.
    void RegisterDynamicObjects();
    // Shows the parse report when show-report is on.
    void ShowReport();
    // Notes the load failure from the log (Errors from the first on) when the pass failed, else forgets it.
    void NoteLoadFailure(bool succeeded, int earlierErrors);
    // The skin model with its state operations.
    CSkinModel& GetModel();
    const CSkinModel& GetModel() const;

    CoreUtilities::CMemMessageLog m_MessageLog;
    std::unique_ptr<Graphics::I2DGraphics> m_pGraphics;
    Core::TCommand<CGUISkinWindow> m_ModelChangeListener;
    // Follows the view's window-changed event: the toolkit reports a move to another native window there.
    Core::TCommand<CGUISkinWindow> m_WindowChangedListener;
    Core::CCharString m_Author;
    Core::CCharString m_Name;
    Core::CCharString m_Comment;
    Core::CCharString m_LanguageVersion;
    Core::CCharString m_FormatVersion;
    Core::CCharString m_SkinFilePath;
    Core::CCharString m_LoadFailure;
    bool m_ShowWarnings;
    bool m_ShowInfo;
    bool m_ShowReport;
    bool m_Loaded;
    Core::CEventProvider m_LoadedEvent;
    Core::CEventProvider m_SkinStateChangedEvent;
    Core::CEventProvider m_OpacityChangedEvent;
    System::CThreadedTimer m_ThreadedTimer;
    System::CTimerSerializer m_TimerSerializer;
    System::CThreadInvokerSerializer m_CommandQueue;
    CGUISkinData m_SkinData;
    CSkinParser m_Parser;
    CSkinUIFactory m_Loader;
    double m_Opacity;
    DataModel::Objects::IConstAction* m_pRightClickAction;
    // Written while saving from const Serialize.
    mutable CModelState m_SavedState;
    // Every post of the model change listener holds a weak reference to the token of its time; dropping the
    // posts replaces the token. Guarded by the lock (the listener runs on any thread).
    std::shared_ptr<const bool> m_pPostToken;
    std::mutex m_PostTokenLock;
};

} // namespace AppEngine
} // namespace Zolva
