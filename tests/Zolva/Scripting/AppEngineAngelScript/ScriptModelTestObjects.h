#pragma once

// A skin model's exposed objects as a test fills them: capture parameters, strings, actions, plain objects and
// collections of items with a parameter member, each published under its id in a dictionary of its own. The
// objects live as long as the fixture; the dictionary owns only their published faces.

#include "CTestCollectionEvents.h"

#include "Zolva/Core/Runtime/CDynamicObject.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/Core/Runtime/TypeTexts.h"
#include "Zolva/DataModel/IConstCollection.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"
#include "Zolva/SkinEngine/Objects/CDynamicObjectsDictionary.h"

#include <memory>
#include <string>
#include <vector>

namespace AppEngineAngelScriptTest {

class CScriptModelObjects;

// A collection whose items each hold one parameter, published as "<id>[<i>].<member>". SetCount announces the new
// count, changes the dictionary entries of the items and then tells that the content changed, as skin
// collections do.
class CTestItemsCollection : public CTestCollectionEvents
{
public:
    CTestItemsCollection(Zolva::AppEngine::CDynamicObjectsDictionary& dictionary, const std::string& id,
                         const std::string& member)
        : m_Dictionary(dictionary), m_Id(id), m_Member(member)
    {
    }

    int GetCount() const override { return static_cast<int>(m_Items.size()); }

    void SetCount(int count)
    {
        m_CountChanging.Notify(count);
        while (GetCount() > count)
        {
            m_Dictionary.Remove(GetItemId(GetCount() - 1).c_str());
            m_Items.pop_back();
        }
        while (GetCount() < count)
        {
            m_Items.emplace_back(new Zolva::DataModel::Objects::CCaptureParam());
            m_Items.back()->GetParamInfo().SetMax(100.0);
            m_Dictionary.Add(GetItemId(GetCount() - 1).c_str(), Publish(*m_Items.back()), true);
        }
        m_CountChanged.Notify();
    }
    Zolva::DataModel::Objects::CCaptureParam& GetItem(int index) { return *m_Items[static_cast<std::size_t>(index)]; }
    std::string GetItemId(int index) const { return m_Id + "[" + std::to_string(index) + "]." + m_Member; }

    // A published parameter: both of its faces.
    static Zolva::Runtime::CDynamicObject* Publish(Zolva::DataModel::Objects::CCaptureParam& param)
    {
        using namespace Zolva::Runtime;
        namespace Objects = Zolva::DataModel::Objects;
        auto* published = new CDynamicObject(2);
        TDynamicInterface<Objects::ICaptureParam>::AddTo(*published, TypeTexts::ICaptureParamId, &param, false);
        TDynamicInterface<Objects::IConstCaptureParam>::AddTo(*published, TypeTexts::IConstCaptureParamId, &param,
                                                              false);
        return published;
    }

private:
    Zolva::AppEngine::CDynamicObjectsDictionary& m_Dictionary;
    std::string m_Id;
    std::string m_Member;
    std::vector<std::unique_ptr<Zolva::DataModel::Objects::CCaptureParam>> m_Items;
};

class CScriptModelObjects
{
public:
    CScriptModelObjects() = default;
    CScriptModelObjects(const CScriptModelObjects&) = delete;
    CScriptModelObjects& operator=(const CScriptModelObjects&) = delete;
    // The dictionary goes first: it deletes the published faces, then the objects go.
    ~CScriptModelObjects() { m_Dictionary.Clear(); }

    // A parameter from 0 to 100.
    Zolva::DataModel::Objects::CCaptureParam& AddParam(const char* id)
    {
        m_Params.emplace_back(new Zolva::DataModel::Objects::CCaptureParam());
        m_Params.back()->GetParamInfo().SetMax(100.0);
        m_Dictionary.Add(id, CTestItemsCollection::Publish(*m_Params.back()), true);
        return *m_Params.back();
    }
    Zolva::DataModel::Objects::CCaptureString& AddString(const char* id)
    {
        using namespace Zolva::Runtime;
        namespace Objects = Zolva::DataModel::Objects;
        m_Strings.emplace_back(new Objects::CCaptureString());
        auto* published = new CDynamicObject(2);
        TDynamicInterface<Objects::ICaptureString>::AddTo(*published, TypeTexts::ICaptureStringId,
                                                          m_Strings.back().get(), false);
        TDynamicInterface<Objects::IConstCaptureString>::AddTo(*published, TypeTexts::IConstCaptureStringId,
                                                               m_Strings.back().get(), false);
        m_Dictionary.Add(id, published, true);
        return *m_Strings.back();
    }
    // An action that runs the command (not owned).
    void AddAction(const char* id, Zolva::Core::ICommand* command)
    {
        using namespace Zolva::Runtime;
        namespace Objects = Zolva::DataModel::Objects;
        m_Actions.emplace_back(new Objects::CAction(command, false));
        auto* published = new CDynamicObject(1);
        TDynamicInterface<Objects::IConstAction>::AddTo(*published, TypeTexts::IConstActionId, m_Actions.back().get(),
                                                        false);
        m_Dictionary.Add(id, published, true);
    }
    // An object of no known kind.
    void AddPlainObject(const char* id) { m_Dictionary.Add(id, new Zolva::Runtime::CDynamicObject(), true); }
    // A collection with that many items, each holding the member parameter.
    CTestItemsCollection& AddCollection(const char* id, const char* member, int count)
    {
        m_Collections.emplace_back(new CTestItemsCollection(m_Dictionary, id, member));
        CTestItemsCollection& collection = *m_Collections.back();
        auto* published = new Zolva::Runtime::CDynamicObject(1);
        Zolva::Runtime::TDynamicInterface<Zolva::DataModel::IConstCollection>::AddTo(
            *published, Zolva::Runtime::TypeTexts::IConstCollectionId, &collection, false);
        m_Dictionary.Add(id, published, true);
        collection.SetCount(count);
        return collection;
    }

    Zolva::AppEngine::CDynamicObjectsDictionary& GetDictionary() { return m_Dictionary; }

private:
    std::vector<std::unique_ptr<Zolva::DataModel::Objects::CCaptureParam>> m_Params;
    std::vector<std::unique_ptr<Zolva::DataModel::Objects::CCaptureString>> m_Strings;
    std::vector<std::unique_ptr<Zolva::DataModel::Objects::CAction>> m_Actions;
    std::vector<std::unique_ptr<CTestItemsCollection>> m_Collections;
    Zolva::AppEngine::CDynamicObjectsDictionary m_Dictionary;
};

} // namespace AppEngineAngelScriptTest
