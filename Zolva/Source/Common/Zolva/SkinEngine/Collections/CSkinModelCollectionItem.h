#pragma once

#include "Zolva/SkinEngine/Collections/ISkinCollectionItem.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"

namespace Zolva {
namespace AppEngine {

// One item of a collection in a model file: a skin model of its own (over the parent model's timer provider and
// thread invoker, without a message log) whose objects also appear, under their full names, in the parent model
// that holds the collection. Disconnect withdraws them from the parent model (ids the parent holds for objects of
// its own stay) and disconnects the item's model; deleting the item does that, then destroys the model. The
// parent model is not owned and must outlive the item.
class CSkinModelCollectionItem : public virtual ISkinCollectionItem
{
public:
    explicit CSkinModelCollectionItem(ISkinModel& parentModel);
    CSkinModelCollectionItem(const CSkinModelCollectionItem&) = delete;
    CSkinModelCollectionItem& operator=(const CSkinModelCollectionItem&) = delete;
    ~CSkinModelCollectionItem() override;

    void Disconnect() override;

    CSkinModel& GetModel() { return m_Model; }
    ISkinModel& GetParentModel() const { return *m_pParentModel; }

private:
    ISkinModel* m_pParentModel;
    CSkinModel m_Model;
};

} // namespace AppEngine
} // namespace Zolva
