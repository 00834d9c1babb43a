#include "AudioUnit/AUCocoaUIView.h"

namespace {

// A protocol object laid out as the object runtime lays out the protocols it compiles: its class (Protocol), its
// name, and no adopted protocols or method descriptions.
struct AUStandInProtocol
{
    Class m_Class;
    const char* m_Name;
    void* m_Protocols;
    void* m_InstanceMethods;
    void* m_ClassMethods;
};

} // namespace

extern "C" Protocol* AUCocoaUIBaseProtocol(void)
{
    static AUStandInProtocol s_Protocol = {objc_lookUpClass("Protocol"), "AUCocoaUIBase", nullptr, nullptr, nullptr};
    return reinterpret_cast<Protocol*>(&s_Protocol);
}
