#pragma once

// A skin user interface that keeps nothing registered with it: what it is given is dropped (a disconnect command is
// deleted unrun), its refresh priority stays 0 and its skin model is the one it is pointed at. Test doubles derive
// from it for the capture state they need.

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"

namespace ZolvaTest {

class CInertSkinUI : public Zolva::AppEngine::ISkinUI
{
public:
    void Disconnect() override {}
    void AddFontFile(const char*) override {}
    void AddSystemWidget(Zolva::GUI::IChildCreate*) override {}
    void AddLightWidget(Zolva::GUI::ILightWidget*) override {}
    void AddRootCell(Zolva::Layout::ILayoutCell*) override {}
    void AddTableRow(Zolva::Layout::ITableLayoutRow*) override {}
    void AddDisconnectCommand(Zolva::Core::ICommand* command) override { delete command; }
    void AddControl(Zolva::Core::ICapture*) override {}
    void RemoveControl(Zolva::Core::ICapture*) override {}
    int GetRefreshPriority() const override { return 0; }
    void SetRefreshPriority(int) override {}
    Zolva::AppEngine::ISkinModel& GetSkinModel() override { return *m_pModel; }
    const Zolva::AppEngine::ISkinModel& GetSkinModel() const override { return *m_pModel; }

    // The model GetSkinModel answers.
    Zolva::AppEngine::ISkinModel* m_pModel = nullptr;
};

} // namespace ZolvaTest
