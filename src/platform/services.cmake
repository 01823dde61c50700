# The platform services: store, http, analytics, notifications, share, device, settings.
# Included from src/platform/CMakeLists.txt; paths are relative to this file.
set(_niso_services_dir ${CMAKE_CURRENT_LIST_DIR})
cmake_path(ABSOLUTE_PATH _niso_services_dir NORMALIZE OUTPUT_VARIABLE _niso_services_dir)
cmake_path(GET _niso_services_dir PARENT_PATH _niso_src_dir)        # src/
cmake_path(GET _niso_src_dir PARENT_PATH _niso_root_dir)            # the source tree

add_library(niso_services STATIC
  ${_niso_services_dir}/settings.cpp
  ${_niso_services_dir}/regular_file.cpp
  ${_niso_services_dir}/outside_json.cpp
  ${_niso_services_dir}/data_folder_lock.cpp
  ${_niso_services_dir}/sqlite/sqlite_store.cpp
  ${_niso_services_dir}/curl/curl_http_client.cpp
  ${_niso_services_dir}/sim/file_analytics.cpp
  ${_niso_services_dir}/sim/desktop_notifications.cpp
  ${_niso_services_dir}/sim/freedesktop_notifier.cpp
  ${_niso_services_dir}/sim/desktop_push.cpp
  ${_niso_services_dir}/sim/desktop_share_sheet.cpp
  ${_niso_services_dir}/sim/desktop_device.cpp
  ${_niso_services_dir}/doubles/memory_store.cpp
  ${_niso_services_dir}/doubles/fake_http_client.cpp
)
# Game code includes "platform/....h".
target_include_directories(niso_services PUBLIC ${_niso_src_dir})
# An installed program finds its data from its own folder, wherever the installation's root is.
file(RELATIVE_PATH _niso_installed_data /${NISO_INSTALL_GAMESDIR} /${NISO_INSTALL_DATADIR})
target_compile_definitions(niso_services PUBLIC
  NISO_SETTINGS_DIR="${_niso_root_dir}/settings"
  NISO_ASSETS_DIR="${CMAKE_BINARY_DIR}/assets"  # made by the content build (content/)
  NISO_INSTALLED_DATA_DIR="${_niso_installed_data}")
target_link_libraries(niso_services
  PUBLIC nlohmann_json::nlohmann_json spdlog::spdlog fmt::fmt Threads::Threads
  PRIVATE PkgConfig::SQLITE PkgConfig::CURL PkgConfig::DBUS CLI11::CLI11)
set_target_properties(niso_services PROPERTIES POSITION_INDEPENDENT_CODE ON)
