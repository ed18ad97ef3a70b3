/*
 * Drives a form that was handed one level directly and checks that it starts, restarts, wins and
 * quits without using the levels in the data folder. The fixture fills two folders, one with the
 * pictures and sound the level should use and one with decoy levels. The tests call the form's
 * event methods by hand in place of timers, keys and clicks, then read the form's fields and what
 * the fixture recorded of boxes, sounds and requests to end.
 */
#include "common/levelreader.h"
#include "tests/game/gamefixture.h"

namespace gametest {
namespace {

// Two dots right of the player on 13; the enemy walled in on 118.
const std::string kTwoDots = levelBytes(
    {
        "############",
        "# ..       #",
        "#          #",
        "#          #",
        "#          #",
        "#          #",
        "#          #",
        "#          #",
        "#        ###",
        "#        # #",
    },
    13, 118);

levelfile::LevelFields fieldsOf(const std::string& bytes)
{
    levelfile::ByteStream in(bytes);
    return levelfile::readLevel(in).value();
}

// A level held in memory and played alone, with its pictures and sound from
// a folder of their own, beside a data folder whose chain of levels must not
// come into play.
class SingleLevelTest : public GameTest {
protected:
    // Members are initialised before this body runs, so alone already exists when the files are
    // written; they have to be there by Form_Load.
    SingleLevelTest()
    {
        for (const char* name : { "wand.bmp", "punkt.bmp", "boden.bmp", "rechts.ICO" })
            own.write(name, kFakeBitmap);
        own.write("punkte.wav", "RIFF");
        // This decoy has no dots and starts the player on 0, while level8.lvl bears the name that
        // would follow level7. Loading that one after a win would show two dots left instead of
        // none.
        writeFile("Level1.lvl",
            levelBytes({ "            ", "            ", "            ", "            ", "            ", "            ",
                           "            ", "            ", "            ", "            " },
                0, 1));
        writeFile("level8.lvl", kTwoDots);
    }

    // Forms made here share the fixture's dialogs, sound and endRequests, so a test that makes
    // several must reset what it counts.
    game::Form1 playedAlone(const std::string& quitQuestion)
    {
        return { game::Platform { pictures, dialogs, sound, random, [this] { ++endRequests; }, &report },
            program.path(),
            game::SingleLevel { "level7.lvl", fieldsOf(kTwoDots), datafolder::DataFolder(own.path()), quitQuestion } };
    }

    // Must stay declared before alone, because playedAlone takes this folder's path while alone is
    // being initialised.
    TempFolder own;
    game::Form1 alone = playedAlone("");
};

TEST_F(SingleLevelTest, StartsAtOnceFromItsFieldsAndShowsTheNumberOfItsName)
{
    alone.Form_Load();
    EXPECT_EQ(alone.LevelDatei, "level7.lvl");
    EXPECT_EQ(alone.LevelCount, "7");
    EXPECT_EQ(alone.PunkteLEFT, "2");
    EXPECT_EQ(alone.Zeit, "0 : 00");
    EXPECT_EQ(cellUnder(alone.Typ), 13);
    EXPECT_EQ(cellUnder(alone.Image1), 118);
    EXPECT_TRUE(alone.Typ.Visible);
    EXPECT_EQ(pictureName(alone.bild1[14].Picture), "punkt.bmp");
    EXPECT_TRUE(alone.TimerMove.Enabled() && alone.GEGNAHH.Enabled() && alone.TimerZeit.Enabled());
}

TEST_F(SingleLevelTest, WinningEndsTheGameAndLoadsNoNextLevel)
{
    alone.Form_Load();
    // One key press serves both ticks: the first moves the player from 13 to 14 and leaves one
    // dot, the second eats the dot on 15 and wins.
    alone.Form_KeyDown(39, 0);
    alone.TimerMove_Timer();
    EXPECT_EQ(endRequests, 0);
    alone.TimerMove_Timer();

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Level erfolgreich beendet!");
    EXPECT_EQ(endRequests, 1);
    EXPECT_EQ(alone.LevelDatei, "level7.lvl");
    EXPECT_EQ(alone.PunkteLEFT, "0");
    EXPECT_FALSE(alone.TimerMove.Enabled() || alone.GEGNAHH.Enabled() || alone.TimerZeit.Enabled());
    EXPECT_EQ(
        sound.played, (std::vector<std::filesystem::path> { own.path() / "punkte.wav", own.path() / "punkte.wav" }));
}

TEST_F(SingleLevelTest, ACollisionAndSpielNeuBothStartItsOwnBoardAgain)
{
    alone.Form_Load();
    alone.Form_KeyDown(39, 0);
    alone.TimerMove_Timer();
    ASSERT_EQ(alone.PunkteLEFT, "1");
    // The enemy steps onto the player: the next tick restarts the board.
    alone.GegnerPos = alone.SpielerPos;
    alone.Image1.Left = alone.Typ.Left;
    alone.Image1.Top = alone.Typ.Top;
    alone.GEGNAHH_Timer();
    EXPECT_EQ(alone.PunkteLEFT, "2");
    EXPECT_EQ(pictureName(alone.bild1[14].Picture), "punkt.bmp");
    EXPECT_EQ(cellUnder(alone.Typ), 13);
    EXPECT_EQ(alone.LevelCount, "7");

    // No key is pressed again: this tick counts on the direction outlasting the restart, and eats
    // the dot on 14 once more.
    alone.TimerMove_Timer();
    ASSERT_EQ(alone.PunkteLEFT, "1");
    alone.Spielneu_Click();
    EXPECT_EQ(alone.LevelDatei, "level7.lvl");
    EXPECT_EQ(alone.PunkteLEFT, "2");
    EXPECT_EQ(cellUnder(alone.Typ), 13);
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Spiel, Ende asks in the words of whoever plays the level alone, and only
// Yes ends the game.
TEST_F(SingleLevelTest, EndeAsksItsOwnQuestionOrTheGamesOwn)
{
    for (const auto& [given, asked] :
        { std::pair { "Dieses Level beenden?", "Dieses Level beenden?" }, std::pair { "", "Wirklich beenden?" } }) {
        game::Form1 form = playedAlone(given);
        form.Form_Load();
        dialogs.boxes.clear();
        endRequests = 0;
        // The first click takes No and must not end the game; the second takes Yes and must ask
        // for the end exactly once.
        dialogs.answers = { boxanswer::kNo, boxanswer::kYes };

        form.Beenden_Click();
        EXPECT_EQ(endRequests, 0) << given;
        form.Beenden_Click();

        EXPECT_EQ(endRequests, 1) << given;
        ASSERT_EQ(dialogs.boxes.size(), 2u) << given;
        EXPECT_EQ(dialogs.boxes[0].text, asked);
        EXPECT_EQ(dialogs.boxes[1].text, asked);
        EXPECT_EQ(dialogs.boxes[0].style, boxstyle::kYesNo);
    }
}

} // namespace
} // namespace gametest
