#include "Zolva/SkinEngine/Parser/XercesPlatform.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

namespace Zolva {
namespace AppEngine {

namespace {

bool InitializeOnce()
{
    try
    {
        xercesc::XMLPlatformUtils::Initialize("en_US");
        return true;
    }
    catch (...)
    {
        return false;
    }
}

} // namespace

bool InitializeXercesPlatform()
{
    // A function-local static is initialised exactly once, the other threads waiting for it.
    static const bool s_Initialized = InitializeOnce();
    return s_Initialized;
}

} // namespace AppEngine
} // namespace Zolva
