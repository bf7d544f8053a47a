# kestrix-cli: the scan, the rename, the file operations and the checksums from the shell. Core and platform only,
# no Qt; the arguments are parsed with CLI11.
find_package(CLI11 CONFIG REQUIRED)
add_executable(kestrix-cli
    ${CMAKE_CURRENT_LIST_DIR}/cli/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cli/ChecksumCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cli/ChecksumOptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cli/CommandLine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cli/ConsoleInterface.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cli/FileOpsCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cli/FileOpsOptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cli/OptionHelpers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cli/RenameCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cli/RenameOptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cli/ScanCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cli/ScanOptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cli/SplitJoinCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cli/SplitJoinOptions.cpp
)
target_link_libraries(kestrix-cli PRIVATE kestrix_core kestrix_platform CLI11::CLI11)
