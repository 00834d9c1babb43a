/*
 * Ties the life of one skin to the life of a native view: creating the view loads the skin file
 * into the model, destroying it saves the model's state and takes the model apart. OnCreate runs
 * LoadSkin, which parses, reports and, on success, puts the saved state in before it enables the
 * model; the command queue starts after that. In the other direction, a change in the model goes
 * from OnModelChanged through a posted command to the skin state changed event. The saved state
 * outlives each load, so it carries values from one view to the next and into the host's stream.
 */
#include "Zolva/SkinEngine/GUI/CGUISkinWindow.h"

#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Runtime/CDynamicObject.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/Typed/CTypeDeSerializerTester.h"
#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/Graphics/Drawing/I2DGraphics.h"
#include "Zolva/GUI/Core/Events/EModifier.h"
#include "Zolva/GUI/Core/Events/IMouseEvent.h"
#include "Zolva/GUI/Mac/NativeHandleFacade.h"
#include "Zolva/GUI/Resources/CResourcesManager.h"
#include "Zolva/GUI/Widgets/WidgetTypeInfo.h"
#include "Zolva/SkinEngine/GUI/SkinParsingReport.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"

#include <algorithm>

namespace Zolva {
namespace AppEngine {

// Notifies the window's skin state changed event on the widget's thread, unless the posts of its time were
// dropped meanwhile.
class CGUISkinWindow::CSkinStatePost : public Core::ICommand
{
public:
    CSkinStatePost(CGUISkinWindow& window, const std::shared_ptr<const bool>& token)
        : m_pWindow(&window), m_Token(token)
    {
    }

    void Execute() override
    {
        // Tested before the window pointer is used: once DropSkinStatePosts has replaced the
        // token, the weak reference gives null and the late post does nothing.
        if (m_Token.lock())
            m_pWindow->NotifySkinStateChanged();
    }

private:
    CGUISkinWindow* m_pWindow;
    std::weak_ptr<const bool> m_Token;
};

// The members build on each other in the order of their declaration: the command queue ticks every
// 50 ms through the timer serializer, and the skin data takes both. The loader must follow the
// skin data, because its constructor calls GetSkinUI on this window, which returns m_SkinData.
CGUISkinWindow::CGUISkinWindow()
    : GUI::CWidgetEventsTarget(GUI::CCustomWidget::GetWidgetEventsTarget()),
      GUI::CMouseTarget(&GUI::CCustomWidget::GetMouseTarget()), m_ModelChangeListener(this, &CGUISkinWindow::OnModelChanged),
      m_WindowChangedListener(this, &CGUISkinWindow::OnWindowChanged),
      m_ShowWarnings(true), m_ShowInfo(false), m_ShowReport(true), m_Loaded(false),
      m_ThreadedTimer(&GetThreadInvoker(), false), m_TimerSerializer(&GetTimerProvider()),
      m_CommandQueue(&GetThreadInvoker(), &m_TimerSerializer, 50),
      m_SkinData(&m_TimerSerializer, &m_CommandQueue, &m_MessageLog), m_Parser(&m_MessageLog),
      m_Loader(&m_MessageLog, m_Parser, *this, GUI::CResourcesManager::GetInstance()), m_Opacity(1.0),
      m_pRightClickAction(nullptr), m_pPostToken(std::make_shared<const bool>(true))
{
    GetWindowChangedEvent().AddListener(&m_WindowChangedListener);
}

CGUISkinWindow::~CGUISkinWindow()
{
    // Destroying the view here, while the window is whole, saves the state and unloads as a destruction does.
    if (GetNativeHandle())
        Destroy();
    // Also needed when there is no view. After a destruction that has already unloaded, m_Loaded
    // is false, so the loaded event is not notified a second time.
    Unload();
    GetWindowChangedEvent().RemoveListener(&m_WindowChangedListener);
    m_TimerSerializer.SetEnabled(false);
    m_pGraphics.reset();
    GUI::CResourcesManager::GetInstance().Clear(false);
}

CSkinModel& CGUISkinWindow::GetModel()
{
    // The skin data hands out the model by a more general type, while LoadState, SaveState and
    // SetEnabled are called on the concrete class. A model of another class would make this
    // reference cast throw std::bad_cast.
    return dynamic_cast<CSkinModel&>(m_SkinData.GetSkinModel());
}

const CSkinModel& CGUISkinWindow::GetModel() const
{
    return dynamic_cast<const CSkinModel&>(m_SkinData.GetSkinModel());
}

ISkinModelExposure* CGUISkinWindow::PreParseSkin(const char* path)
{
    const bool parsed = m_Loader.PreParse(path);
    // An Error in the log fails the pre-pass even when the loader returned true. The failure text
    // and the report are both taken from the log, so they must come before it is cleared.
    const bool clean = m_MessageLog.GetMessageCount(Core::IMessageLog::kError) == 0;
    NoteLoadFailure(parsed && clean, 0);
    ShowReport();
    m_MessageLog.Clear();
    return parsed && clean ? &m_SkinData.GetSkinModel().GetRequiredIds() : nullptr;
}

bool CGUISkinWindow::CreateWithSkin(GUI::IWidget& parent, const char* path, bool visible)
{
    // Stored before CreateOn, because the creation itself runs OnCreate, and LoadSkin reads the
    // path from this member.
    m_SkinFilePath = path ? path : "";
    SetVisible(visible);
    return CreateOn(parent) && GetNativeHandle() != nullptr;
}

// Takes the text of the first visible Error after the earlier ones. With earlierErrors 2, the
// first two Errors only raise the counter from 0 to 2; the third finds it equal to 2 and its text
// is kept.
void CGUISkinWindow::NoteLoadFailure(bool succeeded, int earlierErrors)
{
    m_LoadFailure.Clear();
    if (succeeded)
        return;
    int errors = 0;
    for (int index = 0; index < m_MessageLog.GetRecordCount(); ++index)
    {
        const CoreUtilities::CMemMessageLog::CRecord& record = m_MessageLog.GetRecord(index);
        if (record.m_Type == Core::IMessageLog::kError && m_MessageLog.IsVisible(record) && errors++ == earlierErrors)
        {
            m_LoadFailure = record.m_Text;
            return;
        }
    }
    // Reached when the pass failed without logging a visible Error of its own, so a failure never
    // leaves the text empty.
    m_LoadFailure = "skin parsing failed";
}

void CGUISkinWindow::ShowReport()
{
    if (m_ShowReport)
        ShowSkinParsingReport(m_MessageLog, this, m_ShowWarnings, m_ShowInfo);
}

bool CGUISkinWindow::OnCreate(const GUI::IEvent& event)
{
    // Starts each load opaque, so that the opacity an earlier skin left behind does not stay in
    // force when the new skin sets none.
    SetWindowOpacity(1.0);
    const bool created = GUI::CWidgetEventsTarget::OnCreate(event);
    SetAutoFocus(false);
    // LoadSkin is skipped when the base handling failed. In both failing cases m_Loaded stays
    // false, which later keeps OnDestroy from saving a model that was not fully loaded.
    const bool loaded = created && LoadSkin();
    if (loaded)
    {
        m_CommandQueue.Start();
        if (m_SkinData.GetRefreshPriority() != 0)
            m_ThreadedTimer.SetEnabled(true);
        m_Loaded = true;
        m_LoadedEvent.Notify();
    }
    // Done after success and failure alike: the parser's handlers, its file cache and the loader's
    // state serve a single load, and the next one sets them up again.
    m_Parser.Reset();
    m_Parser.ClearFileCache();
    m_Loader.Reset();
    return loaded;
}

// LoadSkin calls this before the parse, so both names are in the dictionary while the skin's
// elements are handled. The wrappers are made anew for each load; what they expose is this window
// and its command queue, which outlive the load.
void CGUISkinWindow::RegisterDynamicObjects()
{
    ISkinDynamicObjectsDictionary& dictionary = m_SkinData.GetSkinModel().GetAllObjects();
    Runtime::CDynamicObject* modelThread = new Runtime::CDynamicObject(1);
    Runtime::TDynamicInterface<Core::IRefreshTime>::AddTo(*modelThread, TModelObjectKind<Core::IRefreshTime>::GetId(),
                                                          &m_CommandQueue, false);
    dictionary.Add("zolvaUI.model_thread", modelThread, true);
    Runtime::CDynamicObject* widget = new Runtime::CDynamicObject(1);
    Runtime::TDynamicInterface<GUI::IWidget>::AddTo(*widget, Runtime::TTypeInfo<GUI::IWidget>::GetInstance().GetId(),
                                                    this, false);
    dictionary.Add("zolvaUI.widget", widget, true);
}

bool CGUISkinWindow::LoadSkin()
{
    // Errors logged before the load (a state that could not be read) are not the load's.
    const int earlierErrors = m_MessageLog.GetMessageCount(Core::IMessageLog::kError);
    RegisterDynamicObjects();
    // The window enables the model itself, once the saved state is in.
    m_Loader.GetElementsHandler().GetModelFactory().SetEnableAtFinish(false);
    const bool parsed = m_Loader.Parse(m_SkinFilePath.GetString());
    // Compared with the count from before the load: with one earlier Error, the count must still
    // be 1 after the parse, even if the loader returned true.
    const bool success = parsed && m_MessageLog.GetMessageCount(Core::IMessageLog::kError) == earlierErrors;
    NoteLoadFailure(success, earlierErrors);
    ShowReport();
    const Core::C2DSize size = GetSize();
    // One missing dimension replaces both: a size of 300 by 0 becomes 20 by 20. This runs after a
    // failed load too.
    if (size.GetWidth() == 0 || size.GetHeight() == 0)
        SetSize(Core::C2DSize(20, 20));
    // The load's report is shown; what the model logs once it runs (a loop of links met as it is enabled, say)
    // stays in the log as the messages of later changes do.
    m_MessageLog.Clear();
    if (success)
    {
        GUI::CResourcesManager::GetInstance().Clear(false);
        CSkinModel& model = GetModel();
        model.LoadState(m_SavedState, false);
        model.SetEnabled(true);
        // Attached last, so that neither loading the state nor enabling the model posts a skin
        // state changed event.
        model.GetPersistentChangedEvent().AddListener(&m_ModelChangeListener);
    }
    return success;
}

void CGUISkinWindow::OnDestroy(const GUI::IEvent& event)
{
    // Must come before Unload, which clears the model. The m_Loaded test keeps a failed load from
    // overwriting the saved state with a half-built model's values.
    if (m_Loaded && GetNativeHandle())
        GetModel().SaveState(m_SavedState);
    GUI::CWidgetEventsTarget::OnDestroy(event);
    Unload();
}

void CGUISkinWindow::Unload()
{
    // The timers and the queue stop first, so that no tick runs commands into a model that is
    // being taken apart.
    m_ThreadedTimer.SetEnabled(false);
    m_CommandQueue.Stop();
    m_CommandQueue.Clear();
    // Detached before the token is replaced: in the other order, a change between the two steps
    // would post with the new token and escape the drop.
    m_SkinData.GetSkinModel().GetPersistentChangedEvent().RemoveListener(&m_ModelChangeListener);
    DropSkinStatePosts();
    // The model's connections (custom widgets' included) are cut before the widgets they reach are deleted.
    m_SkinData.Clear();
    // Cleared again to take out whatever was posted to the queue while the model was being
    // cleared.
    m_CommandQueue.Clear();
    m_Loader.GetPictureBudget().Clear();
    m_Loader.GetTextBudget().Clear();
    if (m_Loaded)
    {
        // Lowered before the notification, so listeners that ask IsLoaded get false. It also keeps
        // a repeated Unload silent.
        m_Loaded = false;
        m_LoadedEvent.Notify();
    }
}

void CGUISkinWindow::OnMovedToWindow(const GUI::IEvent& event)
{
    GUI::CWidgetEventsTarget::OnMovedToWindow(event);
    // The alpha belongs to the native window, not to the view, so a window the view has just
    // joined must be given the stored opacity again.
    ReapplyWindowOpacity();
}

void CGUISkinWindow::OnWindowChanged()
{
    ReapplyWindowOpacity();
}

void CGUISkinWindow::OnSize(const GUI::IEvent& event)
{
    if (m_pGraphics)
        m_pGraphics->SetSize(GetSize());
    GUI::CWidgetEventsTarget::OnSize(event);
}

void CGUISkinWindow::OnModelChanged()
{
    // The lock covers just the copy of the token; the post is made after it is released.
    std::shared_ptr<const bool> token;
    {
        std::lock_guard<std::mutex> lock(m_PostTokenLock);
        token = m_pPostToken;
    }
    // The view is tested on the widget's thread, when the post runs.
    GetThreadInvoker().Post(new CSkinStatePost(*this, token), true);
}

void CGUISkinWindow::NotifySkinStateChanged()
{
    if (GetNativeHandle())
        m_SkinStateChangedEvent.Notify();
}

void CGUISkinWindow::DropSkinStatePosts()
{
    std::lock_guard<std::mutex> lock(m_PostTokenLock);
    // Frees the old token, so the posts that refer to it find it expired, while posts of a later
    // load use the new one.
    m_pPostToken = std::make_shared<const bool>(true);
}

bool CGUISkinWindow::Serialize(Serialization::IWriteDataStream& stream) const
{
    if (m_Loaded && GetNativeHandle())
        GetModel().SaveState(m_SavedState);
    const int version = 2;
    stream.WriteInt("version", version);
    stream.WriteObject("state", m_SavedState);
    return true;
}

bool CGUISkinWindow::DeSerialize(const Serialization::IReadDataStream& stream)
{
    if (!ReadState(stream, m_SavedState))
        return false;
    // The saved state is updated first, so a state read before any skin is loaded is not lost:
    // LoadSkin applies it at the next creation.
    ApplyState(m_SavedState, stream.IsIncremental());
    return true;
}

bool CGUISkinWindow::ReadState(const Serialization::IReadDataStream& stream, CModelState& state)
{
    const bool incremental = stream.IsIncremental();
    if (incremental && m_Loaded && GetNativeHandle())
        GetModel().SaveState(state);
    // Read over a copy. An incremental stream leaves out what did not change, so its read is partial by nature:
    // what it holds replaces the captured values. A complete stream whose state cannot be read completely leaves
    // the given state as it was.
    CModelState read(state);
    // The read is tried in either case; the incremental flag merely accepts a partial result.
    if (stream.ReadObject("state", read) || incremental)
    {
        state = read;
        return true;
    }
    // A failed read does not tell a missing state from an unreadable one. The probe reads the same
    // name again to learn whether it is present.
    Serialization::CTypeDeSerializerTester probe;
    stream.ReadObject("state", probe);
    if (probe.IsPresent())
    {
        m_MessageLog.AddMessage(Core::IMessageLog::kError,
                                "state: the stored skin state could not be read; the saved state was left unchanged.",
                                0);
        return false;
    }
    if (!incremental)
        state.Clear();
    return true;
}

void CGUISkinWindow::ApplyState(const CModelState& state, bool incremental)
{
    GetModel().LoadState(state, incremental);
}

void CGUISkinWindow::SetAuthor(const char* author)
{
    // Null is stored as an empty text, here and in the four setters below.
    m_Author = author ? author : "";
}

void CGUISkinWindow::SetComment(const char* comment)
{
    m_Comment = comment ? comment : "";
}

void CGUISkinWindow::SetName(const char* name)
{
    m_Name = name ? name : "";
}

void CGUISkinWindow::SetLanguageVersion(const char* version)
{
    m_LanguageVersion = version ? version : "";
}

void CGUISkinWindow::SetFormatVersion(const char* version)
{
    m_FormatVersion = version ? version : "";
}

void CGUISkinWindow::SetRefreshPriority(int priority)
{
    const int previous = m_SkinData.GetRefreshPriority();
    if (priority == previous)
        return;
    m_SkinData.SetRefreshPriority(priority);
    const bool threaded = priority == 1 || priority == 2;
    const bool wasThreaded = previous == 1 || previous == 2;
    // The timer source moves only when the kind changes: from 0 to 2 it does, from 1 to 2 only the
    // stored priority changes.
    if (threaded != wasThreaded)
        m_TimerSerializer.SetTimerProvider(threaded ? static_cast<System::ITimerProvider*>(&m_ThreadedTimer)
                                                    : &GetTimerProvider());
    // A loaded skin keeps its timers running on the new source.
    if (m_Loaded)
        m_ThreadedTimer.SetEnabled(threaded);
}

void CGUISkinWindow::SetGraphics(Graphics::I2DGraphics* graphics)
{
    m_pGraphics.reset(graphics);
    // Sized at once, because OnSize passes on later changes only. Null just removes the drawer.
    if (m_pGraphics)
        m_pGraphics->SetSize(GetSize());
    Invalidate();
}

void CGUISkinWindow::SetWindowOpacity(double opacity)
{
    const double previous = m_Opacity;
    // Stored unlimited and even without a native window; ReapplyWindowOpacity applies it later
    // and, as the value is then unchanged, notifies nothing.
    m_Opacity = opacity;
    NSWindow* window = GetNativeWindow();
    if (!window)
        return;
    const double limited = std::min(1.0, std::max(0.0, opacity));
    // Opacity 0.5 gives 110 + 35.5, cut to 145, so an alpha of about 0.57.
    const float alpha = static_cast<float>(static_cast<int>(limited * 220.0 + 35.5)) / 255.0f;
    GUI::NativeWindowSetAlpha(window, alpha);
    if (opacity != previous)
        m_OpacityChangedEvent.Notify();
}

double CGUISkinWindow::GetWindowOpacity() const
{
    NSWindow* window = GetNativeWindow();
    if (window && GUI::NativeWindowIsOpaque(window))
        return 1.0;
    return m_Opacity;
}

void CGUISkinWindow::ReapplyWindowOpacity()
{
    SetWindowOpacity(m_Opacity);
}

void CGUISkinWindow::OnRightClick()
{
    if (m_pRightClickAction)
        m_pRightClickAction->Execute();
}

void CGUISkinWindow::OnRightClick(const GUI::IMouseEvent&)
{
    OnRightClick();
}

void CGUISkinWindow::OnLeftClick(const GUI::IMouseEvent& event)
{
    // Control with a click is the Mac's secondary click, so it takes the right-click path and is
    // not passed to the base class.
    if (event.IsModifierDown(GUI::kModifierControl))
        OnRightClick();
    else
        GUI::CMouseTarget::OnLeftClick(event);
}

} // namespace AppEngine
} // namespace Zolva
