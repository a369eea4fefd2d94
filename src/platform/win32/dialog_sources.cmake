# The Win32 dialog framework: windows, controls, menus and message boxes over the dialog
# manager. Paths relative to src/platform; the Win32 backend target takes them in.
set(TARNLIGHT_WIN32_DIALOG_SOURCES
  win32/application_win32.cpp
  win32/controls_win32.cpp
  win32/dialog_box_win32.cpp
  win32/dialog_frame_win32.cpp
  win32/dialog_template_win32.cpp
  win32/dialog_win32.cpp
  win32/locale_text_win32.cpp
  win32/menu_win32.cpp
  win32/message_box_win32.cpp
  win32/readable_wait_win32.cpp)
set(TARNLIGHT_WIN32_DIALOG_LIBRARIES comctl32 user32 gdi32)
