#include "CocoaStandIn/Settings.h"

#include <list>
#include <mutex>
#include <string>

namespace {

std::mutex s_Mutex;
// Every program name ever set, so that a text handed out stays valid after a later change.
std::list<std::string> s_Names;
const char* s_Current = "xdg-open";

} // namespace

extern "C" const char* CocoaStandInGetDocumentOpener(void)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    return s_Current;
}

extern "C" void CocoaStandInSetDocumentOpener(const char* program)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    if (!program || !*program)
    {
        s_Current = "xdg-open";
        return;
    }
    for (const std::string& name : s_Names)
        if (name == program)
        {
            s_Current = name.c_str();
            return;
        }
    s_Names.push_back(program);
    s_Current = s_Names.back().c_str();
}
