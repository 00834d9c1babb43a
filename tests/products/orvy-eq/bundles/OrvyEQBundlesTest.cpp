// The three plug-in bundles as a host meets them: each is loaded from its folder, its product hooks are found in
// it, and what they answer is compared with the editions' table. The tests link nothing of the framework: every
// bundle carries its own copy, and what its hooks hand out is used through virtual calls only.

#include "BundleSymbols.h"
#include "LoadWatch.h"

#include "Zolva/Audio/DSP/CFilterInitParams.h"
#include "Zolva/Audio/DSP/Configuration/IProcessInfo.h"
#include "Zolva/Audio/DSP/IFilter.h"
#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/Plugin/IPluginGUI.h"
#include "Zolva/Audio/Plugin/Paths/CPackageInfo.h"
#include "Zolva/Audio/Plugin/ProductHooks.h"
#include "Zolva/Core/Runtime/TypeTexts.h"
#include "Zolva/Math/Functions/FunctionTypeTexts.h"

#include <CoreFoundation/CoreFoundation.h>

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <ostream>
#include <set>
#include <string>

namespace OrvyEQBundleTests {
namespace {

using namespace Zolva::Audio;

// What each edition must report.
struct SEdition
{
    // Stem of the folder, the executable and the test name, and the key of the maps below, so it
    // must be unique in the table: "orvy-eq-dual" leads to
    // orvy-eq-dual.dpm/Contents/MacOS/orvy-eq-dual.
    const char* bundle;
    const char* productName;
    const char* shortName;
    const char* editionName;
    // Must differ from row to row; the cross-edition test collects these in a set and expects
    // three.
    uint32_t pluginId;
    // Inputs and outputs of the top filter's processing description.
    int channels;
    // 27 for the Dual filter is the "Stereo Mode" switch plus 13 parameters for each of its two
    // equalisers; the other editions have one set of 13.
    int inputParameters;
    // The top filter's own information.
    const char* filterName;
};

// Both parameterised suites run once per row. The cross-edition test also looks up these three
// bundle names literally and expects sets of size 3, so a new row means changing that test too.
const SEdition kEditions[] = {
    {"orvy-eq-dual", "Vantrel's Orvy EQ 5 (Dual)", "VX Orvy EQ 5 (Dual)", "Dual", 0x66346E35, 2, 27,
     "Vantrel's Orvy EQ (Dual)"},
    {"orvy-eq-stereo", "Vantrel's Orvy EQ 5 (Stereo)", "VX Orvy EQ 5 (Stereo)", "Mono-Stereo", 0x3465356B, 2, 13,
     "Orvy EQ (Stereo)"},
    {"orvy-eq-mono", "Vantrel's Orvy EQ 5 (Mono)", "VX Orvy EQ 5 (Mono)", "Mono-Stereo", 0x32623633, 1, 13,
     "Orvy EQ"},
};

// Names the edition in test output.
void PrintTo(const SEdition& edition, std::ostream* out)
{
    *out << edition.bundle;
}

std::string BundleFolder(const SEdition& edition)
{
    return std::string(ORVY_EQ_BUNDLES_DIR) + "/" + edition.bundle + ".dpm";
}

// Must name the very file that CFBundle loads, because LoadBundle looks the loaded image up again
// by this path.
std::string BundleExecutable(const SEdition& edition)
{
    return BundleFolder(edition) + "/Contents/MacOS/" + edition.bundle;
}

// "v" encodes an empty parameter list, as in _ZN5Zolva5Audio6Plugin12CreateFilterEv. The return
// type of such a function is not part of its mangled name, so a hook whose return type changes is
// still found; the pointer types in SHooks have to be kept in step by hand.
std::string HookName(const char* hook)
{
    return MangledName({"Zolva", "Audio", "Plugin", hook}, "v");
}

// The class registry's query, Zolva::Runtime::ImplementsInterface(const char*, const char*).
typedef bool (*ImplementsInterfaceFunction)(const char*, const char*);
// PKc spells the first const char*, and S2_ refers back to it: S_ is Zolva, S0_ is Zolva::Runtime,
// S1_ is const char and S2_ is the pointer. Moving the function to a deeper or shallower namespace
// shifts that number.
const std::string kImplementsInterface = MangledName({"Zolva", "Runtime", "ImplementsInterface"}, "PKcS2_");

// Static registrations of the areas every bundle carries (foundation, math, data model): class id, interface id.
const std::pair<const char*, const char*> kRegistrations[] = {
    {Zolva::Runtime::TypeTexts::Float64Id, Zolva::Runtime::TypeTexts::Float64Id},
    {"{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}", Zolva::Math::TypeTexts::IFunctionId},         // constant function
    {"{161949FE-1A10-44e5-80F6-0B946CA65F5B}", Zolva::Runtime::TypeTexts::IDynamicPropertyValueId}, // empty value
};

// The product hooks of one loaded bundle.
struct SHooks
{
    // Each call makes a new filter, which the caller deletes.
    DSP::IFilter* (*createFilter)();
    Plugin::IPluginGUI* (*createPluginGUI)();
    const DSP::CFilterProductInfo& (*getFilterProductInfo)();
    const Plugin::CPackageInfo& (*getPackageInfo)();
    bool (*offerMonoVariant)();
    uint32_t (*getPluginID)();
    float (*getOutputRefreshRate)();
    // Returned by value, so this test and the bundle must be compiled with the same layout of the
    // structure.
    Plugin::HostAdapterSettings (*initHostAdapterSettings)();
    uint32_t (*getManufacturerCode)();
    uint32_t (*getManufacturerCodeCapitalised)();
    const char* (*getBundleIdentifierPrefix)();
    Plugin::CPluginClassID (*getPluginClassID)();

    // Has to name every pointer above: the tests call the hooks without further null checks once
    // this holds.
    bool IsComplete() const
    {
        return createFilter && createPluginGUI && getFilterProductInfo && getPackageInfo && offerMonoVariant &&
               getPluginID && getOutputRefreshRate && initHostAdapterSettings && getManufacturerCode &&
               getManufacturerCodeCapitalised && getBundleIdentifierPrefix && getPluginClassID;
    }
};

SHooks FindHooks(void* handle)
{
    // Starts uninitialised, so each member needs its lookup below; one left out would hold an
    // arbitrary value that IsComplete could take for a hook that was found.
    SHooks hooks;
    // Taking the type from the member keeps each signature in one place, the declaration in
    // SHooks.
    hooks.createFilter = FindBundleFunction<decltype(hooks.createFilter)>(handle, HookName("CreateFilter"));
    hooks.createPluginGUI = FindBundleFunction<decltype(hooks.createPluginGUI)>(handle, HookName("CreatePluginGUI"));
    hooks.getFilterProductInfo =
        FindBundleFunction<decltype(hooks.getFilterProductInfo)>(handle, HookName("GetFilterProductInfo"));
    hooks.getPackageInfo = FindBundleFunction<decltype(hooks.getPackageInfo)>(handle, HookName("GetPackageInfo"));
    hooks.offerMonoVariant =
        FindBundleFunction<decltype(hooks.offerMonoVariant)>(handle, HookName("OfferMonoVariant"));
    hooks.getPluginID = FindBundleFunction<decltype(hooks.getPluginID)>(handle, HookName("GetPluginID"));
    hooks.getOutputRefreshRate =
        FindBundleFunction<decltype(hooks.getOutputRefreshRate)>(handle, HookName("GetOutputRefreshRate"));
    hooks.initHostAdapterSettings =
        FindBundleFunction<decltype(hooks.initHostAdapterSettings)>(handle, HookName("InitHostAdapterSettings"));
    hooks.getManufacturerCode =
        FindBundleFunction<decltype(hooks.getManufacturerCode)>(handle, HookName("GetManufacturerCode"));
    hooks.getManufacturerCodeCapitalised = FindBundleFunction<decltype(hooks.getManufacturerCodeCapitalised)>(
        handle, HookName("GetManufacturerCodeCapitalised"));
    hooks.getBundleIdentifierPrefix =
        FindBundleFunction<decltype(hooks.getBundleIdentifierPrefix)>(handle, HookName("GetBundleIdentifierPrefix"));
    hooks.getPluginClassID =
        FindBundleFunction<decltype(hooks.getPluginClassID)>(handle, HookName("GetPluginClassID"));
    return hooks;
}

// Loads a bundle as a host does, through the bundle folder, once per process; null (with a test failure) when it
// cannot be loaded.
void* LoadBundle(const SEdition& edition)
{
    static std::map<std::string, void*> s_Loaded;
    // A reference into the map, so the assignment below fills the cache. After a failure the entry
    // stays null, and the next call tries again and reports the failure again.
    void*& handle = s_Loaded[edition.bundle];
    if (handle)
        return handle;
    const std::string folder = BundleFolder(edition);
    const CFStringRef path = CFStringCreateWithCString(kCFAllocatorDefault, folder.c_str(), kCFStringEncodingUTF8);
    // The last argument marks the path as a directory, which a bundle is.
    const CFURLRef url = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, path, kCFURLPOSIXPathStyle, true);
    const CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, url);
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and this function
    // has to answer one.
    EXPECT_NE(nullptr, bundle) << folder;
    if (bundle)
    {
        EXPECT_TRUE(CFBundleLoadExecutable(bundle)) << folder;
        // The loaded executable stays loaded; this handle only finds it.
        handle = dlopen(BundleExecutable(edition).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        // A successful dlopen with RTLD_NOLOAD still adds a reference, which this gives back. The
        // handle kept in the map then rests on the reference that CFBundle took when it loaded the
        // executable.
        if (handle)
            dlclose(handle);
        CFRelease(bundle);
    }
    CFRelease(url);
    CFRelease(path);
    EXPECT_NE(nullptr, handle) << BundleExecutable(edition);
    return handle;
}

// Makes comparisons go by content instead of by pointer, and keeps a null apart from an empty
// text: "(null)" never equals "".
std::string Text(const char* text)
{
    return text ? text : "(null)";
}

// "orvy_eq_dual" for the Dual edition.
std::string EditionTestName(const testing::TestParamInfo<SEdition>& info)
{
    // GoogleTest accepts only letters, digits and underscores in parameter names, hence the
    // replacement of the hyphens.
    std::string name = info.param.bundle;
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
}

// Runs in the test process itself, where a bundle stays loaded from its first use on. Its objects
// therefore live on from one test to the next, while the hooks are looked up anew for each.
class OrvyEQEditionTest : public testing::TestWithParam<SEdition>
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the bodies can use every hook
    // without checking it.
    void SetUp() override
    {
        m_Handle = LoadBundle(GetParam());
        ASSERT_NE(nullptr, m_Handle);
        m_Hooks = FindHooks(m_Handle);
        ASSERT_TRUE(m_Hooks.IsComplete()) << "a product hook is missing from " << GetParam().bundle;
    }

    void* m_Handle = nullptr;
    SHooks m_Hooks = {};
};

TEST_P(OrvyEQEditionTest, BundleFolder_HoldsTheExecutableAndAResourcesFolder)
{
    struct stat status;
    // Fatal, because status is only filled in when stat succeeds. stat follows symbolic links, so
    // a link to a regular file passes as well.
    ASSERT_EQ(0, stat(BundleExecutable(GetParam()).c_str(), &status));
    EXPECT_TRUE(S_ISREG(status.st_mode));
    ASSERT_EQ(0, stat((BundleFolder(GetParam()) + "/Contents/Resources").c_str(), &status));
    EXPECT_TRUE(S_ISDIR(status.st_mode));
}

TEST_P(OrvyEQEditionTest, ProductAndPackageInformation_AreTheEditionsOneObjectEach)
{
    const SEdition& edition = GetParam();
    const DSP::CFilterProductInfo& product = m_Hooks.getFilterProductInfo();
    // Compares addresses: two calls must answer the same object, not two equal ones.
    EXPECT_EQ(&product, &m_Hooks.getFilterProductInfo());
    EXPECT_EQ("Vantrel Audio", Text(product.GetManufacturer()));
    EXPECT_EQ(edition.productName, Text(product.GetName()));
    EXPECT_EQ("5.1", Text(product.GetVersion()));
    EXPECT_EQ("Copyright (c) Vantrel Audio. All rights reserved.", Text(product.GetCopyright()));
    EXPECT_EQ("", Text(product.GetComment()));
    EXPECT_EQ(3, product.GetCategory());
    EXPECT_EQ(edition.shortName, Text(product.GetShortName()));

    const Plugin::CPackageInfo& package = m_Hooks.getPackageInfo();
    EXPECT_EQ(&package, &m_Hooks.getPackageInfo());
    EXPECT_EQ("Vantrel Audio", Text(package.GetMakerName()));
    EXPECT_EQ("Vantrel's Orvy EQ 5", Text(package.GetPackageName()));
    EXPECT_EQ(edition.editionName, Text(package.GetEditionName()));
}

TEST_P(OrvyEQEditionTest, IdentifiersAndSettings_AreTheEditionsValues)
{
    EXPECT_EQ(GetParam().pluginId, m_Hooks.getPluginID());
    EXPECT_EQ(0x76717278u, m_Hooks.getManufacturerCode()); // 'vqrx'
    // Differs from the code above in the first byte only: 0x76 is 'v' and 0x56 is 'V', one ASCII
    // case bit (0x20) apart.
    EXPECT_EQ(0x56717278u, m_Hooks.getManufacturerCodeCapitalised()); // 'Vqrx'
    EXPECT_STREQ("com.vantrelaudio", m_Hooks.getBundleIdentifierPrefix());
    EXPECT_FALSE(m_Hooks.offerMonoVariant());
    EXPECT_EQ(50.0f, m_Hooks.getOutputRefreshRate());
    // Each edition answers a skin editor of its own, owned by the caller.
    Plugin::IPluginGUI* editor = m_Hooks.createPluginGUI();
    ASSERT_NE(nullptr, editor);
    EXPECT_STREQ("", editor->GetName());
    EXPECT_EQ(nullptr, editor->GetNativeView()) << "not open";
    delete editor;

    const Plugin::HostAdapterSettings settings = m_Hooks.initHostAdapterSettings();
    EXPECT_TRUE(settings.saveState);
    EXPECT_EQ(128, settings.maxUndoStates);
    EXPECT_TRUE(settings.processGroupFlag);
    EXPECT_TRUE(settings.reservedFlag1);
    EXPECT_FALSE(settings.rawEffectTypeIds);
    EXPECT_FALSE(settings.reservedFlag2);
    EXPECT_FALSE(settings.hostDrivenCaptureIdle);
    EXPECT_FALSE(settings.hostDrivenProgramChanges);
}

TEST_P(OrvyEQEditionTest, CreateFilter_GivesIndependentTopFiltersWithTheirOwnInformation)
{
    const SEdition& edition = GetParam();
    DSP::IFilter* first = m_Hooks.createFilter();
    DSP::IFilter* second = m_Hooks.createFilter();
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);

    for (DSP::IFilter* filter : {first, second})
    {
        const DSP::IProcessInfo& processing = filter->GetProcessInfo();
        EXPECT_EQ(edition.channels, processing.GetInputs().GetCount());
        EXPECT_EQ(edition.channels, processing.GetOutputs().GetCount());
        EXPECT_EQ(edition.inputParameters, filter->GetInputParamsInfo().GetCount());
        // The top filter names itself, not the product.
        const DSP::IConstFilterProductInfo& own = filter->GetFilterInfo();
        EXPECT_EQ(edition.filterName, Text(own.GetName()));
        // The cast brings both sides to the same base class, so the addresses compared are those
        // of the same kind of subobject.
        EXPECT_NE(static_cast<const DSP::IConstFilterProductInfo*>(&m_Hooks.getFilterProductInfo()), &own);
    }

    // Initialising one leaves the other as it was made.
    EXPECT_EQ(0, second->GetLatency());
    // The latency shows whether a filter was initialised: it is 0 on a new one and 128 after this
    // call at 44100 Hz. The second filter still answering 0 shows that the two do not share that
    // state.
    first->Initialize(44100.0, DSP::CFilterInitParams());
    EXPECT_EQ(128, first->GetLatency());
    EXPECT_EQ(0, second->GetLatency());
    delete first;
    delete second;
}

// The names come out as Editions/OrvyEQEditionTest.<test>/orvy_eq_dual and so on.
INSTANTIATE_TEST_SUITE_P(Editions, OrvyEQEditionTest, testing::ValuesIn(kEditions), EditionTestName);

// What the editions share and where they differ, as the loaded bundles answer.
TEST(OrvyEQEditions, StereoAndMonoShareTheUsersFolders_EveryEditionHasItsOwnIdentity)
{
    std::map<std::string, SHooks> hooks;
    for (const SEdition& edition : kEditions)
    {
        void* handle = LoadBundle(edition);
        ASSERT_NE(nullptr, handle);
        hooks[edition.bundle] = FindHooks(handle);
        ASSERT_TRUE(hooks[edition.bundle].IsComplete()) << edition.bundle;
    }
    // These names must match the table: operator[] would add an entry with null hooks for an
    // unknown name, and the calls below would go through null pointers.
    const SHooks& dual = hooks["orvy-eq-dual"];
    const SHooks& stereo = hooks["orvy-eq-stereo"];
    const SHooks& mono = hooks["orvy-eq-mono"];

    // Each bundle has its own objects.
    EXPECT_NE(&dual.getPackageInfo(), &stereo.getPackageInfo());
    EXPECT_NE(&stereo.getPackageInfo(), &mono.getPackageInfo());
    // Compared as text, because each bundle answers from its own package object.
    EXPECT_EQ(Text(stereo.getPackageInfo().GetPackageName()), Text(mono.getPackageInfo().GetPackageName()));
    EXPECT_EQ(Text(stereo.getPackageInfo().GetEditionName()), Text(mono.getPackageInfo().GetEditionName()));
    EXPECT_EQ(Text(dual.getPackageInfo().GetPackageName()), Text(stereo.getPackageInfo().GetPackageName()));
    EXPECT_NE(Text(dual.getPackageInfo().GetEditionName()), Text(stereo.getPackageInfo().GetEditionName()));

    std::set<uint32_t> pluginIds;
    std::set<std::string> classIds;
    std::set<uint32_t> makerCodes;
    std::set<std::string> prefixes;
    for (const auto& entry : hooks)
    {
        pluginIds.insert(entry.second.getPluginID());
        const Plugin::CPluginClassID classId = entry.second.getPluginClassID();
        // The length is given explicitly, so a zero byte inside the identifier does not cut it
        // short.
        classIds.insert(std::string(reinterpret_cast<const char*>(classId.bytes), sizeof(classId.bytes)));
        makerCodes.insert(entry.second.getManufacturerCode());
        prefixes.insert(Text(entry.second.getBundleIdentifierPrefix()));
    }
    // A set drops duplicates, so 3 means that no two editions share a value, and 1 below means
    // that all three answer the same.
    EXPECT_EQ(3u, pluginIds.size());
    EXPECT_EQ(3u, classIds.size());
    EXPECT_EQ(1u, makerCodes.size());
    EXPECT_EQ(1u, prefixes.size());
}

// Run in a new process, where no bundle is loaded yet: loads the bundle with dlopen and checks that its static
// initialisers ran (product information built, the areas' classes registered) and that loading it opened or
// created no file or folder, started no thread and did not start the application's windowing. Exits 0 when all
// holds, else prints what failed and exits 1.
void LoadFreshAndCheck(const SEdition& edition)
{
    // Failures are counted and printed instead of asserted, because the parent process sees only
    // the exit code and the error output. Most checks go on after a failure, so one run can report
    // several.
    int failures = 0;
    const auto fail = [&failures](const std::string& what) {
        std::fprintf(stderr, "%s\n", what.c_str());
        ++failures;
    };
    const std::string path = BundleExecutable(edition);
    // Static initialisers run only at the first load. Were the bundle already present, the dlopen
    // below would do nothing to watch and the counts would prove nothing.
    if (dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD))
    {
        std::fprintf(stderr, "%s was already loaded\n", path.c_str());
        std::exit(1);
    }
    // Taken before arming, and again only after disarming: listing /proc/self/task opens a folder,
    // which the watch would count as a file access of the bundle.
    const int threadsBefore = CountProcessThreads();
    ArmLoadWatch();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    const CLoadWatchCounts counts = DisarmLoadWatch();
    const int threadsAfter = CountProcessThreads();
    if (!handle)
    {
        std::fprintf(stderr, "dlopen failed: %s\n", dlerror());
        std::exit(1);
    }

    if (counts.files != 0)
        fail("loading opened or created " + std::to_string(counts.files) + " files or folders, the first " +
             counts.firstPath);
    // The two measures complement each other. A thread that starts and ends during the load leaves
    // the totals equal, say 1 before and 1 after, but is counted by the watch; one started by a
    // call the watch does not see still shows in the totals if it is running.
    if (counts.threads != 0 || threadsAfter != threadsBefore)
        fail("loading started " + std::to_string(counts.threads) + " threads (" + std::to_string(threadsBefore) +
             " before, " + std::to_string(threadsAfter) + " after)");
    typedef unsigned char (*IsApplicationLoadedFunction)(); // BOOL
    // Looked up by its plain name, so the function needs C linkage. If it is missing, that counts
    // as a failure, since the question about windowing could not be answered.
    const auto isApplicationLoaded =
        reinterpret_cast<IsApplicationLoadedFunction>(dlsym(handle, "CocoaStandInIsApplicationLoaded"));
    if (!isApplicationLoaded)
        fail("the bundle does not use the Cocoa stand-in");
    else if (isApplicationLoaded())
        fail("loading started the application's windowing");

    const auto getFilterProductInfo =
        FindBundleFunction<const DSP::CFilterProductInfo& (*)()>(handle, HookName("GetFilterProductInfo"));
    if (!getFilterProductInfo)
        fail("no GetFilterProductInfo");
    else if (Text(getFilterProductInfo().GetName()) != edition.productName)
        fail("the product information is \"" + Text(getFilterProductInfo().GetName()) + "\"");
    // Found through the handle, so that the registry asked is the one this bundle carries.
    const auto implementsInterface = FindBundleFunction<ImplementsInterfaceFunction>(handle, kImplementsInterface);
    if (!implementsInterface)
        fail("no class registry");
    else
        for (const auto& registration : kRegistrations)
            if (!implementsInterface(registration.first, registration.second))
                fail(std::string("not registered: ") + registration.first + "-" + registration.second);
    // EXPECT_EXIT needs the process to end here; merely returning would fail the test. std::exit
    // also runs the static destructors, so a crash during teardown gives a different exit status
    // and fails the test too.
    std::exit(failures == 0 ? 0 : 1);
}

// Kept apart from OrvyEQEditionTest, whose SetUp loads the bundle. The new process runs the
// fixture's SetUp as well, so LoadFreshAndCheck would find the bundle loaded and exit with 1.
class OrvyEQBundleLoadTest : public testing::TestWithParam<SEdition>
{
};

TEST_P(OrvyEQBundleLoadTest, Loading_RunsStaticInitialisersAndTouchesNoThreadWindowOrFile)
{
    // A new process for each bundle: the threadsafe style runs the test again in a fresh executable.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The empty pattern matches any error output, so the exit code alone decides; the messages
    // printed by the child appear in the failure report.
    EXPECT_EXIT(LoadFreshAndCheck(GetParam()), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Editions, OrvyEQBundleLoadTest, testing::ValuesIn(kEditions), EditionTestName);

} // namespace
} // namespace OrvyEQBundleTests
