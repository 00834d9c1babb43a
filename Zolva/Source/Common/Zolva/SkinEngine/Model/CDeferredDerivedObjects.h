#pragma once

#include "Zolva/Core/Core/Ownership/IDestroy.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Runtime/IDynamicObject.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureString.h"

#include <memory>

namespace Zolva {
namespace Core {
class IConstCapture;
class IEventProvider;
} // namespace Core
namespace DataModel {
namespace Objects {
class CCaptureParam;
class CParamInfo;
} // namespace Objects
} // namespace DataModel

namespace AppEngine {

class CDeferredDerivedObject;

// The derived objects of one registered object, made when first looked up. The skin model publishes a
// CDeferredDerivedObject under each derived id (and under the id's ".value_changed"); the first lookup through one
// of them makes that field's wrapper and its published forms, from what was kept here at registration (the source,
// its id and a copy of its descriptor as it was then), so that the wrapper is the one the registration would have
// made. What is made stays here and is deleted with this record, newest first (published forms, then the wrapper,
// then its auxiliary object); the model adopts the record where it would have adopted the wrappers, so that they
// go after everything adopted later and before their source.
//
// Not synchronised: only the thread of the model makes objects. The model makes every derived object that it
// stores as persistent or exposed at once, so that other threads (through shared or exposed objects) only read
// made ones.
class CDeferredDerivedObjects : public Core::IDestroy
{
public:
    // The derived fields of a parameter, a string or a capture source.
    enum EField
    {
        kDefaultField,
        kMinField,
        kMaxField,
        kUnitField,
        kNameField,
        kCapturingField,
        kLengthField,
        kFieldCount
    };

    // What one field is made of. `published` answers for the wrapper's interfaces, `changedEvent` (made on first
    // request) for its value-changed event `valueChanged`; both are deleted before the wrapper, the wrapper before
    // `auxiliary`.
    struct SMade
    {
        Runtime::IDynamicObject* published = nullptr;
        Core::IEventProvider* valueChanged = nullptr;
        Runtime::IDynamicObject* changedEvent = nullptr;
        Core::IDestroy* wrapper = nullptr;
        Core::IDestroy* auxiliary = nullptr;
    };

    // Makes the wrapper of `field` with its published form (and auxiliary object) from the record's sources.
    typedef void (*Maker)(CDeferredDerivedObjects& objects, EField field, SMade& made);

    // `id`: the source's id (copied).
    CDeferredDerivedObjects(Maker maker, const char* id);
    ~CDeferredDerivedObjects() override;
    CDeferredDerivedObjects(const CDeferredDerivedObjects&) = delete;
    CDeferredDerivedObjects& operator=(const CDeferredDerivedObjects&) = delete;

    // A new stand-in for `field` (its value-changed event when `changedEvent`), answering for the interface ids of
    // `faces` (null-terminated, static); the caller owns it.
    CDeferredDerivedObject* NewStandIn(EField field, bool changedEvent, const char* const* faces);
    // The published form of `field` (or its value-changed event's), made first when needed.
    Runtime::IDynamicObject* GetMade(EField field, bool changedEvent);
    bool IsMade(EField field) const { return m_Made[field].published != nullptr; }

    // The sources, set by the registration: a writable parameter (with the copy of its descriptor), a capture
    // source, a string (with its name at registration).
    void SetParam(DataModel::Objects::CCaptureParam& param);
    void SetCapture(Core::IConstCapture& capture);
    void SetString(DataModel::Objects::IConstCaptureString& string, const char* name);

    const char* GetId() const { return m_Id.GetString(); }
    DataModel::Objects::CCaptureParam* GetParam() const { return m_pParam; }
    // The parameter's descriptor as it was when SetParam was called.
    const DataModel::Objects::CParamInfo& GetParamSnapshot() const { return *m_pParamSnapshot; }
    Core::IConstCapture* GetCapture() const { return m_pCapture; }
    DataModel::Objects::IConstCaptureString* GetString() const { return m_pString; }
    const char* GetStringName() const { return m_StringName.GetString(); }

private:
    Maker m_Maker;
    Core::CCharString m_Id;
    DataModel::Objects::CCaptureParam* m_pParam;
    std::unique_ptr<DataModel::Objects::CParamInfo> m_pParamSnapshot;
    Core::IConstCapture* m_pCapture;
    DataModel::Objects::IConstCaptureString* m_pString;
    Core::CCharString m_StringName;
    SMade m_Made[kFieldCount];
    // The fields in the order they were made.
    unsigned char m_MadeOrder[kFieldCount];
    int m_MadeCount;
};

} // namespace AppEngine
} // namespace Zolva
