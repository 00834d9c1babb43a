/*
 * Keeps the document opener's name in one process-wide text setting that starts out as "xdg-open".
 */
#include "CocoaStandIn/ApplicationSettings.h"
#include "TextSetting.h"

namespace {

CocoaStandIn::CTextSetting s_DocumentOpener("xdg-open");

} // namespace

extern "C" const char* CocoaStandInGetDocumentOpener(void)
{
    return s_DocumentOpener.Get();
}

extern "C" void CocoaStandInSetDocumentOpener(const char* program)
{
    s_DocumentOpener.Set(program);
}
