// rtas-host: loads a plug-in bundle through its entry points and drives one instance as a host does, for scripts
// and tests. Prints one line per thing it did; exits 0 on success, 1 on a failure, 2 on a usage error (a command
// line it refuses, also a value a control does not take or a sample rate that is not the input's).

#include "RTASHost/CBlockStats.h"
#include "RTASHost/CBundle.h"
#include "RTASHost/CInstance.h"
#include "Validation.h"

#include "CControlDescription.h"
#include "CStreamProcessor.h"
#include "EditorSnapshot.h"
#include "FileIdentity.h"
#include "RTASHost/CEditorWindow.h"
#include "RTASHost/CReplacingFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

const char kUsage[] =
    "usage: rtas-host <bundle.dpm> [options]\n"
    "  --list                     print the maker, names, effect types and the model files the bundle's\n"
    "                             instances load, and stop unless more is asked\n"
    "  --type <index>|<in>x<out>  the effect type of the instance (default: the first)\n"
    "  --rate <Hz>                sample rate (default: the input file's, else 44100); with --process it must be\n"
    "                             the input file's rate unless --force-rate is given (rtas-host does not resample)\n"
    "  --force-rate               process the input at --rate as if it were at that rate, and label the output so\n"
    "  --block <samples>          block size, 1 to 1048576 (default 512)\n"
    "  --controls                 print the controls, their values, ranges or choices and defaults\n"
    "  --set <control>=<value>    set a control, by name or number (#n), from a value text: a number within its\n"
    "                             range (its unit may follow) or one of its choices (any case); raw:<n> gives the\n"
    "                             host value itself, 0 to 2147483647 (repeatable)\n"
    "  --automate <seconds> <control>=<value>  set a control at that time of the input, at the start of the\n"
    "                             block that holds it (repeatable)\n"
    "  --bypass on|off            the master bypass\n"
    "  --midi <sample>:<hex bytes>  a MIDI event at a sample of the input, e.g. 0:90,3c,64 (repeatable)\n"
    "  --process <in.wav> <out.wav>  run the input through the instance in blocks (32-bit float output, as long as\n"
    "                             the input)\n"
    "  --compensate               the output starts with the input's first processed sample (the latency removed)\n"
    "                             and runs for the input's length plus the plug-in's tail\n"
    "  --load-chunk <file>        restore a saved chunk record before processing\n"
    "  --save-chunk <file>        save the state chunk record after processing\n"
    "  --chunk-id <code>          the chunk to save (default: the first the plug-in registered)\n"
    "  --load-preset <file>       load a preset file of the plug-in core before processing\n"
    "  --save-preset <file>       save the state as a preset file of the plug-in core after processing\n"
    "  --editor-png <file>        open the editor in a host window and save it as a PNG file (after --process)\n"
    "  --validate                 the robustness battery: one line of figures per check, exit 1 on a failure\n"
    "  --quick                    the battery at reduced counts\n"
    "  --stats                    after processing, the CPU time of the block calls, times real time, and the\n"
    "                             largest single block time with its position\n"
    "Files are written whole or not at all, and an output that is a file the run reads or another output is\n"
    "refused; exit 0 on success, 1 on a failure (also when memory runs out), 2 on a usage error.\n";

// What the run is doing, for the message of a run that ends at once.
const char* s_Step = "reading the command line";

struct SAutomationText
{
    std::string m_Time;
    std::string m_Setting;
};

struct SOptions
{
    std::string m_Bundle;
    bool m_List = false;
    std::string m_Type;
    int m_Rate = 0;
    bool m_ForceRate = false;
    int m_Block = 512;
    bool m_Controls = false;
    std::vector<std::string> m_Sets;
    std::vector<SAutomationText> m_Automation;
    std::string m_Bypass;
    std::vector<std::string> m_MIDI;
    std::string m_Input;
    std::string m_Output;
    bool m_Compensate = false;
    std::string m_LoadChunk;
    std::string m_SaveChunk;
    std::string m_ChunkID;
    std::string m_LoadPreset;
    std::string m_SavePreset;
    std::string m_EditorPNG;
    bool m_Validate = false;
    bool m_Quick = false;
    bool m_Stats = false;
};

std::string FourCC(OSType code)
{
    std::string text;
    for (int i = 0; i < 4; ++i)
    {
        const char c = char((code >> (24 - 8 * i)) & 0xff);
        text += c >= 32 && c < 127 ? c : '?';
    }
    return text;
}

bool ParseInt(const std::string& text, int* value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || parsed < -2147483647L - 1 || parsed > 2147483647L)
        return false;
    *value = int(parsed);
    return true;
}

int Usage(const std::string& message)
{
    std::fprintf(stderr, "rtas-host: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// The longest block the driver renders: what the plug-in core prepares its buffers for at most.
const int kMaximumBlock = 1048576;

// The options that take values, with what their values are called in a message.
struct SValueOption
{
    const char* m_Name;
    int m_Count;
    const char* m_Takes;
};

const SValueOption kValueOptions[] = {
    {"--type", 1, "an effect type: <index> or <in>x<out>"},
    {"--rate", 1, "a sample rate in Hz, e.g. --rate 48000"},
    {"--block", 1, "a block size in samples from 1 to 1048576, e.g. --block 512"},
    {"--set", 1, "<control>=<value>"},
    {"--automate", 2, "<seconds> <control>=<value>"},
    {"--bypass", 1, "on or off"},
    {"--midi", 1, "<sample>:<hex bytes>"},
    {"--process", 2, "<in.wav> <out.wav>"},
    {"--load-chunk", 1, "a file"},
    {"--save-chunk", 1, "a file"},
    {"--chunk-id", 1, "a four-character chunk identifier"},
    {"--load-preset", 1, "a file"},
    {"--save-preset", 1, "a file"},
    {"--editor-png", 1, "a file"},
};

// Takes the value(s) of an option of kValueOptions; answers 0 or the exit code of a usage error.
int ReadValueOption(const SValueOption& option, const std::string& value, const std::string& second,
                    SOptions* options)
{
    const std::string argument = option.m_Name;
    if (argument == "--type")
        options->m_Type = value;
    else if (argument == "--rate")
    {
        if (!ParseInt(value, &options->m_Rate) || options->m_Rate <= 0)
            return Usage("bad sample rate " + value + ": --rate takes " + option.m_Takes);
    }
    else if (argument == "--block")
    {
        if (!ParseInt(value, &options->m_Block) || options->m_Block <= 0 || options->m_Block > kMaximumBlock)
            return Usage("bad block size " + value + ": --block takes " + option.m_Takes);
    }
    else if (argument == "--set")
        options->m_Sets.push_back(value);
    else if (argument == "--automate")
        options->m_Automation.push_back(SAutomationText{value, second});
    else if (argument == "--bypass")
    {
        if (value != "on" && value != "off")
            return Usage("--bypass takes on or off");
        options->m_Bypass = value;
    }
    else if (argument == "--midi")
        options->m_MIDI.push_back(value);
    else if (argument == "--process")
    {
        options->m_Input = value;
        options->m_Output = second;
    }
    else if (argument == "--load-chunk")
        options->m_LoadChunk = value;
    else if (argument == "--save-chunk")
        options->m_SaveChunk = value;
    else if (argument == "--load-preset")
        options->m_LoadPreset = value;
    else if (argument == "--save-preset")
        options->m_SavePreset = value;
    else if (argument == "--editor-png")
        options->m_EditorPNG = value;
    else if (argument == "--chunk-id")
    {
        if (value.size() != 4)
            return Usage("a chunk identifier has four characters");
        options->m_ChunkID = value;
    }
    return 0;
}

// Every output is a file of its own: one that is a file the run reads (the input, the chunk or the preset it
// loads) would replace what it was made from, and two outputs that are one file would lose one result. Such a
// command line is refused as a usage error before anything is read or written, under any spelling of the files
// (see IdentifyFile). Answers 0 or the exit code.
int RefuseOutputsOverFiles(const SOptions& options)
{
    struct SFile
    {
        const char* m_Option;
        const std::string& m_Path;
        bool m_Output;
    };
    const SFile files[] = {{"--process", options.m_Input, false},      {"--load-chunk", options.m_LoadChunk, false},
                           {"--load-preset", options.m_LoadPreset, false}, {"--process", options.m_Output, true},
                           {"--editor-png", options.m_EditorPNG, true},   {"--save-chunk", options.m_SaveChunk, true},
                           {"--save-preset", options.m_SavePreset, true}};
    std::vector<SFileIdentity> identities;
    for (const SFile& file : files)
        identities.push_back(file.m_Path.empty() ? SFileIdentity() : IdentifyFile(file.m_Path));
    for (size_t output = 0; output < identities.size(); ++output)
    {
        const SFile& written = files[output];
        if (!written.m_Output || written.m_Path.empty())
            continue;
        // Against every file read, and every output named before it.
        for (size_t other = 0; other < output; ++other)
        {
            const SFile& clash = files[other];
            if (clash.m_Path.empty() || !(identities[other] == identities[output]))
                continue;
            const std::string head = std::string(written.m_Option) + ": the output " + written.m_Path;
            if (clash.m_Output)
                return Usage(head + " is also the output " + clash.m_Path + " of " + clash.m_Option +
                             ", and one would replace the other; write each output to a file of its own");
            if (std::string(clash.m_Option) == "--process")
                return Usage(head + " is the input file " + clash.m_Path +
                             " and would replace it; write the output to another file");
            return Usage(head + " is the file " + clash.m_Path + " that " + clash.m_Option +
                         " reads, and would replace it; write the output to another file");
        }
    }
    return 0;
}

// Parses the command line; answers 0 or the exit code of a usage error.
int ParseOptions(int argc, char** argv, SOptions* options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h")
        {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (argument == "--list")
            options->m_List = true;
        else if (argument == "--controls")
            options->m_Controls = true;
        else if (argument == "--validate")
            options->m_Validate = true;
        else if (argument == "--quick")
            options->m_Quick = true;
        else if (argument == "--force-rate")
            options->m_ForceRate = true;
        else if (argument == "--compensate")
            options->m_Compensate = true;
        else if (argument == "--stats")
            options->m_Stats = true;
        else if (argument.compare(0, 2, "--") == 0)
        {
            const SValueOption* option = nullptr;
            for (const SValueOption& known : kValueOptions)
                if (argument == known.m_Name)
                    option = &known;
            if (!option)
                return Usage("unknown option " + argument);
            // A value is missing when the arguments end or another option follows in its place (a negative number
            // is a value).
            for (int k = 1; k <= option->m_Count; ++k)
            {
                const char* value = i + k < argc ? argv[i + k] : nullptr;
                if (!value || (std::strncmp(value, "--", 2) == 0 && std::strlen(value) > 2))
                    return Usage(argument + " takes " + option->m_Takes);
            }
            const std::string value = argv[i + 1];
            const std::string second = option->m_Count > 1 ? argv[i + 2] : "";
            i += option->m_Count;
            if (const int usage = ReadValueOption(*option, value, second, options))
                return usage;
        }
        else if (options->m_Bundle.empty())
            options->m_Bundle = argument;
        else
            return Usage("more than one bundle: " + argument);
    }
    if (options->m_Bundle.empty())
        return Usage("no bundle given");
    if (options->m_Compensate && options->m_Input.empty())
        return Usage("--compensate needs --process");
    if (options->m_ForceRate && (options->m_Input.empty() || !options->m_Rate))
        return Usage("--force-rate needs --rate and --process");
    return RefuseOutputsOverFiles(*options);
}

// "<sample>:<hex>,<hex>,..." with one to four bytes.
bool ParseMIDI(const std::string& text, SMIDIBufferedRecord* record)
{
    const std::string::size_type colon = text.find(':');
    int time = 0;
    if (colon == std::string::npos || !ParseInt(text.substr(0, colon), &time) || time < 0)
        return false;
    *record = SMIDIBufferedRecord{uint32_t(time), 0, {0, 0, 0, 0}, 0};
    std::string bytes = text.substr(colon + 1);
    while (!bytes.empty())
    {
        const std::string::size_type comma = bytes.find(',');
        const std::string byte = bytes.substr(0, comma);
        char* end = nullptr;
        const unsigned long value = std::strtoul(byte.c_str(), &end, 16);
        if (byte.empty() || *end != '\0' || value > 0xff || record->fLength >= 4)
            return false;
        record->fData[record->fLength++] = uint8_t(value);
        bytes = comma == std::string::npos ? std::string() : bytes.substr(comma + 1);
    }
    return record->fLength > 0;
}

void PrintEffectTypes(const RTASHost::CBundle& bundle)
{
    OSType maker = 0;
    const std::string manufacturer = bundle.GetManufacturer(&maker);
    int32_t version = 0;
    std::string names = bundle.GetPlugInNames(&version);
    std::printf("manufacturer: %s '%s'\n", manufacturer.c_str(), FourCC(maker).c_str());
    for (char& c : names)
        if (c == '\n')
            c = '|';
    std::printf("names: %s (version %d)\n", names.c_str(), int(version));
    std::printf("effect types: %d\n", int(bundle.GetEffectTypeCount()));
    for (int32_t i = 0; i < bundle.GetEffectTypeCount(); ++i)
    {
        SEffectTypeInfo info;
        bundle.GetEffectTypeInfo(i, &info);
        std::string gestalts;
        for (int32_t g = 0; g < info.fGestaltCount; ++g)
            gestalts += (g ? "," : "") + std::to_string(info.fGestalts[g]);
        std::printf("type %d: '%s' plug-in '%s' category %d, %d in / %d out (stems %d, %d), gestalts %s, value %d\n",
                    int(i), FourCC(info.fTypeCode).c_str(), FourCC(info.fPlugInID).c_str(), int(info.fCategory),
                    int(info.fInputChannels), int(info.fOutputChannels), int(info.fInputStemFormat),
                    int(info.fOutputStemFormat), gestalts.c_str(), int(info.fIntegerValue));
    }
}

// The model files of the framework's plug-in model that the bundle ships ("model.model", "shared.model",
// "global.model" in the Model folder of its module's data folder, Contents/Resources/<name> data): the files each
// of its instances loads.
void PrintModelFiles(const std::string& bundlePath)
{
    std::string folder = bundlePath;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    std::string name = folder.substr(folder.find_last_of('/') + 1);
    const std::string suffix = ".dpm";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.erase(name.size() - suffix.size());
    const std::string models = folder + "/Contents/Resources/" + name + " data/Model/";
    std::string files;
    for (const char* file : {"model.model", "shared.model", "global.model"})
    {
        struct stat info;
        if (stat((models + file).c_str(), &info) == 0 && S_ISREG(info.st_mode))
            files += std::string(files.empty() ? "" : ", ") + file;
    }
    std::printf("model files: %s\n", files.empty() ? "none" : files.c_str());
}

void PrintControls(RTASHost::CInstance& instance)
{
    std::printf("controls: %d\n", int(instance.GetControlCount()));
    for (int32_t control = 1; control <= instance.GetControlCount(); ++control)
    {
        const int32_t value = instance.GetControlValue(control);
        const CControlDescription description(instance, control);
        std::printf("control %d: %s = %s (%d), %s\n", int(control), description.GetName().c_str(),
                    instance.GetValueText(control, value).c_str(), int(value), description.Describe().c_str());
    }
}

int32_t ChooseType(const RTASHost::CBundle& bundle, const std::string& text)
{
    if (text.empty())
        return 0;
    const std::string::size_type x = text.find('x');
    int first = 0, second = 0;
    if (x != std::string::npos && ParseInt(text.substr(0, x), &first) && ParseInt(text.substr(x + 1), &second))
        return bundle.FindEffectType(first, second);
    return ParseInt(text, &first) ? first : -1;
}

// A "<control>=<value>" setting read strictly: the control by name or number, the value within what it takes.
struct SSetting
{
    int32_t m_Control;
    int32_t m_Value;
    // What the setting sets, for the message that reports it.
    std::string m_Description;
};

// Answers 0 or the exit code of a usage error (with its message printed).
int ReadSetting(RTASHost::CInstance& instance, const std::string& option, const std::string& setting,
                SSetting* read)
{
    const std::string::size_type equals = setting.find('=');
    if (equals == std::string::npos)
        return Usage(option + " takes <control>=<value>, not \"" + setting + "\"");
    const std::string name = setting.substr(0, equals);
    const int32_t control = instance.FindControl(name);
    if (control == 0)
    {
        std::fprintf(stderr, "rtas-host: %s \"%s\": no control %s (--controls lists them)\n", option.c_str(),
                     setting.c_str(), name.c_str());
        return 2;
    }
    std::string error;
    const CControlDescription description(instance, control);
    const std::string value = setting.substr(equals + 1);
    if (!description.Parse(value, &read->m_Value, &error))
    {
        std::fprintf(stderr, "rtas-host: %s \"%s\": %s\n", option.c_str(), setting.c_str(), error.c_str());
        return 2;
    }
    read->m_Control = control;
    read->m_Description = description.DescribeSetting(value, read->m_Value);
    return 0;
}

// Seconds of the input: a finite number, at least 0.
bool ParseSeconds(const std::string& text, double* seconds)
{
    std::string rest;
    int decimals = 0;
    return CControlDescription::SplitNumber(text, seconds, &rest, &decimals) && rest.empty() && *seconds >= 0.0;
}

std::string ChannelNote(int fileChannels, int inputs)
{
    if (fileChannels == inputs)
        return std::string();
    std::string note = "note: the input has " + std::to_string(fileChannels) + " channel" +
                       (fileChannels == 1 ? "" : "s") + ", the instance takes " + std::to_string(inputs) + ": ";
    if (fileChannels < inputs)
        return note + "the missing " + (inputs - fileChannels == 1 ? "one is" : "ones are") + " silent";
    if (fileChannels == 2 && inputs == 1)
        return note + "the right channel is dropped";
    if (fileChannels - inputs == 1)
        return note + "channel " + std::to_string(fileChannels) + " is dropped";
    return note + "channels " + std::to_string(inputs + 1) + " to " + std::to_string(fileChannels) + " are dropped";
}

// Whether the command line asks for more than the listing.
bool AsksMoreThanList(const SOptions& options)
{
    return !options.m_Type.empty() || options.m_Rate || options.m_Controls || !options.m_Sets.empty() ||
           !options.m_Bypass.empty() || !options.m_MIDI.empty() || !options.m_Input.empty() ||
           !options.m_LoadChunk.empty() || !options.m_SaveChunk.empty() || !options.m_LoadPreset.empty() ||
           !options.m_SavePreset.empty() || !options.m_Automation.empty() || !options.m_EditorPNG.empty();
}

// Opens the input and the output before anything is processed; the input's format decides the rate. Answers 0 or
// the exit code.
int OpenFiles(const SOptions& options, CStreamProcessor& stream)
{
    if (options.m_Input.empty())
        return 0;
    if (!stream.OpenInput(options.m_Input))
        return 1;
    if (options.m_Rate && options.m_Rate != stream.GetInputRate())
    {
        if (!options.m_ForceRate)
        {
            std::fprintf(stderr,
                         "rtas-host: %s is at %d Hz, not the %d Hz of --rate: rtas-host does not resample, and "
                         "the output would play at the wrong speed (--force-rate processes it as %d Hz "
                         "anyway)\n",
                         options.m_Input.c_str(), stream.GetInputRate(), options.m_Rate, options.m_Rate);
            return 2;
        }
        std::printf("note: %s is at %d Hz, processed and written as %d Hz (--force-rate)\n", options.m_Input.c_str(),
                    stream.GetInputRate(), options.m_Rate);
    }
    return stream.OpenOutput(options.m_Output) ? 0 : 1;
}

// What the command line sets, read whole before anything changes, so that a bad one changes nothing.
struct SChanges
{
    std::vector<SSetting> m_Settings;
    std::vector<CStreamProcessor::SAutomation> m_Automation;
    std::vector<std::string> m_AutomationTexts;
    std::vector<SMIDIBufferedRecord> m_Events;
};

// Answers 0 or the exit code of a usage error (with its message printed).
int ReadChanges(RTASHost::CInstance& instance, const SOptions& options, SChanges* changes)
{
    for (const std::string& text : options.m_Sets)
    {
        SSetting setting{};
        if (const int usage = ReadSetting(instance, "--set", text, &setting))
            return usage;
        changes->m_Settings.push_back(setting);
    }
    for (const SAutomationText& text : options.m_Automation)
    {
        double seconds = 0.0;
        if (!ParseSeconds(text.m_Time, &seconds))
            return Usage("--automate takes a time in seconds (0 or more), not \"" + text.m_Time + "\"");
        SSetting setting{};
        if (const int usage = ReadSetting(instance, "--automate", text.m_Setting, &setting))
            return usage;
        changes->m_Automation.push_back(CStreamProcessor::SAutomation{seconds, setting.m_Control, setting.m_Value});
        changes->m_AutomationTexts.push_back(setting.m_Description);
    }
    for (const std::string& text : options.m_MIDI)
    {
        SMIDIBufferedRecord record;
        if (!ParseMIDI(text, &record))
            return Usage("bad MIDI event " + text);
        changes->m_Events.push_back(record);
    }
    return 0;
}

// The saved state, the settings and the bypass before processing, each reported; the automation announced (with a
// warning for a point the input does not reach, and for a MIDI event likewise). Answers 0 or the exit code.
int ApplyChanges(RTASHost::CInstance& instance, const SOptions& options, const SChanges& changes,
                 const CStreamProcessor& stream, int sampleRate)
{
    if (!options.m_LoadChunk.empty())
    {
        if (!instance.LoadChunkFile(options.m_LoadChunk))
            return 1;
        std::printf("loaded chunk from %s\n", options.m_LoadChunk.c_str());
    }
    if (!options.m_LoadPreset.empty())
    {
        if (!instance.LoadPresetFile(options.m_LoadPreset))
            return 1;
        std::printf("loaded preset from %s\n", options.m_LoadPreset.c_str());
    }
    for (const SSetting& setting : changes.m_Settings)
    {
        if (!instance.SetControl(setting.m_Control, setting.m_Value))
            return 1;
        std::printf("set control %d (%s) to %s (%d)\n", int(setting.m_Control),
                    instance.GetControlName(setting.m_Control).c_str(), setting.m_Description.c_str(),
                    int(setting.m_Value));
    }
    const std::vector<CStreamProcessor::SAutomation>& automation = changes.m_Automation;
    for (size_t i = 0; i < automation.size(); ++i)
        std::printf("automation at %s s: control %d (%s) to %s\n", options.m_Automation[i].m_Time.c_str(),
                    int(automation[i].m_Control), instance.GetControlName(automation[i].m_Control).c_str(),
                    changes.m_AutomationTexts[i].c_str());
    // A change at or after the input's end comes too late for the input (with --compensate, only a tail that
    // lasts that long hears it).
    if (!options.m_Input.empty())
    {
        const double inputSeconds = double(stream.GetInputFrames()) / double(sampleRate);
        for (size_t i = 0; i < automation.size(); ++i)
            if (CStreamProcessor::SampleAt(automation[i].m_Seconds, sampleRate) >= stream.GetInputFrames())
                std::fprintf(stderr,
                             "rtas-host: warning: --automate at %s s is past the end of %s (%.3f s): %s\n",
                             options.m_Automation[i].m_Time.c_str(), options.m_Input.c_str(), inputSeconds,
                             options.m_Compensate ? "it changes only the tail, if the tail lasts that long"
                                                  : "it changes nothing");
        for (size_t i = 0; i < changes.m_Events.size(); ++i)
            if (int64_t(changes.m_Events[i].fTimestamp) >= stream.GetInputFrames())
                std::fprintf(stderr,
                             "rtas-host: warning: --midi %s is past the end of %s (%lld samples): %s\n",
                             options.m_MIDI[i].c_str(), options.m_Input.c_str(),
                             static_cast<long long>(stream.GetInputFrames()),
                             options.m_Compensate ? "it reaches only the tail, if the tail lasts that long"
                                                  : "it is never delivered");
    }
    if (!options.m_Bypass.empty())
    {
        if (!instance.SetBypass(options.m_Bypass == "on"))
            return 1;
        std::printf("bypass %s\n", instance.IsBypassed() ? "on" : "off");
    }
    return 0;
}

// Runs the input through the instance in blocks and reports what came out (figures, MIDI). Answers 0 or the exit
// code.
int ProcessInput(RTASHost::CInstance& instance, const SOptions& options, CStreamProcessor& stream,
                 const std::vector<CStreamProcessor::SAutomation>& automation, int sampleRate)
{
    const int inputs = instance.GetInputCount() + (instance.GetSideChainInput() ? 1 : 0);
    const std::string note = ChannelNote(stream.GetInputChannels(), inputs);
    if (!note.empty())
        std::printf("%s\n", note.c_str());
    const int32_t latency = instance.GetLatency();
    CStreamProcessor::SResult result;
    RTASHost::CBlockStats stats;
    instance.SetBlockStats(options.m_Stats ? &stats : nullptr);
    const bool ran = stream.Run(instance, options.m_Block, options.m_Compensate, automation, &result);
    instance.SetBlockStats(nullptr);
    if (!ran)
        return 1;
    if (options.m_Stats)
        std::printf("%s\n", stats.Describe(sampleRate).c_str());
    // Counted in the channels the instance takes.
    if (result.m_InputNonFinite > 0)
        std::fprintf(stderr,
                     "rtas-host: warning: %s holds %lld samples that are not finite (NaN or infinite), the first at "
                     "frame %lld (%.3f s) of channel %d; the instance is given them as they are\n",
                     options.m_Input.c_str(), static_cast<long long>(result.m_InputNonFinite),
                     static_cast<long long>(result.m_FirstInputNonFiniteFrame),
                     double(result.m_FirstInputNonFiniteFrame) / double(sampleRate),
                     result.m_FirstInputNonFiniteChannel + 1);
    // A peak over samples some of which are not finite would hide them (a NaN has no magnitude).
    char peak[100];
    if (result.m_NonFinite > 0)
        std::snprintf(peak, sizeof(peak), "peak not finite: %lld samples are NaN or infinite",
                      static_cast<long long>(result.m_NonFinite));
    else
        std::snprintf(peak, sizeof(peak), "peak %.6f", double(result.m_Peak));
    std::printf("processed %lld samples in blocks of %d: %s (%s)\n", static_cast<long long>(result.m_InputFrames),
                options.m_Block, options.m_Output.c_str(), peak);
    if (result.m_NonFinite > 0)
        std::fprintf(stderr,
                     "rtas-host: warning: %s holds %lld samples that are not finite (NaN or infinite) of the %lld "
                     "written\n",
                     options.m_Output.c_str(), static_cast<long long>(result.m_NonFinite),
                     static_cast<long long>(result.m_OutputFrames) * instance.GetOutputCount());
    if (options.m_Compensate)
        std::printf("compensated: the latency of %d samples removed, %lld samples written (a tail of %lld%s)\n",
                    int(std::max(latency, 0)), static_cast<long long>(result.m_OutputFrames),
                    static_cast<long long>(result.m_TailFrames), result.m_TailCut ? ", cut at its maximum length" : "");
    for (const SMIDIBufferedRecord& record : instance.TakeMIDIOutput())
    {
        std::printf("MIDI out at %u:", unsigned(record.fTimestamp));
        for (int32_t b = 0; b < record.fLength && b < 4; ++b)
            std::printf(" %02x", record.fData[b]);
        std::printf("\n");
    }
    return 0;
}

// The files of the state saved after the processing, opened before it (their temporary files made beside them),
// so that a state that cannot be written fails the run before anything is processed and a run stopped on the way
// leaves no partial file.
struct SStateFiles
{
    RTASHost::CReplacingFile m_Chunk;
    RTASHost::CReplacingFile m_Preset;
};

// Answers 0 or the exit code.
int OpenStateFiles(const SOptions& options, SStateFiles& files)
{
    const struct
    {
        const std::string& m_Path;
        RTASHost::CReplacingFile& m_File;
    } opened[] = {{options.m_SaveChunk, files.m_Chunk}, {options.m_SavePreset, files.m_Preset}};
    for (const auto& each : opened)
        if (!each.m_Path.empty() && !each.m_File.Open(each.m_Path))
        {
            std::fprintf(stderr, "rtas-host: %s\n", each.m_File.GetError().c_str());
            return 1;
        }
    return 0;
}

// Saves the chunk and the preset the command line asks for into their files opened before. Answers 0 or the exit
// code.
int SaveState(RTASHost::CInstance& instance, const SOptions& options, SStateFiles& files)
{
    if (!options.m_SaveChunk.empty())
    {
        OSType id = instance.GetStateChunkID();
        if (!options.m_ChunkID.empty())
            id = RTASFourCC({options.m_ChunkID[0], options.m_ChunkID[1], options.m_ChunkID[2], options.m_ChunkID[3], 0});
        if (id == 0)
        {
            std::fprintf(stderr, "rtas-host: the plug-in registered no chunk\n");
            return 1;
        }
        if (!instance.SaveChunkFile(id, files.m_Chunk))
            return 1;
        std::printf("saved chunk '%s' to %s\n", FourCC(id).c_str(), options.m_SaveChunk.c_str());
    }
    if (!options.m_SavePreset.empty())
    {
        if (!instance.SavePresetFile(files.m_Preset))
            return 1;
        std::printf("saved preset to %s\n", options.m_SavePreset.c_str());
    }
    return 0;
}

int Run(const SOptions& options)
{
    s_Step = "loading the bundle";
    RTASHost::CBundle bundle;
    if (!bundle.Load(options.m_Bundle))
        return 1;
    std::printf("loaded %s\n", options.m_Bundle.c_str());
    if (options.m_List)
    {
        PrintEffectTypes(bundle);
        PrintModelFiles(options.m_Bundle);
    }
    if (options.m_Validate)
    {
        s_Step = "running the validation battery";
        bundle.Unload();
        return RunValidation(options.m_Bundle, options.m_Quick) == 0 ? 0 : 1;
    }
    if (options.m_List && !AsksMoreThanList(options))
        return 0;

    const int32_t type = ChooseType(bundle, options.m_Type);
    if (type < 0 || type >= bundle.GetEffectTypeCount())
    {
        std::fprintf(stderr, "rtas-host: no effect type %s\n", options.m_Type.c_str());
        return 1;
    }
    s_Step = "opening the files";
    CStreamProcessor stream;
    if (const int failed = OpenFiles(options, stream))
        return failed;
    SStateFiles stateFiles;
    if (const int failed = OpenStateFiles(options, stateFiles))
        return failed;
    s_Step = "setting up the instance";
    RTASHost::CInstance instance(bundle, type);
    if (!instance.IsValid())
        return 1;
    SHostSetup setup;
    setup.fSampleRate = options.m_Rate ? options.m_Rate : (options.m_Input.empty() ? 44100 : stream.GetInputRate());
    setup.fMaximumBlockSize = options.m_Block;
    if (!instance.Initialize(setup))
        return 1;
    std::printf("instance of type %d ('%s'): %d in / %d out at %d Hz, blocks of %d\n", int(type),
                FourCC(instance.GetEffectTypeInfo().fTypeCode).c_str(), int(instance.GetInputCount()),
                int(instance.GetOutputCount()), int(setup.fSampleRate), options.m_Block);

    SChanges changes;
    if (const int usage = ReadChanges(instance, options, &changes))
        return usage;
    if (const int failed = ApplyChanges(instance, options, changes, stream, setup.fSampleRate))
        return failed;
    if (options.m_Controls)
        PrintControls(instance);
    // The editor opens before the processing, and its picture's temporary file is made beside the target, so that
    // a plug-in without an editor or a picture that cannot be written fails the run before any output is written;
    // the picture is taken after the processing, so that its output curves show what was processed.
    std::unique_ptr<RTASHost::CEditorWindow> editor;
    RTASHost::CReplacingFile picture;
    if (!options.m_EditorPNG.empty())
    {
        s_Step = "opening the editor";
        editor.reset(new RTASHost::CEditorWindow);
        if (!OpenEditorWindow(instance, *editor))
            return 1;
        if (!picture.Open(options.m_EditorPNG))
        {
            std::fprintf(stderr, "rtas-host: %s\n", picture.GetError().c_str());
            return 1;
        }
        if (!options.m_Input.empty())
            DrawEditorWindow(*editor);
    }
    if (!changes.m_Events.empty())
    {
        if (!instance.QueueMIDI(changes.m_Events))
            return 1;
        std::printf("queued %d MIDI events\n", int(changes.m_Events.size()));
    }
    s_Step = "processing";
    if (!options.m_Input.empty())
        if (const int failed = ProcessInput(instance, options, stream, changes.m_Automation, setup.fSampleRate))
            return failed;
    s_Step = "saving the editor picture";
    if (editor && !SaveEditorWindowPNG(*editor, picture))
        return 1;
    s_Step = "saving the state";
    std::printf("latency: %d samples\n", int(instance.GetLatency()));
    return SaveState(instance, options, stateFiles);
}

// The end of a run that threw: an exception out of the plug-in, the editor or the driver's own code (a failed
// allocation above all) is never caught, so nothing is unwound and no code of a plug-in whose state is unknown runs
// again (no view closed, no instance deleted, no bundle unloaded). The temporary files of the outputs are removed,
// the message says what happened, and the exit code is 1. Allocates nothing.
[[noreturn]] void EndAtOnce()
{
    bool memory = false;
    const char* why = "an unexpected error";
    try
    {
        if (const std::exception_ptr thrown = std::current_exception())
            std::rethrow_exception(thrown);
    }
    catch (const std::bad_alloc&)
    {
        memory = true;
    }
    catch (const std::length_error&)
    {
        memory = true;
    }
    catch (const std::system_error& error)
    {
        // A thread the system could not start (its stack is memory too).
        memory = error.code() == std::errc::resource_unavailable_try_again ||
                 error.code() == std::errc::not_enough_memory;
        why = error.what();
    }
    catch (const std::exception& error)
    {
        why = error.what();
    }
    catch (...)
    {
    }
    RTASHost::CReplacingFile::RemoveAllTemporaries();
    std::fflush(stdout);
    if (memory)
        std::fprintf(stderr, "rtas-host: out of memory while %s: a memory allocation failed; the run stopped there, "
                             "and no output was left half-written\n",
                     s_Step);
    else
        std::fprintf(stderr, "rtas-host: the run stopped while %s on an unexpected error (%s); no output was left "
                             "half-written\n",
                     s_Step, why);
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    std::set_terminate(EndAtOnce);
    RTASHost::CReplacingFile::RemoveTemporariesOnSignals();
    PrintMessageBoxesAsAnswered();
    SOptions options;
    if (const int usage = ParseOptions(argc, argv, &options))
        return usage;
    return Run(options);
}
