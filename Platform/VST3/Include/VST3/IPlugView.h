/*
 * Declares the interface a host drives an editor view through, and the rectangle both exchange
 * sizes in. The type text given to attached is the kind that isPlatformTypeSupported answers for.
 */
#pragma once

#include "VST3/FUnknown.h"

namespace VST3 {

// A view rectangle in pixels.
struct ViewRect
{
    int32 left = 0;
    int32 top = 0;
    int32 right = 0;
    int32 bottom = 0;

    // Right lies just outside the rectangle: left 10 and right 110 give 100. Nothing is clamped,
    // so swapped edges give a negative width.
    int32 getWidth() const { return right - left; }
    int32 getHeight() const { return bottom - top; }
};

// Only declared, because IPlugFrame.h includes this header.
class IPlugFrame;

// A plug-in's editor view, attached to a parent view of a platform type.
class IPlugView : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x506C7567, 0x56696577, 0x00000008);

    virtual tresult isPlatformTypeSupported(FIDString type) = 0;
    virtual tresult attached(void* parent, FIDString type) = 0;
    virtual tresult removed() = 0;
    virtual tresult onWheel(float distance) = 0;
    virtual tresult onKeyDown(char16 key, int16_t keyCode, int16_t modifiers) = 0;
    virtual tresult onKeyUp(char16 key, int16_t keyCode, int16_t modifiers) = 0;
    virtual tresult getSize(ViewRect* size) = 0;
    virtual tresult onSize(ViewRect* newSize) = 0;
    virtual tresult onFocus(bool state) = 0;
    virtual tresult setFrame(IPlugFrame* frame) = 0;
    virtual tresult canResize() = 0;
    virtual tresult checkSizeConstraint(ViewRect* rect) = 0;
};

} // namespace VST3
