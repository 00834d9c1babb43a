#pragma once

namespace Zolva {
namespace AppEngine {

class IAppScriptEngine;

// Makes the script engines of skin models.
class IAppScriptEngineFactory
{
public:
    // A new engine the caller owns, or null when no engine can be made.
    virtual IAppScriptEngine* Create() = 0;
    virtual ~IAppScriptEngineFactory() {}
};

} // namespace AppEngine
} // namespace Zolva
