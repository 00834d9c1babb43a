#pragma once

#include "Zolva/Core/Core/Events/IDisconnect.h"

namespace Zolva {
namespace AppEngine {

// One item of a skin collection: a small model (or skin) built from the collection's template. Disconnect takes
// the item's objects out of the model that holds the collection and stops the item from following anything; a
// second call finds nothing left to do. Deleting an item disconnects it first. Used on the skin model's thread.
class ISkinCollectionItem : public virtual Core::IDisconnect
{
public:
    ~ISkinCollectionItem() override {}
};

} // namespace AppEngine
} // namespace Zolva
