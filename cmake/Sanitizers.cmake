# The sanitizer build: AddressSanitizer and UndefinedBehaviorSanitizer over the
# whole program and its tests, every report fatal. With the fuzz targets, every
# object also carries libFuzzer's coverage (clang only); the unit tests link
# without libFuzzer itself, so one build folder serves both.

option(CRUMBSWEEP_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(CRUMBSWEEP_FUZZ "Build the libFuzzer targets of tests/fuzz (clang only; implies CRUMBSWEEP_SANITIZE)" OFF)

if(CRUMBSWEEP_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "The fuzz targets need clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
    endif()
    set(CRUMBSWEEP_SANITIZE ON)
endif()

if(CRUMBSWEEP_SANITIZE)
    set(crumbsweep_sanitizer_flags
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${crumbsweep_sanitizer_flags})
    add_link_options(${crumbsweep_sanitizer_flags})
endif()

if(CRUMBSWEEP_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# The thread build: ThreadSanitizer over the whole program and its tests. It
# cannot be combined with AddressSanitizer.
option(CRUMBSWEEP_TSAN "Build with ThreadSanitizer" OFF)
if(CRUMBSWEEP_TSAN)
    if(CRUMBSWEEP_SANITIZE)
        message(FATAL_ERROR "CRUMBSWEEP_TSAN and CRUMBSWEEP_SANITIZE exclude each other")
    endif()
    set(crumbsweep_tsan_flags -fsanitize=thread -fno-omit-frame-pointer)
    add_compile_options(${crumbsweep_tsan_flags})
    add_link_options(${crumbsweep_tsan_flags})
endif()
