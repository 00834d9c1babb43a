#pragma once

#include <atomic>

#include "VST3/IPlugView.h"

// The test module's editor view: supports "NSView" when the set-up says so, reports one size before and another
// after it is attached, asks its frame for resizes on request and records its calls.
class CVST3TestModuleView : public VST3::IPlugView
{
public:
    CVST3TestModuleView();
    VST3::tresult queryInterface(const VST3::TUID iid, void** object) override;
    VST3::uint32 addRef() override;
    VST3::uint32 release() override;
    VST3::tresult isPlatformTypeSupported(VST3::FIDString type) override;
    VST3::tresult attached(void* parent, VST3::FIDString type) override;
    VST3::tresult removed() override;
    VST3::tresult onWheel(float distance) override;
    VST3::tresult onKeyDown(VST3::char16 key, int16_t keyCode, int16_t modifiers) override;
    VST3::tresult onKeyUp(VST3::char16 key, int16_t keyCode, int16_t modifiers) override;
    VST3::tresult getSize(VST3::ViewRect* size) override;
    VST3::tresult onSize(VST3::ViewRect* newSize) override;
    VST3::tresult onFocus(bool state) override;
    VST3::tresult setFrame(VST3::IPlugFrame* frame) override;
    VST3::tresult canResize() override;
    VST3::tresult checkSizeConstraint(VST3::ViewRect* rect) override;

    // Asks the frame for the size; the frame's answer, or kNotInitialized without a frame.
    VST3::tresult RequestResize(int width, int height);

private:
    virtual ~CVST3TestModuleView();

    std::atomic<VST3::uint32> m_References;
    VST3::IPlugFrame* m_pFrame;
    VST3::ViewRect m_Size;
};
