#pragma once

#include <string>
#include <vector>

#include "Zolva/Audio/PluginHost/PropertyValue/HostedPluginEntry.h"
#include "Zolva/Audio/PluginHost/PropertyValue/IAudioPluginPropertyValue.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

// One plug-in format as the plug-in shell's load and relocate dialogs use it: what its files offer, a new value of
// the format's kind and the loading of a listed plug-in into it. Each format's host defines one static instance,
// registered under the class id of its property value for the life of the process, so that the shell, which links
// no format, reaches the format's listing and loading through the value's class id. A format that is not built in
// has no kind, and its commands do nothing.
//
// Threads: registration happens during static initialisation; Find and the operations run on the thread of the
// dialogs (the model's GUI thread).
class CHostedPluginKind
{
public:
    // Registers the kind under the value class id (a text that lives as long as the kind).
    explicit CHostedPluginKind(const char* valueClassId);
    virtual ~CHostedPluginKind();
    CHostedPluginKind(const CHostedPluginKind&) = delete;
    CHostedPluginKind& operator=(const CHostedPluginKind&) = delete;

    // The kind registered under the value class id, null when none is.
    static CHostedPluginKind* Find(const char* valueClassId);

    const char* GetValueClassId() const { return m_pValueClassId; }
    // The format's default plug-ins folder (before GetPluginsFolder moves it).
    virtual const char* GetDefaultPluginsFolder() const = 0;
    // A new, empty value of the kind; the caller owns it.
    virtual IAudioPluginPropertyValue* CreateValue() const = 0;
    // The plug-ins of the file at the path, in the format's listing order; empty when the file offers none.
    virtual std::vector<SHostedPluginEntry> ListPlugins(const char* path) const = 0;
    // Loads entry `chosen` of the listing into the value (a value CreateValue made); -1 loads what the format loads
    // without a choice. True when the value holds a loaded plug-in afterwards.
    virtual bool LoadPlugin(IAudioPluginPropertyValue& value, const char* path,
                            const std::vector<SHostedPluginEntry>& entries, int chosen) const = 0;
    // Loads the value's plug-in from another file, which must hold the same plug-in; false (value unchanged) when
    // the file does not, or when the kind cannot relocate.
    virtual bool RelocatePlugin(IAudioPluginPropertyValue& value, const char* path) const;
    // The full path of the plug-in file that the value names; "" when the kind keeps none.
    virtual std::string GetPluginPath(const IAudioPluginPropertyValue& value) const;

private:
    const char* m_pValueClassId;
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
