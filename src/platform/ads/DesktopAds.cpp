/*
 * Draws the pretend adverts over the game and turns pointer events into presses on their close
 * button. The state (which card is up, the clock, where the banner sits) stays in model_; the code
 * here reads it afresh at each draw and writes back only through pressCard and releaseCard. One
 * scale, unit(), sizes the card, its fonts and its close button, so the picture and the hit test
 * agree. draw() also stores the output size, which handlePointer needs to find the banner and the
 * button.
 */
#include "platform/ads/DesktopAds.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/Shapes.h"

namespace platform {
namespace {

// These values index kFontSizes and fonts_ and are passed to the text cache, so a new one needs
// room in both arrays and in the loop of prepareText.
enum Font { kBig, kMedium, kSmall };
constexpr float kFontSizes[] = {34, 22, 16};  // per canvas-sized unit

// The made-up products the pretend adverts sell.
struct Product {
  const char* name;
  const char* slogan;
  // The accent colours the product box, the played part of the progress bar and the button.
  SDL_Color card, screen, accent;
};
constexpr Product kPrimaryProduct{"Fizzlebramble Soda",
                                  "Sparkling bramble, now with cookie crumbs",
                                  {74, 38, 110, 255},
                                  {126, 72, 168, 255},
                                  {255, 196, 64, 255}};
constexpr Product kSecondaryProduct{"Puddlehop Boots",
                                    "Rain boots that love a good splash",
                                    {18, 90, 104, 255},
                                    {40, 150, 170, 255},
                                    {255, 232, 90, 255}};
constexpr Product kInterstitialProduct{"Snugloaf Pillows",
                                       "Sleep like freshly baked bread",
                                       {150, 64, 40, 255},
                                       {214, 128, 76, 255},
                                       {255, 240, 210, 255}};
constexpr const char* kBannerText = "Crispwell Kitchen Towels - soaks up anything";

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kInk{40, 30, 24, 255};

SDL_Color withAlpha(SDL_Color c, Uint8 a) {
  return {c.r, c.g, c.b, a};
}

}  // namespace

DesktopAds::DesktopAds(std::filesystem::path font, DisplaySource display, NoticeHandler notify)
    : model_(std::move(display), std::move(notify)), fontFile_(std::move(font)) {}

DesktopAds::~DesktopAds() = default;

// --- where things are -----------------------------------------------------------------

float DesktopAds::unit(int w, int h) const {
  // The tighter side decides, so a 1920 x 1080 output gives min(3.56, 1.125) = 1.125. The floor of
  // 0.2 keeps the scale above zero, which prepareText relies on.
  return float(std::max(0.2, std::min(w / 540.0, h / 960.0)));
}

SDL_FRect DesktopAds::cardRect(int w, int h) const {
  const float u = unit(w, h);
  // On 540 x 960 the unit is 1 and the card is 500 x 820 at (20, 70). The margins of 24 and 48
  // units take over when the output is too small for that.
  const float cw = std::min(w - 24 * u, 500 * u), ch = std::min(h - 48 * u, 820 * u);
  return {(w - cw) / 2, (h - ch) / 2, cw, ch};
}

SDL_FPoint DesktopAds::closeButton(int w, int h) const {
  const auto r = cardRect(w, h);
  const float u = unit(w, h);
  return {r.x + r.w - 34 * u, r.y + 34 * u};
}

SDL_FRect DesktopAds::bannerRect(int w, int h) const {
  const auto b = model_.bannerArea(w, h);
  return {float(b.x), float(b.y), float(b.w), float(b.h)};
}

bool DesktopAds::handlePointer(PointerAction action, int x, int y) {
  // A card is asked about first, since it takes the pointer even where the banner lies beneath it.
  if (!covering()) {
    // A tap on a real banner goes to the advertiser, not to the game.
    if (!model_.bannerShown() || lastWidth_ <= 0) return false;
    // The size of the last drawing is used, so the test matches what the player sees.
    const auto b = bannerRect(lastWidth_, lastHeight_);
    return x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
  }
  if (lastWidth_ > 0) {
    const auto c = closeButton(lastWidth_, lastHeight_);
    // The reach is 30 units although the button is drawn with a radius of 20, which forgives a
    // near miss.
    const float reach = 30 * unit(lastWidth_, lastHeight_);
    const bool onClose = std::hypot(x - c.x, y - c.y) <= reach;
    // A press off the button is passed on too: it disarms the button, so sliding onto it and
    // releasing closes nothing.
    if (action == PointerAction::Down) model_.pressCard(onClose);
    if (action == PointerAction::Up) model_.releaseCard(onClose);
  }
  // The game gets no pointer event while a card is up, not even before the first draw has given a
  // size.
  return true;
}

// --- drawing --------------------------------------------------------------------------

void DesktopAds::prepareText(SDL_Renderer* r, float u) {
  // The text cache belongs to one renderer, so a new renderer needs a new cache. Zero never equals
  // a real unit, so the fonts are opened again as well.
  if (r != renderer_ || !text_) {
    renderer_ = r;
    text_ = std::make_unique<TextCache>(r, 64);
    fontUnit_ = 0;
  }
  // While fontIn() is false fontUnit_ stays unchanged, so a later draw tries again.
  if (fontUnit_ == u || !fontIn()) return;
  fontUnit_ = u;
  // The cached lines were made with the fonts about to be replaced.
  text_->clear();
  for (int i = 0; i < 3; ++i) {
    // The size is rounded and kept to at least 6: at a unit of 0.2 the sizes 34, 22 and 16 become
    // 7, 6 and 6.
    fonts_[i].reset(TTF_OpenFont(fontFile_.c_str(), std::max(6, int(std::lround(kFontSizes[i] * u)))));
    if (!fonts_[i]) SDL_Log("advert font does not load: %s: %s", fontFile_.c_str(), TTF_GetError());
  }
}

void DesktopAds::write(int font, std::string_view line, float x, float y, SDL_Color c, float align) {
  const auto t = text_->get(fonts_[font].get(), font, line);
  if (!t.texture) return;
  // The colour is applied when drawing, so the cache is asked for a line without one.
  SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t.texture, c.a);
  // x is the point that align refers to: 0 puts the line's left edge there, 0.5 its middle. y is
  // the line's middle.
  const SDL_FRect dst{x - t.width * align, y - t.height / 2.0f, float(t.width), float(t.height)};
  SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
}

void DesktopAds::draw(SDL_Renderer* r, int w, int h) {
  if (w <= 0 || h <= 0) return;
  // Stored before the early return below, so a card opened later can be hit-tested at once.
  lastWidth_ = w;
  lastHeight_ = h;
  if (!model_.bannerShown() && !covering()) return;
  prepareText(r, unit(w, h));
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  // The banner goes first, so that a card's dimming covers it.
  if (model_.bannerShown() && fontIn()) drawBanner(w, h);
  if (covering()) drawCard(w, h);
}

SDL_Rect DesktopAds::drawnArea(int w, int h) const {
  if (covering()) return {0, 0, w, h};
  if (!model_.bannerShown()) return {};
  const auto b = bannerRect(w, h);
  // Rounded outwards with a pixel to spare on each side: a banner from 10.4 to 110.6 gives 9 to
  // 112.
  const int x = int(std::floor(b.x)) - 1, y = int(std::floor(b.y)) - 1;
  return {x, y, int(std::ceil(b.x + b.w)) + 1 - x, int(std::ceil(b.y + b.h)) + 1 - y};
}

void DesktopAds::drawBanner(int w, int h) {
  const auto b = bannerRect(w, h);
  // The strip is 50 of these high and 320 wide.
  const float k = b.h / 50;  // banner-sized unit
  fillRoundedRect(renderer_, b, 4 * k, SDL_Color{250, 246, 236, 255});
  fillRoundedRect(renderer_, {b.x + 6 * k, b.y + 14 * k, 26 * k, 22 * k}, 4 * k, SDL_Color{255, 196, 40, 255});
  write(kSmall, "AD", b.x + 19 * k, b.y + 25 * k, kInk);
  write(kSmall, kBannerText, b.x + 40 * k, b.y + 25 * k, kInk, 0);
}

void DesktopAds::drawCard(int w, int h) {
  using Card = StandInAds::Card;
  const Card card = model_.card();
  const bool video = card != Card::Interstitial;
  const Product& p = card == Card::PrimaryVideo     ? kPrimaryProduct
                     : card == Card::SecondaryVideo ? kSecondaryProduct
                                                    : kInterstitialProduct;
  const double cardSeconds = model_.cardSeconds();
  const bool watched = model_.videoWatched();
  const float u = unit(w, h);
  const auto c = cardRect(w, h);

  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 220);
  const SDL_FRect all{0, 0, float(w), float(h)};
  SDL_RenderFillRectF(renderer_, &all);
  fillRoundedRect(renderer_, c, 18 * u, p.card);

  // The "video": a screen of rising bubbles and a bobbing product.
  const SDL_FRect screen{c.x + 20 * u, c.y + 72 * u, c.w - 40 * u, c.h - 250 * u};
  fillRoundedRect(renderer_, screen, 12 * u, p.screen);
  const double t = model_.clock();
  // Bubbles cut by the screen's edge must not spill onto the card.
  const SDL_Rect clip{int(screen.x), int(screen.y), int(screen.w), int(screen.h)};
  SDL_RenderSetClipRect(renderer_, &clip);
  for (int i = 0; i < 16; ++i) {
    const double speed = 40 + 13 * (i % 5), phase = i * 97.0;
    // fmod brings a bubble back to the bottom once it has risen the screen's height; the phase
    // spreads the starting heights.
    const float by = screen.y + screen.h - float(std::fmod(t * speed * u + phase * u, screen.h));
    const float bx = screen.x + screen.w * float((i * 37 % 100) / 100.0) + float(std::sin(t * 2 + i) * 8 * u);
    const float br = float(5 + i % 4 * 3) * u;
    fillCircle(renderer_, bx, by, br, withAlpha(kWhite, 70));
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  const float bob = video ? float(std::sin(t * 3) * 10 * u) : 0;
  const SDL_FRect box{screen.x + screen.w / 2 - 60 * u, screen.y + screen.h / 2 - 90 * u + bob, 120 * u, 180 * u};
  fillRoundedRect(renderer_, box, 22 * u, p.accent);
  fillRoundedRect(renderer_, {box.x, box.y + 60 * u, box.w, 50 * u}, 0, withAlpha(p.card, 230));
  // Only the first character is drawn, as a label: "F" for the soda.
  write(kBig, std::string_view(p.name, 1), box.x + box.w / 2, box.y + 85 * u, kWhite);

  write(kBig, p.name, c.x + c.w / 2, screen.y + screen.h + 50 * u, kWhite);
  write(kMedium, p.slogan, c.x + c.w / 2, screen.y + screen.h + 92 * u, withAlpha(kWhite, 220));

  // Badge and countdown on the top bar.
  const bool test = video && card == Card::SecondaryVideo && model_.secondaryTestMode();
  // The badge's middle and the line after it follow its width: 20 + 96 / 2 = 68 with the test
  // label, 20 + 44 / 2 = 42 without.
  fillRoundedRect(renderer_, {c.x + 20 * u, c.y + 20 * u, (test ? 96 : 44) * u, 28 * u}, 6 * u,
                  SDL_Color{255, 196, 40, 255});
  write(kSmall, test ? "TEST AD" : "AD", c.x + (test ? 68 : 42) * u, c.y + 34 * u, kInk);
  if (video) {
    char line[48];
    if (watched)
      SDL_snprintf(line, sizeof line, "Reward earned - close when ready");
    else
      SDL_snprintf(line, sizeof line, "Reward in %d s", int(std::ceil(kVideoSeconds - cardSeconds)));
    write(kSmall, line, c.x + (test ? 128 : 76) * u, c.y + 34 * u, kWhite, 0);
    // How far the video has played.
    const float played = float(std::clamp(cardSeconds / kVideoSeconds, 0.0, 1.0));
    fillRoundedRect(renderer_, {screen.x, screen.y + screen.h + 10 * u, screen.w, 8 * u}, 4 * u, withAlpha(kWhite, 60));
    fillRoundedRect(renderer_, {screen.x, screen.y + screen.h + 10 * u, screen.w * played, 8 * u}, 4 * u, p.accent);
  }

  // The call to action does nothing: it is a pretend advert.
  const SDL_FRect button{c.x + c.w / 2 - 140 * u, c.y + c.h - 70 * u, 280 * u, 48 * u};
  fillRoundedRect(renderer_, button, 24 * u, p.accent);
  write(kMedium, video && watched ? "Thanks for watching!" : "Learn more", c.x + c.w / 2, button.y + 24 * u, kInk);

  const auto x = closeButton(w, h);
  // A pressed button turns fully opaque, showing that a release on it will close the card.
  fillCircle(renderer_, x.x, x.y, 20 * u, SDL_Color{20, 16, 14, model_.closeArmed() ? Uint8(255) : Uint8(200)});
  drawCross(renderer_, x.x, x.y, 8 * u, 3.5f * u, kWhite);
}

}  // namespace platform
