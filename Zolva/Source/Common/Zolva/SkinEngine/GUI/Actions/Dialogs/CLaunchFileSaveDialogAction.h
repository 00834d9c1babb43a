#pragma once

#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileDialogAction.h"

namespace Zolva {
namespace AppEngine {

// "DisplayFileSaveDialog": lets the user name a file to write (CLaunchFileDialogAction). Connect also computes
// the default extension from the first file type ("*.preset" gives "preset"); a chosen name without a '.' gets it.
// A first type "*" or an empty one gives none, and the name stays as typed. GUI thread.
class CLaunchFileSaveDialogAction : public CLaunchFileDialogAction
{
public:
    CLaunchFileSaveDialogAction(const char* filePathStringId, const char* fileTypes)
        : CLaunchFileDialogAction(filePathStringId, fileTypes)
    {
    }
    ~CLaunchFileSaveDialogAction() override {}

    bool Connect(IAppModelConnect& model) override;
    void Execute() override;

    const Core::CCharString& GetDefaultExtension() const { return m_DefaultExtension; }

private:
    Core::CCharString m_DefaultExtension;
};

} // namespace AppEngine
} // namespace Zolva
