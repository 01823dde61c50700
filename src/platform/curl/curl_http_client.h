// The HTTP client on libcurl: an easy handle per blocking GET (any thread), one multi handle for the
// asynchronous requests, advanced and delivered in Poll() on the main thread.
#pragma once

#include <memory>
#include <string>

#include "platform/http_client.h"

namespace platform {

class BuildSettings;

class CurlHttpClient final : public HttpClient {
 public:
  struct Options {
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
    double defaultTimeoutSeconds = 30;   // when a request gives none
    double connectTimeoutSeconds = 15;   // never longer than the request's own limit
    bool offline = false;
    std::string userAgent = "niso/1.0";
  };
  // "http_max_body_bytes", "http_default_timeout_seconds", "http_connect_timeout_seconds", "offline".
  static Options OptionsFrom(const BuildSettings& settings);

  CurlHttpClient();
  explicit CurlHttpClient(Options options);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  HttpResponse GetBlocking(const HttpRequest& request) override;
  HttpRequestHandle Get(const HttpRequest& request, HttpCallback done) override;
  HttpRequestHandle Post(const HttpRequest& request, std::string body, std::string contentType,
                         HttpCallback done) override;
  HttpRequestHandle Download(const HttpRequest& request, HttpCallback done) override;
  void Abort(HttpRequestId id) override;
  bool IsPending(HttpRequestId id) const override;
  void Poll() override;
  bool Busy() const override;
  void SetOffline(bool offline) override;
  bool Offline() const override;
  void SetMaxBodyBytes(std::size_t bytes) override;
  std::size_t MaxBodyBytes() const override;

  // Requests started and not yet delivered or aborted.
  std::size_t PendingCount() const;
  // False when the last request that ended, less than `withinSeconds` ago, reached no host (no
  // connection, no name, a timeout); an answer of any status, or time, makes it true again.
  bool HostsReachable(double withinSeconds = 60) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
