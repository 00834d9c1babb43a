/*
 * Keeps name and comment in the base class and pairs the icon with its ownership flag in one
 * holder, so the destructor body needs no release code.
 */
#include "Zolva/DataModel/Objects/Actions/CActionInfo.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CActionInfo::CActionInfo(const char* name, const char* comment, const Graphics::I2DGraphics* icon, bool owned)
    : CObjectInfo(name, comment), m_Icon(icon, owned)
{
}

CActionInfo::~CActionInfo() {}

const Graphics::I2DGraphics* CActionInfo::GetIcon() const
{
    return m_Icon.Get();
}

void CActionInfo::SetIcon(const Graphics::I2DGraphics* icon, bool owned)
{
    m_Icon.Set(icon, owned);
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
