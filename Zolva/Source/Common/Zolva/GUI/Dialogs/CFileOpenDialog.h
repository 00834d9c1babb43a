#pragma once

#include "Zolva/GUI/Dialogs/CFileDialog.h"

namespace Zolva {
namespace GUI {
namespace Dialogs {

// The file-open dialog on the platform's open panel; only files of the allowed types can be chosen. GUI thread
// only.
class CFileOpenDialog : public CFileDialog
{
public:
    CFileOpenDialog();
    ~CFileOpenDialog() override {}

    // Accepted and ignored: the open panel only offers existing files.
    void SetFileMustExist(bool) {}

protected:
    bool RunPanel() override;
};

} // namespace Dialogs
} // namespace GUI
} // namespace Zolva
