#pragma once

namespace Zolva {
namespace Audio {
namespace Plugin {

// What a host adapter gives the instance to receive the output parameter values at each output publication
// (CAudioPluginInternalsBase::PublishOutputs): the host's side of the output controls.
class IHostOutputTarget
{
public:
    // Output parameter index now has the filter's value. automated: the parameter's output CC setting has
    // automation on, so the host records the value as a gesture; otherwise it only shows it. Called on the audio
    // thread (and on the thread that initialises the instance): must neither allocate nor wait.
    virtual void SetOutputValue(int index, double value, bool automated) = 0;
    // After the output values of one publication (on the same thread, with the same rules): a host that gathers
    // the values may hand them on here. Nothing by default.
    virtual void OutputValuesPublished() {}

    virtual ~IHostOutputTarget() {}
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
