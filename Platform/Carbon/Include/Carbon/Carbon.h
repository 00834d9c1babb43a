#pragma once

#include "Carbon/HIShape.h"
