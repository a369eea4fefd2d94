# The Win32 dialog framework's own test, a Windows program run under Wine (it needs a
# display: tests/win32/dialog_smoke.sh gives it Xvfb).
add_executable(tarnlight_win32_dialog_test ${CMAKE_CURRENT_LIST_DIR}/dialog_framework_test.cpp)
target_compile_options(tarnlight_win32_dialog_test PRIVATE ${TARNLIGHT_WARNINGS})
# The program's resources, for its icon.
target_link_libraries(tarnlight_win32_dialog_test PRIVATE tarnlight_platform tarnlight_version_block)
set_target_properties(tarnlight_win32_dialog_test PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
  OUTPUT_NAME dialog_framework_test)
