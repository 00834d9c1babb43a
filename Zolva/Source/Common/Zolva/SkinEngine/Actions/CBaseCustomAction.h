#pragma once

#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Runtime/IDynamicObject.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/SkinEngine/Actions/IAppModelConnect.h"
#include "Zolva/SkinEngine/Actions/ICustomAction.h"
#include "Zolva/SkinEngine/Actions/ICustomActionRelease.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"

#include <functional>
#include <type_traits>
#include <vector>

namespace Zolva {
namespace AppEngine {

// The base of the skin engine's built-in action types: the message log that Connect reports to, and the typed
// lookup through which the actions find their objects. Every object found is noted with its id, so that
// ForgetObjects (the actions' Disconnect) and ReleaseObject (an id leaving the model) set the action's pointer back
// to null; the objects are never owned. Used on the thread of its model.
class CBaseCustomAction : public virtual ICustomAction, public virtual ICustomActionRelease
{
public:
    CBaseCustomAction() : m_pMessageLog(nullptr) {}
    CBaseCustomAction(const CBaseCustomAction&) = delete;
    CBaseCustomAction& operator=(const CBaseCustomAction&) = delete;
    ~CBaseCustomAction() override {}

    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;
    void ReleaseObject(const char* id) override;
    // Forgets the objects found (ForgetObjects); an action with more to undo overrides it.
    void Disconnect() override { ForgetObjects(); }

    // The kind words of the built-in actions' lookup messages.
    static const char* const WritableStringWord; // "writable string"
    static const char* const WritableParamWord;  // "writable parameter"
    static const char* const StringWord;         // "string"
    static const char* const ActionWord;         // "action"
    static const char* const ObjectWord;         // "object"

protected:
    Core::IMessageLog* GetMessageLog() const { return m_pMessageLog; }

    // Looks the id up in the model as the interface I (IDynamicObject: the object itself) and keeps the result in
    // the slot, null when not found. An empty id sets the slot to null, reports nothing and answers true (the object
    // is not used). With a log: "<id>: Unknown identifier (object does not exist)." when the model has no such id,
    // "<id>: Unknown <kind word> identifier (wrong object type)." when the object lacks I (errors of level 0).
    // True when found. Without `report` nothing is reported. The slot must be a member of the action.
    template <class I>
    bool Resolve(IAppModelConnect& model, const Core::CCharString& id, I*& slot, const char* kindWord,
                 bool report = true)
    {
        slot = nullptr;
        if (id.IsEmpty())
            return true;
        Runtime::IDynamicObject* object = model.FindObject(id.GetString());
        if (object)
        {
            if constexpr (std::is_same<I, Runtime::IDynamicObject>::value)
                slot = object;
            else
                slot = Runtime::TDynamicInterface<I>::Find(*object, TModelObjectKind<I>::GetId());
        }
        if (!slot)
        {
            if (report)
                ReportLookupFailure(id.GetString(), object != nullptr, kindWord);
            return false;
        }
        I** address = &slot;
        m_Found.push_back(SFound{id, [address]() { *address = nullptr; }});
        return true;
    }
    // Sets every slot that Resolve filled back to null.
    void ForgetObjects();

private:
    struct SFound
    {
        Core::CCharString m_Id;
        std::function<void()> m_Clear;
    };

    void ReportLookupFailure(const char* id, bool exists, const char* kindWord) const;

    Core::IMessageLog* m_pMessageLog;
    std::vector<SFound> m_Found;
};

} // namespace AppEngine
} // namespace Zolva
