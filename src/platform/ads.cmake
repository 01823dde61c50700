# The two ad network clients: the desktop stand-in network and the scripted doubles for tests.
# Included from src/platform/CMakeLists.txt; paths are relative to this file.
set(_niso_ads_dir ${CMAKE_CURRENT_LIST_DIR})

add_library(niso_ads STATIC
  ${_niso_ads_dir}/sim/sim_ad_delivery.cpp
  ${_niso_ads_dir}/sim/sim_ad_settings.cpp
  ${_niso_ads_dir}/sim/sim_ad_player.cpp
  ${_niso_ads_dir}/sim/sim_ad_zone_network.cpp
  ${_niso_ads_dir}/sim/sim_ad_placement_network.cpp
  ${_niso_ads_dir}/sim/sim_ad_native_ad.cpp
  ${_niso_ads_dir}/sim/sim_ad_overlay.cpp
  ${_niso_ads_dir}/doubles/scripted_ad_zone_network.cpp
  ${_niso_ads_dir}/doubles/scripted_ad_placement_network.cpp
  ${_niso_ads_dir}/doubles/scripted_ad_native_ad.cpp
)
# niso_engine and niso_services both export src/ as the include folder.
target_link_libraries(niso_ads PUBLIC niso_engine niso_services)
