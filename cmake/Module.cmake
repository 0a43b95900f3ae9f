# zl_target_defaults(target): warnings, sanitizers and the project include root.
function(zl_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  if(ZL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(ZL_SANITIZE)
    # A float converted to an integer it does not fit is undefined too; the compiler's
    # "undefined" set leaves that check out.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                           -fno-sanitize-recover=undefined,float-cast-overflow)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
  endif()
endfunction()

# zl_module(name [DIRS sub ...] DEPS ...): a static library from every .cpp below the module
# folder, or below the listed sub-folders of it. Sources are globbed so that adding a file
# never needs an edit here.
function(zl_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(M_DIRS)
    set(patterns)
    foreach(d ${M_DIRS})
      list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    endforeach()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// ${name} has no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  zl_target_defaults(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

# zl_test(name DEPS ...): one GoogleTest program from every .cpp below the test folder.
function(zl_test name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  zl_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${M_DEPS} GTest::gtest_main GTest::gmock zl_test_support zl_heap)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ZL_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures"
    TIMEOUT 600)
endfunction()
