#pragma once

namespace Zolva {
namespace AppEngine {

// The replay of one recorded template into an element sink, with the arguments it was made with. Owned by
// whoever instantiated it, and destroyed before its template. Used by the thread that parses.
class IParsedTemplateInstance
{
public:
    // Replays the template's body (the recorded root element itself never): from the start on the first call,
    // from where it stopped on a later one. True when the replay is complete, false when it stopped at the
    // inner-content placeholder.
    virtual bool Run() = 0;
    // *out receives a new[] copy of the text with the instance's arguments substituted ('$NAME$').
    virtual void ExpandVariables(const char* text, char** out) = 0;
    virtual ~IParsedTemplateInstance() {}
};

} // namespace AppEngine
} // namespace Zolva
