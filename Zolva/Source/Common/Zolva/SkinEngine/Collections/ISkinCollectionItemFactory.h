#pragma once

#include "Zolva/Core/Containers/IConstCount.h"

namespace Zolva {
namespace Containers {
class IConstNamedAttributes;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class ISkinCollectionItem;

// Builds and tears down the items of one skin collection; the collection decides which, in which order. A resize
// is bracketed by BeginResize and EndResize with the same delta (new count - old count): growing, BeginResize
// makes the new places and CreateItem fills each of them; shrinking, DestroyItem empties the places from the new
// count up and EndResize drops them. GetCount is the number of places. The factory owns its items; it is owned
// by its collection, which destroys every item before the factory. Used on the skin model's thread.
class ISkinCollectionItemFactory : public virtual Containers::IConstCount
{
public:
    ~ISkinCollectionItemFactory() override {}
    virtual void BeginResize(int delta) = 0;
    // Builds the item of the place from the template, with the attributes as the template's arguments.
    virtual void CreateItem(int index, const Containers::IConstNamedAttributes& attributes) = 0;
    // The same for the throw-away item that only shows the shape of an item (nothing of it is counted, stored
    // or connected to widgets).
    virtual void CreateTemplateItem(int index, const Containers::IConstNamedAttributes& attributes) = 0;
    // Deletes the item of the place (deleting disconnects it) and empties the place.
    virtual void DestroyItem(int index) = 0;
    // The item of the place, or null for an empty place or an index out of range.
    virtual ISkinCollectionItem* GetItem(int index) = 0;
    virtual void EndResize(int delta) = 0;
};

} // namespace AppEngine
} // namespace Zolva
