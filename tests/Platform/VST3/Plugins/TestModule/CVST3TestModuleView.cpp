/*
 * Plays an editor view without drawing anything: it keeps a size and a frame pointer, and notes
 * the main host calls in the call record. The size starts from the set-up, is replaced when the
 * view is attached, and then follows onSize. The constructor registers the view in the shared
 * module state, through which the "resize" action finds it and calls RequestResize.
 */
#include "TestModule/CVST3TestModuleView.h"
#include "VST3/ReferenceCount.h"

#include <cstring>
#include <string>

#include "TestModule/VST3TestModuleState.h"
#include "VST3/IPlugFrame.h"
#include "VST3Plugin/VST3CallRecord.h"

CVST3TestModuleView::CVST3TestModuleView() : m_References(1), m_pFrame(nullptr)
{
    // The first size is copied here, so later changes to widthBefore or heightBefore do not reach
    // this view.
    const VST3TestModuleSetup& setup = GetVST3TestModuleState().setup;
    m_Size = VST3::ViewRect{0, 0, setup.widthBefore, setup.heightBefore};
    GetVST3TestModuleState().view = this;
}

CVST3TestModuleView::~CVST3TestModuleView()
{
    VST3::GetVST3CallRecord().Add("view.destroyed");
    // The shared state holds a plain pointer to the view, which must not outlive it.
    ForgetVST3TestObject(GetVST3TestModuleState().view, this);
}

VST3::tresult CVST3TestModuleView::queryInterface(const VST3::TUID iid, void** object)
{
    const bool found = VST3::IdsEqual(iid, VST3::IPlugView::iid) || VST3::IdsEqual(iid, VST3::FUnknown::iid);
    return VST3::AnswerInterface(found ? this : nullptr, object, m_References);
}

VST3::uint32 CVST3TestModuleView::addRef() { return ++m_References; }

VST3::uint32 CVST3TestModuleView::release()
{
    return VST3::ReleaseReference(m_References, [this] { delete this; });
}

VST3::tresult CVST3TestModuleView::isPlatformTypeSupported(VST3::FIDString type)
{
    VST3::GetVST3CallRecord().Add(std::string("view.isPlatformTypeSupported ") + (type ? type : "(null)"));
    // Support needs both the set-up's flag and an exact match of the type; a null type is recorded
    // as "(null)" and refused.
    return GetVST3TestModuleState().setup.viewSupportsNSView && type &&
                   std::strcmp(type, VST3::kPlatformTypeNSView) == 0
               ? VST3::kResultOk
               : VST3::kResultFalse;
}

VST3::tresult CVST3TestModuleView::attached(void*, VST3::FIDString type)
{
    VST3::GetVST3CallRecord().Add(std::string("view.attached ") + (type ? type : "(null)"));
    const VST3TestModuleSetup& setup = GetVST3TestModuleState().setup;
    // Read at the time of attaching, this replaces any size an earlier onSize gave; neither the
    // parent nor the type is checked.
    m_Size = VST3::ViewRect{0, 0, setup.widthAfter, setup.heightAfter};
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleView::removed()
{
    VST3::GetVST3CallRecord().Add("view.removed");
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleView::onWheel(float) { return VST3::kResultFalse; }

VST3::tresult CVST3TestModuleView::onKeyDown(VST3::char16, int16_t, int16_t) { return VST3::kResultFalse; }

VST3::tresult CVST3TestModuleView::onKeyUp(VST3::char16, int16_t, int16_t) { return VST3::kResultFalse; }

VST3::tresult CVST3TestModuleView::getSize(VST3::ViewRect* size)
{
    if (!size)
        return VST3::kInvalidArgument;
    *size = m_Size;
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleView::onSize(VST3::ViewRect* newSize)
{
    if (!newSize)
        return VST3::kInvalidArgument;
    // A rectangle from 0, 0 to 640, 480 is recorded as "view.onSize 640x480".
    VST3::GetVST3CallRecord().Add("view.onSize " + std::to_string(newSize->getWidth()) + "x" +
                                  std::to_string(newSize->getHeight()));
    m_Size = *newSize;
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleView::onFocus(bool) { return VST3::kResultOk; }

VST3::tresult CVST3TestModuleView::setFrame(VST3::IPlugFrame* frame)
{
    VST3::GetVST3CallRecord().Add(frame ? "view.setFrame" : "view.setFrame null");
    // No reference is taken, so the frame must stay alive until the host sets another one or null.
    m_pFrame = frame;
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleView::canResize() { return VST3::kResultOk; }

// Accepts any rectangle and leaves it unchanged.
VST3::tresult CVST3TestModuleView::checkSizeConstraint(VST3::ViewRect*) { return VST3::kResultOk; }

VST3::tresult CVST3TestModuleView::RequestResize(int width, int height)
{
    if (!m_pFrame)
        return VST3::kNotInitialized;
    VST3::ViewRect rect{0, 0, width, height};
    // The view's own size is not touched here; it changes only if onSize is called, so a refused
    // request leaves getSize as it was.
    return m_pFrame->resizeView(this, &rect);
}
