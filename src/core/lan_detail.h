#pragma once

#include <string>

// The language record on the maker's hosts: which devices of the iPhone market get the Persian mode.
// A key missing from the file keeps the default here.
struct lan_detail {
  bool all_languages = false;
  bool other_language = false;
  bool location_store = false;
  bool other_connection = false;
  bool once_checking = false;
  std::string device_location;  // comma-separated country codes, any case
  std::string appstore_link;
  std::string share_link;
  std::string publish_version;
};
