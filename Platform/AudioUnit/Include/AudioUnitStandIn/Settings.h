#pragma once

// Settings of the Audio Unit stand-in with no counterpart on the real platform. Any thread.

#ifdef __cplusplus
extern "C" {
#endif

// The folder whose component bundles the Component Manager registers; null goes back to the default
// "/Library/Audio/Plug-ins/Components". The registry is read again at the next Component Manager call.
void AudioUnitStandInSetComponentsFolder(const char* folder);
// The current folder (valid until the next change).
const char* AudioUnitStandInGetComponentsFolder(void);
// The number of open component instances.
long AudioUnitStandInOpenInstanceCount(void);
// The number of live event listeners.
long AudioUnitStandInListenerCount(void);

#ifdef __cplusplus
}
#endif
