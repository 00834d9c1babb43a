/*
 * Keeps one process-wide opener in an atomic, which registration exchanges and opening reads.
 */
#include "Zolva/SkinEngine/Actions/UrlOpener.h"

#include <atomic>

namespace Zolva {
namespace AppEngine {

namespace {

std::atomic<UrlOpenerFunction>& SkinEngineUrlOpener()
{
    static std::atomic<UrlOpenerFunction> s_Opener(nullptr);
    return s_Opener;
}

} // namespace

UrlOpenerFunction RegisterUrlOpener(UrlOpenerFunction opener)
{
    return SkinEngineUrlOpener().exchange(opener);
}

UrlOpenerFunction GetUrlOpener()
{
    return SkinEngineUrlOpener().load();
}

bool OpenUrlWithDefaultApplication(const char* url)
{
    // Loaded once into a local, so that a concurrent exchange to null cannot fall between the test
    // and the call.
    const UrlOpenerFunction opener = GetUrlOpener();
    return opener && opener(url, nullptr);
}

} // namespace AppEngine
} // namespace Zolva
