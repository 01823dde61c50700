// The process's time zone (the TZ variable) for as long as an object lives, the old one put back
// after. Programs the test starts take it too.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace niso_test {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    Set(zone);
  }
  ~ScopedTimeZone() {
    if (old_)
      Set(old_->c_str());
    else
      ::unsetenv("TZ");
    ::tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  static void Set(const char* zone) {
    ::setenv("TZ", zone, 1);
    ::tzset();
  }

 private:
  std::optional<std::string> old_;
};

}  // namespace niso_test
