// Interface labels and the ending's story, by systemuiname index (the names in UiText.h).
// 14, 15, 18 and 40 read the same in both languages.
#include "text/TextContent.h"

namespace game::text {

const std::array<Words, kUiTexts> kInterface{{
    /* 0 */ {"신메뉴 개발", "Develop Menu "},
    /* 1 */ {"프로모션", "Promotion"},
    /* 2 */ {"정직원 채용", "Recruit"},
    /* 3 */ {"체인점 오픈", "Open franchise "},
    /* 4 */ {"치킨 메뉴", "Menu"},
    /* 5 */ {"체인점 보기", "Franchise"},
    /* 6 */ {"이력서", "Resume"},
    /* 7 */ {"설정", "Setting"},
    /* 8 */ {"순위", "Ranking"},
    /* 9 */ {"통계", "Stats"},
    // The Korean music and sound labels offer the next press; the English ones
    // name the current state.
    /* 10 */ {"배경음악: 끄기", "BGM : ON"},
    /* 11 */ {"배경음악: 켜기", "BGM : OFF"},
    /* 12 */ {"효과음: 끄기", "Sound effects : ON"},
    /* 13 */ {"효과음: 켜기", "Sound effects : OFF"},
    /* 14 */ {"한국어", "한국어"},
    /* 15 */ {"English", "English"},
    /* 16 */ {"인트로 보기", "Play intro"},
    /* 17 */ {"엔딩 보기", "Play ending"},
    /* 18 */ {"#Lv.", "#Lv."},  // puts the level on its own line under the item name
    /* 19 */ {"지원동기", "Reason for apply"},
    /* 20 */ {"특기", "Specialty"},
    /* 21 */ {"퇴사이유", "Reason for resign"},
    /* 22 */ {"맛슐렝 평점:", "Michelin's grade"},
    /* 23 */ {"현재지점", "Current"},
    /* 24 */ {"선택하기", "Select"},
    /* 25 */ {"좋아요", "Good"},
    /* 26 */ {"라디오 켜기!", "Turn on a radio!"},
    /* 27 */ {"에너지 음료 마시기!", "Drink energy drink!"},
    /* 28 */ {"초", "s"},
    /* 29 */ {"분", "m"},
    /* 30 */
    {"라디오를 들으며 치킨을 튀겨보세요.#빠르게 클릭할 수록 수익이 쑥쑥!",
     "Fry chicken with listening a radio.#Tap faster. You'll get more profits!"},
    /* 31 */
    {"치킨 튀기느라 힘드시죠?#에너지 음료 마시고 기운내세요!", "Tired at work?#Cheer up with an energy drink!"},
    /* 32 */ {"짧은 광고를 보고 2배의 수익을 얻으시겠습니까?", "Click a short advertisement for double profits."},
    // An English player must be able to tell which answer quits.
    /* 33 */ {"게임을 종료하시겠습니까?", "Quit the game?"},
    /* 34 */ {"아니요", "No"},
    /* 35 */ {"예", "Yes"},
    /* 36 */ {"확인", "OK"},
    // 37: the congratulation panel, three lines in Korean and four in English.
    /* 37 */
    {"축하합니다!#작은 치킨집 크럼빅이#세계적인 기업이 되었습니다!",
     "Congratulations!#Your little chicken shop,#Crumbeak, has become#"
     "a world-famous company!"},
    // 38: typed out one character per frame, so its length sets how long the typing
    // takes (132 and 260 characters); "###" leaves two blank lines between stanzas.
    /* 38 */
    {"처음 기름 솥에 불을 켜던 밤,#골목엔 바람만 불었다.#손님은 한 명도 없었다.###"
     "그래도 매일 닭을 튀겼다.#한 마리, 또 한 마리.#어느새 온 세상이#크럼빅을 불렀다.###"
     "이제 나는 안다.#가장 맛있는 치킨은#처음의 마음으로 튀긴다.",
     "The night I first lit the fryer,#only the wind came in.#Not a single customer.###"
     "Still, I fried every day,#one bird, then another,#until the whole world#"
     "knew the name Crumbeak.###"
     "Now I know the secret:#the best chicken is fried#with the heart of the first day."},
    /* 39 */
    {"오늘 밤도 크럼빅의 기름 솥은#뜨겁게 끓고 있다.", "And tonight, as every night,#the fryers of Crumbeak are hot."},
    /* 40 */ {"The End", "The End"},
    /* 41 */ {"남은 시간", "Remaining"},
    /* 42 */ {"로딩 중", "Loading"},
    /* 43 */ {"에너지 음료와 함께 쓰면 수익 4배", "Revenues write with energy drinks#quadruple profits."},
    /* 44 */ {"남은 횟수", "Remaining"},
    /* 45 */ {"내일 만나요", "See you#tomorrow"},
}};

const Words kSaveFailed{"게임을 저장하지 못했어요#마지막 저장 뒤의 진행은 남지 않아요",
                        "The game could not be saved#Progress since the last save is not kept"};

}  // namespace game::text
