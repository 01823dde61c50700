#pragma once

#include <string>

// The geolocation service's answer: only the device's country matters.
struct GeoData {
  std::string countryCode;
};
