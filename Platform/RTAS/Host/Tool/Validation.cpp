#include "Validation.h"

#include "RTASHost/CBundle.h"
#include "RTASHost/CBundleImage.h"
#include "RTASHost/CInstance.h"
#include "RTASHost/CRealTimeWatch.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace {

// The largest boost a band control takes, in dB.
const double kLargestBoost = 40.0;

// The sample rates the battery runs at (the plug-in library's rates are whole numbers: 12346 stands for 12345.678).
const int32_t kRates[] = {8000, 11025, 12346, 22050, 44100, 48000, 88200, 96000, 176400, 192000, 384000};

struct SContext
{
    std::string m_Path;
    bool m_Quick;
    int m_Failures = 0;
};

void Report(SContext& context, const char* check, bool passed, const std::string& figures)
{
    std::printf("%-10s %s  %s\n", check, passed ? "ok  " : "FAIL", figures.c_str());
    std::fflush(stdout);
    if (!passed)
        ++context.m_Failures;
}

int CountThreads()
{
    int count = 0;
    if (DIR* folder = opendir("/proc/self/task"))
    {
        while (dirent* entry = readdir(folder))
            count += entry->d_name[0] != '.';
        closedir(folder);
    }
    return count;
}

// Planar buffers with the pointer lists the host takes.
struct SAudio
{
    SAudio(int channels, int64_t frames) : m_Data(size_t(channels), std::vector<float>(size_t(frames), 0.0f))
    {
        for (auto& channel : m_Data)
            m_Pointers.push_back(channel.data());
    }
    std::vector<std::vector<float>> m_Data;
    std::vector<float*> m_Pointers;
};

void FillNoise(SAudio& audio, float amplitude, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-amplitude, amplitude);
    for (auto& channel : audio.m_Data)
        for (float& sample : channel)
            sample = uniform(random);
}

// The band controls: every control whose name holds a frequency.
std::vector<int32_t> BandControls(RTASHost::CInstance& instance)
{
    std::vector<int32_t> bands;
    for (int32_t control = 1; control <= instance.GetControlCount(); ++control)
    {
        const std::string name = instance.GetControlName(control, 31);
        if (name.find(" Hz") != std::string::npos || name.find("kHz") != std::string::npos)
            bands.push_back(control);
    }
    return bands;
}

std::unique_ptr<RTASHost::CInstance> NewInstance(RTASHost::CBundle& bundle, int32_t rate, int32_t block)
{
    std::unique_ptr<RTASHost::CInstance> instance(new RTASHost::CInstance(bundle, 0));
    SHostSetup setup;
    setup.fSampleRate = rate;
    setup.fMaximumBlockSize = block;
    if (!instance->IsValid() || !instance->Initialize(setup))
        return nullptr;
    return instance;
}

struct SSampleCheck
{
    int64_t m_NaN = 0;
    int64_t m_Infinite = 0;
    int64_t m_Subnormal = 0;
    double m_Peak = 0.0;
};

void CheckSamples(const SAudio& audio, int64_t from, SSampleCheck* check)
{
    for (const auto& channel : audio.m_Data)
        for (size_t k = size_t(from); k < channel.size(); ++k)
        {
            const float x = channel[k];
            if (std::isnan(x))
                ++check->m_NaN;
            else if (std::isinf(x))
                ++check->m_Infinite;
            else
            {
                if (std::fpclassify(x) == FP_SUBNORMAL)
                    ++check->m_Subnormal;
                check->m_Peak = std::max(check->m_Peak, double(std::fabs(x)));
            }
        }
}

// A sanitizer build's leak checker, when the program has one: checks now (its report goes to stderr) and answers
// whether it found leaks.
extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

// Creates an instance, runs a block of noise through it and destroys it.
bool RunOneInstance(RTASHost::CBundle& bundle, unsigned seed)
{
    std::unique_ptr<RTASHost::CInstance> instance = NewInstance(bundle, 44100, 256);
    if (!instance)
        return false;
    SAudio in(instance->GetInputCount(), 256), out(instance->GetOutputCount(), 256);
    FillNoise(in, 0.5f, seed);
    return instance->Process(in.m_Pointers, out.m_Pointers, 256, 256);
}

// Several instances at once, then many created, run and destroyed one after the other in the same loaded bundle,
// with a leak check while the bundle is still loaded; then load, create, process, destroy and unload many times.
// (The leak check runs before any unload: an unloaded bundle leaves the framework's process-wide shared objects,
// which live until exit by design, without a reference.)
void CheckLifecycle(SContext& context)
{
    const int rounds = context.m_Quick ? 5 : 50;
    const int threads = CountThreads();
    bool together = false;
    int created = 0;
    std::string leaks = "no leak checker in this build";
    bool leaked = false;
    {
        RTASHost::CBundle bundle;
        if (bundle.Load(context.m_Path))
        {
            std::vector<std::unique_ptr<RTASHost::CInstance>> instances;
            for (int i = 0; i < 8; ++i)
                if (std::unique_ptr<RTASHost::CInstance> instance = NewInstance(bundle, 48000, 512))
                    instances.push_back(std::move(instance));
            together = instances.size() == 8;
            for (auto& instance : instances)
            {
                SAudio in(instance->GetInputCount(), 512), out(instance->GetOutputCount(), 512);
                together = together && instance->Process(in.m_Pointers, out.m_Pointers, 512, 512);
            }
            instances.clear();
            while (created < rounds && RunOneInstance(bundle, unsigned(created)))
                ++created;
            if (__lsan_do_recoverable_leak_check)
            {
                leaked = __lsan_do_recoverable_leak_check() != 0;
                leaks = leaked ? "leaks found (see the report above)" : "no leak";
            }
            bundle.Unload();
        }
    }
    const int threadsAfterInstances = CountThreads();
    int completed = 0;
    for (int round = 0; round < rounds; ++round)
    {
        RTASHost::CBundle bundle;
        if (!bundle.Load(context.m_Path) || !RunOneInstance(bundle, unsigned(round)))
            break;
        bundle.Unload();
        ++completed;
    }
    const int threadsAfter = CountThreads();
    char figures[300];
    std::snprintf(figures, sizeof(figures), "8 instances at once %s, %d/%d create-destroy rounds, %s; %d/%d "
                  "load-create-destroy-unload rounds; threads %d -> %d -> %d", together ? "ran" : "failed", created,
                  rounds, leaks.c_str(), completed, rounds, threads, threadsAfterInstances, threadsAfter);
    Report(context, "lifecycle", together && created == rounds && !leaked && completed == rounds &&
                                     threadsAfterInstances == threads && threadsAfter == threads, figures);
}

// Every rate and block size with one band at the largest boost: no NaN, infinity or subnormal; peak bounded.
void CheckRatesAndBlocks(SContext& context)
{
    const int32_t blocks[] = {1, 17, 64, 137, 512, 2027, 4096, 8192};
    RTASHost::CBundle bundle;
    if (!bundle.Load(context.m_Path))
        return Report(context, "rates", false, "the bundle does not load");
    const float amplitude = 0.25f;
    const double bound = amplitude * std::pow(10.0, kLargestBoost / 20.0) * 2.0;
    int runs = 0;
    int bad = 0;
    SSampleCheck total;
    for (int32_t rate : kRates)
        for (int32_t block : blocks)
        {
            if (context.m_Quick && block != 17 && block != 2027 && block != 8192)
                continue;
            std::unique_ptr<RTASHost::CInstance> instance = NewInstance(bundle, rate, block);
            if (!instance)
            {
                ++bad;
                continue;
            }
            const std::vector<int32_t> bands = BandControls(*instance);
            if (!bands.empty())
                instance->SetControlText(bands[bands.size() / 2], std::to_string(int(kLargestBoost)));
            const int64_t frames = std::max<int64_t>(2 * int64_t(block), context.m_Quick ? 4096 : 16384);
            SAudio in(instance->GetInputCount(), frames), out(instance->GetOutputCount(), frames);
            FillNoise(in, amplitude, unsigned(rate + block));
            if (!instance->Process(in.m_Pointers, out.m_Pointers, frames, block))
            {
                ++bad;
                continue;
            }
            SSampleCheck check;
            CheckSamples(out, 0, &check);
            if (check.m_NaN || check.m_Infinite || check.m_Subnormal || check.m_Peak > bound)
                ++bad;
            total.m_NaN += check.m_NaN;
            total.m_Infinite += check.m_Infinite;
            total.m_Subnormal += check.m_Subnormal;
            total.m_Peak = std::max(total.m_Peak, check.m_Peak);
            ++runs;
        }
    bundle.Unload();
    char figures[200];
    std::snprintf(figures, sizeof(figures), "%d runs, %d bad; NaN %lld, Inf %lld, subnormal %lld; peak %.4f (bound %.1f)",
                  runs, bad, (long long)total.m_NaN, (long long)total.m_Infinite, (long long)total.m_Subnormal,
                  total.m_Peak, bound);
    Report(context, "rates", bad == 0 && runs > 0, figures);
}

// Random block sizes against fixed blocks of the same automation, changed at the same samples.
void CheckRandomBlocks(SContext& context)
{
    const int32_t fixed = 512;
    const int blocks = context.m_Quick ? 500 : 10000;
    RTASHost::CBundle bundle;
    if (!bundle.Load(context.m_Path))
        return Report(context, "blocks", false, "the bundle does not load");
    std::unique_ptr<RTASHost::CInstance> a = NewInstance(bundle, 44100, 4096);
    std::unique_ptr<RTASHost::CInstance> b = NewInstance(bundle, 44100, 4096);
    if (!a || !b)
        return Report(context, "blocks", false, "no instance");
    std::mt19937 random(1234);
    std::vector<int32_t> sizes;
    int64_t frames = 0;
    for (int i = 0; i < blocks; ++i)
    {
        sizes.push_back(int32_t(std::uniform_int_distribution<int>(1, 4096)(random)));
        frames += sizes.back();
    }
    SAudio in(a->GetInputCount(), frames), outA(a->GetOutputCount(), frames), outB(b->GetOutputCount(), frames);
    FillNoise(in, 0.3f, 99);
    const std::vector<int32_t> bands = BandControls(*a);
    // Automation: every 8192 samples one band to a random value, in both instances at the same sample.
    const int64_t automationPeriod = 8192;
    std::vector<std::pair<int32_t, int32_t>> automation;
    for (int64_t at = 0; at < frames; at += automationPeriod)
        automation.push_back({bands.empty() ? 0 : bands[size_t(random()) % bands.size()],
                              int32_t(std::uniform_int_distribution<int32_t>(0, 0x7fffffff)(random))});
    const auto run = [&](RTASHost::CInstance& instance, SAudio& out, bool randomSizes) {
        std::vector<float*> inP(in.m_Pointers.size() + 1), outP(out.m_Pointers.size() + 1);
        size_t next = 0;
        for (int64_t done = 0; done < frames;)
        {
            if (done % automationPeriod == 0 && automation[size_t(done / automationPeriod)].first)
                instance.SetControl(automation[size_t(done / automationPeriod)].first,
                                    automation[size_t(done / automationPeriod)].second);
            int64_t count = randomSizes ? sizes[next++ % sizes.size()] : fixed;
            count = std::min<int64_t>(count, frames - done);
            count = std::min<int64_t>(count, automationPeriod - done % automationPeriod);
            for (size_t c = 0; c < in.m_Pointers.size(); ++c)
                inP[c] = in.m_Pointers[c] + done;
            for (size_t c = 0; c < out.m_Pointers.size(); ++c)
                outP[c] = out.m_Pointers[c] + done;
            if (!instance.RenderBlock(inP.data(), outP.data(), int32_t(count)))
                return false;
            done += count;
        }
        return true;
    };
    const bool ran = run(*a, outA, false) && run(*b, outB, true);
    // A change glides to its value over the block it arrives in, so the two runs meet again once the longest block
    // and the kernel have passed after each change; they are compared there.
    const int64_t settled = 4096 + 2 * int64_t(std::max(a->GetLatency(), 0)) + 2;
    double worst = 0.0;
    int64_t compared = 0;
    for (size_t c = 0; c < outA.m_Data.size(); ++c)
        for (size_t k = 0; k < outA.m_Data[c].size(); ++k)
            if (int64_t(k) % automationPeriod >= settled)
            {
                worst = std::max(worst, double(std::fabs(outA.m_Data[c][k] - outB.m_Data[c][k])));
                ++compared;
            }
    a.reset();
    b.reset();
    bundle.Unload();
    char figures[200];
    std::snprintf(figures, sizeof(figures), "%d random blocks (%lld samples) against blocks of %d, %zu automation changes: "
                  "largest difference %.3g over %lld settled samples", blocks, (long long)frames, int(fixed), automation.size(),
                  worst, (long long)compared);
    Report(context, "blocks", ran && worst <= 1e-5, figures);
}

// Impulses at flat settings peak at the reported latency at every rate; bypass gives the input delayed by it.
void CheckImpulseAndBypass(SContext& context)
{
    RTASHost::CBundle bundle;
    if (!bundle.Load(context.m_Path))
        return Report(context, "impulse", false, "the bundle does not load");
    int exact = 0;
    int runs = 0;
    std::string latencies;
    double bypassWorst = 0.0;
    bool bypassRan = true;
    for (int32_t rate : kRates)
    {
        std::unique_ptr<RTASHost::CInstance> instance = NewInstance(bundle, rate, 512);
        if (!instance)
            continue;
        const int32_t latency = instance->GetLatency();
        const int64_t lead = 8192;
        const int64_t frames = lead + 4 * int64_t(std::max(latency, 1)) + 1024;
        SAudio in(instance->GetInputCount(), frames), out(instance->GetOutputCount(), frames);
        for (auto& channel : in.m_Data)
            channel[size_t(lead)] = 1.0f;
        ++runs;
        if (instance->Process(in.m_Pointers, out.m_Pointers, frames, 512))
        {
            bool all = true;
            for (const auto& channel : out.m_Data)
            {
                size_t peak = size_t(lead);
                for (size_t k = size_t(lead); k < channel.size(); ++k)
                    if (std::fabs(channel[k]) > std::fabs(channel[peak]))
                        peak = k;
                all = all && int64_t(peak) - lead == latency;
            }
            exact += all;
        }
        latencies += (latencies.empty() ? "" : ",") + std::to_string(latency);

        // Bypass: after the switch has settled the output is the input delayed by the latency.
        instance->SetBypass(true);
        const int64_t settle = 44100;
        const int64_t bypassFrames = settle + 8192;
        SAudio bin(instance->GetInputCount(), bypassFrames), bout(instance->GetOutputCount(), bypassFrames);
        FillNoise(bin, 0.5f, unsigned(rate));
        bypassRan = bypassRan && instance->Process(bin.m_Pointers, bout.m_Pointers, bypassFrames, 512);
        for (size_t c = 0; c < bout.m_Data.size() && c < bin.m_Data.size(); ++c)
            for (int64_t k = settle; k < bypassFrames; ++k)
                bypassWorst = std::max(bypassWorst, double(std::fabs(bout.m_Data[c][size_t(k)] -
                                                                       bin.m_Data[c][size_t(k - latency)])));
    }
    bundle.Unload();
    char figures[300];
    std::snprintf(figures, sizeof(figures), "impulse peaks at the latency at %d/%d rates (latencies %s); bypass differs "
                  "from the delayed input by at most %.3g", exact, runs, latencies.c_str(), bypassWorst);
    Report(context, "impulse", exact == runs && runs > 0 && bypassRan && bypassWorst == 0.0, figures);
}

// NaN, infinity and huge inputs: the output is finite again within the latency plus the kernel length.
void CheckBadSamples(SContext& context)
{
    const float values[] = {std::nanf(""), INFINITY, -INFINITY, 1e30f};
    const char* names[] = {"NaN", "Inf", "-Inf", "1e30"};
    RTASHost::CBundle bundle;
    if (!bundle.Load(context.m_Path))
        return Report(context, "samples", false, "the bundle does not load");
    std::string figures;
    bool passed = true;
    for (size_t v = 0; v < 4; ++v)
    {
        std::unique_ptr<RTASHost::CInstance> instance = NewInstance(bundle, 44100, 512);
        if (!instance)
        {
            passed = false;
            continue;
        }
        const int32_t latency = std::max(instance->GetLatency(), 0);
        const int64_t kernel = 2 * int64_t(latency) + 2;
        const int64_t frames = 16384;
        SAudio in(instance->GetInputCount(), frames), out(instance->GetOutputCount(), frames);
        FillNoise(in, 0.3f, 5);
        const int64_t bad = 4096;
        for (auto& channel : in.m_Data)
            channel[size_t(bad)] = values[v];
        const bool ran = instance->Process(in.m_Pointers, out.m_Pointers, frames, 512);
        // The last sample that is not finite, or that is above the huge input's reach.
        int64_t last = -1;
        for (const auto& channel : out.m_Data)
            for (int64_t k = 0; k < frames; ++k)
                if (!std::isfinite(channel[size_t(k)]) || std::fabs(channel[size_t(k)]) > 1e6f)
                    last = std::max(last, k);
        const int64_t recovered = last < 0 ? 0 : last + 1 - bad;
        const bool ok = ran && recovered <= int64_t(latency) + kernel;
        passed = passed && ok;
        figures += std::string(figures.empty() ? "" : "; ") + names[v] + ": finite after " +
                   std::to_string(recovered) + " samples";
        if (v == 0)
            figures += " (limit " + std::to_string(latency + kernel) + ")";
    }
    bundle.Unload();
    Report(context, "samples", passed, figures);
}

// Save, restore into a new instance at another rate, save again: the same bytes and the same control values; also
// under decimal-comma and Turkish locales.
void CheckStateRoundTrip(SContext& context)
{
    RTASHost::CBundle bundle;
    if (!bundle.Load(context.m_Path))
        return Report(context, "state", false, "the bundle does not load");
    const char* locales[] = {"C", "de_DE.UTF-8", "tr_TR.UTF-8"};
    std::string figures;
    bool passed = true;
    for (const char* locale : locales)
    {
        const bool set = std::setlocale(LC_ALL, locale) != nullptr;
        std::unique_ptr<RTASHost::CInstance> first = NewInstance(bundle, 44100, 512);
        std::unique_ptr<RTASHost::CInstance> second = NewInstance(bundle, 96000, 512);
        if (!first || !second)
        {
            passed = false;
            continue;
        }
        std::mt19937 random(42);
        for (int32_t control = 2; control <= first->GetControlCount(); ++control)
            first->SetControl(control, int32_t(std::uniform_int_distribution<int32_t>(0, 0x7fffffff)(random)));
        std::vector<char> saved, again;
        const OSType id = first->GetStateChunkID();
        bool ok = first->SaveChunk(id, &saved) && second->LoadChunk(saved) && second->SaveChunk(id, &again);
        // The parameters as the plug-in shows them (a host value between two steps of a stepped control is kept
        // by the library as it was sent; the parameter behind it is what the state holds).
        int differing = 0;
        for (int32_t control = 1; control <= first->GetControlCount(); ++control)
            differing += first->GetValueText(control, first->GetControlValue(control)) !=
                         second->GetValueText(control, second->GetControlValue(control));
        ok = ok && saved == again && differing == 0;
        passed = passed && ok;
        figures += std::string(figures.empty() ? "" : "; ") + locale + (set ? "" : " (not installed)") + ": " +
                   std::to_string(saved.size()) + " bytes " + (saved == again ? "identical" : "DIFFER") + ", " +
                   std::to_string(differing) + " controls differ";
    }
    std::setlocale(LC_ALL, "C");
    bundle.Unload();
    Report(context, "state", passed, figures);
}

// Bad states: refused (or without effect) and the previous state intact.
void CheckBadStates(SContext& context)
{
    RTASHost::CBundle bundle;
    if (!bundle.Load(context.m_Path))
        return Report(context, "badstate", false, "the bundle does not load");
    std::unique_ptr<RTASHost::CInstance> instance = NewInstance(bundle, 44100, 512);
    if (!instance)
        return Report(context, "badstate", false, "no instance");
    const std::vector<int32_t> bands = BandControls(*instance);
    if (!bands.empty())
        instance->SetControlText(bands[0], "7");
    const OSType id = instance->GetStateChunkID();
    std::vector<char> good;
    if (!instance->SaveChunk(id, &good))
        return Report(context, "badstate", false, "the state does not save");
    const std::string text(good.data() + kSFicPlugInChunkHeaderSize);
    const auto record = [&](const std::string& content) {
        std::vector<char> bytes(size_t(kSFicPlugInChunkHeaderSize) + content.size() + 1, '\0');
        std::copy(good.begin(), good.begin() + kSFicPlugInChunkHeaderSize, bytes.begin());
        std::copy(content.begin(), content.end(), bytes.begin() + kSFicPlugInChunkHeaderSize);
        reinterpret_cast<SFicPlugInChunk*>(bytes.data())->fSize = int32_t(bytes.size());
        return bytes;
    };
    std::vector<std::pair<std::string, std::string>> cases;
    cases.push_back({"empty", ""});
    std::mt19937 random(7);
    for (int i = 0; i < 20; ++i)
    {
        std::string noise(size_t(std::uniform_int_distribution<int>(1, 400)(random)), ' ');
        for (char& c : noise)
            c = char(std::uniform_int_distribution<int>(1, 255)(random));
        cases.push_back({"random", noise});
    }
    const size_t step = context.m_Quick ? 7 : 1;
    for (size_t cut = 0; cut + 1 < text.size(); cut += step)
        cases.push_back({"truncated", text.substr(0, cut)});
    cases.push_back({"wrong root", "<?xml version=\"1.0\"?><Settings/>"});
    // Every parameter value of the state (the attributes p0, p1, ...) becomes "nan".
    std::string nanText = text;
    for (std::string::size_type at = 0; (at = nanText.find(" p", at)) != std::string::npos; at += 2)
    {
        std::string::size_type digits = at + 2;
        while (digits < nanText.size() && nanText[digits] >= '0' && nanText[digits] <= '9')
            ++digits;
        if (digits > at + 2 && nanText.compare(digits, 2, "=\"") == 0)
            nanText.replace(digits, nanText.find('"', digits + 2) - digits + 1, "=\"nan\"");
    }
    cases.push_back({"NaN values", nanText});
    std::string deep = "<?xml version=\"1.0\"?><Preset>";
    for (int i = 0; i < 20000; ++i)
        deep += "<a>";
    cases.push_back({"deep nesting", deep});
    int refused = 0;
    int intact = 0;
    std::string broken;
    // The host's and the plug-in's messages about each refused state would drown the figures.
    std::fflush(stderr);
    const int savedError = dup(2);
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0)
        dup2(quiet, 2);
    for (const auto& c : cases)
    {
        refused += !instance->LoadChunk(record(c.second));
        std::vector<char> now;
        const bool same = instance->SaveChunk(id, &now) && now == good;
        intact += same;
        if (!same && broken.find(c.first) == std::string::npos)
        {
            broken += std::string(broken.empty() ? "" : ", ") + c.first;
            instance->LoadChunk(good);
        }
    }
    std::fflush(stderr);
    if (savedError >= 0)
    {
        dup2(savedError, 2);
        close(savedError);
    }
    if (quiet >= 0)
        close(quiet);
    bundle.Unload();
    char figures[200];
    std::snprintf(figures, sizeof(figures), "%zu bad states (empty, random, truncated, wrong root, NaN values, deep "
                  "nesting): %d refused, state intact after %d%s%s", cases.size(), refused, intact,
                  broken.empty() ? "" : "; changed by: ", broken.c_str());
    Report(context, "badstate", intact == int(cases.size()), figures);
}

// Whether the watch sees what a render call could do: an allocation and a release through the C++ library (as a
// bundle's code makes them) and a mutex lock, inside a scope; and nothing outside one. Leaves the counts at 0.
bool ProbeRealTimeWatch()
{
    RTASHost::CRealTimeWatch::ResetCounts();
    std::mutex mutex;
    volatile size_t size = 100;
    const auto allocateAndLock = [&] {
        std::vector<char> memory(size);
        std::lock_guard<std::mutex> lock(mutex);
        return memory[0] == 0;
    };
    allocateAndLock();
    const RTASHost::CRealTimeWatch::SCounts outside = RTASHost::CRealTimeWatch::GetCounts();
    {
        RTASHost::CRealTimeWatch::CScope realTime;
        allocateAndLock();
    }
    const RTASHost::CRealTimeWatch::SCounts inside = RTASHost::CRealTimeWatch::GetCounts();
    RTASHost::CRealTimeWatch::ResetCounts();
    return outside.m_Allocations == 0 && outside.m_Releases == 0 && outside.m_Locks == 0 &&
           inside.m_Allocations == 1 && inside.m_Releases == 1 && inside.m_Locks == 1;
}

// Every render call of the battery ran on a thread watched for allocation, release and blocking locks.
void CheckRealTime(SContext& context, bool probed)
{
    if (!RTASHost::CRealTimeWatch::IsInstalled() || !probed)
        return Report(context, "realtime", false, "this program does not watch the render calls");
    const RTASHost::CRealTimeWatch::SCounts counts = RTASHost::CRealTimeWatch::GetCounts();
    char figures[200];
    std::snprintf(figures, sizeof(figures), "%lld render calls: %lld allocations, %lld releases, %lld blocking locks",
                  (long long)counts.m_Scopes, (long long)counts.m_Allocations, (long long)counts.m_Releases,
                  (long long)counts.m_Locks);
    Report(context, "realtime", counts.m_Scopes > 0 && counts.m_Allocations == 0 && counts.m_Releases == 0 &&
                                    counts.m_Locks == 0, figures);
}

} // namespace

int RunValidation(const std::string& bundlePath, bool quick)
{
    SContext context{bundlePath, quick};
    const bool probed = ProbeRealTimeWatch();
    CheckLifecycle(context);
    {
        // Each check below loads the bundle (opens the plug-in library) and unloads it again for itself; only the
        // lifecycle check above is about what a fresh load and a real unload do. Meanwhile the shared object stays
        // loaded, so that it is mapped and relocated once, not once per check.
        const RTASHost::CBundleImage image(bundlePath);
        CheckRatesAndBlocks(context);
        CheckRandomBlocks(context);
        CheckImpulseAndBypass(context);
        CheckBadSamples(context);
        CheckStateRoundTrip(context);
        CheckBadStates(context);
    }
    CheckRealTime(context, probed);
    std::printf("validation: %d check(s) failed\n", context.m_Failures);
    return context.m_Failures;
}
