#pragma once

#include "Zolva/GUI/Dialogs/CFileDialog.h"

namespace Zolva {
namespace GUI {
namespace Dialogs {

// The file-save dialog on the platform's save panel. GUI thread only.
class CFileSaveDialog : public CFileDialog
{
public:
    CFileSaveDialog();
    ~CFileSaveDialog() override {}

protected:
    bool RunPanel() override;
};

} // namespace Dialogs
} // namespace GUI
} // namespace Zolva
