#pragma once

#include "Zolva/Core/Core/Flags/IDirty.h"

namespace Zolva {
namespace Core {

// The plain dirty flag: clear at construction. Not synchronised.
class CDirty : public virtual IDirty
{
public:
    CDirty() : m_Dirty(false) {}

    bool IsDirty() const override { return m_Dirty; }
    void ClearDirty() override { m_Dirty = false; }
    void SetDirty() override { m_Dirty = true; }

private:
    bool m_Dirty;
};

} // namespace Core
} // namespace Zolva
