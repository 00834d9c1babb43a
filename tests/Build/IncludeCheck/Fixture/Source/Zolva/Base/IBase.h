/*
 * A polymorphic root class whose virtual destructor allows deletion through it.
 */
#pragma once

class IBase
{
public:
    virtual ~IBase() {}
};
