/*
 * Imitates a plug-in's editor view without opening any window. Its current size is one shared
 * rectangle: a successful attach replaces it with the after-attach size, onSize overwrites it, and
 * getSize reads it. The parent and frame pointers are kept for inspection, and counters show how
 * often the view was attached, removed and resized.
 */
#pragma once

#include <cstring>

#include "VST3/IPlugView.h"
#include "Zolva/Audio/PluginHost/VST3Host/Support/TVST3Counted.h"

namespace ZolvaTest {

// A view that supports "NSView" (unless told otherwise), reports a size before and another after attaching, and
// records its calls.
class CVST3TestView : public TVST3Counted<::VST3::IPlugView>
{
public:
    ::VST3::tresult isPlatformTypeSupported(::VST3::FIDString type) override
    {
        return m_SupportsNSView && std::strcmp(type, ::VST3::kPlatformTypeNSView) == 0 ? ::VST3::kResultOk
                                                                                      : ::VST3::kResultFalse;
    }
    ::VST3::tresult attached(void* parent, ::VST3::FIDString) override
    {
        ++m_AttachedCalls;
        m_pParent = parent;
        // A refused attach still counts and still stores the parent, but the size stays at its
        // earlier value, 400 by 300 by default.
        if (m_AttachResult == ::VST3::kResultOk)
            m_Size = m_SizeAfterAttach;
        return m_AttachResult;
    }
    ::VST3::tresult removed() override
    {
        ++m_RemovedCalls;
        return ::VST3::kResultOk;
    }
    ::VST3::tresult onWheel(float) override { return ::VST3::kResultOk; }
    ::VST3::tresult onKeyDown(::VST3::char16, int16_t, int16_t) override { return ::VST3::kResultOk; }
    ::VST3::tresult onKeyUp(::VST3::char16, int16_t, int16_t) override { return ::VST3::kResultOk; }
    ::VST3::tresult getSize(::VST3::ViewRect* size) override
    {
        // On failure the caller's rectangle is left unwritten.
        if (m_FailGetSize)
            return ::VST3::kResultFalse;
        *size = m_Size;
        return ::VST3::kResultOk;
    }
    ::VST3::tresult onSize(::VST3::ViewRect* newSize) override
    {
        ++m_OnSizeCalls;
        m_Size = *newSize;
        return ::VST3::kResultOk;
    }
    ::VST3::tresult onFocus(bool) override { return ::VST3::kResultOk; }
    ::VST3::tresult setFrame(::VST3::IPlugFrame* frame) override
    {
        // Kept as a plain pointer with no reference taken; passing null clears it.
        m_pFrame = frame;
        return ::VST3::kResultOk;
    }
    ::VST3::tresult canResize() override { return ::VST3::kResultOk; }
    ::VST3::tresult checkSizeConstraint(::VST3::ViewRect*) override { return ::VST3::kResultOk; }

    ::VST3::ViewRect m_Size{0, 0, 400, 300};
    ::VST3::ViewRect m_SizeAfterAttach{0, 0, 420, 310};
    ::VST3::IPlugFrame* m_pFrame = nullptr;
    // Holds the parent of the latest attach attempt; removed() does not reset it.
    void* m_pParent = nullptr;
    ::VST3::tresult m_AttachResult = ::VST3::kResultOk;
    bool m_SupportsNSView = true;
    bool m_FailGetSize = false;
    int m_AttachedCalls = 0;
    int m_RemovedCalls = 0;
    int m_OnSizeCalls = 0;
};

} // namespace ZolvaTest
