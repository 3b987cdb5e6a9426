# The environment every test that starts Qt runs in. The tests see neither the session's Qt
# settings nor the user's configuration, runtime folder and font rendering, so that they come
# out alike on every machine: a scale factor, a style or full hinting chosen there would change
# the sizes and pictures they hold to, and the standard dialogs would keep their history in the
# user's home.
set(KORVANTI_TEST_RUNTIME ${PROJECT_BINARY_DIR}/tests/runtime)
file(MAKE_DIRECTORY ${KORVANTI_TEST_RUNTIME})
# Qt refuses a runtime folder that others may enter.
file(CHMOD ${KORVANTI_TEST_RUNTIME} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(KORVANTI_TEST_ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen" "LC_ALL=C.UTF-8"
  "XDG_CONFIG_HOME=${PROJECT_BINARY_DIR}/tests/config"
  "XDG_RUNTIME_DIR=${KORVANTI_TEST_RUNTIME}"
  "FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/tests/data/default-rendering.conf")
set(KORVANTI_TEST_UNSET QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_USE_PHYSICAL_DPI
  QT_ENABLE_HIGHDPI_SCALING QT_SCALE_FACTOR_ROUNDING_POLICY QT_STYLE_OVERRIDE
  QT_QPA_PLATFORMTHEME)

# Gives `test` the common environment, with the NAME=VALUE settings that follow on top, and
# under the sanitizers their settings too.
function(korvanti_test_environment test)
  set(changes)
  foreach(name IN LISTS KORVANTI_TEST_UNSET)
    list(APPEND changes "${name}=unset:")
  endforeach()
  foreach(setting IN LISTS ARGN)
    string(REGEX REPLACE "^([^=]+)=(.*)$" "\\1=set:\\2" change "${setting}")
    list(APPEND changes "${change}")
  endforeach()
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${KORVANTI_TEST_ENVIRONMENT}"
    ENVIRONMENT_MODIFICATION "${changes}")
  korvanti_sanitizer_environment(${test})
endfunction()
