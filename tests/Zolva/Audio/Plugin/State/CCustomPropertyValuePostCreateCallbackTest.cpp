#include "Zolva/Audio/Plugin/State/CCustomPropertyValuePostCreateCallback.h"

#include "Zolva/Audio/Plugin/IAudioPluginModel.h"
#include "Zolva/Audio/Plugin/IPreferencesConnect.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Flags/CEnable.h"
#include "Zolva/Core/Runtime/TypeTexts.h"
#include "Zolva/Core/System/CMessageLoopThread.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/DataModel/Objects/Descriptors/CEmptyDynamicPropertyValue.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"
#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using namespace Zolva;
namespace Objects = DataModel::Objects;

namespace {

// A plug-in model that only has a global model, which runs on a loop thread of its own as the plug-in core's does.
class CGlobalModelOnly : public virtual Audio::Plugin::IAudioPluginModel, public Core::CEnable
{
public:
    explicit CGlobalModelOnly(AppEngine::ISkinModel* global) : Core::CEnable(true), m_pGlobal(global) {}
    const AppEngine::ISkinModel* GetPluginModel() const override { return nullptr; }
    AppEngine::ISkinModel* GetPluginModel() override { return nullptr; }
    const AppEngine::ISkinModel* GetSharedModel() const override { return nullptr; }
    AppEngine::ISkinModel* GetSharedModel() override { return nullptr; }
    const AppEngine::ISkinModel* GetGlobalModel() const override { return m_pGlobal; }
    AppEngine::ISkinModel* GetGlobalModel() override { return m_pGlobal; }
    Core::IEventProvider& GetStateChangedEvent() override { return m_Changed; }
    Core::IEventProvider& GetNotifiedStateChangedEvent() override { return m_Changed; }

private:
    AppEngine::ISkinModel* m_pGlobal;
    Core::CEventProvider m_Changed;
};

// A custom property value that wants a string of the plug-in's models: it takes a writable proxy of "user.name"
// while it is connected and keeps it until it is disconnected.
class CPreferencesValue : public Objects::CEmptyDynamicPropertyValue, public virtual Audio::Plugin::IPreferencesConnect
{
public:
    Runtime::IDynamicObject* GetObject(const char* id) override
    {
        if (id && std::strcmp(id, Audio::Plugin::IPreferencesConnect::InterfaceId) == 0)
            return this;
        return CEmptyDynamicPropertyValue::GetObject(id);
    }
    void Connect(Runtime::INamedObjectsFactory& factory) override
    {
        ++connects;
        proxy.reset(static_cast<Objects::ICaptureString*>(
            factory.CreateNamedObject("user.name", Runtime::TypeTexts::ICaptureStringId)));
    }
    void Disconnect() override { proxy.reset(); }

    int connects = 0;
    std::unique_ptr<Objects::ICaptureString> proxy;
};

// A value created while a state is read (on the reader's thread) is handed the global model's named objects: its
// proxy reads and writes the global model's string on the model's thread.
TEST(CCustomPropertyValuePostCreateCallback, AValueIsHandedProxiesOfTheGlobalModelsNamedObjects)
{
    System::CMessageLoopThread modelThread;
    Objects::CCaptureString name;
    AppEngine::CSkinModel global(nullptr, &modelThread, nullptr);
    ZolvaTest::CFunctionCommand fill([&] {
        name.SetValue("Studio A");
        EXPECT_TRUE(global.AddString("user.name", &name, nullptr, false));
    });
    ASSERT_TRUE(modelThread.Invoke(&fill, false));
    CGlobalModelOnly pluginModel(&global);

    CPreferencesValue value;
    Audio::Plugin::CCustomPropertyValuePostCreateCallback callback(&pluginModel, nullptr);
    callback.Execute(&value);
    ASSERT_EQ(1, value.connects);
    ASSERT_NE(nullptr, value.proxy);
    EXPECT_STREQ("Studio A", value.proxy->GetValue());

    value.proxy->SetValue("Studio B");
    std::string seen;
    ZolvaTest::CFunctionCommand read([&] { seen = name.GetValue(); });
    ASSERT_TRUE(modelThread.Invoke(&read, false));
    EXPECT_EQ("Studio B", seen);
    value.Disconnect();
}

// Without a plug-in model, or one whose global model is not loaded, a value is connected without named objects.
TEST(CCustomPropertyValuePostCreateCallback, WithoutAGlobalModelNoNamedObjectsAreHandedOn)
{
    CGlobalModelOnly notLoaded(nullptr);
    for (Audio::Plugin::IAudioPluginModel* model : {static_cast<Audio::Plugin::IAudioPluginModel*>(nullptr),
                                                    static_cast<Audio::Plugin::IAudioPluginModel*>(&notLoaded)})
    {
        CPreferencesValue value;
        Audio::Plugin::CCustomPropertyValuePostCreateCallback callback(model, nullptr);
        callback.Execute(&value);
        EXPECT_EQ(0, value.connects);
        callback.Execute(nullptr);
    }
}

} // namespace
