/*
 * Draws one staff member a page, with the resume text put together from three tables in the state.
 * The same page index leads to the name, the picture and the resume, each with its own base.
 */
#include "screens/infobook/StaffResumePage.h"

#include "core/Drawing.h"
#include "screens/infobook/BookLayout.h"

namespace game {

std::string StaffResumePage::resume(const GameState& st, int s) {
  const auto entry = [&](UiText label, const std::string& text) { return "▶" + st.ui(label) + ": " + text; };
  return entry(UiText::ReasonForApplying, st.motive[s]) + "#" + entry(UiText::Specialty, st.specialty[s]) + "#" +
         entry(UiText::ReasonForLeaving, st.reason[s]);
}

void StaffResumePage::onDraw(rt::Canvas& canvas) {
  const GameState& st = state();
  const int s = pageIndex() + 1;
  // Page 0 is staff member 1, item 201 and picture frame 0; page 19 is member 20, item 220.
  const ItemId id = kFirstStaff + s - 1;
  const bool hired = rt::gt(st.meunlevel[id], 0);

  drawSelf(canvas);
  canvas.sprite(picture("spr_paper_add", 0, x, book::kPictureY));
  canvas.sprite(picture("spr_midbar", 1, x, book::kDividerY));
  drawPaging(canvas);
  drawPicture(canvas, hired, "spr_mob", s - 1, 2);
  if (hired) {
    rt::TextDraw text = centredText(resume(st, s), "font4", book::kTextLeft, kResumeTop);
    // centredText() centres on the x it is given; aligned left, kTextLeft becomes the edge where
    // the lines begin.
    text.halign = rt::HAlign::Left;
    text.valign = rt::VAlign::Top;
    canvas.text(text);
  }
  drawTitle(canvas, st.chickenmenu[id]);
}

}  // namespace game
