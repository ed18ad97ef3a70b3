/*
 * Sets up the form and answers its menu and its clock. The constructor places cells and figures,
 * Form_Load() then settles the data folder, and Spielneu_Click() chooses the level file and calls
 * LevelLoad(). A SingleLevel replaces the folder, the file name and, if it has one, the quit
 * question, and its level starts straight from Form_Load(). The free functions at the end convert
 * between captions, file names and numbers.
 */
#include "game/form1.h"

#include <charconv>

#include "common/datafolder.h"

namespace game {

Form1::Form1(const Platform& platform, datafolder::Places places, std::optional<SingleLevel> single)
    : platform_(platform)
    , places_(std::move(places))
    , single_(std::move(single))
{
    for (int i = 0; i < board::kCells; ++i) {
        bild1[i].Left = board::cellLeft(i);
        bild1[i].Top = board::cellTop(i);
    }
    Typ.Left = board::kOriginLeft;
    Typ.Top = board::kOriginTop;
    Typ.Visible = false;
    showOrKeep(Typ, platform_.pictures.builtIn(BuiltInPicture::Figur), "figur.ico");
    // Just below the client area, so the enemy is not seen before a level places it.
    Image1.Left = 3000;
    Image1.Top = 5400;
    showOrKeep(Image1, platform_.pictures.builtIn(BuiltInPicture::Gegner), "gegner.ico");
}

void Form1::Form_Load()
{
    DatenPfad = single_ ? single_->folder : datafolder::locate(places_);
    levelPictures_.reset();
    if (single_)
        Spielneu_Click();
}

void Form1::Spielneu_Click()
{
    LevelDatei = single_ ? single_->name : "Level1.lvl";
    LevelLoad();
}

void Form1::Beenden_Click()
{
    const std::string question
        = single_ && !single_->quitQuestion.empty() ? single_->quitQuestion : "Wirklich beenden?";
    // The box is shown before endProgram is tested, so the question appears even where no such
    // callback is set.
    if (platform_.dialogs.messageBox(question, boxstyle::kYesNo) == boxanswer::kYes && platform_.endProgram)
        platform_.endProgram();
}

void Form1::Info_Click()
{
    // Short enough that the box keeps it on one line.
    platform_.dialogs.messageBox("Knabbel \xE2\x80\x93 ein Spiel vom Knabbel-Team.", boxstyle::kInformation);
}

void Form1::TimerZeit_Timer()
{
    // The counter is 16 bits wide: the clock stands still at its end rather
    // than turn negative.
    if (Sekunden < INT16_MAX)
        ++Sekunden;
    Zeit = clockText(Sekunden);
}

// Switching a timer off here also makes its next switch on count as a new start, which gives it a
// fresh interval.
void Form1::stopAllTimers()
{
    TimerZeit.setEnabled(false);
    TimerMove.setEnabled(false);
    GEGNAHH.setEnabled(false);
    TimerBRUUTZI.setEnabled(false);
}

// Without a picture the control keeps the one it has, and the name is reported instead.
void Form1::showOrKeep(Image& control, const PicturePtr& picture, std::string_view name)
{
    if (picture)
        control.Picture = picture;
    else
        cannotLoad(name);
}

void Form1::cannotLoad(std::string_view name)
{
    // emplace() tells whether the name is new to the set, so a repeated failure is reported once
    // for as long as the set holds the name. Without a report nothing is recorded.
    if (platform_.report && reportedSinceLoad_.emplace(name).second)
        platform_.report->cannotLoad(name);
}

std::optional<int> captionNumber(std::string_view caption)
{
    int value = 0;
    const auto [end, error] = std::from_chars(caption.data(), caption.data() + caption.size(), value);
    // The whole caption must be the number: "12" gives 12, while "12a", " 12", an empty text or a
    // value too large for int give nullopt.
    if (error != std::errc() || end != caption.data() + caption.size() || caption.empty())
        return std::nullopt;
    return value;
}

std::string clockText(int seconds)
{
    // 65 seconds are 1 minute and 5 left over, shown as "1 : 05". The seconds must not be
    // negative.
    const int minutes = seconds / 60;
    const int rest = seconds - 60 * minutes;
    return std::to_string(minutes) + " : " + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::optional<std::string> levelNumberOf(std::string_view levelFile)
{
    constexpr std::size_t kExtension = 4; // ".lvl"
    constexpr std::size_t kPrefix = 5; // "Level" or "level"
    // Shorter names would make the unsigned subtraction below wrap. "Level12.lvl" has 11
    // characters, so 11 - 4 - 5 = 2 are taken from position 5, "12"; "Level.lvl" just passes and
    // gives an empty text. The cut goes by length alone.
    if (levelFile.size() < kExtension + kPrefix)
        return std::nullopt;
    return std::string(levelFile.substr(kPrefix, levelFile.size() - kExtension - kPrefix));
}

} // namespace game
