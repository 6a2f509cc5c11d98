# CMAKE_UNITY_BUILD=ON compiles a target's files in batches, each batch one translation unit: the
# headers are parsed and their inline functions compiled once per batch instead of once per file.
# CI's sanitizer trees (tests, ThreadSanitizer, fuzz) build the boxes' files this way; the release
# tree and the browser build keep one file per translation unit, so a file that does not include
# what it uses still fails in them, and so do the tests' own files in every tree (CMakeLists.txt).
# The release tree stays so also because GCC 12 at -O3, inlining across a batch, takes std::string
# copies for overflows (-Warray-bounds, -Wstringop-overflow) in six batches.
#
# Files in one batch share their file-scope names: these define a name (in an unnamed namespace, or
# a type alias a function of another file shadows) that another file of the tree defines too, so
# each compiles alone.
set(THRONG_UNITY_ALONE
    src/app/balance/BalancePolicy.cpp
    src/platform/frame/RoutineScheduler.cpp
    src/platform/physics/PhysicsComponents.cpp
    src/platform/physics/bullet/CapsuleBoxAlgorithm.cpp
    src/platform/physics/grid/RoundContact.cpp
    src/platform/scene/ObjectTreeReader.cpp
    src/platform/tween/TweenTracks.cpp)
if(CMAKE_UNITY_BUILD)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC warns when a class uses a type of an unnamed namespace from a file it takes for a header,
    # as each file of a batch is: the batch is still one translation unit.
    add_compile_options(-Wno-subobject-linkage)
  endif()
  list(TRANSFORM THRONG_UNITY_ALONE PREPEND "${CMAKE_SOURCE_DIR}/")
  set_source_files_properties(${THRONG_UNITY_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endif()
