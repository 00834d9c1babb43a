/*
 * Implements the controller side of the VST3 test module on top of the same shared set-up the
 * component uses. Parameters live in the set-up's array and are found by id through FindParameter,
 * so values, ranges and titles can be changed by a test between calls. Edits travel to the host
 * through the stored component handler, either from ReportEdit or as an echo inside
 * setParamNormalized. A message from the component is unpacked into the set-up and answered with a
 * reply over the connected peer. Programs are offered through one root unit and one list.
 */
#include "TestModule/CVST3TestModuleController.h"
#include "VST3/ReferenceCount.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "TestModule/CVST3TestModuleView.h"
#include "TestModule/VST3TestMessages.h"
#include "TestModule/VST3TestModuleState.h"
#include "VST3Plugin/VST3CallRecord.h"

namespace {

// Size counts characters of the target including the terminator, so at most size - 1 are copied
// and the result is always terminated. The step through unsigned char keeps bytes above 127 from
// being sign-extended.
void CopyVST3TestText(VST3::char16* target, const char* text, int size)
{
    int i = 0;
    for (; i < size - 1 && text[i]; ++i)
        target[i] = static_cast<VST3::char16>(static_cast<unsigned char>(text[i]));
    target[i] = 0;
}

// Reads the whole stream (at most 32 bytes kept); the number of bytes read, -1 without a stream.
int ReadVST3TestControllerState(VST3::IBStream* stream, char* target)
{
    if (!stream)
        return -1;
    int total = 0;
    char buffer[32];
    VST3::int32 read = 0;
    while (stream->read(buffer, sizeof(buffer), &read) == VST3::kResultOk && read > 0)
    {
        // Stores the first 32 bytes while the total covers the whole stream, so a result above 32
        // means that the kept copy was cut.
        for (int i = 0; i < read && total + i < 32; ++i)
            target[total + i] = buffer[i];
        total += read;
    }
    return total;
}

// Ties the root unit to its program list: getUnitInfo, getProgramListInfo and getProgramName must
// agree on this id.
const VST3::ProgramListID kVST3TestProgramListId = 7;

} // namespace

// Enters itself as the current controller in the shared state, whether created on its own or by a
// single-component instance. No handler is known until setComponentHandler is called.
CVST3TestModuleController::CVST3TestModuleController()
    : m_References(1), m_pHandler(nullptr), m_Part("controller")
{
    GetVST3TestModuleState().controller = this;
}

CVST3TestModuleController::~CVST3TestModuleController()
{
    m_Part.Destroyed();
    // The handler is still held if the host never set it back to null.
    if (m_pHandler)
        m_pHandler->release();
    ForgetVST3TestObject(GetVST3TestModuleState().controller, this);
}

VST3::tresult CVST3TestModuleController::queryInterface(const VST3::TUID iid, void** object)
{
    void* answer = nullptr;
    if (CVST3TestModulePart::AsksForMain<VST3::IEditController>(iid))
        answer = static_cast<VST3::IEditController*>(this);
    else if (VST3::IdsEqual(iid, VST3::IConnectionPoint::iid))
        answer = static_cast<VST3::IConnectionPoint*>(this);
    else if (VST3::IdsEqual(iid, VST3::IUnitInfo::iid) && GetVST3TestModuleState().setup.programCount > 0)
        answer = static_cast<VST3::IUnitInfo*>(this);
    return VST3::AnswerInterface(answer, object, m_References);
}

VST3::uint32 CVST3TestModuleController::addRef() { return ++m_References; }

VST3::uint32 CVST3TestModuleController::release()
{
    // The lambda supplies the deletion, with this class's access to the destructor.
    return VST3::ReleaseReference(m_References, [this] { delete this; });
}

VST3::tresult CVST3TestModuleController::initialize(VST3::FUnknown* context)
{
    m_Part.Initialize(context);
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleController::terminate()
{
    m_Part.Terminate();
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleController::setComponentState(VST3::IBStream* state)
{
    VST3TestModuleSetup& setup = GetVST3TestModuleState().setup;
    // The component's state is kept apart from the controller's own, so a test can tell which
    // bytes arrived by which call.
    setup.receivedControllerComponentStateSize = ReadVST3TestControllerState(state, setup.receivedControllerComponentState);
    VST3::GetVST3CallRecord().Add("controller.setComponentState " +
                                  std::to_string(setup.receivedControllerComponentStateSize));
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleController::setState(VST3::IBStream* state)
{
    VST3TestModuleSetup& setup = GetVST3TestModuleState().setup;
    setup.receivedControllerStateSize = ReadVST3TestControllerState(state, setup.receivedControllerState);
    VST3::GetVST3CallRecord().Add("controller.setState " + std::to_string(setup.receivedControllerStateSize));
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleController::getState(VST3::IBStream* state)
{
    VST3TestModuleSetup& setup = GetVST3TestModuleState().setup;
    VST3::GetVST3CallRecord().Add("controller.getState");
    // The call is recorded even when it is refused, and in that case nothing is written to the
    // stream.
    if (setup.controllerGetStateFails || !state)
        return VST3::kResultFalse;
    return state->write(setup.controllerState, setup.controllerStateSize, nullptr);
}

VST3::int32 CVST3TestModuleController::getParameterCount() { return GetVST3TestModuleState().setup.parameterCount; }

VST3::tresult CVST3TestModuleController::getParameterInfo(VST3::int32 index, VST3::ParameterInfo& info)
{
    const VST3TestModuleSetup& setup = GetVST3TestModuleState().setup;
    // The set-up holds 16 parameters at most, whatever parameterCount says.
    if (index < 0 || index >= setup.parameterCount || index >= 16)
        return VST3::kInvalidArgument;
    const VST3TestParameterSetup& p = setup.parameters[index];
    info.id = p.id;
    CopyVST3TestText(info.title, p.title, 128);
    // The set-up has one title, which serves as the short title as well.
    CopyVST3TestText(info.shortTitle, p.title, 128);
    CopyVST3TestText(info.units, p.units, 128);
    info.stepCount = p.stepCount;
    // A fixed 0 for each parameter, independent of the current normalized value.
    info.defaultNormalizedValue = 0.0;
    info.unitId = 0;
    info.flags = p.flags;
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleController::getParamStringByValue(VST3::ParamID id, VST3::ParamValue value,
                                                               VST3::String128 string)
{
    if (FindParameter(id) < 0 || !string)
        return VST3::kInvalidArgument;
    char text[64];
    // Shows the plain value with up to six significant digits: in a range of -60 to 0, a
    // normalized 0.5 becomes -30 and the text "-30". The unit is not part of the text.
    std::snprintf(text, sizeof(text), "%g", normalizedParamToPlain(id, value));
    CopyVST3TestText(string, text, 128);
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleController::getParamValueByString(VST3::ParamID id, VST3::char16* string,
                                                               VST3::ParamValue& value)
{
    if (FindParameter(id) < 0 || !string)
        return VST3::kInvalidArgument;
    std::string text;
    for (int i = 0; string[i] && i < 128; ++i)
        text += static_cast<char>(string[i]);
    char* end = nullptr;
    double plain = std::strtod(text.c_str(), &end);
    // The number must use up the whole text, so "12 dB" is refused. Empty text needs its own test,
    // because strtod then stops at the terminator and looks successful. On refusal value is left
    // unchanged.
    if (text.empty() || *end)
        return VST3::kResultFalse;
    value = plainParamToNormalized(id, plain);
    return VST3::kResultOk;
}

VST3::ParamValue CVST3TestModuleController::normalizedParamToPlain(VST3::ParamID id, VST3::ParamValue value)
{
    int index = FindParameter(id);
    if (index < 0)
        return 0.0;
    const VST3TestParameterSetup& p = GetVST3TestModuleState().setup.parameters[index];
    // Linear and without clamping: with -60 to 0, an input of 0.25 gives -45, and 1.5 gives 30,
    // outside the range. An unknown id has already returned 0.
    return p.minimum + value * (p.maximum - p.minimum);
}

VST3::ParamValue CVST3TestModuleController::plainParamToNormalized(VST3::ParamID id, VST3::ParamValue plain)
{
    int index = FindParameter(id);
    if (index < 0)
        return 0.0;
    const VST3TestParameterSetup& p = GetVST3TestModuleState().setup.parameters[index];
    // The inverse of the mapping above: -45 in -60 to 0 gives 15 / 60 = 0.25. A range of zero
    // width gives 0 instead of dividing by zero.
    return p.maximum != p.minimum ? (plain - p.minimum) / (p.maximum - p.minimum) : 0.0;
}

VST3::ParamValue CVST3TestModuleController::getParamNormalized(VST3::ParamID id)
{
    int index = FindParameter(id);
    // 0 stands for an unknown id too, so the result alone does not show whether the parameter
    // exists.
    return index < 0 ? 0.0 : GetVST3TestModuleState().setup.parameters[index].normalized;
}

VST3::tresult CVST3TestModuleController::setParamNormalized(VST3::ParamID id, VST3::ParamValue value)
{
    // Recorded before the lookup, so calls with unknown ids show up as well.
    VST3::GetVST3CallRecord().Add("controller.setParamNormalized " + std::to_string(id));
    int index = FindParameter(id);
    if (index < 0)
        return VST3::kInvalidArgument;
    // Stored before the echo, so a handler that reads the parameter back during performEdit gets
    // the new value.
    GetVST3TestModuleState().setup.parameters[index].normalized = value;
    // Imitates a plug-in that reports an edit while the host is still setting the value; there is
    // no beginEdit or endEdit around it.
    if (GetVST3TestModuleState().setup.echoEditsInsideSet && m_pHandler)
        m_pHandler->performEdit(id, value);
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleController::setComponentHandler(VST3::IComponentHandler* handler)
{
    VST3::GetVST3CallRecord().Add(handler ? "controller.setComponentHandler" : "controller.setComponentHandler null");
    // The new handler gains its reference before the old one loses it. If the host passes the same
    // handler again, releasing first could destroy it. Null just drops the old one.
    if (handler)
        handler->addRef();
    if (m_pHandler)
        m_pHandler->release();
    m_pHandler = handler;
    return VST3::kResultOk;
}

VST3::IPlugView* CVST3TestModuleController::createView(VST3::FIDString name)
{
    VST3::GetVST3CallRecord().Add(std::string("controller.createView ") + (name ? name : "(null)"));
    // The name is checked for null before strcmp, and the record line above does the same. Names
    // other than "editor" get no view.
    if (!name || std::strcmp(name, "editor") != 0)
        return nullptr;
    return new CVST3TestModuleView();
}

// Plays a user edit towards the host: the value is stored first, then sent between beginEdit and
// endEdit. Without a handler nothing is changed. An id not in the set-up is still reported to the
// host, and the result is that of performEdit.
VST3::tresult CVST3TestModuleController::ReportEdit()
{
    if (!m_pHandler)
        return VST3::kNotInitialized;
    const VST3TestModuleSetup& setup = GetVST3TestModuleState().setup;
    int index = FindParameter(setup.editId);
    if (index >= 0)
        GetVST3TestModuleState().setup.parameters[index].normalized = setup.editValue;
    m_pHandler->beginEdit(setup.editId);
    VST3::tresult result = m_pHandler->performEdit(setup.editId, setup.editValue);
    m_pHandler->endEdit(setup.editId);
    return result;
}

VST3::int32 CVST3TestModuleController::getUnitCount() { return 1; }

VST3::tresult CVST3TestModuleController::getUnitInfo(VST3::int32 unitIndex, VST3::UnitInfo& info)
{
    if (unitIndex != 0)
        return VST3::kInvalidArgument;
    info.id = VST3::kRootUnitId;
    // The root has no parent, which VST3 expresses as -1.
    info.parentUnitId = -1;
    CopyVST3TestText(info.name, "Root", 128);
    info.programListId =
        GetVST3TestModuleState().setup.rootUnitWithoutList ? VST3::kNoProgramListId : kVST3TestProgramListId;
    return VST3::kResultOk;
}

VST3::int32 CVST3TestModuleController::getProgramListCount() { return 1; }

VST3::tresult CVST3TestModuleController::getProgramListInfo(VST3::int32 listIndex, VST3::ProgramListInfo& info)
{
    if (listIndex != 0)
        return VST3::kInvalidArgument;
    info.id = kVST3TestProgramListId;
    CopyVST3TestText(info.name, "Programs", 128);
    info.programCount = GetVST3TestModuleState().setup.programCount;
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleController::getProgramName(VST3::ProgramListID listId, VST3::int32 programIndex,
                                                        VST3::String128 name)
{
    if (listId != kVST3TestProgramListId || programIndex < 0 ||
        programIndex >= GetVST3TestModuleState().setup.programCount || !name)
        return VST3::kInvalidArgument;
    // Names count from zero: with three programs they run from "Program 0" to "Program 2". The
    // temporary string lives until the copy has finished.
    CopyVST3TestText(name, ("Program " + std::to_string(programIndex)).c_str(), 128);
    return VST3::kResultOk;
}

VST3::tresult CVST3TestModuleController::connect(VST3::IConnectionPoint* other) { return m_Part.Connect(other); }

VST3::tresult CVST3TestModuleController::disconnect(VST3::IConnectionPoint* other) { return m_Part.Disconnect(other); }

VST3::tresult CVST3TestModuleController::notify(VST3::IMessage* message)
{
    VST3TestModuleSetup& setup = GetVST3TestModuleState().setup;
    if (!ReadVST3TestMessageId(message, "TestMessage", setup.controllerMessageId, sizeof(setup.controllerMessageId)))
        return VST3::kResultFalse;
    // Counted as soon as the id matches; a message without attributes therefore raises the counter
    // but gets neither a further look nor a reply.
    ++setup.controllerMessages;
    VST3::IAttributeList* attributes = message->getAttributes();
    if (!attributes)
        return VST3::kResultFalse;
    // Stays 0 when "int" is missing, in which case the reply below carries 1.
    VST3::int64 value = 0;
    if (attributes->getInt("int", value) == VST3::kResultOk)
        setup.controllerInt = value;
    attributes->getFloat("float", setup.controllerFloat);
    VST3::char16 text[32] = {};
    // The size argument is in bytes, hence sizeof: 64 for the 32 characters.
    if (attributes->getString("text", text, sizeof(text)) == VST3::kResultOk)
    {
        int i = 0;
        for (; i < 31 && text[i]; ++i)
            setup.controllerText[i] = static_cast<char>(text[i]);
        setup.controllerText[i] = 0;
    }
    const void* bytes = nullptr;
    VST3::uint32 size = 0;
    if (attributes->getBinary("bytes", bytes, size) == VST3::kResultOk)
    {
        // Keeps the full size while at most 8 bytes are copied: a 12-byte attribute gives a count
        // of 12 and its first 8 bytes.
        setup.controllerByteCount = static_cast<int32_t>(size);
        std::memcpy(setup.controllerBytes, bytes, size < 8 ? size : 8);
    }

    VST3::IMessage* reply = NewVST3TestMessage(m_Part.GetContext(), "TestReply", setup.controllerCreateResult);
    if (reply && reply->getAttributes())
        reply->getAttributes()->setInt("int", value + 1);
    // The outcome of the send is kept for the test; the incoming message counts as handled either
    // way.
    setup.controllerNotifyResult = SendVST3TestMessage(m_Part.GetPeer(), reply);
    return VST3::kResultOk;
}

int CVST3TestModuleController::FindParameter(VST3::ParamID id) const
{
    const VST3TestModuleSetup& setup = GetVST3TestModuleState().setup;
    // Returns the first match if an id occurs twice. The limit of 16 means that callers can use a
    // result of 0 or more as an array index without another check.
    for (int i = 0; i < setup.parameterCount && i < 16; ++i)
        if (setup.parameters[i].id == id)
            return i;
    return -1;
}
