#pragma once

namespace Zolva {
namespace AppEngine {

// A set of model-object ids: which objects a skin requires, which a model exposes, which are persistent. Adding an
// id also adds every dotted prefix of it; entries with '*' are patterns that match whole ids. Case-sensitive.
class ISkinModelExposure
{
public:
    // Adds the id and each of its prefixes that ends before a '.'; a null or empty id adds nothing.
    virtual void Add(const char* id) = 0;
    // True when the id was added (as an id or a prefix) or matches a pattern; false for a null id.
    virtual bool Contains(const char* id) const = 0;
    virtual ~ISkinModelExposure() {}
};

} // namespace AppEngine
} // namespace Zolva
