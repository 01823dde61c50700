/*
 * Turns one share into a request for the platform's share sheet, with the target mapped to an
 * Android package id. Without a sheet Share returns false; otherwise the sheet's own answer is the
 * result.
 */
#include "engagement/share_app.h"

#include <spdlog/spdlog.h>

#include "platform/service_hub.h"
#include "platform/share.h"

std::string_view TargetPackage(Target target) {
  switch (target) {
    case Target::WhatsApp: return "com.whatsapp";
    case Target::Telegram: return "org.telegram.messenger";
    case Target::Instagram: return "com.instagram.android";
    case Target::AllApp:
    // SMS and Email name no package and get the same empty id as AllApp.
    case Target::SMS:
    case Target::Email: break;
  }
  return {};
}

// The parameter type needs the leading :: because the class has a member called Target that hides
// the enum.
bool ShareApp::Share(const std::string& file, const std::string& text, const std::string& subject,
                     const std::string& title, ::Target target) {
  spdlog::info("FILE: {}", file);
  platform::ShareSheet* sheet = platform::ServiceHub::Get().share;
  if (!sheet) {
    spdlog::warn("[Share] no share sheet on this platform");
    return false;
  }
  platform::ShareRequest request;
  request.imagePath = file;
  request.subject = subject;
  request.title = title;
  request.text = text;
  request.targetPackage = std::string(TargetPackage(target));
  return sheet->Share(request);
}
