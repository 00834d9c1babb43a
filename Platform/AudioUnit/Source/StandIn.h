#pragma once

// The objects behind the Audio Unit stand-in's references (not part of its interface).

#include <CoreFoundation/CFBundle.h>

#include <string>

#include "AudioUnit/AudioComponentPlugIn.h"

struct ComponentRecord
{
    ComponentDescription m_Description;
    // Absent names stay empty with m_HasName false.
    std::string m_Name;
    bool m_HasName;
    std::string m_EntryFunction;
    std::string m_BundleFolder;
};

struct ComponentInstanceRecord
{
    ComponentRecord* m_Component;
    AudioComponentPlugInInterface* m_PlugIn;
    CFBundleRef m_Bundle;
};

namespace AUStandIn {

// Prints "Audio Unit stand-in: <message>" and a new line on the standard error.
void Report(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Drops the events queued for the unit in every listener (the unit is being closed).
void DropListenerEvents(AudioUnit unit);

} // namespace AUStandIn
