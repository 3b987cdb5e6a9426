# AddressSanitizer and UndefinedBehaviorSanitizer over the whole build: every test then runs
# with them, and the first finding ends the test as a failure instead of a printed warning.
option(KORVANTI_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer"
       OFF)

if(KORVANTI_SANITIZE)
  # float-cast-overflow is not part of "undefined" but is the one that guards the coordinate
  # and rounding conversions. -O1 keeps the instrumented suite fast enough for every run.
  set(KORVANTI_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow
      -fno-sanitize-recover=all -fno-omit-frame-pointer -O1)
  add_compile_options(${KORVANTI_SANITIZER_FLAGS})
  add_link_options(${KORVANTI_SANITIZER_FLAGS})

  # The environment of every test: the stricter checks, and a stack with every report. Leak
  # detection stays on; tests/lsan.supp leaves out only what system libraries keep until exit.
  set(KORVANTI_ASAN_OPTIONS
      "detect_stack_use_after_return=1:check_initialization_order=1:detect_leaks=1")
  set(KORVANTI_SANITIZER_ENVIRONMENT
      "ASAN_OPTIONS=${KORVANTI_ASAN_OPTIONS}:strict_string_checks=1"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
      # Where no bus is named the bus library forks to look for one, and this compiler's sanitizer
      # runtime can leave the forked child waiting for ever on a lock another thread held.
      "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/korvanti-no-bus")
endif()

# Adds the sanitizer environment to tests that are already defined.
function(korvanti_sanitizer_environment)
  if(KORVANTI_SANITIZE)
    set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT ${KORVANTI_SANITIZER_ENVIRONMENT})
  endif()
endfunction()
