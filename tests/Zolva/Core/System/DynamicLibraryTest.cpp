/*
 * Checks opening a shared library, looking up a symbol and closing it, together with the error
 * text that a failure leaves behind.
 */
#include "Zolva/Core/System/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Zolva::System;

std::string TakeError()
{
    char* error = nullptr;
    GetLibraryError(error);
    std::unique_ptr<char[]> owner(error);
    return error ? error : "<none>";
}

TEST(DynamicLibrary, OpenSymbolClose_WorkOnASharedLibrary)
{
    // Discards an error left by earlier code.
    TakeError();
    void* library = OpenLibrary(ZOLVA_TEST_LIBRARY_PATH);
    ASSERT_NE(nullptr, library);
    typedef int (*Answer)();
    const Answer answer = reinterpret_cast<Answer>(GetLibrarySymbol(library, "ZolvaTestLibraryAnswer"));
    ASSERT_NE(nullptr, answer);
    EXPECT_EQ(42, answer());
    EXPECT_EQ("<none>", TakeError());

    EXPECT_EQ(nullptr, GetLibrarySymbol(library, "NoSuchSymbol"));
    EXPECT_NE(std::string::npos, TakeError().find("NoSuchSymbol"));
    EXPECT_EQ("<none>", TakeError());
    EXPECT_EQ(0, CloseLibrary(library));
}

TEST(DynamicLibrary, Failures_GiveNullAndAnExplanation)
{
    EXPECT_EQ(nullptr, OpenLibrary("/nonexistent/libnothing.so"));
    EXPECT_NE(std::string::npos, TakeError().find("libnothing.so"));
    EXPECT_EQ(nullptr, OpenLibrary(nullptr));
    EXPECT_EQ(nullptr, OpenLibrary(""));
    // A null library finds nothing, even for a name that the process itself has.
    EXPECT_EQ(nullptr, GetLibrarySymbol(nullptr, "malloc"));
    EXPECT_EQ(-1, CloseLibrary(nullptr));
}

} // namespace
