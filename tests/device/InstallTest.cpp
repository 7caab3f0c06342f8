#include "LinkFixture.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kor::test {
namespace {

using RunResult = DeviceLink::RunResult;

class InstallTest : public LinkFixture
{
protected:
    bool Logged(const std::string& entry) const
    {
        return std::find(Ftp.Log.begin(), Ftp.Log.end(), entry) != Ftp.Log.end();
    }
    LinkOptions Install() const
    {
        LinkOptions o;
        o.Install = true;
        return o;
    }
};

TEST_F(InstallTest, FullInstallation)
{
    AddDataFile(QStringLiteral("DEMO/alarmd"), "ELF");
    AddDataFile(QStringLiteral("DEMO/Thumbs.db"));
    AddDataFile(QStringLiteral("DEMO/movetohomed"));
    AddDataFile(QStringLiteral("DEMO/setmovetohomed.cgi"));
    AddDataFile(QStringLiteral("DEMO/setaapp.cgi"));
    AddDataFile(QStringLiteral("DEMO/sub/ignored"));
    Ftp.Files["/etc/inittab"] =
        "::sysinit:/etc/init.d/rcS\n#v-sencamCLIENT\nold:3:respawn:/mnt/flash/bin/old\n";
    Doc.GeneralSettings.FTM = 7;
    Ping.Replies = {11010, 0};

    EXPECT_EQ(Run(Install()), RunResult::Completed) << LogText();

    EXPECT_EQ(Ftp.Files["/etc/inittab"],
              "::sysinit:/etc/init.d/rcS\n#v-sencamCLIENT\nalarmd:3:respawn:/mnt/flash/bin/alarmd\n");
    EXPECT_NE(Ftp.Files["/etc/httpd/conf/boa.conf"].find("#V-SENCONF\n"), std::string::npos);
    EXPECT_EQ(Ftp.Files["/etc/bufferd.conf"].substr(0, 31), "127.0.0.1\n8080\nroot\npass\n7\n0\n0\n");
    EXPECT_EQ(Ftp.Files["/mnt/flash/bin/alarmd"], "ELF");
    EXPECT_TRUE(Logged("SITE chmod 755 /mnt/flash/bin/alarmd"));
    EXPECT_TRUE(Logged("SITE chmod 755 /mnt/flash/bin/setaapp.cgi"));
    for (const char* never :
         {"/mnt/flash/bin/Thumbs.db", "/mnt/flash/bin/movetohomed", "/mnt/flash/bin/setmovetohomed.cgi",
          "/mnt/flash/bin/ignored", "/etc/movetohomed.conf"})
        EXPECT_EQ(Ftp.Files.count(never), 0u) << never;
    // The stripped table goes first, then the one with the new block.
    const auto firstPut = std::find(Ftp.Log.begin(), Ftp.Log.end(), "PUT /etc/inittab");
    ASSERT_NE(firstPut, Ftp.Log.end());
    EXPECT_NE(std::find(firstPut + 1, Ftp.Log.end(), "PUT /etc/inittab"), Ftp.Log.end());
    EXPECT_TRUE(Logged("MKD /mnt/flash/bin"));
    EXPECT_FALSE(Logged("MKD /mnt/flash/bin/cgi-bin"));
    EXPECT_EQ(Http.Matching("restart.cgi").size(), 2u);
    EXPECT_EQ(Http.Matching("restart.cgi")[0]->Url,
              "http://root:pass@10.0.0.5:8080/axis-cgi/admin/restart.cgi");
    EXPECT_NE(LogText().find("[813]\n[801]\n[814]\n[813]\n[801]\n[808]"), std::string::npos) << LogText();
    EXPECT_FALSE(QFileInfo::exists(QDir(Work.path()).filePath(QStringLiteral("Gen/bufferd.conf"))));
}

TEST_F(InstallTest, CgiBinLayoutFourChannelsAndHomePrograms)
{
    Subject.Model.CgiBinLayout = true;
    Subject.Model.ChannelCount = 4;
    Subject.Model.ProgramList = "@recd#movetohomed";
    Subject.Camera.PositioningSupport = true;
    Host.Answer = true;
    AddDataFile(QStringLiteral("DEMO/a/recd"));
    AddDataFile(QStringLiteral("DEMO/a/movetohomed"));
    AddDataFile(QStringLiteral("DEMO/b/setaapp.cgi"));
    AddDataFile(QStringLiteral("DEMO/b/SetMoveToHomed.cgi"));

    EXPECT_EQ(Run(Install()), RunResult::Completed) << LogText();

    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(Ftp.Files.count("/etc/bufferd" + std::to_string(k) + ".conf"), 1u) << k;
    EXPECT_EQ(Ftp.Files.count("/etc/bufferd.conf"), 0u);
    EXPECT_EQ(Ftp.Files["/etc/movetohomed.conf"], "0\n0\n0\n0\n30\n");
    EXPECT_TRUE(Logged("SITE chmod 755 /mnt/flash/bin/movetohomed"));
    EXPECT_TRUE(Logged("SITE chmod 755 /mnt/flash/bin/cgi-bin/recordings/setaapp.cgi"));
    EXPECT_TRUE(Logged("SITE chmod 755 /mnt/flash/bin/cgi-bin/recordings/SetMoveToHomed.cgi"));
    EXPECT_TRUE(Logged("MKD /mnt/flash/bin/cgi-bin/recordings"));
    const std::string inittab = Ftp.Files["/etc/inittab"];
    EXPECT_NE(
        inittab.find(
            "recd4:3:respawn:/mnt/flash/bin/recd 4\nmovetohomed:3:respawn:/mnt/flash/bin/movetohomed\n"),
        std::string::npos)
        << inittab;
    EXPECT_EQ(Host.Questions, (std::vector<std::string>{"[811]|[812]"}));
}

TEST_F(InstallTest, LoginRefused)
{
    Fields.Password = "wrong";
    EXPECT_EQ(Run(Install()), RunResult::Failed);
    EXPECT_NE(LogText().find("[810]\n[808]"), std::string::npos) << LogText();
    EXPECT_EQ(Host.Kinds[Host.Lines.size() - 2], LogKind::Error);
    EXPECT_TRUE(Http.Matching("restart.cgi").empty());
}

TEST_F(InstallTest, NoFtpServer)
{
    Ftp.FailConnects = 1;
    EXPECT_EQ(Run(Install()), RunResult::Failed);
    EXPECT_NE(LogText().find("Error:0 Couldn't connect to server\n[808]"), std::string::npos) << LogText();
}

TEST_F(InstallTest, MissingSystemFileStoresNothing)
{
    Ftp.Files.erase("/etc/httpd/conf/boa.conf");
    EXPECT_EQ(Run(Install()), RunResult::Failed);
    for (const std::string& entry : Ftp.Log)
        EXPECT_NE(entry.rfind("PUT", 0), 0u) << entry;
    EXPECT_NE(LogText().find("Error 12003 the camera's inittab or boa.conf could not be fetched"),
              std::string::npos)
        << LogText();
}

TEST_F(InstallTest, CameraNeverComesBack)
{
    Ping.Replies = {11010};
    EXPECT_EQ(Run(Install()), RunResult::Failed);
    EXPECT_NE(LogText().find("Error 11010 the camera did not answer again after its restart\n[808]"),
              std::string::npos)
        << LogText();
    EXPECT_EQ(Ping.Count, 61); // one down, sixty tries to come back
}

TEST_F(InstallTest, FtpBackOnlyAfterRetries)
{
    Ping.Replies = {11010, 0};
    Ftp.Plan = {true, false, false, true};
    EXPECT_EQ(Run(Install()), RunResult::Completed) << LogText();
    EXPECT_EQ(std::count(Ftp.Log.begin(), Ftp.Log.end(), "CONNECT 10.0.0.5:21"), 4);
    EXPECT_EQ(std::count(Clock.Sleeps.begin(), Clock.Sleeps.end(), 700), 2);

    Host = RecordingHost();
    Ftp.Log.clear();
    Ftp.Plan = {true, false, false, false, false, false, false, false, false, false};
    EXPECT_EQ(Run(Install()), RunResult::Failed);
    EXPECT_EQ(std::count(Ftp.Log.begin(), Ftp.Log.end(), "CONNECT 10.0.0.5:21"), 10);
    EXPECT_EQ(LogText().find("[814]"), std::string::npos);
    EXPECT_NE(LogText().find("Error:0 Couldn't connect to server\n[808]"), std::string::npos) << LogText();
}

TEST_F(InstallTest, SettingsOnly)
{
    Doc.GeneralSettings.FS = 3;
    Ping.Replies = {11010, 0};
    LinkOptions o;
    o.UpdateSettings = true;
    EXPECT_EQ(Run(o), RunResult::Completed) << LogText();
    const auto buffer = Http.Matching("setconfig.cgi");
    ASSERT_EQ(buffer.size(), 1u);
    EXPECT_EQ(buffer[0]->Body.substr(0, 31), "127.0.0.1\n8080\nroot\npass\n0\n3\n0\n");
    EXPECT_EQ(buffer[0]->Body.back(), '\0');
    EXPECT_TRUE(Ftp.Log.empty());
    EXPECT_NE(LogText().find("[820]\n[813]\n[801]\n[808]"), std::string::npos) << LogText();
}

TEST_F(InstallTest, RestartPollRetriesUntilTheWebServerAnswers)
{
    int polls = 0;
    Http.On("", [&polls](const SentRequest& r) {
        if (r.Url == "http://root:pass@10.0.0.5:8080" && ++polls > 1 && polls < 5)
            return Unreachable();
        return Ok();
    });
    LinkOptions o;
    o.UpdateSettings = true;
    EXPECT_EQ(Run(o), RunResult::Completed) << LogText();
    EXPECT_EQ(polls, 5); // the reachability check, three refused polls, one answer

    polls = 0;
    Host = RecordingHost();
    Http = FakeHttp();
    Http.On("", [&polls](const SentRequest& r) {
        if (r.Url == "http://root:pass@10.0.0.5:8080" && ++polls > 1)
            return Unreachable(7, "Couldn't connect to server");
        return Ok();
    });
    EXPECT_EQ(Run(o), RunResult::Failed);
    EXPECT_EQ(polls, 31);
    EXPECT_NE(LogText().find("7:Couldn't connect to server\n[808]"), std::string::npos) << LogText();
}

} // namespace
} // namespace kor::test

namespace kor::test {
namespace {

TEST_F(InstallTest, CancelDuringTheWaitForTheCamera)
{
    Ping.Replies = {11010};    // the camera never comes back
    Host.CancelAfterLines = 5; // after "[801]" that follows the restart
    LinkOptions o;
    o.UpdateSettings = true;
    EXPECT_EQ(Run(o), DeviceLink::RunResult::Failed);
    EXPECT_LT(Ping.Count, 10);
    EXPECT_NE(LogText().find("Error 18 The run was cancelled\n[808]"), std::string::npos) << LogText();
}

} // namespace
} // namespace kor::test
