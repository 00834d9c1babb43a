#pragma once

namespace Zolva {
namespace Audio {
namespace Plugin {

// One preset of a presets list: a preset file, a built-in preset of a DSP core, or a hosted plug-in's program.
class IPreset
{
public:
    // Owned by the preset; never null.
    virtual const char* GetName() const = 0;
    // Makes the preset the current one of its presets manager and loads it.
    virtual void Apply() = 0;
    virtual ~IPreset() {}
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
