#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Commands/TIArgCommand.h"

#include <functional>
#include <utility>

namespace ZolvaTest {

// A command that runs a function; counts its own destruction when given a counter.
class CFunctionCommand : public Zolva::Core::ICommand
{
public:
    explicit CFunctionCommand(std::function<void()> body = {}, int* destroyed = nullptr)
        : m_Body(std::move(body)), m_pDestroyed(destroyed)
    {
    }
    ~CFunctionCommand() override
    {
        if (m_pDestroyed)
            ++*m_pDestroyed;
    }

    void Execute() override
    {
        if (m_Body)
            m_Body();
    }

    void SetBody(std::function<void()> body) { m_Body = std::move(body); }

private:
    std::function<void()> m_Body;
    int* m_pDestroyed;
};

// A one-argument command that runs a function with the argument; counts its own destruction when given a counter.
template <class A>
class TFunctionArgCommand : public Zolva::Core::TIArgCommand<A>
{
public:
    explicit TFunctionArgCommand(std::function<void(A)> body = {}, int* destroyed = nullptr)
        : m_Body(std::move(body)), m_pDestroyed(destroyed)
    {
    }
    ~TFunctionArgCommand() override
    {
        if (m_pDestroyed)
            ++*m_pDestroyed;
    }

    void Execute(A argument) override
    {
        if (m_Body)
            m_Body(argument);
    }

    void SetBody(std::function<void(A)> body) { m_Body = std::move(body); }

private:
    std::function<void(A)> m_Body;
    int* m_pDestroyed;
};

} // namespace ZolvaTest
