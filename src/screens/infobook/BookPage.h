#pragma once
// What the four pages of the book share: each is a sheet at the book's centre that, when
// created, takes the place of the page shown before (and of the settings page's sheet
// and buttons) and starts on its first page; its title stands in the sheet's header.
// The three paged pages also share the paging strip at the foot of the sheet.
#include <string>
#include <vector>

#include "core/GameElement.h"
#include "core/PagingStrip.h"

namespace game {

class BookPage : public GameElement {
 public:
  void onCreate() override;

 protected:
  // A title of one or two lines ("#"), centred in the header.
  void drawTitle(rt::Canvas& canvas, const std::string& title) const;
};

class PagedBookPage : public BookPage {
 protected:
  explicit PagedBookPage(int pages, std::vector<std::string> turnAlsoRemoves = {})
      : pages_(pages), turnAlsoRemoves_(std::move(turnAlsoRemoves)) {}
  // The page shown, from 0.
  int pageIndex() const { return strip().pageIndex(state()); }
  // The plates, the counter and the paging buttons the shown page lacks.
  void drawPaging(rt::Canvas& canvas);
  // The item's picture, or, while it is not bought, only a faded placeholder in its place.
  void drawPicture(rt::Canvas& canvas, bool bought, const char* sprite, int frame, int placeholder) const;

 private:
  PagingStrip strip() const;
  int pages_;
  std::vector<std::string> turnAlsoRemoves_;
};

}  // namespace game
