# Project-wide compiler settings: warnings on every target we build, optional
# -Werror for CI, optional sanitizers.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                    -Wformat=2 -Wnon-virtual-dtor -Wold-style-cast)
if(KELVANE_WERROR)
    add_compile_options(-Werror)
endif()
if(KELVANE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
