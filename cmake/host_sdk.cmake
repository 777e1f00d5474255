# The target ostra_sdk: the host's SDK headers, included by the SDK's own file names ("AE_Effect.h", "SPBasic.h",
# "DrawbotSuite.h"). By default they are our stand-in in sdk/Headers, which lays out
# every record and table as the host does; with -DOSTRA_HOST_SDK_DIR=/path/to/the/SDK/Headers
# everything is built against the host's own headers instead. Both need _WINDOWS: the host's
# headers describe the Windows interface only with it, on every compiler.
set(OSTRA_HOST_SDK_DIR "" CACHE PATH
    "The host SDK's Headers folder to build against; empty for the stand-in in sdk/Headers")
if(NOT OSTRA_SOURCE_DIR)
  set(OSTRA_SOURCE_DIR ${CMAKE_SOURCE_DIR})
endif()
add_library(ostra_sdk INTERFACE)
target_compile_definitions(ostra_sdk INTERFACE _WINDOWS)
if(OSTRA_HOST_SDK_DIR)
  if(NOT EXISTS ${OSTRA_HOST_SDK_DIR}/AE_Effect.h OR NOT EXISTS ${OSTRA_HOST_SDK_DIR}/SP/SPBasic.h)
    message(FATAL_ERROR "OSTRA_HOST_SDK_DIR=${OSTRA_HOST_SDK_DIR} holds no AE_Effect.h and "
                        "SP/SPBasic.h: give the SDK's Headers folder")
  endif()
  # The SDK keeps its Drawbot headers in subfolders of its own naming: they are found by file
  # name, so that no folder name of the SDK's is written here.
  set(drawbot_dirs "")
  foreach(drawbot_header DrawbotSuite.h DrawbotSuiteTypes.h)
    file(GLOB_RECURSE found LIST_DIRECTORIES false "${OSTRA_HOST_SDK_DIR}/*/${drawbot_header}")
    list(SORT found)
    list(LENGTH found count)
    if(count EQUAL 0)
      message(FATAL_ERROR "OSTRA_HOST_SDK_DIR=${OSTRA_HOST_SDK_DIR} holds no ${drawbot_header} in "
                          "any folder below it: give the SDK's Headers folder, whole")
    endif()
    list(GET found 0 header_path)
    get_filename_component(header_dir ${header_path} DIRECTORY)
    list(APPEND drawbot_dirs ${header_dir})
  endforeach()
  list(REMOVE_DUPLICATES drawbot_dirs)
  message(STATUS "Building against the host's SDK headers in ${OSTRA_HOST_SDK_DIR}")
  # The host's headers are not ours to hold to our warnings.
  target_include_directories(ostra_sdk SYSTEM INTERFACE ${OSTRA_HOST_SDK_DIR}
                                                        ${OSTRA_HOST_SDK_DIR}/SP ${drawbot_dirs})
  target_compile_definitions(ostra_sdk INTERFACE OSTRA_HOST_SDK_HEADERS=1)
else()
  target_include_directories(ostra_sdk INTERFACE ${OSTRA_SOURCE_DIR}/sdk/Headers
                                                 ${OSTRA_SOURCE_DIR}/sdk/Headers/SP
                                                 ${OSTRA_SOURCE_DIR}/sdk/Headers/drawbot)
endif()
