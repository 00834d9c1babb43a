#pragma once

// An elements handler over a skin whose required ids each test chooses, with the lookups of the properties it
// publishes. The objects the properties wrap belong to the fixture, which disconnects the skin before they go,
// as unloading a skin does.

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/ValueTexts/IParamValueToText.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"

#include "Zolva/SkinEngine/GUI/Handler/HandlerTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace SkinUITest {

using Zolva::AppEngine::ISkinModel;
using Zolva::Containers::CNamedAttributes;
using Zolva::DataModel::Objects::ICaptureParam;
using Zolva::DataModel::Objects::IConstCaptureParam;

class ElementPropertiesFixture : public HandlerFixture
{
protected:
    explicit ElementPropertiesFixture(Zolva::System::ITimerProvider* timers = nullptr) : HandlerFixture(timers) {}
    // The kept objects go last first, after the disconnection (a cell before its widget).
    ~ElementPropertiesFixture() override
    {
        m_Skin.Disconnect();
        while (!m_Kept.empty())
            m_Kept.pop_back();
    }

    ISkinModel& Model() { return m_Handler.GetModelFactory().GetModel(); }
    void Require(const char* id) { m_Handler.GetModelFactory().GetRequiredIds().Add(id); }
    // Takes the id in the skin model beforehand, with a plain parameter.
    void Take(const char* id)
    {
        ASSERT_TRUE(Model().AddParam(id, new Zolva::DataModel::Objects::CCaptureParam, nullptr, true));
    }

    template <class I>
    I* Find(const char* id)
    {
        return FindModelObject<I>(Model(), id);
    }
    // A published property as a writable parameter, and as a read-only one (every property is one).
    ICaptureParam* Param(const char* id) { return Find<ICaptureParam>(id); }
    IConstCaptureParam* ConstParam(const char* id) { return Find<IConstCaptureParam>(id); }
    bool Has(const char* id) { return Model().GetAllObjects().Find(id) != nullptr; }

    static CNamedAttributes Attributes(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        CNamedAttributes attributes;
        for (const auto& value : values)
            attributes.SetValue(value.first, value.second);
        return attributes;
    }

    static std::string Text(const IConstCaptureParam& param, double value)
    {
        char* text = nullptr;
        param.GetInfo().GetValueToText()->ValueToText(value, text);
        const std::string result(text ? text : "");
        delete[] text;
        return result;
    }

    // Keeps an object for the test, deleted after the skin was disconnected.
    template <class T>
    T& Keep(T* object)
    {
        m_Kept.push_back(std::shared_ptr<void>(object, [](void* kept) { delete static_cast<T*>(kept); }));
        return *object;
    }

    bool LogHolds(const std::string& part) const
    {
        for (const std::string& line : Messages(Zolva::Core::IMessageLog::kError))
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

private:
    std::vector<std::shared_ptr<void>> m_Kept;
};

} // namespace SkinUITest
