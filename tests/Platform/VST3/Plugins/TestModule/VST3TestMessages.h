#pragma once

#include <cstdint>

#include "VST3/IConnectionPoint.h"
#include "VST3/IMessage.h"

// The messages the test module's component and controller exchange (see "message" in the set-up).

// A new message with the id, made by the host application behind `context` (null when there is none or it makes
// none); `result` receives the answer of createInstance (kNotImplemented without a host application).
VST3::IMessage* NewVST3TestMessage(VST3::FUnknown* context, const char* id, int32_t& result);

// Sends the message to the peer and releases it; the answer of notify (kResultFalse without a peer or message).
int32_t SendVST3TestMessage(VST3::IConnectionPoint* peer, VST3::IMessage* message);

// Copies at most size - 1 characters of the message's id into the buffer (empty without an id) and answers whether
// the id is `expected`.
bool ReadVST3TestMessageId(VST3::IMessage* message, const char* expected, char* id, int size);
