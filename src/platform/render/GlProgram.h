// A linked GL program from the bodies of a vertex and a fragment shader, which get the version line
// of OpenGL ES 3.0 put in front; 0 with `error` carrying the driver's log when a stage does not
// compile or the two do not link. Needs a current context.
#pragma once

#include <GLES3/gl3.h>
#include <string>

namespace platform {

GLuint LinkShaderProgram(const char* vertexBody, const char* fragmentBody, std::string& error);

} // namespace platform
