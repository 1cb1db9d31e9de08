// The OpenGL entry points. The desktop build calls the GL 3.3 core functions that the system's
// libGL exports (through glvnd on Linux) with the prototypes of Mesa's glcorearb.h; an Android
// build includes <GLES3/gl3.h> here instead, and nothing else in the backend changes.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
