// What the renderer's passes share in GL: linking their programs and how they blend. Needs a
// current context.
#pragma once

#include <GLES3/gl3.h>
#include <string>

namespace platform {

// A linked GL program from the bodies of a vertex and a fragment shader, which get the version line
// of OpenGL ES 3.0 put in front; 0 with `error` carrying the driver's log when a stage does not
// compile or the two do not link.
GLuint LinkShaderProgram(const char* vertexBody, const char* fragmentBody, std::string& error);

// Switches blending on: colour over what is drawn, by the source's alpha, while the framebuffer
// keeps its opaque alpha, so a picture read back (or a window a compositor blends) is not
// see-through where translucent things were drawn.
inline void BlendOverOpaque() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

} // namespace platform
