# Project-wide compiler settings: warnings on every target we build, optional
# -Werror for CI, optional sanitizers.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                    -Wformat=2 "$<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor;-Wold-style-cast>")
# Numbers must not depend on the processor a function is compiled for: no
# fused multiply-add contracted from separate operations. Math functions need
# not set errno (nothing reads it), so square roots can be vectorised.
add_compile_options(-ffp-contract=off -fno-math-errno)
if(KELVANE_WERROR)
    add_compile_options(-Werror)
endif()
# GCC 12 at -O3 reports overlapping copies inside libstdc++'s std::string
# assignments that cannot happen (GCC bug 105651); the warning says nothing
# about our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wno-restrict>")
endif()
if(KELVANE_BUILD_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "KELVANE_BUILD_FUZZ needs clang (CXX=clang++)")
    endif()
    # Coverage for libFuzzer everywhere but the per-pixel loops; the fuzz
    # targets link its runtime.
    add_compile_options(-fsanitize=fuzzer-no-link
                        -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/fuzz/coverage-ignore.txt)
    set(KELVANE_SANITIZE ON)
endif()
if(KELVANE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow
                        -fno-sanitize-recover=undefined,float-cast-overflow
                        -fno-omit-frame-pointer -O1)
    add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
