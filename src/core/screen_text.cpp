/*
 * Gives the screens their wording, with the Persian text itself serving as the lookup key. Of
 * returns that text unchanged in the Persian mode and otherwise passes it to InEnglish, which
 * searches one constant table and falls back to the Persian text, with a warning, when there is no
 * pair. ParagraphStart reads the same mode flag, so the alignment follows the language Of chooses.
 * Nothing is cached: each call looks at the flag again, and a string handed out earlier does not
 * change with the mode.
 */
#include "core/screen_text.h"

#include <algorithm>
#include <iterator>

#include <spdlog/spdlog.h>

#include "core/game_center.h"

namespace {

// The Persian side is a key compared byte for byte, so line breaks, punctuation and the invisible
// joiners inside words must match the text the callers pass. A wording changed in only one of the
// two places loses its English form. Both sides of a pair carry the same number of {} marks in the
// same order, because the values are filled in by position: 1, 5 and 9 in the hours entry read "1
// h 5 min 9 s". English forms may repeat ("OK", "No", "Quit"), so the table cannot be searched
// backwards.
constexpr ScreenText::Entry kEntries[] = {
    // The level screen's frame, the hints and the alarm bubble.
    {"منو", "Menu"},
    {"مرحله {}", "Level {}"},
    {"راهنما", "Hint"},
    {"▶ رایگان", "▶ Free"},
    {"لطفا صبر کنید…", "Please wait…"},
    {"باید بین {} تا {} حرف وارد کنید!", "Use {} to {} letters!"},
    {"باید {} حرف وارد کنید!", "Use {} letters!"},
    {"سکه کم داری! سکه رایگان در منو", "Too few coins! Free coins in the menu"},
    {"حرف هدیه", "Gift letter"},
    {"یک ویدئو ببین تا این حرف رایگان نشان داده شود!", "Watch a video and this letter shows for free!"},
    {"ویدئو ببین", "Watch video"},
    {"این کلمه یکبار وارد شده!", "Already found!"},
    {"این کلمه قبلا پیدا شده!", "Already in your word book!"},

    // The tutorials.
    {"چطور بازی کنیم؟", "How to play"},
    {"انگشتت را بدون برداشتن از روی حروف دایره بکش تا کلمه بسازی.\nهر کلمه‌ی درست در جدول بالا می‌نشیند.",
     "Swipe the letters to spell a word.\nRight words fill the grid above."},
    {"کلمه‌های درستی که در جدول نیستند در کتاب کلمات جمع می‌شوند.\nکتاب که پر شود سکه می‌گیری!",
     "Extra words go into the word book.\nFill the book to earn coins!"},
    {"راهنمایی رایگان", "Free hint"},
    {"با دیدن یک ویدیوی کوتاه، یک راهنمایی رایگان بگیر!", "Watch a short video to get a free hint!"},
    {"فهمیدم", "Got it"},

    // The word book.
    {"کتاب کلمات", "Word Book"},
    {"جایزه", "Reward"},
    {"کلمه‌های درستی که در جدول نیستند اینجا جمع می‌شوند. کتاب که پر شود جایزه می‌گیری!",
     "Extra words you find are collected here. Fill the book to win a reward!"},
    {"جایزه آماده است!", "Your reward is ready!"},
    {"کلمه‌های بیشتری پیدا کن!", "Find more words!"},
    {"دریافت جایزه", "Collect reward"},
    {"کلمات مخفی", "Hidden words"},
    {"تبریک میگم!\nجایزه سطح {} را گرفتی", "Congratulations!\nYou won the level {} reward"},

    // The end of a level, of a chapter, and of the content.
    {"آفرین!", "Well done!"},
    {"مرحله {} تمام شد!", "Level {} complete!"},
    {"مرحله بعد", "Next level"},
    {"فصل تمام شد!", "Chapter complete!"},
    {"ادامه", "Continue"},
    {"از بازی لذت می‌برید؟", "Enjoying the game?"},
    {"امتیاز می‌دهم", "Rate it"},
    {"بعدا", "Later"},
    {"مراحل جدید", "New levels"},
    {"نسخه جدید نیسو با مراحل بیشتر عرضه شده.\nآیا نسخه جدید را دریافت میکنید؟",
     "A new version of Niso with more levels is out.\nWould you like to get it?"},
    {"مراحل جدید بزودی به بازی اضافه خواهند شد.\nبا ما در تماس باشید.",
     "New levels are coming soon.\nStay in touch!"},
    {"تماس", "Contact us"},
    {"بروز رسانی جدید!", "New update!"},
    {"نسخه جدید بازی با مراحل بیشتر عرضه شده\n آیا بروز می کنید؟",
     "A new version of the game with more levels is out.\nUpdate now?"},

    // The menu and the chapter list.
    {"بازی کلمات", "A word game"},
    {"بزن بریم", "Let's go!"},
    {"شروع", "Play"},
    {"فصل‌ها", "Chapters"},
    {"فصل {}", "Chapter {}"},
    {"فصل {} - تا مرحله {}", "Chapter {} - to level {}"},
    {"برگشت", "Back"},
    {"نسخه جدید", "New version"},

    // Sharing.
    {"اشتراک", "Share"},
    {"متن اشتراک کپی شد", "The share text was copied"},
    {"متن کپی شد، تصویر: {}", "Text copied, picture: {}"},

    // The daily challenge on the level screen.
    {"خروج از چالش", "Leave the challenge"},
    {"میخواهی از چالش روزانه خارج شوی؟\n\nبا انتخاب بله به خانه اصلی بر میگردید.",
     "Do you want to leave the daily challenge?\n\nYes takes you back to the main menu."},
    {"شروع نیمه اول", "First half: go!"},
    {"تا زمان تمام نشده کلمه بساز؛ کلمه‌ی بلندتر امتیاز بیشتری دارد.\nبه هدف برسی، نیمه دوم شروع می‌شود!",
     "Make words before the time is up; a longer word scores more.\nReach the target and the second half starts!"},
    {"پایان نیمه اول", "First half done!"},
    {"شروع نیمه دوم", "Second half: go!"},
    {"چالش کامل شد!", "Challenge complete!"},
    {"زمان تمام شد!", "Time is up!"},
    {"کلمه های {} تا {} حرفی بساز و امتیاز بگیر!", "Make words of {} to {} letters and score!"},
    {"حرف جدید دایره:", "The circle's new letter:"},
    {"ثانیه", "seconds"},
    {"سریع", "Skip"},
    {"دوباره", "Again"},
    {"ویدئو ببین و دوباره بازی کن", "Watch a video, play again"},
    {"کلمه‌های ویژه را هم پیدا کن!", "Find the special words too!"},
    {"این کلمه ویژه یکبار وارد شده!", "This special word was found already!"},

    // Dialogs: their buttons, leaving the game, support, rewards.
    {"قبول", "OK"},
    {"نه", "No"},
    {"بله", "Yes"},
    {"خیر", "No"},
    {"باشه", "OK"},
    {"دریافت", "Collect"},
    {"تایید خروج", "Quit"},
    {"میخواهی از بازی خارج شوی؟", "Do you want to quit?"},
    {"خروج", "Quit"},
    {"پشتیبانی بازی", "Support"},
    {"لطفا به همراه ایمیل، مشکل یا درخواست خود را قید نمایید تا سریع پیگیری شود.\nبا تشکر",
     "Write your problem or request with your email address, and we will answer soon.\nThank you!"},
    {"راهنمای رایگان", "Free hints"},
    {"ویدئو تبلیغاتی ببین و سکه جایزه ببر تا بتونی راهنمای بیشتری بگیری!",
     "Watch a video ad and win coins for more hints!"},
    {"با اتصال به اینترنت میتونی تبلیغات ببینی و کلی راهنمای رایگان بگیری!",
     "Go online to watch videos and get lots of free hints!"},
    {"تبریک!\nجایزه را گرفتی", "Congratulations!\nYou got the reward"},
    {"تبریک!\nجایزه نصب بازی پلکو", "Congratulations!\nYour reward for installing Pelko"},
    {"تبریک!\nجایزه نصب بازی {}", "Congratulations!\nYour reward for installing {}"},
    {"جایزه روزانه", "Daily bonus"},
    {"یکی از صندوق‌ها را باز کن!", "Open one of the chests!"},
    {"یک شانس دیگر", "One more chance"},
    {"جایزه آپدیت", "Update reward"},
    {"تبریک!\nجایزه بروز رسانی را گرفتی", "Congratulations!\nYou got the update reward"},
    {"گردونه شانس", "Lucky wheel"},
    {"بچرخون", "Spin"},
    {"بایست", "Stop"},
    {"جایزه گردونه", "Wheel prize"},
    {"با تماشای یک تبلیغ گردونه را دوباره بچرخون و جایزه بگیر!", "Watch a video to spin the wheel again for another prize!"},
    {"حالا میتونی گردونه را بچرخونی", "Now you can spin the wheel"},

    // Countdowns in words.
    {"{} ثانیه", "{} s"},
    {"{} دقیقه و {} ثانیه", "{} min {} s"},
    {"{} ساعت و {} دقیقه و {} ثانیه", "{} h {} min {} s"},
    {"فرصت تمام شد!", "Time is up!"},

    // The free coins panel, and the menu's ways to the maker.
    {"سکه رایگان", "Free coins"},
    {"راه‌های گرفتن سکه", "Ways to earn coins"},
    {"تماشای ویدیو", "Watch a video"},
    {"دنبال کنید", "Follow us"},
    {"اینستاگرام", "Instagram"},
    {"نصب بازی پلکو", "Install Pelko"},
    {"نظر بدهید", "Write a review"},
    {"برای دریافت جایزه باید به اینترنت متصل شوید", "Go online to get the reward"},
    {"تبریک!\nجایزه اینستاگرام را گرفتی", "Congratulations!\nYour Instagram reward"},
    {"تبریک!\nاینم جایزه شما", "Congratulations!\nHere is your reward"},
    {"پشتیبانی", "Support"},

    // The consent screen, which only a player outside the Persian region meets.
    {"شرایط استفاده", "Terms of use"},
    {"به نیسو خوش آمدی!\nپیش از شروع بازی، شرایط استفاده و سیاست حفظ حریم خصوصی را بخوان. "
     "با زدن دکمه‌ی شروع، این شرایط را می‌پذیری.",
     "Welcome to Niso!\nBefore you play, read the terms of use and the privacy policy. "
     "By pressing start, you accept them."},
    {"حریم خصوصی", "Privacy"},
    {"شرایط را خواندم و می‌پذیرم", "I read and accept the terms"},
    {"شروع بازی", "Start the game"},

    // The daily challenge on the menu.
    {"چالش روزانه", "Daily challenge"},
    {"روز {}", "Day {}"},
    {"امروز هنوز بازی نکرده‌ای!", "You have not played today yet!"},
    {"کلمه‌های ویژه امروز", "Today's special words"},
    {"شروع رایگان", "Start free"},
    {"ورود با ویدئو", "Enter with a video"},
    {"اینجا را بزن!", "Tap here!"},
    {"هر روز یک مرحله تازه با زمان محدود! کلمه بساز، امتیاز بگیر و سکه جایزه ببر.",
     "A new timed level every day! Make words, score points and win coins."},
    {"▲ چالش روزانه باز شد!", "▲ The daily challenge is open!"},
    {"برای ورود به چالش روزانه تعداد {} سکه نیاز دارید.", "The daily challenge costs {} coins to enter."},
    {"\nچالش امروز رایگان است!", "\nToday's challenge is free!"},
    {"ویدئو تبلیغاتی ببین و چالش روزانه را شروع کن!", "Watch a video and start the daily challenge!"},
};

// None means that the table has no such key, which lets InEnglish tell a missing pair from a found
// one. The view returned points at a string literal of the table, so it stays valid for the whole
// run.
std::optional<std::string_view> English(std::string_view persian) {
  // A plain scan from the top, so if a key were entered twice the upper pair would win. The match
  // is exact: "مرحله {}" is found, but the same text with a number already in place of the mark is
  // not, so the lookup has to come before the filling.
  const auto* entry = std::find_if(std::begin(kEntries), std::end(kEntries),
                                   [persian](const ScreenText::Entry& e) { return e.persian == persian; });
  // The end pointer refers to no entry, so this test has to stand before the read of
  // entry->english.
  if (entry == std::end(kEntries)) return std::nullopt;
  return entry->english;
}

}  // namespace

// "منو" comes back as "منو" in the Persian mode and as "Menu" in the other. The Persian mode never
// consults the table, so a missing pair goes unnoticed there and shows up only as a warning in the
// other mode.
std::string ScreenText::Of(std::string_view persian) {
  // True stands for the Persian mode here, whatever the flag's name suggests; turning the test
  // round would swap the languages of every text that goes through Of.
  if (GameCenter::other_language) return std::string(persian);
  return InEnglish(persian);
}

// Does not look at the mode, so a caller can get the English form even while the game runs in
// Persian. The result is a copy that the caller owns, with its {} marks still unfilled.
std::string ScreenText::InEnglish(std::string_view persian) {
  if (const std::optional<std::string_view> english = English(persian)) return std::string(*english);
  // A missing pair is not an error for the caller: the screen still gets readable Persian text
  // instead of an empty label. The warning carries the exact key to look for in the table, and it
  // is repeated on each call, since nothing remembers that it was already given.
  spdlog::warn("[Text] no English form of '{}'", persian);
  return std::string(persian);
}

// The side on which a line of running text begins: right for Persian, which is written from right
// to left, and left for English.
engine::HorizontalAlign ScreenText::ParagraphStart() {
  return GameCenter::other_language ? engine::HorizontalAlign::Right : engine::HorizontalAlign::Left;
}

// A read-only view over the table itself, with no copy made. The table is a constant of the
// program, so the span may be kept for as long as needed, and its order is the order written
// above.
std::span<const ScreenText::Entry> ScreenText::Entries() { return kEntries; }
