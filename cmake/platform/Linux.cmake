# Linux: the program on Qt 6 Widgets (qtview/), its tests on and off a
# display, the benchmarks, the Debian package and the screenshot tool.

add_link_options(-Wl,-z,relro -Wl,-z,now)

macro(velmor_platform_targets)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  # Qt's own way to the system's fonts, asked ahead of Qt at start.
  find_package(Fontconfig REQUIRED)

  # The Qt rendering of the records.
  add_library(velmor_qtview STATIC
    qtview/ControlWidgets.cpp qtview/FormWindow.cpp qtview/QtPlatform.cpp qtview/QtText.cpp
    qtview/KeyboardPlay.cpp qtview/Accessibility.cpp qtview/AccessibleControls.cpp
    qtview/AccessibleEdit.cpp qtview/AccessibleFactory.cpp qtview/AccessibleRoles.cpp
    qtview/Announcer.cpp qtview/ControlTraits.cpp
    qtview/KeyboardFocus.cpp qtview/SeeThrough.cpp qtview/WindowShape.cpp qtview/QtTranslations.cpp
    qtview/QtCanvas.cpp qtview/InstalledFaces.cpp qtview/FirstFrame.cpp)
  target_link_libraries(velmor_qtview PUBLIC velmor_ui velmor_vcl Qt6::Widgets)
  target_link_libraries(velmor_qtview PRIVATE Fontconfig::Fontconfig)
  # The widgets that screen readers must know by a class name of their own.
  # moc's output includes the header by its path from the include directory,
  # not from the build directory, which would put where the build lies beside
  # the source into the debugging information.
  set_target_properties(velmor_qtview PROPERTIES AUTOMOC ON AUTOMOC_PATH_PREFIX ON)

  add_executable(Velmor app/Velmor.cpp)
  target_link_libraries(Velmor PRIVATE velmor_form velmor_qtview)
  # Commands are lower case on Linux.
  set_target_properties(Velmor PROPERTIES OUTPUT_NAME velmor)
  target_compile_definitions(Velmor PRIVATE VELMOR_APP_ID="${VELMOR_APP_ID}")
  target_compile_definitions(Velmor PRIVATE VELMOR_VERSION="${PROJECT_VERSION}")

  enable_testing()
  add_subdirectory(tests)
  if(VELMOR_BENCHMARKS)
    add_subdirectory(bench)
  endif()

  add_subdirectory(packaging)

  add_executable(velmor_screenshot tools/screenshot/screenshot.cpp)
  target_link_libraries(velmor_screenshot PRIVATE velmor_form velmor_qtview)

  # Redraws the pictures of resources/; not part of the build's output.
  add_executable(velmor_draw_pictures EXCLUDE_FROM_ALL tools/pictures/draw_pictures.cpp)
  target_link_libraries(velmor_draw_pictures PRIVATE Qt6::Gui)
endmacro()
