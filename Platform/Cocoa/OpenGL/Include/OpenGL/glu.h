#pragma once

// The platform's GLU header: Mesa's.
#include <GL/glu.h>
