/*
 * Loads a bundle built for these tests, calls a function found in it, and checks that unusable
 * names, handles and paths give null. A handle goes through load, lookup and release, and
 * releasing it leaves the code loaded.
 */
#include "Zolva/Core/System/BundleLoading.h"

#include "Support/TemporaryFolder.h"

#include <CoreFoundation/CFBundle.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace {

using namespace Zolva::System;

TEST(BundleLoading, TestBundle_LoadsFindsItsEntryAndIsReleased)
{
    const BundleHandle bundle = LoadBundle(ZOLVA_TEST_BUNDLE_PATH);
    ASSERT_NE(nullptr, bundle);
    EXPECT_TRUE(CFBundleIsExecutableLoaded(reinterpret_cast<CFBundleRef>(bundle)));
    typedef int (*Entry)(int);
    // The lookup result carries no signature, so the cast must match the function in the bundle;
    // 41 in and 42 out shows that the right code was reached.
    const Entry entry = reinterpret_cast<Entry>(GetBundleFunction(bundle, "TestBundleEntry"));
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(42, entry(41));
    EXPECT_EQ(nullptr, GetBundleFunction(bundle, "NoSuchEntry"));
    EXPECT_EQ(nullptr, GetBundleFunction(bundle, nullptr));
    // The bytes C0 AF are not valid UTF-8, so this covers a name that has no text form, unlike
    // "NoSuchEntry", which is merely absent.
    EXPECT_EQ(nullptr, GetBundleFunction(bundle, "Test\xC0\xAF"));
    EXPECT_EQ(nullptr, GetBundleFunction(nullptr, "TestBundleEntry"));
    ReleaseBundle(bundle);

    // The bundle stays loaded: loading it again finds it so.
    EXPECT_TRUE(CFBundleIsExecutableLoaded(reinterpret_cast<CFBundleRef>(bundle)));
    const BundleHandle again = LoadBundle(ZOLVA_TEST_BUNDLE_PATH);
    EXPECT_EQ(bundle, again);
    EXPECT_EQ(entry, reinterpret_cast<Entry>(GetBundleFunction(again, "TestBundleEntry")));
    ReleaseBundle(again);
    ReleaseBundle(nullptr);
}

TEST(BundleLoading, NoBundleOrNoLoadableExecutable_GivesNull)
{
    TemporaryFolder folder;
    const std::string empty = folder / "Empty.dpm";
    const std::string broken = folder / "Broken.dpm";
    // Both folders get the bundle layout, one level at a time because mkdir creates no parents.
    // Empty.dpm stays without an executable, while Broken.dpm gets a text file where its
    // executable belongs.
    for (const std::string& bundle : {empty, broken})
    {
        mkdir(bundle.c_str(), 0700);
        mkdir((bundle + "/Contents").c_str(), 0700);
        mkdir((bundle + "/Contents/MacOS").c_str(), 0700);
    }
    std::ofstream(broken + "/Contents/MacOS/Broken") << "not a shared object";
    std::ofstream(folder / "file.dpm") << "x";

    EXPECT_EQ(nullptr, LoadBundle(nullptr));
    EXPECT_EQ(nullptr, LoadBundle(""));
    EXPECT_EQ(nullptr, LoadBundle("\xFF\xFE"));
    EXPECT_EQ(nullptr, LoadBundle((folder / "missing.dpm").c_str()));
    EXPECT_EQ(nullptr, LoadBundle((folder / "file.dpm").c_str()));
    // Capturing keeps anything printed to stderr by these two failed loads out of the test output;
    // the captured text is dropped unchecked.
    testing::internal::CaptureStderr();
    EXPECT_EQ(nullptr, LoadBundle(empty.c_str()));
    EXPECT_EQ(nullptr, LoadBundle(broken.c_str()));
    testing::internal::GetCapturedStderr();
}

} // namespace
