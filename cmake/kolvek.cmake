function(kolvek_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
    if(KOLVEK_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

# The common library headers precompiled for a target with many files
# (cmake/kolvek_pch*.h); ARGN names more headers. Off for a build that wants
# each file compiled on its own (-DKOLVEK_PCH=OFF), e.g. to check includes.
option(KOLVEK_PCH "Precompile the common library headers" ON)
function(kolvek_pch target header)
  if(KOLVEK_PCH)
    target_precompile_headers(${target} PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX>:${KOLVEK_ROOT}/cmake/${header}>" ${ARGN})
  endif()
endfunction()

# Targets of one set of compile flags share one precompiled header.
function(kolvek_pch_from target other)
  if(KOLVEK_PCH)
    target_precompile_headers(${target} REUSE_FROM ${other})
  endif()
endfunction()

# A platform layer: every source below its folder, one static library.
function(kolvek_library name dir pch)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${KOLVEK_ROOT}/${dir}/*.cpp ${KOLVEK_ROOT}/${dir}/*.h)
  if(NOT srcs)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// layer without sources yet\n")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${KOLVEK_ROOT}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
  kolvek_warnings(${name})
  kolvek_pch(${name} ${pch})
endfunction()
