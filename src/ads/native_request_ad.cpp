/*
 * Ties the linked slot to this object's enabling and disabling; with both flags set, RequestAd
 * wins.
 */
#include "ads/native_request_ad.h"

#include "ads/native_banners.h"

void NativeRequestAd::OnEnable() {
  if (!NativeAd) return;
  if (Setting.RequestAd)
    NativeAd->OnActive();
  else if (Setting.DisableAd)
    NativeAd->OnDeactive();
}

void NativeRequestAd::OnDisable() {
  if (NativeAd && Setting.RequestAd) NativeAd->OnDeactive();
}
