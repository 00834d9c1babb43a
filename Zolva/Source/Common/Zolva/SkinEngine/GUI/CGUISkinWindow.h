#pragma once

#include "Zolva/GUI/Widgets/CCustomWidget.h"

namespace Zolva {
namespace AppEngine {

// The window that shows a skin: a plain widget whose view holds the skin's widgets. Its view is the parent of the
// skin parsing report's message box. GUI thread only.
class CGUISkinWindow : public Zolva::GUI::CCustomWidget
{
public:
    CGUISkinWindow() {}
};

} // namespace AppEngine
} // namespace Zolva
