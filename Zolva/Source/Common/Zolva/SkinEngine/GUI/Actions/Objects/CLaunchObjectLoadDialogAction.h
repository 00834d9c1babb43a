#pragma once

#include "Zolva/SkinEngine/GUI/Actions/Objects/CLoadObjectAction.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/TObjectFileDialogAction.h"

namespace Zolva {
namespace AppEngine {

// "DisplayObjectLoadDialog": lets the user choose an existing object file, then reads the chosen file into the
// object (CLoadObjectAction, its error box included). GUI thread.
class CLaunchObjectLoadDialogAction : public TObjectFileDialogAction<CLoadObjectAction>
{
public:
    // The default path normalised.
    using TObjectFileDialogAction<CLoadObjectAction>::TObjectFileDialogAction;
    ~CLaunchObjectLoadDialogAction() override {}

    const CLoadObjectAction& GetLoadAction() const { return m_Action; }

protected:
    bool ChooseFile(Core::CCharString& chosenPath) override;
};

} // namespace AppEngine
} // namespace Zolva
