#pragma once

#include "RTAS/RTASPlugIn.h"

namespace RTASTestPlugIn {

// The test plug-in's editor view: 200 by 100, draws nothing.
class CGainView : public CCustomView
{
public:
    void Draw(const Rect& area) override;
};

} // namespace RTASTestPlugIn
