# The hardening Debian builds its packages with (dpkg-buildflags): stack protector, read-only
# relocations bound at start, and fortified C library calls. Fortification needs optimisation
# and gets in the sanitizers' way, so Debug, sanitizer and fuzz builds go without it.
add_compile_options(-fstack-protector-strong -fstack-clash-protection)
if(WIN32)
  add_link_options(-fstack-protector-strong)  # MinGW's stack protector lives in libssp
else()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
if(NOT TARNLIGHT_SANITIZE AND NOT TARNLIGHT_FUZZ)
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()
