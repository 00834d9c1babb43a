/*
 * Shows a plug-in's view inside a parent window and keeps the stored size in line with the view's.
 * Open, resizeView and Close pass their sizes through ChangeSize, which notifies listeners only on
 * a real change. Detach ends the link to the view for good; afterwards Open and resizeView refuse.
 */
#include "Zolva/Audio/PluginHost/VST3Host/Editor/CVST3EditorAdapter.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

CVST3EditorAdapter::CVST3EditorAdapter(::VST3::IPlugView* view)
    : m_pView(view), m_pAttached(nullptr)
{
    if (m_pView)
    {
        m_pView->addRef();
        m_pView->setFrame(this);
    }
}

CVST3EditorAdapter::~CVST3EditorAdapter()
{
    if (m_pView)
        Detach();
}

::VST3::tresult CVST3EditorAdapter::queryInterface(const ::VST3::TUID iid, void** object)
{
    if (!object)
        return ::VST3::kInvalidArgument;
    // Each cast picks the base subobject for the requested interface, as their addresses may
    // differ.
    void* answer = nullptr;
    if (::VST3::IdsEqual(iid, ::VST3::IPlugFrame::iid))
        answer = static_cast<::VST3::IPlugFrame*>(this);
    else if (::VST3::IdsEqual(iid, ::VST3::FUnknown::iid))
        answer = static_cast<VST3FUnknown*>(this);
    return AnswerInterface(answer, object);
}

::VST3::uint32 CVST3EditorAdapter::addRef() { return AddReference(); }

::VST3::uint32 CVST3EditorAdapter::release() { return ReleaseReference(); }

::VST3::tresult CVST3EditorAdapter::resizeView(::VST3::IPlugView* view, ::VST3::ViewRect* newSize)
{
    if (!view || view != m_pView || !newSize)
        return ::VST3::kInvalidArgument;
    // A rectangle from (10, 10) to (410, 310) is stored as 400 by 300.
    ChangeSize(Core::C2DSize(newSize->right - newSize->left, newSize->bottom - newSize->top));
    m_pView->onSize(newSize);
    return ::VST3::kResultOk;
}

bool CVST3EditorAdapter::Open(void* parentView)
{
    if (!m_pView || m_pView->isPlatformTypeSupported(::VST3::kPlatformTypeNSView) != ::VST3::kResultOk)
        return false;
    // Set before the call so that a Close arriving during attached() still calls removed().
    m_pAttached = parentView;
    ReadViewSize();
    ::VST3::tresult attached = m_pView->attached(parentView, ::VST3::kPlatformTypeNSView);
    if (attached != ::VST3::kResultOk)
    {
        // The view is not attached: nothing to remove later.
        m_pAttached = nullptr;
        return false;
    }
    // Attaching may have changed the view's size; an unchanged one is not announced again.
    ReadViewSize();
    return true;
}

void CVST3EditorAdapter::Close()
{
    if (m_pAttached && m_pView)
    {
        m_pView->removed();
        m_pAttached = nullptr;
    }
    ChangeSize(Core::C2DSize(0, 0));
}

Core::C2DSize CVST3EditorAdapter::GetSize() const { return m_Size; }

Core::IEventProvider& CVST3EditorAdapter::GetSizeEvent() { return m_SizeChangedEvent; }

Core::IEventProvider& CVST3EditorAdapter::GetSizeChangedEvent() { return m_SizeChangedEvent; }

void CVST3EditorAdapter::Idle() {}

void CVST3EditorAdapter::Detach()
{
    // Close needs m_pView to call removed(), so it runs before the pointer is cleared.
    Close();
    if (m_pView)
    {
        ::VST3::IPlugView* view = m_pView;
        // Cleared first, so a resizeView call made during setFrame or release is refused.
        m_pView = nullptr;
        view->setFrame(nullptr);
        view->release();
    }
}

void CVST3EditorAdapter::ChangeSize(const Core::C2DSize& size)
{
    if (size == m_Size)
        return;
    m_Size = size;
    m_SizeChangedEvent.Notify();
}

void CVST3EditorAdapter::ReadViewSize()
{
    ::VST3::ViewRect rect;
    if (m_pView->getSize(&rect) == ::VST3::kResultOk)
        ChangeSize(Core::C2DSize(rect.right - rect.left, rect.bottom - rect.top));
}

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
