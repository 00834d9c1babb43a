/*
 * Answers the product hooks, partly with fixed values and partly from the single setup that
 * TestProductSetup holds. Filter, editor, settings and mono offer are read from it at each call,
 * so a test must change it before the call that should see the change. Names, codes and the
 * refresh rate stay the same whatever the setup says.
 */
#include "ZolvaExt/RTASPlugin/Support/TestProduct.h"

#include "Zolva/Audio/DSP/CFilterProductInfo.h"
#include "Zolva/Audio/Plugin/Paths/CPackageInfo.h"
#include "Zolva/Audio/Plugin/ProductHooks.h"

#include "RTAS/RTASTypes.h"

namespace ZolvaTest {

STestProductSetup& TestProductSetup()
{
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static STestProductSetup s_Setup;
    return s_Setup;
}

} // namespace ZolvaTest

namespace Zolva {
namespace Audio {
namespace Plugin {

DSP::IFilter* CreateFilter()
{
    return new ZolvaTest::CRTASTestFilter(ZolvaTest::TestProductSetup().filter);
}

IPluginGUI* CreatePluginGUI()
{
    const auto& editor = ZolvaTest::TestProductSetup().editor;
    return editor ? editor() : nullptr;
}

const DSP::CFilterProductInfo& GetFilterProductInfo()
{
    static const DSP::CFilterProductInfo s_Info("Vantrel Audio", "Vantrel's Orvy EQ 5 (Mono)", "5.1", "(c)", "", 3,
                                                "VX Orvy EQ 5 (Mono)");
    return s_Info;
}

const CPackageInfo& GetPackageInfo()
{
    static const CPackageInfo s_Info("Vantrel Audio", "RTAS Adapter Test", "Test");
    return s_Info;
}

bool OfferMonoVariant()
{
    return ZolvaTest::TestProductSetup().offerMono;
}

uint32_t GetPluginID()
{
    return RTASFourCC("tst1");
}

float GetOutputRefreshRate()
{
    return 50.0f;
}

HostAdapterSettings InitHostAdapterSettings()
{
    return ZolvaTest::TestProductSetup().settings;
}

uint32_t GetManufacturerCode()
{
    return RTASFourCC("vqrx");
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
