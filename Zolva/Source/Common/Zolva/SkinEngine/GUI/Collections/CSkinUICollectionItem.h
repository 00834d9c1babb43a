#pragma once

#include "Zolva/SkinEngine/Collections/ISkinCollectionItem.h"
#include "Zolva/SkinEngine/GUI/SkinData/CGUISkinData.h"

namespace Zolva {
namespace AppEngine {

class ISkinUI;

// One item of a collection in a skin file: a skin of its own (skin data with a model over the parent skin's timer
// provider and thread invoker, without a message log) whose model objects also appear, under their full names, in
// the parent skin's model, and whose widgets sit in the parent skin's layout. The item's skin data is registered
// as a control of the parent skin, so that a gesture in the item counts as a gesture of the parent skin.
//
// Disconnect stops the parent from following the item, withdraws the item's objects from the parent model (ids the
// parent holds for objects of its own stay) and disconnects the skin data (its model, its top-level cells and
// widgets from their parents, its connections); a second call finds nothing left to do. Deleting the item
// disconnects it, then the skin data deletes what the item created. The parent skin is not owned and must outlive
// the item. Used on the skin's thread.
class CSkinUICollectionItem : public virtual ISkinCollectionItem
{
public:
    explicit CSkinUICollectionItem(ISkinUI& parentSkinUI);
    CSkinUICollectionItem(const CSkinUICollectionItem&) = delete;
    CSkinUICollectionItem& operator=(const CSkinUICollectionItem&) = delete;
    ~CSkinUICollectionItem() override;

    void Disconnect() override;

    CGUISkinData& GetSkinData() { return m_SkinData; }
    ISkinUI& GetParentSkinUI() const { return *m_pParentSkinUI; }
    // Whether the parent skin still follows the item's gestures.
    bool IsRegistered() const { return m_Registered; }

private:
    ISkinUI* m_pParentSkinUI;
    CGUISkinData m_SkinData;
    bool m_Registered;
};

} // namespace AppEngine
} // namespace Zolva
