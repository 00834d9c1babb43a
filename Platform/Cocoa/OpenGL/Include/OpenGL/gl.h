#pragma once

// The platform's OpenGL header: Mesa's.
#include <GL/gl.h>
