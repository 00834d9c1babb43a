#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Objects/Descriptors/CProductInfo.h"
#include "Zolva/GUI/Widgets/CWidgetEventsTarget.h"
#include "Zolva/GUI/Windows/CWindow.h"
#include "Zolva/SkinEngine/GUI/CGUISkinWindow.h"

namespace Zolva {
namespace AppEngine {

// The about box of a plug-in: a titled, closable utility panel whose whole content is the about skin, loaded from
// a skin file into an embedded skin window. The skin sees the product's name, version, copyright and comment as
// the preprocessor variables SOFTWARE_NAME, SOFTWARE_VERSION, SOFTWARE_COPYRIGHT and SOFTWARE_COMMENT (and any
// other variable set with SetSkinVariable before the panel is created), and an action "CloseWindow" that closes
// the panel. The panel's content takes the size of the skin window, also when the skin window changes size later.
//
// Use, by the plug-in editor: construct with the about skin's path, hide, SetProductInfo, SetSkinVariable for the
// editor's own variables, create over the editor's window (CreateOn), show, ShowModal, delete. Creation fails (no
// native window is left) when the panel has no content view or the about skin cannot be loaded; the editor then
// shows a plain text box instead.
//
// Closing: by "CloseWindow", by the close button or by Escape. "CloseWindow" posts the close to the panel's thread
// invoker, so the widget that ran the action has returned from its own handling before the panel goes. A close
// still pending when the skin is unloaded (the panel closed otherwise meanwhile) or the dialog is deleted never
// runs: the action, which owns the posting command, goes with the skin model.
//
// GUI thread only.
class CGUISkinAboutDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
    // Without native window; the product information starts empty. The dialog follows the skin window's size.
    explicit CGUISkinAboutDialog(const char* skinPath);
    // Closes a native window still open (unloading the skin), then stops following the skin window's size.
    ~CGUISkinAboutDialog() override;
    CGUISkinAboutDialog(const CGUISkinAboutDialog&) = delete;
    CGUISkinAboutDialog& operator=(const CGUISkinAboutDialog&) = delete;

    // The native window: a titled, closable utility panel without miniaturise and zoom buttons.
    bool CreateNative(NSWindow* parent) override;
    GUI::IWidgetEventsTarget& GetWidgetEventsTarget() override { return *this; }
    // The open event, once the native window exists: the panel closes on Escape from now on and is titled
    // "About " followed by the product name; the product's texts become the skin variables, "CloseWindow" is
    // registered in the skin model and the skin window is created in the content view, which loads the about
    // skin. False (the native window is destroyed again) without content view or when the skin window cannot be
    // created.
    bool OnCreate(const GUI::IEvent& event) override;
    using GUI::CWindow::OnDestroy;

    // Copies the product's texts; they are used by the next creation.
    void SetProductInfo(const DataModel::Objects::IConstProductInfo& info);
    // Sets a variable of the about skin (the variable table of the skin window's model factory, copied into the
    // skin parser before each parse pass); a value set before creation is a preprocessor variable of the skin.
    void SetSkinVariable(const char* name, const char* value);
    // Runs the panel modally until it closes (nothing without native window).
    void ShowModal();

    const char* GetSkinPath() const { return m_SkinPath.GetString(); }
    const DataModel::Objects::IConstProductInfo& GetProductInfo() const { return m_ProductInfo; }
    CGUISkinWindow& GetSkinWindow() { return m_SkinWindow; }

private:
    // The skin window's size changed: the content view, when there is one, takes that size.
    void OnSkinResized();
    // Registers "CloseWindow" in the skin window's model: an action that posts Destroy to the panel's invoker.
    void AddCloseAction();

    Core::CCharString m_SkinPath;
    DataModel::Objects::CProductInfo m_ProductInfo;
    Core::TCommand<CGUISkinAboutDialog> m_SkinResizedCommand;
    CGUISkinWindow m_SkinWindow;
};

} // namespace AppEngine
} // namespace Zolva
