/*
 * Starts each installed program as a child process and judges it only by its exit status, its
 * crash flag and the text on its two output streams. The tests walk kPrograms, call runProgram
 * with an environment built from withoutDisplay and compare the returned Outcome. Status 0 stands
 * for an answered request, 2 for a refused argument and 1 for a window that cannot be opened.
 */
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

struct Program {
    const char* file;
    const char* title;
};

const Program kPrograms[] = {
    { KNABBEL_GAME_PROGRAM, "Knabbel" },
    { KNABBEL_EDITOR_PROGRAM, "Knabbel Level-Editor" },
    { KNABBEL_DEMO_PROGRAM, "Knabbel Kacheldemo" },
};

struct Outcome {
    // Before it is filled, an Outcome holds a status that matches none of the expected 0, 1 and 2.
    int status = -1;
    bool crashed = false;
    std::string out;
    std::string err;
};

// Neither X11 nor Wayland nor a chosen platform: a program that got as far as
// making a window would fail, so an answer given here came before any window.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, because a value such as offscreen would let Qt make windows
    // without any display.
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QLatin1String(name));
    return environment;
}

Outcome runProgram(const Program& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(program.file), arguments);
    constexpr int kNoHangMs = 30000;
    // The wait also returns false when the program could not be started. After kill() the second
    // wait lets the child really end before its status and output are read.
    if (!process.waitForFinished(kNoHangMs)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.file << " did not end";
    }
    // An exit code means nothing after a crash, so the crash flag travels with it.
    return { process.exitCode(), process.exitStatus() == QProcess::CrashExit,
        process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString() };
}

// True for exactly one newline that is also the last character: "a\n" passes, "a" and "a\n\n" do
// not. The check for empty text must stay: size() - 1 would wrap round to npos there and equal the
// npos that find returns.
bool oneLine(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

TEST(CommandLine, HelpAndVersionAnswerInGermanBeforeAnyWindow)
{
    for (const Program& program : kPrograms) {
        for (const char* help : { "--help", "-h" }) {
            const Outcome shown = runProgram(program, { QLatin1String(help) }, withoutDisplay());
            EXPECT_FALSE(shown.crashed) << program.file << ' ' << help;
            EXPECT_EQ(shown.status, 0) << program.file << ' ' << help;
            EXPECT_NE(shown.out.find("Aufruf: "), std::string::npos) << shown.out;
            EXPECT_NE(shown.out.find("--version  zeigt die Version und endet"), std::string::npos) << shown.out;
            EXPECT_EQ(shown.err, "") << program.file << ' ' << help;
        }
        const Outcome version = runProgram(program, { "--version" }, withoutDisplay());
        EXPECT_EQ(version.status, 0) << program.file;
        // KNABBEL_VERSION has to be a string literal, as it is joined to its neighbours at compile
        // time.
        EXPECT_EQ(version.out, std::string(program.title) + " " KNABBEL_VERSION "\n");
        EXPECT_EQ(version.err, "") << program.file;
    }
}

TEST(CommandLine, AnythingElseIsOneGermanLineAndStatusTwo)
{
    struct Case {
        QStringList arguments;
        std::string told;
    };
    // Qt would take -platform for itself, yet the programs must refuse it. The escapes are the
    // UTF-8 bytes of the German quotation marks.
    const Case cases[] = {
        { { "--hilfe" }, "unbekannte Option \xE2\x80\x9E--hilfe\xE2\x80\x9C" },
        { { "-platform", "offscreen" }, "unbekannte Option \xE2\x80\x9E-platform\xE2\x80\x9C" },
        { { "Level1.lvl" }, "unerwartetes Argument \xE2\x80\x9ELevel1.lvl\xE2\x80\x9C" },
        // The mistake is told even beside a request for help.
        { { "--help", "--versoin" }, "unbekannte Option \xE2\x80\x9E--versoin\xE2\x80\x9C" },
    };
    for (const Program& program : kPrograms)
        for (const Case& c : cases) {
            const Outcome refused = runProgram(program, c.arguments, withoutDisplay());
            const std::string what = std::string(program.file) + " " + c.arguments.join(' ').toStdString();
            EXPECT_FALSE(refused.crashed) << what;
            EXPECT_EQ(refused.status, 2) << what;
            EXPECT_EQ(refused.out, "") << what;
            EXPECT_TRUE(oneLine(refused.err)) << what << ": " << refused.err;
            EXPECT_NE(refused.err.find(c.told), std::string::npos) << what << ": " << refused.err;
        }
}

TEST(CommandLine, NoDisplayIsOneGermanLineAndStatusOneInsteadOfAnAbort)
{
    QProcessEnvironment unreachable = withoutDisplay();
    // Here a display is named but no server is expected to answer, so it is the connection that
    // fails.
    unreachable.insert(QStringLiteral("DISPLAY"), QStringLiteral(":9999"));
    for (const Program& program : kPrograms)
        for (const QProcessEnvironment& environment : { withoutDisplay(), unreachable }) {
            const Outcome failed = runProgram(program, {}, environment);
            EXPECT_FALSE(failed.crashed) << program.file;
            EXPECT_EQ(failed.status, 1) << program.file;
            EXPECT_TRUE(oneLine(failed.err)) << program.file << ": " << failed.err;
            // The literal is split because "f" is a hex digit and would be read as part of the
            // \xB6 escape.
            EXPECT_NE(failed.err.find("kann kein Fenster \xC3\xB6"
                                      "ffnen"),
                std::string::npos)
                << failed.err;
            EXPECT_EQ(failed.out, "") << program.file;
        }
}

} // namespace
