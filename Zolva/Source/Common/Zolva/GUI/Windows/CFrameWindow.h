#pragma once

#include "Zolva/GUI/Windows/CWindow.h"

namespace Zolva {
namespace GUI {

// The ordinary top-level document window: a titled, closable standard window.
class CFrameWindow : public CWindow
{
public:
    bool CreateNative(NSWindow* parent) override { return CreateStandardWindow(parent); }
};

} // namespace GUI
} // namespace Zolva
