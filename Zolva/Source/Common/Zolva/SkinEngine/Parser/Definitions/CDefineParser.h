#pragma once

#include "Zolva/Core/CoreUtilities/CCharEquals.h"
#include "Zolva/Core/CoreUtilities/CCharStringHash.h"
#include "Zolva/Core/Serialization/ISerializable.h"

#include <boost/unordered_map.hpp>

namespace Zolva {
namespace Containers {
class CNamedAttributes;
class IConstNamedAttributes;
class INamedAttributes;
}
namespace Core {
class IMessageLog;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

// The element definitions of the skin parser's preprocessor: inside DEFINE each element gives its own name to the
// element named by its "base_type" attribute, with its other attributes as defaults; UNDEFINE removes them. A
// definition holds every attribute of the defining element, "base_type" included. Messages go to the log (level
// 0); without a log nothing is reported. Definitions live for one parse. Used by the thread that parses.
//
// Stored form: "itemsCount" (int) and each definition as the object "item0", "item1", ...: a named pointer, "name"
// (the defined element) and "value" (the attribute set's stored form). Writing stops, false, at the first item that
// fails. Reading needs "itemsCount"; each item becomes a definition (replacing one of the same name); it stops,
// false, at the first item that cannot be read. Stored definitions are not removed first.
class CDefineParser : public virtual Zolva::Serialization::ISerializable
{
public:
    explicit CDefineParser(Zolva::Core::IMessageLog* log);
    ~CDefineParser() override;
    CDefineParser(const CDefineParser&) = delete;
    CDefineParser& operator=(const CDefineParser&) = delete;

    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override;
    // Defines the name (CreateDefinition). A name already defined loses its definition first and then warns
    // "<name>: this element has already been defined. The new definition overrides the previous one."
    virtual void AddDefinition(const char* name, const Zolva::Containers::IConstNamedAttributes& attributes);
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override;
    // Stores a copy of the attributes under the name. Refused with an Error when "base_type" is absent
    // ("<name>: invalid definition, the mandatory 'base_type' attribute is not defined") or equals the name
    // ("<name>: base_type cannot be the same as the defined element name.").
    virtual void CreateDefinition(const char* name, const Zolva::Containers::IConstNamedAttributes& attributes);

    // Removes every definition.
    void Clear();
    // For a defined name: sets each attribute of the definition that the element does not carry (its own win)
    // and answers the base type. Null, the attributes untouched, for a name that is not defined.
    const char* ResolveDefinition(const char* name, Zolva::Containers::INamedAttributes& attributes) const;
    // The definition's base type, or null. Valid until that definition is removed.
    const char* GetBaseType(const char* name) const;
    // Removes the definition of the name; an undefined name is ignored.
    void RemoveDefinition(const char* name);
    int GetCount() const { return static_cast<int>(m_Definitions.size()); }

private:
    typedef boost::unordered_map<const char*, Zolva::Containers::CNamedAttributes*,
                                 Zolva::CoreUtilities::CCharStringHash, Zolva::CoreUtilities::CCharEquals>
        Definitions;

    // Stores the set (owned) under a copy of the name, replacing a definition of that name.
    void StoreDefinition(const char* name, Zolva::Containers::CNamedAttributes* attributes);

    Zolva::Core::IMessageLog* m_pLog;
    Definitions m_Definitions;
};

} // namespace AppEngine
} // namespace Zolva
