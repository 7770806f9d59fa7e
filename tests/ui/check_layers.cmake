# SPDX-FileCopyrightText: 2026 DİLİZİ developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when a file of a window layer includes a header of a layer above it,
# or of one it does not use, in whatever way the path is written. The build
# already refuses a plain "header.h" from such a layer; this also catches a
# path that climbs out of the folder ("../screens/dilizi_app.h").
#
# cmake -DSOURCE_DIR=<the project> -P check_layers.cmake

cmake_policy(VERSION 3.25)
set(ui ${SOURCE_DIR}/src/ui)
# Each layer and the folders that its files may include from.
set(allowed_input   ui/input)
set(allowed_widgets ui/widgets ui/input core)
set(allowed_access  ui/access ui/widgets ui/input core)
set(allowed_screens ui/screens ui/access ui/widgets ui/input core files)
set(allowed_app     ui/app ui/screens ui/access ui/widgets ui/input core files)

# Where the compiler could find a header: beside the file, or in any folder
# of the sources; found in none, it is a generated file of the build.
file(GLOB places LIST_DIRECTORIES true ${SOURCE_DIR}/src/* ${ui}/*)

set(faults "")
foreach(layer input widgets access screens app)
  set(folders "")
  foreach(folder ${allowed_${layer}})
    file(REAL_PATH ${SOURCE_DIR}/src/${folder} real)
    list(APPEND folders ${real})
  endforeach()
  file(GLOB sources ${ui}/${layer}/*.h ${ui}/${layer}/*.cpp)
  if(NOT sources)
    list(APPEND faults "the layer ${layer} has no files: is the folder still ${ui}/${layer}?")
  endif()
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
      set(found "")
      foreach(place ${ui}/${layer} ${places})
        if(EXISTS ${place}/${header} AND NOT IS_DIRECTORY ${place}/${header})
          file(REAL_PATH ${place}/${header} real)
          list(APPEND found ${real})
        endif()
      endforeach()
      set(outside "")
      foreach(real ${found})
        get_filename_component(folder ${real} DIRECTORY)
        if(folder IN_LIST folders)
          set(outside "")
          break()
        endif()
        file(RELATIVE_PATH outside ${SOURCE_DIR} ${real})
      endforeach()
      if(outside)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
        list(APPEND faults "${shown} includes \"${header}\" (${outside}), above or beside its layer")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " message)
  message(FATAL_ERROR "The window's layers depend one way only:\n  ${message}")
endif()
message(STATUS "Every window layer includes only from itself and the layers below it")
