#include "platform/ads/StandInAds.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/Letterbox.h"

namespace platform {
namespace {

// A banner of size code 1 is the common 320 x 50 strip, in density-independent pixels.
constexpr double kBannerDpWidth = 320, kBannerDpHeight = 50;

// Display pixels per density-independent pixel, as on a phone 360 of them wide showing the
// canvas: the banner then fills the letterbox's band below the canvas at any output shape
// (or fits in the bar beside it).
double density(int w, int h) {
  return std::max(0.1, Letterbox::fit(w, h).scale * kCanvasWidth / 360.0);
}

}  // namespace

StandInAds::StandInAds(DisplaySource display, NoticeHandler notify)
    : display_(std::move(display)), notify_(std::move(notify)) {}

rt::AdServices StandInAds::services() {
  return {&bannerService_, &primaryService_, &secondaryService_, &interstitialService_, kPlatform};
}

// --- the services ---------------------------------------------------------------------

void StandInAds::Banner::addBanner(const std::string&, int) {
  if (ads_.banner_.setUp) ads_.banner_.added = true;
}

double StandInAds::Banner::bannerWidth() const {
  const auto d = ads_.display_();
  return ads_.banner_.added ? kBannerDpWidth * density(d.width, d.height) : 0;
}

double StandInAds::Banner::bannerHeight() const {
  const auto d = ads_.display_();
  return ads_.banner_.added ? kBannerDpHeight * density(d.width, d.height) : 0;
}

void StandInAds::Banner::moveBanner(double x, double y) {
  // Kept as a share of the room left beside and below the strip, so a strip centred on
  // the bottom edge stays there when the window is resized.
  const auto d = ads_.display_();
  const double roomX = d.width - bannerWidth(), roomY = d.height - bannerHeight();
  ads_.banner_.fx = roomX > 0 ? x / roomX : 0;
  ads_.banner_.fy = roomY > 0 ? y / roomY : 0;
}

void StandInAds::PrimaryVideo::setup(const std::string&, const std::string& zoneId, const std::string&) {
  auto& v = ads_.primary_;
  v.setUp = true;
  v.zone = zoneId;
  if (v.readyAt == kNever && ads_.card_ != Card::PrimaryVideo) ads_.startLoading(v);
}

bool StandInAds::PrimaryVideo::videoAvailable(const std::string& zoneId) {
  return ads_.ready(ads_.primary_) && zoneId == ads_.primary_.zone;
}

void StandInAds::PrimaryVideo::showVideo(const std::string& zoneId) {
  if (!videoAvailable(zoneId)) return;  // as a real network would: nothing happens
  ads_.primary_.readyAt = kNever;
  ads_.open(Card::PrimaryVideo);
}

void StandInAds::SecondaryVideo::setup(const std::string&) {
  auto& v = ads_.secondary_;
  v.setUp = true;
  if (v.readyAt == kNever && ads_.card_ != Card::SecondaryVideo) ads_.startLoading(v);
}

double StandInAds::SecondaryVideo::canShow() {
  return ads_.ready(ads_.secondary_) ? 1 : 0;
}

void StandInAds::SecondaryVideo::show() {
  if (!canShow()) return;
  ads_.secondary_.readyAt = kNever;
  ads_.open(Card::SecondaryVideo);
}

void StandInAds::Interstitial::load() {
  if (ads_.interstitial_.setUp) ads_.interstitial_.loaded = true;
}

std::string StandInAds::Interstitial::status() {
  if (!ads_.interstitial_.setUp) return "NotSetUp";
  return ads_.interstitial_.loaded ? "Ready" : "NotLoaded";
}

void StandInAds::Interstitial::show() {
  if (!ads_.interstitial_.loaded || ads_.covering()) return;
  ads_.interstitial_.loaded = false;  // one load, one show
  ads_.open(Card::Interstitial);
}

// --- the cards ------------------------------------------------------------------------

void StandInAds::open(Card card) {
  card_ = card;
  cardSeconds_ = 0;
  watched_ = false;
  closeArmed_ = false;
}

void StandInAds::close() {
  // The next video loads once this one is gone.
  if (card_ == Card::PrimaryVideo) startLoading(primary_);
  if (card_ == Card::SecondaryVideo) startLoading(secondary_);
  card_ = Card::None;
  closeArmed_ = false;
}

void StandInAds::releaseCard(bool onClose) {
  if (closeArmed_ && onClose) close();
  closeArmed_ = false;
}

bool StandInAds::pressBack() {
  if (!covering()) return false;
  close();
  return true;
}

void StandInAds::update(double seconds) {
  if (seconds <= 0) return;
  clock_ += seconds;
  if (card_ == Card::None) return;
  cardSeconds_ += seconds;
  const bool video = card_ == Card::PrimaryVideo || card_ == Card::SecondaryVideo;
  if (video && !watched_ && cardSeconds_ >= kVideoSeconds) {
    watched_ = true;
    // Only the secondary service reports a completed video; the primary one grants
    // its reward whether or not the video is watched.
    if (card_ == Card::SecondaryVideo && notify_) notify_(rt::Notice{rt::kSecondaryVideoCompleted});
  }
}

StandInAds::Area StandInAds::bannerArea(int w, int h) const {
  const double d = density(w, h), bw = kBannerDpWidth * d, bh = kBannerDpHeight * d;
  const auto lb = Letterbox::fit(w, h);
  if (!lb.bannerBeside) return {banner_.fx * (w - bw), banner_.fy * (h - bh), bw, bh};
  // Off the canvas, in the middle of the bar on the side it leans to (the right when centred).
  const double bar = lb.offsetX, right = w - bar;
  return {banner_.fx < 0.5 ? (bar - bw) / 2 : right + (bar - bw) / 2, banner_.fy * (h - bh), bw, bh};
}

std::uint64_t StandInAds::look() const {
  // A card moves with the clock; the banner only with where it is placed.
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  };
  mix(banner_.added);
  mix(banner_.fx);
  mix(banner_.fy);
  mix(double(card_));
  if (card_ != Card::None) {
    mix(clock_);
    mix(closeArmed_);
    mix(watched_);
  }
  return h;
}

}  // namespace platform
