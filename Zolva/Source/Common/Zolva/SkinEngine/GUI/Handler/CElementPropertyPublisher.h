#pragma once

#include "Zolva/SkinEngine/GUI/Handler/ElementPropertyParams.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"

namespace Zolva {
namespace AppEngine {

// Publishes the properties of one skin element in a skin model: each under the element's id, ".", the prefix
// and the property's suffix, made only when the model's required ids contain that id, and registered owned (the
// model keeps it in its connection list and owns it even when it refuses the id). A refused property is
// disconnected at once: the model keeps only what it accepted in its connection list, and the refused one, which
// it deletes with its other objects, must not reach the element's object by then. Chain Publish with && to stop
// at the first refusal. Not owned: the model and the id set; the id and prefix texts must outlive the publisher.
class CElementPropertyPublisher
{
public:
    // id: the element's non-empty "id"; prefix: null for none.
    CElementPropertyPublisher(ISkinModel& model, ISkinModelExposure& required, const char* id,
                              const char* prefix = nullptr)
        : m_pModel(&model), m_pRequired(&required), m_pId(id), m_pPrefix(prefix)
    {
    }

    // When the property's id is required: make(id) builds the property with its descriptor filled, and it is
    // registered, writable or read-only as its type says (a read-only string as a string). True when not
    // required or registered.
    template <class Make>
    bool Publish(const char* suffix, Make make)
    {
        const Core::CCharString propertyId = ElementPropertyId(m_pId, m_pPrefix, suffix);
        if (!m_pRequired->Contains(propertyId.GetString()))
            return true;
        return Register(propertyId.GetString(), make(propertyId.GetString()));
    }

private:
    bool Register(const char* propertyId, ISkinModel::ConnectedParam* property)
    {
        return Registered(m_pModel->AddConnectedParam(propertyId, property, m_pRequired, true), *property);
    }
    bool Register(const char* propertyId, ISkinModel::ConnectedConstParam* property)
    {
        return Registered(m_pModel->AddConnectedConstParam(propertyId, property, m_pRequired, true), *property);
    }
    bool Register(const char* propertyId, ISkinModel::ConnectedConstString* property)
    {
        return Registered(m_pModel->AddConnectedConstString(propertyId, property, m_pRequired, true), *property);
    }
    static bool Registered(bool accepted, Core::IDisconnect& property)
    {
        if (!accepted)
            property.Disconnect();
        return accepted;
    }

    ISkinModel* m_pModel;
    ISkinModelExposure* m_pRequired;
    const char* m_pId;
    const char* m_pPrefix;
};

} // namespace AppEngine
} // namespace Zolva
