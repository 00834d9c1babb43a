#pragma once

#include "Zolva/Core/Containers/INamedAttributes.h"
#include "Zolva/Core/CoreUtilities/CCharEquals.h"
#include "Zolva/Core/CoreUtilities/CCharStringHash.h"
#include "Zolva/Core/Core/Strings/CCharString.h"

#include <boost/unordered_map.hpp>

namespace Zolva {
namespace Containers {

// The framework's property bag: a hash map from names to text values (skin element attributes, preprocessor
// variables, stream contexts). Names are unique, compared byte for byte (case-sensitive), hashed with 32-bit
// FNV-1a; the maximum load factor is 1.0. The set owns a private copy of every name (new[]) and every value.
// The names and values iterators walk the map's node order (neither sorted nor insertion order), both in the
// same order, so they can be stepped together; the texts they hand out stay valid until their entry is removed
// or (for a value) changed. Iterators must not outlive the set nor be used across an insertion, a removal or a
// Clear. No locking: one thread at a time.
class CNamedAttributes : public virtual INamedAttributes
{
public:
    CNamedAttributes();
    CNamedAttributes(const CNamedAttributes& other);
    explicit CNamedAttributes(const IConstNamedAttributes& other);
    // Clear, then copies every pair of the source (assigning a set to itself changes nothing).
    CNamedAttributes& operator=(const CNamedAttributes& other);
    CNamedAttributes& operator=(const IConstNamedAttributes& other);
    ~CNamedAttributes() override;

    // IConstNamedAttributes. GetValue gives null for a null or absent name, "" for an empty value.
    const char* GetValue(const char* name) const override;
    IConstValueIterator<char const*>* CreateNamesIterator() const override;
    IConstValueIterator<char const*>* CreateValuesIterator() const override;

    // INamedAttributes.
    void SetValue(const char* name, const char* value) override;
    void RemoveValue(const char* name) override;
    // Empties the map; its bucket storage stays allocated.
    void Clear() override;

    // The number of names.
    virtual int GetCount() const;

private:
    typedef boost::unordered_map<const char*, Zolva::Core::CCharString, Zolva::CoreUtilities::CCharStringHash,
                                 Zolva::CoreUtilities::CCharEquals>
        Map;

    // Walks the source's names and values together and sets each pair.
    void CopyFrom(const IConstNamedAttributes& source);

    Map m_Values;
};

} // namespace Containers
} // namespace Zolva
