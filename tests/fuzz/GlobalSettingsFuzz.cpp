// Fuzz target: arbitrary bytes as the global settings file, loaded by the default settings of an
// instance over the Dual equaliser. Besides crashes and sanitizer reports it checks two properties:
// - a refused file (no XML document with a root element) leaves the defaults, as a missing file does (aside from
//   what loading keeps: the program-change channel, and the response curve and type of each MIDI setting);
// - the settings loaded from an accepted file are kept by our own writer and reader: saved, loaded and saved
//   again, they give the same file; and a missing file loaded after them brings the defaults back.
#include "PluginFuzzInstances.h"

#include "Zolva/Audio/Plugin/Settings/CAudioPluginDefaultSettings.h"

#include <cstdint>
#include <cstdio>

namespace {

const char* const kTarget = "GlobalSettingsFuzz";
const int kChannel = 7;

// The default settings of the equaliser instance's configuration, which read and write its settings file.
struct SSettings
{
    SSettings() : settings(ZolvaFuzz::CFuzzWorld::Get(kTarget).Equaliser().GetConfig().GetDefaultSettings())
    {
        path = ZolvaFuzz::CFuzzWorld::Get(kTarget).Equaliser().GetConfig().GetPaths().GetGlobalSettingsFile();
        if (path.empty())
            ZolvaFuzz::Fail(kTarget, "no settings file path");
        std::remove(path.c_str());
        settings.SetProgramChangeChannel(kChannel);
        settings.Load();
        defaults = Save();
    }

    std::string Save()
    {
        std::remove(path.c_str());
        settings.Save();
        return ZolvaFuzz::ReadFile(path);
    }

    Zolva::Audio::Plugin::CAudioPluginDefaultSettings& settings;
    std::string path;
    std::string defaults;
};

// A saved file without the "curve" and "type" attributes of its MIDI settings, and with -0 written as 0 (the
// setters take equal values as no change, so a stored -0 stays when the defaults set 0).
std::string WithoutCurvesAndTypes(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size();)
    {
        if (text.compare(i, 8, " curve=\"") == 0 || text.compare(i, 7, " type=\"") == 0)
        {
            const size_t close = text.find('"', text.find('"', i) + 1);
            i = close == std::string::npos ? text.size() : close + 1;
            continue;
        }
        if (text.compare(i, 5, "=\"-0\"") == 0)
        {
            result += "=\"0\"";
            i += 5;
            continue;
        }
        result += text[i++];
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ZolvaFuzz;
    static SSettings s;
    s.settings.SetProgramChangeChannel(kChannel);
    WriteFile(s.path, data, size);
    const bool accepted = Zolva::Serialization::CXmlDataObject("Root").LoadFromFile(s.path.c_str());
    s.settings.Load();
    const std::string first = s.Save();
    if (!accepted)
    {
        if (WithoutCurvesAndTypes(first) != WithoutCurvesAndTypes(s.defaults))
            Fail(kTarget, "a refused settings file did not leave the defaults", s.defaults, first);
        return 0;
    }
    s.settings.Load();
    const std::string second = s.Save();
    if (first != second)
        Fail(kTarget, "saved settings do not load back to the same file", first, second);
    // Loading keeps the program-change channel, whatever the file; the rest goes back to the defaults.
    s.settings.SetProgramChangeChannel(kChannel);
    std::remove(s.path.c_str());
    s.settings.Load();
    const std::string defaults = s.Save();
    if (WithoutCurvesAndTypes(defaults) != WithoutCurvesAndTypes(s.defaults))
        Fail(kTarget, "a missing settings file after a loaded one did not bring the defaults back", s.defaults,
             defaults);
    return 0;
}
