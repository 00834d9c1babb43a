#pragma once

#include "Zolva/Core/System/IThreadInvoker.h"
#include "Zolva/Core/System/TAsyncCommand.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"

// Watches one parameter of a hosted plug-in: its gesture begin, value change and gesture end each post the matching
// handler of this listener to the model's thread invoker, so the handlers run on the model thread, in posting order,
// whatever thread the hosted plug-in reported on. The handlers do nothing here; the shell's learners and mapped
// parameters override them.
//
// Lifecycle: connected from construction to Disconnect; afterwards nothing new is posted, while the calls already
// posted still run (then finding the hosted parameter cleared). The owner disconnects first and deletes the listener
// only after the posted calls ran (deletion posted to the same invoker), or after Revoke.
//
// Threads: construction, Disconnect and Revoke on the model thread; the hosted parameter's events may come on any
// thread (they only post). Neither the parameter nor the invoker is owned; the parameter must outlive Disconnect.
class CParameterListener
{
public:
    typedef Zolva::DataModel::Objects::IConstCaptureParam HostedParameter;

    // Adds the begin, change and end commands to the parameter's three events, in this order. A null invoker posts
    // nothing (the handlers then never run).
    CParameterListener(HostedParameter* parameter, Zolva::System::IThreadInvoker* invoker);

    // Removes the three commands from the parameter's events and forgets the parameter; nothing when already done.
    virtual void Disconnect();
    virtual ~CParameterListener();

    // From now on no posted handler of this listener runs (a handler running on another thread has finished when
    // this returns); the listener may then be deleted at once.
    void Revoke();

    // The parameter watched, null once disconnected.
    HostedParameter* GetHostedParameter() const { return m_pHostedParameter; }
    Zolva::System::IThreadInvoker* GetInvoker() const { return m_BeginCommand.GetInvoker(); }

    // Posted handlers (model thread).
    virtual void OnBeginCapture();
    virtual void OnValueChanged();
    virtual void OnEndCapture();

private:
    CParameterListener(const CParameterListener&) = delete;
    CParameterListener& operator=(const CParameterListener&) = delete;

    HostedParameter* m_pHostedParameter;
    Zolva::System::TAsyncCommand<CParameterListener> m_BeginCommand;
    Zolva::System::TAsyncCommand<CParameterListener> m_ChangeCommand;
    Zolva::System::TAsyncCommand<CParameterListener> m_EndCommand;
};
