// rtas-host: loads a plug-in bundle through its entry points and drives one instance as a host does, for scripts
// and tests. Prints one line per thing it did; exits 0 on success, 1 on a failure, 2 on a usage error.

#include "RTASHost/CBlockStats.h"
#include "RTASHost/CBundle.h"
#include "RTASHost/CInstance.h"
#include "Validation.h"

#include "EditorSnapshot.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kUsage[] =
    "usage: rtas-host <bundle.dpm> [options]\n"
    "  --list                     print the maker, names and effect types, and stop unless more is asked\n"
    "  --type <index>|<in>x<out>  the effect type of the instance (default: the first)\n"
    "  --rate <Hz>                sample rate (default: the input file's, else 44100)\n"
    "  --block <samples>          block size (default 512)\n"
    "  --controls                 print the controls and their values\n"
    "  --set <control>=<value>    set a control, by name or number (#n), from its value text; raw:<n> gives\n"
    "                             the host value itself (repeatable)\n"
    "  --bypass on|off            the master bypass\n"
    "  --midi <sample>:<hex bytes>  a MIDI event at a sample of the input, e.g. 0:90,3c,64 (repeatable)\n"
    "  --process <in.wav> <out.wav>  run the input through the instance in blocks (32-bit float output)\n"
    "  --load-chunk <file>        restore a saved chunk record before processing\n"
    "  --save-chunk <file>        save the state chunk record after processing\n"
    "  --chunk-id <code>          the chunk to save (default: the first the plug-in registered)\n"
    "  --editor-png <file>        open the editor in a host window and save it as a PNG file\n"
    "  --validate                 the robustness battery: one line of figures per check, exit 1 on a failure\n"
    "  --quick                    the battery at reduced counts\n"
    "  --stats                    after processing, the CPU time of the block calls, times real time, and the\n"
    "                             largest single block time with its position\n";

struct SOptions
{
    std::string m_Bundle;
    bool m_List = false;
    std::string m_Type;
    int m_Rate = 0;
    int m_Block = 512;
    bool m_Controls = false;
    std::vector<std::string> m_Sets;
    std::string m_Bypass;
    std::vector<std::string> m_MIDI;
    std::string m_Input;
    std::string m_Output;
    std::string m_LoadChunk;
    std::string m_SaveChunk;
    std::string m_ChunkID;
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

// Parses the command line; answers 0 or the exit code of a usage error.
int ParseOptions(int argc, char** argv, SOptions* options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        const auto next = [&](std::string* value) {
            if (i + 1 >= argc)
                return false;
            *value = argv[++i];
            return true;
        };
        std::string value;
        if (argument == "--help" || argument == "-h")
        {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        else if (argument == "--list")
            options->m_List = true;
        else if (argument == "--controls")
            options->m_Controls = true;
        else if (argument == "--validate")
            options->m_Validate = true;
        else if (argument == "--quick")
            options->m_Quick = true;
        else if (argument == "--stats")
            options->m_Stats = true;
        else if (argument == "--type" && next(&value))
            options->m_Type = value;
        else if (argument == "--rate" && next(&value))
        {
            if (!ParseInt(value, &options->m_Rate) || options->m_Rate <= 0)
                return Usage("bad sample rate " + value);
        }
        else if (argument == "--block" && next(&value))
        {
            if (!ParseInt(value, &options->m_Block) || options->m_Block <= 0)
                return Usage("bad block size " + value);
        }
        else if (argument == "--set" && next(&value))
            options->m_Sets.push_back(value);
        else if (argument == "--bypass" && next(&value))
        {
            if (value != "on" && value != "off")
                return Usage("--bypass takes on or off");
            options->m_Bypass = value;
        }
        else if (argument == "--midi" && next(&value))
            options->m_MIDI.push_back(value);
        else if (argument == "--process" && i + 2 < argc)
        {
            options->m_Input = argv[++i];
            options->m_Output = argv[++i];
        }
        else if (argument == "--load-chunk" && next(&value))
            options->m_LoadChunk = value;
        else if (argument == "--save-chunk" && next(&value))
            options->m_SaveChunk = value;
        else if (argument == "--editor-png" && next(&value))
            options->m_EditorPNG = value;
        else if (argument == "--chunk-id" && next(&value))
        {
            if (value.size() != 4)
                return Usage("a chunk identifier has four characters");
            options->m_ChunkID = value;
        }
        else if (argument.compare(0, 2, "--") == 0)
            return Usage("unknown or incomplete option " + argument);
        else if (options->m_Bundle.empty())
            options->m_Bundle = argument;
        else
            return Usage("more than one bundle: " + argument);
    }
    if (options->m_Bundle.empty())
        return Usage("no bundle given");
    return 0;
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

void PrintControls(RTASHost::CInstance& instance)
{
    std::printf("controls: %d\n", int(instance.GetControlCount()));
    for (int32_t control = 1; control <= instance.GetControlCount(); ++control)
    {
        const int32_t value = instance.GetControlValue(control);
        std::printf("control %d: %s = %s (%d)\n", int(control), instance.GetControlName(control).c_str(),
                    instance.GetValueText(control, value).c_str(), int(value));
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

struct SAudio
{
    int m_Channels = 0;
    int m_Rate = 0;
    int64_t m_Frames = 0;
    std::vector<std::vector<float>> m_Planar;
};

bool ReadWave(const std::string& path, SAudio* audio)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
    {
        std::fprintf(stderr, "rtas-host: cannot read %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    std::vector<float> interleaved(size_t(info.frames) * size_t(info.channels));
    const sf_count_t read = sf_readf_float(file, interleaved.data(), info.frames);
    sf_close(file);
    audio->m_Channels = info.channels;
    audio->m_Rate = info.samplerate;
    audio->m_Frames = read;
    audio->m_Planar.assign(size_t(info.channels), std::vector<float>(size_t(read)));
    for (sf_count_t f = 0; f < read; ++f)
        for (int c = 0; c < info.channels; ++c)
            audio->m_Planar[size_t(c)][size_t(f)] = interleaved[size_t(f) * size_t(info.channels) + size_t(c)];
    return true;
}

bool WriteWave(const std::string& path, const std::vector<std::vector<float>>& planar, int64_t frames, int rate)
{
    SF_INFO info{};
    info.channels = int(planar.size());
    info.samplerate = rate;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
    {
        std::fprintf(stderr, "rtas-host: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    std::vector<float> interleaved(size_t(frames) * planar.size());
    for (int64_t f = 0; f < frames; ++f)
        for (size_t c = 0; c < planar.size(); ++c)
            interleaved[size_t(f) * planar.size() + c] = planar[c][size_t(f)];
    const bool written = sf_writef_float(file, interleaved.data(), frames) == frames;
    sf_close(file);
    if (!written)
        std::fprintf(stderr, "rtas-host: writing %s failed\n", path.c_str());
    return written;
}

bool ApplySetting(RTASHost::CInstance& instance, const std::string& setting)
{
    const std::string::size_type equals = setting.find('=');
    if (equals == std::string::npos)
    {
        std::fprintf(stderr, "rtas-host: --set takes <control>=<value>, not %s\n", setting.c_str());
        return false;
    }
    const std::string name = setting.substr(0, equals);
    const std::string text = setting.substr(equals + 1);
    const int32_t control = instance.FindControl(name);
    if (control == 0)
    {
        std::fprintf(stderr, "rtas-host: no control %s\n", name.c_str());
        return false;
    }
    int value = 0;
    if (text.compare(0, 4, "raw:") == 0)
    {
        if (!ParseInt(text.substr(4), &value) || !instance.SetControl(control, value))
            return false;
    }
    else if (!instance.SetControlText(control, text, &value))
        return false;
    std::printf("set control %d (%s) to %s (%d)\n", int(control), instance.GetControlName(control).c_str(),
                instance.GetValueText(control, instance.GetControlValue(control)).c_str(), value);
    return true;
}

int Run(const SOptions& options)
{
    RTASHost::CBundle bundle;
    if (!bundle.Load(options.m_Bundle))
        return 1;
    std::printf("loaded %s\n", options.m_Bundle.c_str());
    if (options.m_List)
        PrintEffectTypes(bundle);
    if (options.m_Validate)
    {
        bundle.Unload();
        return RunValidation(options.m_Bundle, options.m_Quick) == 0 ? 0 : 1;
    }
    const bool more = !options.m_Type.empty() || options.m_Rate || options.m_Controls || !options.m_Sets.empty() ||
                      !options.m_Bypass.empty() || !options.m_MIDI.empty() || !options.m_Input.empty() ||
                      !options.m_LoadChunk.empty() || !options.m_SaveChunk.empty() || !options.m_EditorPNG.empty();
    if (options.m_List && !more)
        return 0;

    const int32_t type = ChooseType(bundle, options.m_Type);
    if (type < 0 || type >= bundle.GetEffectTypeCount())
    {
        std::fprintf(stderr, "rtas-host: no effect type %s\n", options.m_Type.c_str());
        return 1;
    }
    SAudio input;
    if (!options.m_Input.empty() && !ReadWave(options.m_Input, &input))
        return 1;
    RTASHost::CInstance instance(bundle, type);
    if (!instance.IsValid())
        return 1;
    SHostSetup setup;
    setup.fSampleRate = options.m_Rate ? options.m_Rate : (input.m_Rate ? input.m_Rate : 44100);
    setup.fMaximumBlockSize = options.m_Block;
    if (!instance.Initialize(setup))
        return 1;
    std::printf("instance of type %d ('%s'): %d in / %d out at %d Hz, blocks of %d\n", int(type),
                FourCC(instance.GetEffectTypeInfo().fTypeCode).c_str(), int(instance.GetInputCount()),
                int(instance.GetOutputCount()), int(setup.fSampleRate), options.m_Block);

    if (!options.m_LoadChunk.empty())
    {
        if (!instance.LoadChunkFile(options.m_LoadChunk))
            return 1;
        std::printf("loaded chunk from %s\n", options.m_LoadChunk.c_str());
    }
    for (const std::string& setting : options.m_Sets)
        if (!ApplySetting(instance, setting))
            return 1;
    if (!options.m_Bypass.empty())
    {
        if (!instance.SetBypass(options.m_Bypass == "on"))
            return 1;
        std::printf("bypass %s\n", instance.IsBypassed() ? "on" : "off");
    }
    if (options.m_Controls)
        PrintControls(instance);
    if (!options.m_EditorPNG.empty() && !SaveEditorPNG(instance, options.m_EditorPNG))
        return 1;

    if (!options.m_MIDI.empty())
    {
        std::vector<SMIDIBufferedRecord> events;
        for (const std::string& text : options.m_MIDI)
        {
            SMIDIBufferedRecord record;
            if (!ParseMIDI(text, &record))
                return Usage("bad MIDI event " + text);
            events.push_back(record);
        }
        if (!instance.QueueMIDI(events))
            return 1;
        std::printf("queued %d MIDI events\n", int(events.size()));
    }

    if (!options.m_Input.empty())
    {
        const int inputs = instance.GetInputCount() + (instance.GetSideChainInput() ? 1 : 0);
        if (input.m_Channels != inputs)
            std::printf("note: the input has %d channels, the instance takes %d (missing ones are silent)\n",
                        input.m_Channels, inputs);
        std::vector<std::vector<float>> in(static_cast<size_t>(inputs));
        std::vector<std::vector<float>> out(static_cast<size_t>(instance.GetOutputCount()));
        std::vector<float*> inPointers, outPointers;
        for (int c = 0; c < inputs; ++c)
        {
            in[size_t(c)] = c < input.m_Channels ? input.m_Planar[size_t(c)] : std::vector<float>(size_t(input.m_Frames));
            inPointers.push_back(in[size_t(c)].data());
        }
        for (auto& channel : out)
        {
            channel.assign(size_t(input.m_Frames), 0.0f);
            outPointers.push_back(channel.data());
        }
        RTASHost::CBlockStats stats;
        instance.SetBlockStats(options.m_Stats ? &stats : nullptr);
        if (!instance.Process(inPointers, outPointers, input.m_Frames, options.m_Block))
            return 1;
        instance.SetBlockStats(nullptr);
        if (options.m_Stats)
            std::printf("%s\n", stats.Describe(setup.fSampleRate).c_str());
        if (!WriteWave(options.m_Output, out, input.m_Frames, setup.fSampleRate))
            return 1;
        float peak = 0.0f;
        for (const auto& channel : out)
            for (float sample : channel)
                peak = std::max(peak, std::fabs(sample));
        std::printf("processed %lld samples in blocks of %d: %s (peak %.6f)\n", static_cast<long long>(input.m_Frames),
                    options.m_Block, options.m_Output.c_str(), double(peak));
        for (const SMIDIBufferedRecord& record : instance.TakeMIDIOutput())
        {
            std::printf("MIDI out at %u:", unsigned(record.fTimestamp));
            for (int32_t b = 0; b < record.fLength && b < 4; ++b)
                std::printf(" %02x", record.fData[b]);
            std::printf("\n");
        }
    }
    std::printf("latency: %d samples\n", int(instance.GetLatency()));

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
        if (!instance.SaveChunkFile(id, options.m_SaveChunk))
            return 1;
        std::printf("saved chunk '%s' to %s\n", FourCC(id).c_str(), options.m_SaveChunk.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    SOptions options;
    if (const int usage = ParseOptions(argc, argv, &options))
        return usage;
    return Run(options);
}
