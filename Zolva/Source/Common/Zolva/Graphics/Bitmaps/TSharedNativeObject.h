#pragma once

#include "Zolva/Graphics/Bitmaps/CSharedNativeRecord.h"

namespace Zolva {
namespace Graphics {

// A native-object holder (TBase: CBitmap, CImage) whose clones share its record and so its native object of type
// TNative; TSelf is the concrete class the clones are made of. The record's count is the number of sharers.
template <class TSelf, class TBase, class TInterface, class TNative>
class TSharedNativeObject : public TBase, public virtual TInterface
{
public:
    explicit TSharedNativeObject(TNative native) : TBase(native) {}
    explicit TSharedNativeObject(CSharedNativeRecord* record) : TBase(record) {}

    TInterface* Clone() override { return static_cast<const TSharedNativeObject*>(this)->Clone(); }
    TInterface* Clone() const override { return CSharedNativeRecord::NewSharer<TSelf, TNative>(this->m_pRecord); }
    int GetShareCount() const override { return CSharedNativeRecord::GetShareCount(this->m_pRecord); }
};

} // namespace Graphics
} // namespace Zolva
