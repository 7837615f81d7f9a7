# One interface target carries the flags every Orvex target shares.
add_library(orvex_flags INTERFACE)
target_compile_features(orvex_flags INTERFACE cxx_std_20)
if(MSVC)
    target_compile_options(orvex_flags INTERFACE /W4 /utf-8 /permissive-)
    if(ORVEX_WERROR)
        target_compile_options(orvex_flags INTERFACE /WX)
    endif()
else()
    target_compile_options(orvex_flags INTERFACE -Wall -Wextra)
    if(ORVEX_WERROR)
        target_compile_options(orvex_flags INTERFACE -Werror)
    endif()
endif()
if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 warns of overlapping copies in std::string's operator+ where there are none (its bug
    # 105329), and of uninitialized bytes in a short std::string that is copied whole (bug 107138);
    # mingw-w64's standard library shows both at -O3.
    target_compile_options(orvex_flags INTERFACE -Wno-restrict -Wno-maybe-uninitialized)
endif()
if(WIN32)
    # Windows 7 and later: the API of the services (GetAdaptersAddresses, RegGetValueW, WSAPoll,
    # SHGetKnownFolderPath, GetLocaleInfoEx); windows.h without its min/max macros and old Winsock.
    target_compile_definitions(orvex_flags INTERFACE _WIN32_WINNT=0x0601 WINVER=0x0601 WIN32_LEAN_AND_MEAN NOMINMAX
                                                     UNICODE _UNICODE)
endif()
target_compile_definitions(orvex_flags INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT)
if(ORVEX_SANITIZE)
    # -O1 and line tables only, whatever the build type: the sanitizers' own advice, and half the
    # compile time of -O2 -g with the instrumentation; reports still name file and line.
    target_compile_options(orvex_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined -O1 -g1)
    target_link_options(orvex_flags INTERFACE -fsanitize=address,undefined)
endif()
if(ORVEX_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "ORVEX_FUZZ needs clang (libFuzzer)")
    endif()
    # Everything in a fuzz build carries the coverage hooks and the sanitizers, so the code under
    # test is checked, not only the fuzzer's own entry point.
    target_compile_options(orvex_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                 -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(orvex_flags INTERFACE -fsanitize=address,undefined)
endif()

# Adds a libFuzzer executable (only when ORVEX_FUZZ is on); it lands in bin/ as fuzz_<name>.
#   orvex_add_fuzzer(NAME fuzz_x SOURCES ... LIBS ...)
function(orvex_add_fuzzer)
    cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
    if(NOT ORVEX_FUZZ)
        return()
    endif()
    add_executable(${F_NAME} ${F_SOURCES})
    target_link_libraries(${F_NAME} PRIVATE orvex_flags ${F_LIBS})
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    if(NOT TARGET orvex_fuzzers)
        add_custom_target(orvex_fuzzers)
    endif()
    add_dependencies(orvex_fuzzers ${F_NAME})
endfunction()

# Adds a GoogleTest executable registered with CTest. Tests are named after the folder they
# mirror: <layer>_<area>_test (core_address_test, gui_mainwnd_test, services_test, tools_cli_test).
# A test labelled gui runs offscreen on the one Qt test main (tests/support/QtTestMain.cpp); LANG_DIR
# tells the test where the built language modules are.
#   orvex_add_gtest(NAME name SOURCES ... LIBS ... LABELS unit|gui [LANG_DIR])
function(orvex_add_gtest)
    cmake_parse_arguments(T "LANG_DIR" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
    set(env "")
    if("gui" IN_LIST T_LABELS)
        add_executable(${T_NAME} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/QtTestMain.cpp)
        target_link_libraries(${T_NAME} PRIVATE orvex_flags orvex_testsupport GTest::gtest Qt6::Widgets Qt6::Test
                                                ${T_LIBS})
        set(env "QT_QPA_PLATFORM=offscreen")
    else()
        add_executable(${T_NAME} ${T_SOURCES})
        target_link_libraries(${T_NAME} PRIVATE orvex_flags orvex_testsupport GTest::gtest GTest::gtest_main ${T_LIBS})
    endif()
    if(T_LANG_DIR)
        target_compile_definitions(${T_NAME} PRIVATE ORVEX_LANG_DIR="${ORVEX_LANG_DIR}")
        add_dependencies(${T_NAME} orvex_lang)
    endif()
    # The test sources are compiled a few at a time, one translation unit per batch: GoogleTest's
    # and Qt's headers are then read once a batch, not once a file (the build's largest cost).
    set_target_properties(${T_NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "${env}" TIMEOUT 600)
    if(ORVEX_WINEPREFIX)
        set_tests_properties(${T_NAME} PROPERTIES FIXTURES_REQUIRED wine)
    endif()
endfunction()
