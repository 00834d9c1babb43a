#pragma once

#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/DataModel/CObjectInfo.h"
#include "Zolva/DataModel/Objects/Actions/IActionInfo.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The descriptor of an action: the name and comment of CObjectInfo and an optional icon, owned or not. Copying and
// comparing through CObjectInfo concern name and comment only. Not synchronised; belongs to its owner's thread.
class CActionInfo : public CObjectInfo, public virtual IActionInfo
{
public:
    // Null texts are stored as "".
    CActionInfo(const char* name = "", const char* comment = "", const Graphics::I2DGraphics* icon = nullptr,
                bool owned = false);
    // Deletes an owned icon.
    ~CActionInfo() override;

    CActionInfo(const CActionInfo&) = delete;
    CActionInfo& operator=(const CActionInfo&) = delete;
    using CObjectInfo::operator=;

    const Graphics::I2DGraphics* GetIcon() const override;
    // Deletes the current icon when it is owned and differs from the new one.
    void SetIcon(const Graphics::I2DGraphics* icon, bool owned) override;

private:
    Core::TOwnership<const Graphics::I2DGraphics> m_Icon;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
