#pragma once

#include "Zolva/Core/Serialization/ISerializable.h"

namespace Zolva {
namespace AppEngine {

class IParsedTemplate;

// The templates of a recorder by name. Used by the thread that parses.
class IParsedTemplatesMap : public virtual Zolva::Serialization::ISerializable
{
public:
    // The template of that name, still owned by the map; null when there is none.
    virtual IParsedTemplate* Find(const char* name) const = 0;
    // Takes the template of that name out of the map and hands it to the caller; null when there is none.
    virtual IParsedTemplate* Remove(const char* name) = 0;
};

} // namespace AppEngine
} // namespace Zolva
