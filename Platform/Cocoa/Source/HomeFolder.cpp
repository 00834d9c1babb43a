/*
 * Keeps the home folder override in one process-wide text setting whose default is null.
 */
#include "CocoaStandIn/Settings.h"
#include "TextSetting.h"

namespace {

CocoaStandIn::CTextSetting s_HomeFolder(nullptr);

} // namespace

extern "C" const char* CocoaStandInGetHomeFolder(void)
{
    return s_HomeFolder.Get();
}

extern "C" void CocoaStandInSetHomeFolder(const char* folder)
{
    s_HomeFolder.Set(folder);
}
