# The GUI program.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_executable(kestrix ${CMAKE_CURRENT_SOURCE_DIR}/kestrix_main.cpp)
target_link_libraries(kestrix PRIVATE kestrix_ui kestrix_platform)
target_compile_definitions(kestrix PRIVATE KESTRIX_VERSION="${PROJECT_VERSION}")

# The help topics: beside the program in the build tree (help/), and installed under
# share/kestrix/help, where the program looks from <prefix>/bin.
include(GNUInstallDirs)
file(GLOB KESTRIX_HELP_PAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/help/*.html)
set(KESTRIX_HELP_BUILT)
foreach(page ${KESTRIX_HELP_PAGES})
    get_filename_component(name ${page} NAME)
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/help/${name}
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page}
                               ${CMAKE_CURRENT_BINARY_DIR}/help/${name}
                       DEPENDS ${page})
    list(APPEND KESTRIX_HELP_BUILT ${CMAKE_CURRENT_BINARY_DIR}/help/${name})
endforeach()
add_custom_target(kestrix_help ALL DEPENDS ${KESTRIX_HELP_BUILT})
add_dependencies(kestrix kestrix_help)
set(KESTRIX_HELP_DIR ${CMAKE_CURRENT_BINARY_DIR}/help/ CACHE INTERNAL "the built help topics")
install(FILES ${KESTRIX_HELP_PAGES} DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrix/help)
