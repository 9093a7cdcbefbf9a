// Every text of every info-book page, in both languages, measured with the game's own
// fonts: it must keep inside the part of the page it belongs to (a button, a plate, the
// sheet's header or its body), so no long English name, description or resume line
// crosses its panel.
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>

#include "GameFixture.h"
#include "core/PageTurnButton.h"
#include "game/sys_global_code.h"
#include "screens/infobook/BookLayout.h"
#include "screens/infobook/FranchiseMapPage.h"
#include "text/TextTables.h"

using testing_support::GameFixture;

namespace {

struct Box {
  double left, top, right, bottom;
  bool holds(const Box& b) const { return b.left >= left && b.right <= right && b.top >= top && b.bottom <= bottom; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "[" << b.left << ", " << b.top << " .. " << b.right << ", " << b.bottom << "]";
}

// Measures texts as the window lays them out: "#" breaks lines, one line skip apart.
class Measure {
 public:
  Measure() {
    if (TTF_WasInit() == 0) TTF_Init();
  }
  ~Measure() {
    for (auto& [name, font] : fonts_) TTF_CloseFont(font);
  }
  Measure(const Measure&) = delete;
  Measure& operator=(const Measure&) = delete;

  Box box(const rt::TextDraw& t) {
    TTF_Font* f = font(t.font);
    if (!f) return {};
    double width = 0;
    int lines = 0;
    std::stringstream all(t.text);
    for (std::string line; std::getline(all, line, '#'); ++lines) {
      int w = 0, h = 0;
      TTF_SizeUTF8(f, line.c_str(), &w, &h);
      width = std::max(width, double(w));
    }
    if (!t.text.empty() && t.text.back() == '#') ++lines;
    const double height = TTF_FontLineSkip(f) * (lines - 1) + TTF_FontHeight(f);
    const double w = width * t.xscale, h = height * t.yscale;
    const double across = t.halign == rt::HAlign::Left ? 0 : t.halign == rt::HAlign::Center ? 0.5 : 1;
    const double down = t.valign == rt::VAlign::Top ? 0 : t.valign == rt::VAlign::Middle ? 0.5 : 1;
    return {t.x - w * across, t.y - h * down, t.x - w * across + w, t.y - h * down + h};
  }

 private:
  TTF_Font* font(const std::string& name) {
    auto& slot = fonts_[name];
    if (!slot) {
      const auto& info = testing_support::builtAssets().fonts().at(name);
      slot = TTF_OpenFont(info.file.c_str(), info.size);
    }
    return slot;
  }
  std::map<std::string, TTF_Font*> fonts_;
};

class BookTextFitTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    toMainRoom();
    world().first<game::sys_global_code>()->imageSpeed = 0;  // no autosave into the test's folder
    forEachItemLevel(1);                                     // every picture, description and resume shows
    clickKind("InfoBookButton");
    frames(4);
    ASSERT_EQ(count("InfoBook"), 1);
  }
  void forEachItemLevel(double level) {
    for (int id = 1; id < game::kItemSlots; ++id)
      if (!state().chickenmenu[id].empty()) state().meunlevel[id] = level;
  }

  // Where a text drawn at (x, y) must keep: the control it labels, else its part of the sheet.
  Box allowedFor(const rt::TextDraw& t) {
    for (const char* kind : {"BookTab", "OptionButton", "MapSelectButton"})
      for (const rt::Element* e : world().byKind(kind))
        if (e->alive() && e->x == t.x && e->y == t.y) return inside(*e, 10);
    namespace book = game::book;
    if (t.y == book::kPlateY) return {t.x - 44, book::kPlateY - 28, t.x + 44, book::kPlateY + 28};
    if (t.y == game::FranchiseMapPage::kPlateY)  // the plate, right of its dot
      return {t.x - 55, t.y - 28, t.x + 70, t.y + 28};
    constexpr double kLeft = 156, kRight = 588, kRule = 272, kFoot = 742;
    if (t.y < kRule) return {kLeft, 184, kRight, kRule - 2};
    return {kLeft, kRule + 2, kRight, kFoot};
  }
  Box inside(const rt::Element& e, double margin) {
    const rt::SpriteInfo* s = world().spriteInfo(e.sprite);
    const double halfW = s->width / 2.0 * e.xscale - margin, halfH = s->height / 2.0 * e.yscale;
    return {e.x - halfW, e.y - halfH, e.x + halfW, e.y + halfH};
  }

  // Checks every text of the frame just drawn that stands in the book (the top bar's purse
  // stands above it); returns how many were checked.
  int checkFrame(const std::string& where) {
    int checked = 0;
    for (const auto& entry : game->canvas().lastFrame()) {
      const auto* t = std::get_if<rt::TextDraw>(&entry);
      if (!t || t->y < 80) continue;
      const Box drawn = measure.box(*t);
      const Box allowed = allowedFor(*t);
      EXPECT_TRUE(allowed.holds(drawn)) << where << ": \"" << t->text << "\" takes " << drawn << ", room for it "
                                        << allowed;
      ++checked;
    }
    return checked;
  }
  void showTab(int tab) {
    if (tab == game::book::kSettings) {
      clickKind("SettingsTabButton");
    } else {
      pressKind("BookTab", tab - 1);
      frames(1);
      releaseKind("BookTab", tab - 1);
    }
    frames(2);
  }

  Measure measure;
};

TEST_F(BookTextFitTest, EveryPageInBothLanguagesKeepsItsTextsInside) {
  for (double language : {0.0, 1.0}) {
    state().languagepick = language;
    game::buildTextTables(state(), language);
    const std::string lang = language == 0 ? "Korean" : "English";
    for (const auto& [tab, pages] :
         {std::pair{game::book::kMenus, 32}, {game::book::kFranchise, 20}, {game::book::kStaff, 20}}) {
      showTab(tab);
      for (int p = 0; p < pages; ++p) {
        // The franchise page shows its select button on every branch but the one on show.
        state().map = p == 0 ? 1 : 0;
        state().homebutton = game::PageTurnButton::kPageStep * p;
        world().destroyKind("PageTurnButton");
        world().destroyKind("MapSelectButton");
        frames(2);  // the page puts up its buttons, then they draw too
        EXPECT_GE(checkFrame(lang + " tab " + std::to_string(tab) + " page " + std::to_string(p + 1)), 2);
      }
    }
    showTab(game::book::kSettings);
    for (double on : {1.0, 0.0}) {
      state().soundbgmon = state().soundeffecton = on;
      frames(1);
      EXPECT_EQ(checkFrame(lang + " settings"), 8 + 1 + 3) << "eight labels, the title and the tabs";
    }
    state().soundbgmon = state().soundeffecton = 1;
  }
}

}  // namespace
