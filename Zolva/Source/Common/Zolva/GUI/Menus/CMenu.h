#pragma once

#include "Zolva/GUI/Menus/CMenuBase.h"

namespace Zolva {
namespace GUI {

// A titled menu, typically a sub-menu of another menu. A chosen item runs its action, when it has one. GUI
// thread only.
class CMenu : public CMenuBase
{
public:
    explicit CMenu(const char* title) : CMenuBase(title) {}
    ~CMenu() override {}

    void OnItemSelected(int index) override;
};

} // namespace GUI
} // namespace Zolva
