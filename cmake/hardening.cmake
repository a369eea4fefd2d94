# The hardening Debian builds its packages with (dpkg-buildflags): stack protector, read-only
# relocations bound at start, and fortified C library calls. Fortification needs optimisation
# and gets in the sanitizers' way, so Debug, sanitizer and fuzz builds go without it.
add_compile_options(-fstack-protector-strong)
# Windows probes its stacks itself; MinGW's GCC 12 fails on the flag (seh_emit_stackalloc).
if(NOT WIN32)
  add_compile_options(-fstack-clash-protection)
endif()
if(WIN32)
  # MinGW keeps the stack protector's runtime in libssp, which the flag at link time brings in.
  add_link_options(-fstack-protector-strong)
else()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
if(NOT TARNLIGHT_SANITIZE AND NOT TARNLIGHT_FUZZ)
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()
