# OSTRA_SANITIZE=ON builds every target of ours with AddressSanitizer and
# UndefinedBehaviorSanitizer; OSTRA_THREAD_SANITIZE=ON builds them with ThreadSanitizer instead
# (the two cannot share a build). Either is included before any target is defined. Undefined
# behaviour aborts at its first report, so a test cannot pass over one. Third-party libraries
# (glbinding, Mesa, Cairo, GoogleTest) stay as Debian built them.
option(OSTRA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(OSTRA_THREAD_SANITIZE "Build with ThreadSanitizer" OFF)

if(OSTRA_SANITIZE OR OSTRA_THREAD_SANITIZE)
  if(MSVC OR WIN32)
    message(FATAL_ERROR "OSTRA_SANITIZE and OSTRA_THREAD_SANITIZE are for the Linux build")
  endif()
endif()
if(OSTRA_SANITIZE AND OSTRA_THREAD_SANITIZE)
  message(FATAL_ERROR "AddressSanitizer and ThreadSanitizer need builds of their own")
endif()

if(OSTRA_SANITIZE)
  set(ostra_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined
                           -fno-omit-frame-pointer)
elseif(OSTRA_THREAD_SANITIZE)
  set(ostra_sanitize_flags -fsanitize=thread -fno-omit-frame-pointer)
endif()
if(ostra_sanitize_flags)
  add_compile_options(${ostra_sanitize_flags})
  add_link_options(${ostra_sanitize_flags})
endif()
