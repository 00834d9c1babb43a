#pragma once

#include "Zolva/Audio/DSP/AudioInitInfo.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// An object that prepares itself for an audio set-up (a hosted plug-in held in a custom property). Found on a
// run-time typed object as the member named InterfaceId. Init reinitialises the object when the record differs
// from the one it holds; the record is copied. Called outside the audio thread.
class IAudioInit
{
public:
    static constexpr const char* InterfaceId = "{8A9E5CCD-CA2F-4624-9AB6-BFC70768FEBE}";

    virtual void Init(const AudioInitInfo* info) = 0;
    virtual ~IAudioInit() {}
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
