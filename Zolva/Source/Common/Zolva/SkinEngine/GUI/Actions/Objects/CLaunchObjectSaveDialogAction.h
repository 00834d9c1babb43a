#pragma once

#include "Zolva/SkinEngine/GUI/Actions/Objects/CSaveObjectAction.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/TObjectFileDialogAction.h"

namespace Zolva {
namespace AppEngine {

// "DisplayObjectSaveDialog": lets the user choose an object file, then writes the object into the chosen file
// (CSaveObjectAction); Connect computes the default extension as the file save dialog does. GUI thread.
class CLaunchObjectSaveDialogAction : public TObjectFileDialogAction<CSaveObjectAction>
{
public:
    // The default path normalised.
    using TObjectFileDialogAction<CSaveObjectAction>::TObjectFileDialogAction;
    ~CLaunchObjectSaveDialogAction() override {}

    bool Connect(IAppModelConnect& model) override;

    const CSaveObjectAction& GetSaveAction() const { return m_Action; }
    const Core::CCharString& GetDefaultExtension() const { return m_DefaultExtension; }

protected:
    bool ChooseFile(Core::CCharString& chosenPath) override;

private:
    Core::CCharString m_DefaultExtension;
};

} // namespace AppEngine
} // namespace Zolva
