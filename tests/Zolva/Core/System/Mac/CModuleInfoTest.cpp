/*
 * Checks how CModuleInfo turns an address into the path, file name and base address of the module
 * that contains it. The cases cover a library opened by the test, addresses that belong to no
 * module, the framework's own library, and copies.
 */
#include "Zolva/Core/System/CModuleInfo.h"
#include "Zolva/Core/System/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

using Zolva::System::CModuleInfo;

std::string MainExecutable()
{
    char path[PATH_MAX];
    return realpath("/proc/self/exe", path) ? path : "";
}

TEST(CModuleInfo, AddressInASharedLibrary_NamesThatLibrary)
{
    void* library = Zolva::System::OpenLibrary(ZOLVA_TEST_LIBRARY_PATH);
    ASSERT_NE(nullptr, library);
    void* symbol = Zolva::System::GetLibrarySymbol(library, "ZolvaTestLibraryAnswer");
    ASSERT_NE(nullptr, symbol);

    const CModuleInfo info(symbol);
    EXPECT_STREQ("libZolvaTestLibrary.so", info.GetFileName());
    EXPECT_EQ(std::string(ZOLVA_TEST_LIBRARY_PATH), info.GetPath());
    Dl_info loader;
    // Unlike most C calls, dladdr returns zero on failure. The library has to stay open until this
    // comparison is done, since only a mapped module can be found by address.
    ASSERT_NE(0, dladdr(symbol, &loader));
    EXPECT_EQ(loader.dli_fbase, info.GetBaseAddress());
    EXPECT_EQ(0, Zolva::System::CloseLibrary(library));
}

TEST(CModuleInfo, UnknownAddress_FallsBackToTheMainExecutable)
{
    int local = 0;
    // Neither null nor a stack address lies in a module. The fallback fills in the path but leaves
    // the base address null, which distinguishes it from a real match.
    const void* addresses[] = {nullptr, &local};
    for (const void* address : addresses)
    {
        const CModuleInfo info(address);
        EXPECT_EQ(MainExecutable(), info.GetPath());
        EXPECT_STREQ("ZolvaCoreMacTests", info.GetFileName());
        EXPECT_EQ(nullptr, info.GetBaseAddress());
    }
    EXPECT_EQ(MainExecutable(), CModuleInfo().GetPath());
}

TEST(CModuleInfo, GetModuleOfNull_IsTheFrameworkLibraryNotTheHost)
{
    // Null means the framework library here, whereas the constructor takes it as the main
    // executable.
    const CModuleInfo info = CModuleInfo::GetModuleOf(nullptr);
    EXPECT_STREQ(ZOLVA_LIBRARY_FILE_NAME, info.GetFileName());
    EXPECT_NE(nullptr, info.GetBaseAddress());
}

TEST(CModuleInfo, Copies_OwnTheirPath)
{
    CModuleInfo original = CModuleInfo::GetModuleOf(nullptr);
    const CModuleInfo copy(original);
    CModuleInfo assigned;
    assigned = copy;
    // Overwriting the source shows that neither copy still refers to its path.
    original = CModuleInfo();
    EXPECT_STREQ(ZOLVA_LIBRARY_FILE_NAME, copy.GetFileName());
    EXPECT_STREQ(ZOLVA_LIBRARY_FILE_NAME, assigned.GetFileName());
    EXPECT_EQ(copy.GetBaseAddress(), assigned.GetBaseAddress());
    // This compares pointers, not text: both hold the same path, but in separate buffers.
    EXPECT_NE(copy.GetPath(), assigned.GetPath());
}

} // namespace
