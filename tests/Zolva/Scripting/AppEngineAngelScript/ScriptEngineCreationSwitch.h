#pragma once

// Makes the creation of AngelScript engines fail in this test program while a switch is on: the program's own
// asCreateScriptEngine stands in front of the library's and forwards to it otherwise.

namespace AppEngineAngelScriptTest {

// While one exists, no AngelScript engine can be created.
class CScriptEngineCreationFailure
{
public:
    CScriptEngineCreationFailure();
    ~CScriptEngineCreationFailure();
    CScriptEngineCreationFailure(const CScriptEngineCreationFailure&) = delete;
    CScriptEngineCreationFailure& operator=(const CScriptEngineCreationFailure&) = delete;
};

} // namespace AppEngineAngelScriptTest
