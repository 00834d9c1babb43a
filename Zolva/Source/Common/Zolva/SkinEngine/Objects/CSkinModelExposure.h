#pragma once

#include "Zolva/Core/CoreUtilities/CCharEquals.h"
#include "Zolva/Core/CoreUtilities/CCharStringHash.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/Objects/ISkinModelExposure.h"

#include <boost/unordered_set.hpp>

#include <set>

namespace Zolva {
namespace AppEngine {

// The id set of skin models: exact ids in a hash set (the set's own copies), and the entries containing '*' as
// patterns, each kept once. Add splits the id at every '.' (consecutive dots give empty parts, which count) and
// stores the cumulative prefixes "a", "a.b", "a.b.c"; so requiring "window.opacity" requires "window" too, and
// adding "list.*" stores "list" and the pattern "list.*". In a pattern '*' matches any run of characters, the empty
// run included; every other character matches itself (no other wildcard, no escape); "*" matches every id.
//
// It only grows between Clear calls. Not copyable. Not synchronised: used on its owner's thread.
class CSkinModelExposure : public virtual ISkinModelExposure
{
public:
    CSkinModelExposure();
    CSkinModelExposure(const CSkinModelExposure&) = delete;
    CSkinModelExposure& operator=(const CSkinModelExposure&) = delete;
    ~CSkinModelExposure() override;

    void Add(const char* id) override;
    // Exact ids first; then the patterns in order until one matches.
    bool Contains(const char* id) const override;
    // Empties the ids and the patterns.
    void Clear();

private:
    // Stores the first `length` characters of `id` as an exact id or a pattern, unless present.
    void Store(const char* id, int length);

    typedef boost::unordered_set<const char*, CoreUtilities::CCharStringHash, CoreUtilities::CCharEquals> Ids;
    Ids m_Ids;
    std::set<Core::CCharString> m_Patterns;
    // The pattern "*" is among the patterns.
    bool m_MatchesEverything;
};

} // namespace AppEngine
} // namespace Zolva
