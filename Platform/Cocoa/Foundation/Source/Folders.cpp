/*
 * Keeps the two folder overrides in process-wide settings that start out null, so the defaults
 * apply until a setter is called; each accessor pair shares one setting.
 */
#include "CocoaStandIn/Settings.h"
#include "TextSetting.h"

namespace {

CocoaStandIn::CTextSetting s_HomeFolder(nullptr);
CocoaStandIn::CTextSetting s_TemporaryFolder(nullptr);

} // namespace

extern "C" const char* CocoaStandInGetHomeFolder(void)
{
    return s_HomeFolder.Get();
}

extern "C" void CocoaStandInSetHomeFolder(const char* folder)
{
    s_HomeFolder.Set(folder);
}

extern "C" const char* CocoaStandInGetTemporaryFolder(void)
{
    return s_TemporaryFolder.Get();
}

extern "C" void CocoaStandInSetTemporaryFolder(const char* folder)
{
    s_TemporaryFolder.Set(folder);
}
