/*
 * Makes the derived objects of one source on demand and keeps them until the record is destroyed.
 * The registration sets the sources first; GetMade then calls the maker the first time a field is
 * wanted and returns the stored result afterwards. The order of making is noted so that the
 * destructor can run through it backwards.
 */
#include "Zolva/SkinEngine/Model/CDeferredDerivedObjects.h"

#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/SkinEngine/Model/CDeferredDerivedObject.h"
#include "Zolva/SkinEngine/Objects/TSingleFaceObject.h"

namespace Zolva {
namespace AppEngine {

CDeferredDerivedObjects::CDeferredDerivedObjects(Maker maker, const char* id)
    : m_Maker(maker), m_Id(id), m_pParam(nullptr), m_pCapture(nullptr), m_pString(nullptr), m_MadeOrder(),
      m_MadeCount(0)
{
}

CDeferredDerivedObjects::~CDeferredDerivedObjects()
{
    // Newest first, as the model deletes what it adopts.
    while (m_MadeCount > 0)
    {
        // If the unit field was made first and the minimum second, the minimum goes first and the
        // unit last.
        SMade& made = m_Made[m_MadeOrder[--m_MadeCount]];
        delete made.changedEvent;
        delete made.published;
        delete made.wrapper;
        delete made.auxiliary;
        made = SMade();
    }
}

CDeferredDerivedObject* CDeferredDerivedObjects::NewStandIn(EField field, bool changedEvent, const char* const* faces)
{
    return new CDeferredDerivedObject(*this, field, changedEvent, faces);
}

Runtime::IDynamicObject* CDeferredDerivedObjects::GetMade(EField field, bool changedEvent)
{
    SMade& made = m_Made[field];
    if (!made.published)
    {
        m_Maker(*this, field, made);
        // A field counts as made only once it is published. The maker must therefore set that
        // pointer whenever it leaves anything in the entry, as the destructor visits recorded
        // fields only.
        if (!made.published)
            return nullptr;
        // A published field never comes here again, so each is recorded at most once and the
        // array, with one slot per field, cannot overflow.
        m_MadeOrder[m_MadeCount++] = static_cast<unsigned char>(field);
    }
    if (!changedEvent)
        return made.published;
    if (!made.changedEvent && made.valueChanged)
        made.changedEvent = new TSingleFaceObject<Core::IEventProvider>(made.valueChanged, false);
    return made.changedEvent;
}

void CDeferredDerivedObjects::SetParam(DataModel::Objects::CCaptureParam& param)
{
    m_pParam = &param;
    // GetParamSnapshot dereferences this copy without a check, so a maker may call it only for a
    // record that went through SetParam.
    m_pParamSnapshot.reset(new DataModel::Objects::CParamInfo(param.GetParamInfo()));
}

void CDeferredDerivedObjects::SetCapture(Core::IConstCapture& capture)
{
    m_pCapture = &capture;
}

void CDeferredDerivedObjects::SetString(DataModel::Objects::IConstCaptureString& string, const char* name)
{
    m_pString = &string;
    m_StringName = name ? name : "";
}

} // namespace AppEngine
} // namespace Zolva
