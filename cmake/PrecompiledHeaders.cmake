# The standard and library headers that most files include, compiled once per build tree: parsing
# them again for each of the ~450 files was a large share of every build (CI builds the tree five
# times on two cores). One target compiles a header set and the others reuse it, which needs them
# to share its compile options (they do: the options come from the top of CMakeLists.txt).
# THRONG_PCH=OFF builds without them (the browser build does), which shows a file that does not
# include what it uses.
option(THRONG_PCH "Precompile the common standard and library headers" ON)

set(THRONG_PCH_HEADERS
    <algorithm> <cmath> <cstdint> <functional> <memory> <optional> <string> <string_view> <vector>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)

# target compiles the common headers and the extra ones given.
function(throng_precompile_headers target)
  if(THRONG_PCH)
    target_precompile_headers(${target} PRIVATE ${THRONG_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# Each target given reuses what owner compiled.
function(throng_reuse_precompiled_headers owner)
  if(THRONG_PCH)
    foreach(target ${ARGN})
      target_precompile_headers(${target} REUSE_FROM ${owner})
    endforeach()
  endif()
endfunction()
