/*
 * Tests reading 'thng' resources through the Resource Manager calls, from a prepared bundle and
 * from ones made in a temporary folder, and the refusal to create a Carbon view without a
 * component. NewResourceBundle turns a folder into a bundle, and opening its resource map makes
 * that file the current one. ThingWords reads whatever file is current, so it has to run between
 * opening and closing the map.
 */
#include <AudioUnit/AUCarbonView.h>
#include <AudioUnit/Resources.h>
#include <CoreFoundation/CFBundle.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "Support/TemporaryFolder.h"

namespace {

const ResType kThing = 0x74686e67; // 'thng'

CFBundleRef NewResourceBundle(const std::string& folder)
{
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(folder.c_str()),
                                                           static_cast<CFIndex>(folder.size()), true);
    // The caller owns the bundle and must release it; the URL is dropped here whether or not a
    // bundle was made.
    CFBundleRef bundle = url ? CFBundleCreate(nullptr, url) : nullptr;
    if (url)
        CFRelease(url);
    return bundle;
}

// The words of each 'thng' resource of the current file.
std::vector<std::vector<uint32_t>> ThingWords()
{
    std::vector<std::vector<uint32_t>> result;
    const SInt16 count = Count1Resources(kThing);
    for (SInt16 i = 1; i <= count; ++i)
    {
        Handle resource = Get1IndResource(kThing, i);
        EXPECT_NE(nullptr, resource);
        // EXPECT_NE records the failure but does not stop, so a null handle must be skipped before
        // it is used.
        if (!resource)
            continue;
        // Locking keeps the block from moving while its address is read.
        HLock(resource);
        // Only whole four-byte words count: 20 bytes give 5 words, and left-over bytes are
        // dropped.
        std::vector<uint32_t> words(static_cast<size_t>(GetHandleSize(resource)) / 4);
        if (!words.empty())
            std::memcpy(words.data(), *resource, words.size() * 4);
        HUnlock(resource);
        ReleaseResource(resource);
        result.push_back(words);
    }
    return result;
}

} // namespace

TEST(AUResourceManager, TheBundlesThingsAreItsResourcesInFileOrder)
{
    CFBundleRef bundle = NewResourceBundle(AU_TEST_BUNDLE);
    ASSERT_NE(nullptr, bundle);
    const ResFileRefNum file = CFBundleOpenBundleResourceMap(bundle);
    ASSERT_NE(kResFileNotOpened, file);
    EXPECT_EQ(file, CurResFile());
    UseResFile(file);
    EXPECT_EQ(noErr, ResError());
    const std::vector<std::vector<uint32_t>> things = ThingWords();
    // A wrong count stops the test here, so things[0] and things[5] below exist.
    ASSERT_EQ(6u, things.size());
    // A whole entry is a component description: type, subtype, manufacturer, flags and mask.
    const std::vector<uint32_t> gain = {0x61756678, 0x5467616E, 0x5A6C7661, 0, 0};
    EXPECT_EQ(gain, things[0]);
    EXPECT_EQ(0x61757677u, things[5][0]); // 'auvw'
    EXPECT_EQ(0, Count1Resources(0x53545220)); // no other types
    // Valid indexes run from 1 to 6, so 7 and 0 lie just outside.
    EXPECT_EQ(nullptr, Get1IndResource(kThing, 7));
    EXPECT_EQ(resNotFound, ResError());
    EXPECT_EQ(nullptr, Get1IndResource(kThing, 0));
    // Closing should leave no current file, so the count falls to 0 and the old reference number
    // is refused.
    CFBundleCloseBundleResourceMap(bundle, file);
    EXPECT_EQ(kResFileNotOpened, CurResFile());
    EXPECT_EQ(0, Count1Resources(kThing));
    EXPECT_EQ(resFNotFound, ResError());
    UseResFile(file);
    EXPECT_EQ(resFNotFound, ResError());
    CFRelease(bundle);
}

TEST(AUResourceManager, ShortEntriesGiveShortResourcesAndAMissingFileNoMap)
{
    TemporaryFolder folder;
    const std::string bundle = folder.Path() + "/Short.component";
    ASSERT_EQ(0, std::system(("mkdir -p '" + bundle + "/Contents/Resources'").c_str()));
    {
        // The inner block closes the stream, so the text is written out before the map is opened.
        std::ofstream file(bundle + "/Contents/Resources/Short.rsrc");
        file << "# comment\nthng aufx Abcd\nthng\nthng aufx TooLong Mfct\nrsrc aufx Abcd Mfct Entry\n"
                "thng aumu Efgh Mfct Entry Name\n";
    }
    CFBundleRef handle = NewResourceBundle(bundle);
    const ResFileRefNum file = CFBundleOpenBundleResourceMap(handle);
    ASSERT_NE(kResFileNotOpened, file);
    const std::vector<std::vector<uint32_t>> things = ThingWords();
    ASSERT_EQ(4u, things.size());
    // Expected words by line: aufx Abcd gives 2, a bare thng 0, TooLong ends its entry after aufx
    // at 1, and the last entry has 5 with flags and mask. The comment and rsrc lines add no entry.
    const size_t sizes[] = {2, 0, 1, 5};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(sizes[i], things[i].size()) << i;
    // A handle that is not a resource is refused.
    Handle other = NewHandle(4);
    ReleaseResource(other);
    EXPECT_EQ(resNotFound, ResError());
    DisposeHandle(other);
    CFBundleCloseBundleResourceMap(handle, file);
    CFRelease(handle);

    const std::string empty = folder.Path() + "/Empty.component";
    ASSERT_EQ(0, std::system(("mkdir -p '" + empty + "'").c_str()));
    CFBundleRef emptyHandle = NewResourceBundle(empty);
    EXPECT_EQ(kResFileNotOpened, CFBundleOpenBundleResourceMap(emptyHandle));
    EXPECT_EQ(resFNotFound, ResError());
    CFRelease(emptyHandle);
    EXPECT_EQ(kResFileNotOpened, CFBundleOpenBundleResourceMap(nullptr));
}

TEST(AUCarbonViewCall, NeedsAViewComponent)
{
    ControlRef control = nullptr;
    EXPECT_EQ(badComponentInstance, AudioUnitCarbonViewCreate(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                              &control));
}
