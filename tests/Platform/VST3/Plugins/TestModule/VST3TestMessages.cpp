/*
 * Makes, sends and identifies messages: a message from NewVST3TestMessage belongs to the caller
 * until SendVST3TestMessage takes that reference over.
 */
#include "TestModule/VST3TestMessages.h"

#include <cstring>

#include "VST3/IHostApplication.h"

VST3::IMessage* NewVST3TestMessage(VST3::FUnknown* context, const char* id, int32_t& result)
{
    // Set first, so that it stands when no host application is found.
    result = VST3::kNotImplemented;
    void* answer = nullptr;
    if (!context || context->queryInterface(VST3::IHostApplication::iid, &answer) != VST3::kResultOk || !answer)
        return nullptr;
    VST3::IHostApplication* host = static_cast<VST3::IHostApplication*>(answer);
    VST3::TUID cid, iid;
    std::memcpy(cid, VST3::IMessage::iid, sizeof(cid));
    std::memcpy(iid, VST3::IMessage::iid, sizeof(iid));
    void* created = nullptr;
    result = host->createInstance(cid, iid, &created);
    // Gives back the reference from the query; the message does not need it.
    host->release();
    if (result != VST3::kResultOk || !created)
        return nullptr;
    VST3::IMessage* message = static_cast<VST3::IMessage*>(created);
    message->setMessageID(id);
    return message;
}

int32_t SendVST3TestMessage(VST3::IConnectionPoint* peer, VST3::IMessage* message)
{
    if (!message)
        return VST3::kResultFalse;
    const int32_t result = peer ? peer->notify(message) : VST3::kResultFalse;
    // Released even without a peer, so the caller must not use the message afterwards.
    message->release();
    return result;
}

bool ReadVST3TestMessageId(VST3::IMessage* message, const char* expected, char* id, int size)
{
    const char* text = message ? message->getMessageID() : nullptr;
    id[0] = 0;
    if (!text)
        return false;
    std::strncpy(id, text, static_cast<size_t>(size - 1));
    // strncpy adds no terminator when the text fills the room, so size must be at least 1.
    id[size - 1] = 0;
    // Compares the full id, not the copy: with size 5, "TestMessage" is stored as "Test" but still
    // matches.
    return std::strcmp(text, expected) == 0;
}
