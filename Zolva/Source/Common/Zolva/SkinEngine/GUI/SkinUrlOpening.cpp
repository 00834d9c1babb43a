// The skin user-interface side gives the skin engine the platform's way of opening documents and web addresses
// (the "OpenUrl" function action), when it is loaded.

#include "Zolva/Core/System/OpenWithApplication.h"
#include "Zolva/SkinEngine/Actions/UrlOpener.h"

namespace Zolva {
namespace AppEngine {

namespace {

const bool s_SkinUrlOpenerInstalled = (RegisterUrlOpener(&System::OpenWithApplication), true);

} // namespace

} // namespace AppEngine
} // namespace Zolva
