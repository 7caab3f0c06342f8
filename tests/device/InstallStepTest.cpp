// The installation over fakes: what goes where over FTP, the restarts and their waits, and every
// way it can fail.
#include "CameraFixture.h"

#include "device/FtpReply.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace kor::test {
namespace {

class InstallStepTest : public CameraFixture
{
protected:
    bool Logged(const std::string& entry) const
    {
        return std::find(Ftp.Log.begin(), Ftp.Log.end(), entry) != Ftp.Log.end();
    }
};

TEST_F(InstallStepTest, FullInstallation)
{
    for (const char* file :
         {"alarmd", "Thumbs.db", "movetohomed", "setmovetohomed.cgi", "setaapp.cgi", "sub/no"})
        AddDataFile(QStringLiteral("DEMO/") + QString::fromLatin1(file), file);
    Ftp.Files["/etc/inittab"] =
        "::sysinit:/etc/init.d/rcS\n#v-sencamCLIENT\nold:3:respawn:/mnt/flash/bin/old\n";
    Doc.GeneralSettings.FTM = 7;
    Ping.Replies = {11010, 0};

    EXPECT_EQ(Run(Ticked({&LinkOptions::Install})), RunOutcome::Completed) << LogText();

    EXPECT_EQ(Ftp.Files["/etc/inittab"],
              "::sysinit:/etc/init.d/rcS\n#v-sencamCLIENT\nalarmd:3:respawn:/mnt/flash/bin/alarmd\n");
    EXPECT_EQ(Ftp.Files["/etc/bufferd.conf"].substr(0, 31), "127.0.0.1\n8080\nroot\npass\n7\n0\n0\n");
    EXPECT_EQ(Ftp.Files["/mnt/flash/bin/alarmd"], "alarmd");
    for (const char* never :
         {"/mnt/flash/bin/Thumbs.db", "/mnt/flash/bin/movetohomed", "/mnt/flash/bin/setmovetohomed.cgi",
          "/mnt/flash/bin/no", "/etc/movetohomed.conf"})
        EXPECT_EQ(Ftp.Files.count(never), 0u) << never;
    // The stripped table goes first, then the one with the new block.
    const auto firstPut = std::find(Ftp.Log.begin(), Ftp.Log.end(), "PUT /etc/inittab");
    ASSERT_NE(firstPut, Ftp.Log.end());
    EXPECT_NE(std::find(firstPut + 1, Ftp.Log.end(), "PUT /etc/inittab"), Ftp.Log.end());
    EXPECT_FALSE(Logged("MKD /mnt/flash/bin/cgi-bin"));
    EXPECT_NE(LogText().find("[813]\n[801]\n[814]\n[813]\n[801]\n[1182]\n[808]"), std::string::npos)
        << LogText();
    EXPECT_FALSE(QFileInfo::exists(QDir(Work.path()).filePath(QStringLiteral("Gen/bufferd.conf"))));
}

TEST_F(InstallStepTest, CgiBinLayoutFourChannelsAndHomePrograms)
{
    Subject.Model.CgiBinLayout = true;
    Subject.Model.ChannelCount = 4;
    Subject.Model.ProgramList = "@recd#movetohomed";
    Subject.Camera.PositioningSupport = true;
    Host.Answer = true;
    for (const char* file : {"a/recd", "a/movetohomed", "b/setaapp.cgi", "b/SetMoveToHomed.cgi"})
        AddDataFile(QStringLiteral("DEMO/") + QString::fromLatin1(file));

    EXPECT_EQ(Run(Ticked({&LinkOptions::Install})), RunOutcome::Completed) << LogText();

    EXPECT_EQ(Ftp.Files["/etc/movetohomed.conf"], "0\n0\n0\n0\n30\n");
    for (const char* program : {"movetohomed", "cgi-bin/recordings/SetMoveToHomed.cgi"})
        EXPECT_TRUE(Logged(std::string("SITE chmod 755 /mnt/flash/bin/") + program)) << program;
    EXPECT_NE(
        Ftp.Files["/etc/inittab"].find(
            "recd4:3:respawn:/mnt/flash/bin/recd 4\nmovetohomed:3:respawn:/mnt/flash/bin/movetohomed\n"),
        std::string::npos)
        << Ftp.Files["/etc/inittab"];
    EXPECT_EQ(Host.Questions, (std::vector<std::string>{"[811]|[812]"}));
}

TEST_F(InstallStepTest, Failures)
{
    const struct
    {
        const char* Name;
        std::function<void(InstallStepTest&)> Arrange;
        std::string Line; // the error line (red) before the outcome and closing lines
        long Connects;
    } rows[] = {
        {"log-in refused", [](InstallStepTest& t) { t.Fields.Password = "wrong"; },
         "Error:530 Authentication failed.", 1},
        {"no FTP server", [](InstallStepTest& t) { t.Ftp.Plan = {false}; },
         "Error:0 Couldn't connect to server", 1},
        {"boa.conf missing", [](InstallStepTest& t) { t.Ftp.Files.erase("/etc/httpd/conf/boa.conf"); },
         "Error 12003 the camera's inittab or boa.conf could not be fetched: ", 1},
        {"camera never back", [](InstallStepTest& t) { t.Ping.Replies = {11010}; },
         "Error 11010 the camera did not answer again after its restart", 1},
        {"FTP never back",
         [](InstallStepTest& t) {
             t.Ping.Replies = {11010, 0};
             t.Ftp.Plan = {true, false, false, false, false, false, false, false, false, false};
         },
         "Error:0 Couldn't connect to server", 10},
    };
    for (const auto& row : rows) {
        Ftp = FakeFtp();
        Ftp.Files["/etc/inittab"] = "::sysinit:/etc/init.d/rcS\n";
        Ftp.Files["/etc/httpd/conf/boa.conf"] = "Port 80\n";
        Host = RecordingHost();
        Ping = FakePinger();
        Fields.Password = "pass";
        row.Arrange(*this);
        EXPECT_EQ(Run(Ticked({&LinkOptions::Install})), RunOutcome::Failed) << row.Name;
        ASSERT_GE(Host.Lines.size(), 3u);
        EXPECT_EQ(Host.Lines[Host.Lines.size() - 3], row.Line) << row.Name;
        EXPECT_EQ(Host.Kinds[Host.Lines.size() - 3], LogKind::Error) << row.Name;
        EXPECT_EQ(std::count(Ftp.Log.begin(), Ftp.Log.end(), "CONNECT 10.0.0.5:21"), row.Connects)
            << row.Name;
        EXPECT_EQ(LogText().find("[814]"), std::string::npos) << row.Name;
        if (Host.Lines.size() < 6) { // failed before the first restart: nothing was stored
            for (const std::string& entry : Ftp.Log)
                EXPECT_FALSE(entry.starts_with("PUT")) << row.Name << ": " << entry;
        }
    }
    EXPECT_EQ(Ping.Count, 2);
}

// Only the server's last reply tells why an FTP step failed: the 331 to the user name belongs to
// every log-in, also to one that went through.
TEST(FtpReplyTest, TheLastReplyDecides)
{
    const std::string endless = "530 " + std::string(5000, 'x') + "\r\n";
    const struct
    {
        const char* Name;
        int Code;
        std::string Answers;
        const char* Transport;
        bool AskedForPassword;
        const char* Line; // the beginning of the log line
    } rows[] = {
        {"password asked, then nothing", 331, "220 ready\r\n331 Password required\r\n", "time-out", true,
         "Error:0 time-out"},
        {"CWD refused after a good log-in", 550,
         "331 Password required\r\n230 In\r\n550 No such directory.\r\n", "denied", false,
         "Error:550 No such directory."},
        {"silent after the greeting", 220, "220 ready\r\n", "time-out: gave up", false,
         "Error:0 time-out: gave up"},
        {"multi-line last reply", 550, "331 x\r\n550-first\r\n331 inside\r\n550 last\r\n", "", true,
         "Error:550 last"},
        {"endless reply", 530, endless, "", false, "Error:530 xxx"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(FtpAskedForPassword(row.Answers), row.AskedForPassword) << row.Name;
        const std::string line = FtpErrorText(row.Code, row.Answers, row.Transport);
        EXPECT_EQ(line.rfind(row.Line, 0), 0u) << row.Name << ": " << line;
        EXPECT_LT(line.size(), 320u) << row.Name;
    }
}

TEST_F(InstallStepTest, WaitsForTheCamera)
{
    // FTP back at the fourth try after the restart, 700 ms apart.
    Ping.Replies = {11010, 0};
    Ftp.Plan = {true, false, false, true};
    EXPECT_EQ(Run(Ticked({&LinkOptions::Install})), RunOutcome::Completed) << LogText();
    EXPECT_EQ(std::count(Clock.Sleeps.begin(), Clock.Sleeps.end(), 700), 2);

    // Sixty pings for a camera that never comes back.
    Ping = FakePinger();
    Ping.Replies = {11010};
    Host = RecordingHost();
    EXPECT_EQ(Run(Ticked({&LinkOptions::Install})), RunOutcome::Failed);
    EXPECT_EQ(Ping.Count, 61);

    // Cancelled while waiting for it: the wait ends at once.
    Ping = FakePinger();
    Ping.Replies = {11010};
    Host = RecordingHost();
    Host.CancelAfterLines = 5; // after "[801]" that follows the restart
    EXPECT_EQ(Run(Ticked({&LinkOptions::UpdateSettings})), RunOutcome::Failed);
    EXPECT_LT(Ping.Count, 10);
    EXPECT_NE(LogText().find("[1181]\n[1197]\n[808]"), std::string::npos) << LogText();
}

TEST_F(InstallStepTest, RestartPollRetriesUntilTheWebServerAnswers)
{
    for (const int refused : {3, 100}) {
        int polls = 0;
        Http = FakeHttp();
        Host = RecordingHost();
        Http.On("", [&polls, refused](const SentRequest& r) {
            if (r.Url == "http://root:pass@10.0.0.5:8080" && ++polls > 1 && polls <= 1 + refused)
                return Unreachable(7, "Couldn't connect to server");
            return Ok();
        });
        const bool back = refused < 30;
        EXPECT_EQ(Run(Ticked({&LinkOptions::UpdateSettings})),
                  back ? RunOutcome::Completed : RunOutcome::Failed);
        EXPECT_EQ(polls, back ? 1 + refused + 1 : 31); // the reachability check, then the polls
        if (!back) {
            EXPECT_NE(LogText().find("7:Couldn't connect to server\n[1192]\n[808]"), std::string::npos)
                << LogText();
        }
    }
}

} // namespace
} // namespace kor::test
