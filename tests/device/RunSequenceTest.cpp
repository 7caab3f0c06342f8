#include "LinkFixture.h"

#include "TestSupport.h"

#include "config/ConfigFiles.h"

#include <QDir>

namespace kor::test {
namespace {

using RunResult = DeviceLink::RunResult;

class RunSequenceTest : public LinkFixture
{};

TEST_F(RunSequenceTest, EmptyAddressDoesNothing)
{
    Fields.Address = "0.0.0.0";
    EXPECT_EQ(Run({}), RunResult::NotStarted);
    EXPECT_TRUE(Http.Requests.empty());
    EXPECT_TRUE(Host.Lines.empty());
}

TEST_F(RunSequenceTest, UnreachableCameraEndsWithTheClosingSteps)
{
    Http.On("", Unreachable(7, "Failed to connect to 10.0.0.5 port 8080 as root:pass"));
    LinkOptions o;
    o.SendConfig = true;
    EXPECT_EQ(Run(o), RunResult::Failed);
    EXPECT_EQ(Host.Lines, (std::vector<std::string>{
                              "[801]", "[802]",
                              "Error 7 Failed to connect to 10.0.0.5 port 8080 as root:********", "[808]"}));
    EXPECT_EQ(Host.Busy, (std::vector<bool>{true, false}));
    ASSERT_EQ(Http.Requests.size(), 1u);
    EXPECT_EQ(Http.Requests[0].Url, "http://root:pass@10.0.0.5:8080");
    EXPECT_EQ(Http.Timeouts[0], 30);
}

TEST_F(RunSequenceTest, SendsTheConfigurationInPiecesWithTheirZeroByte)
{
    Subject.Model.ChannelCount = 4;
    Subject.Camera.Channel = 3;
    for (int i = 0; i < 150; ++i)
        Doc.AddAction(1, Action()); // a file well above 4000 bytes
    LinkOptions o;
    o.SendConfig = true;
    EXPECT_EQ(Run(o), RunResult::Completed) << LogText();

    const std::string file = ReadBytes(QDir(Work.path()).filePath(QStringLiteral("alarm_app")));
    ASSERT_GT(file.size(), 6000u);
    EXPECT_EQ(file.substr(0, file.find('\n')),
              "#USR=root;PWD=pass;PORT=8080;MAC=00:40:8C:12:34:56;BRAND=AXIS;");
    std::string sent;
    const auto posts = Http.Matching("/cgi-bin/recordings/");
    ASSERT_EQ(posts.size(), (file.size() + 2999) / 3000);
    for (std::size_t i = 0; i < posts.size(); ++i) {
        EXPECT_EQ(posts[i]->Method, "POST");
        EXPECT_EQ(posts[i]->Url, i == 0
                                     ? "http://root:pass@10.0.0.5:8080/cgi-bin/recordings/setaapp.cgi?3"
                                     : "http://root:pass@10.0.0.5:8080/cgi-bin/recordings/appendaapp.cgi?3");
        ASSERT_FALSE(posts[i]->Body.empty());
        EXPECT_EQ(posts[i]->Body.back(), '\0');
        EXPECT_EQ(posts[i]->Body.size(), i + 1 < posts.size() ? 3001u : file.size() - 3000 * i + 1);
        sent += posts[i]->Body.substr(0, posts[i]->Body.size() - 1);
    }
    EXPECT_EQ(sent, file);
    EXPECT_NE(LogText().find("[803] DEMO 1\n[809]\n[808]"), std::string::npos) << LogText();
}

TEST_F(RunSequenceTest, ErrorAnswerStopsTheUpload)
{
    for (int i = 0; i < 150; ++i)
        Doc.AddAction(1, Action());
    Http.On("appendaapp.cgi", Status(500, "Internal Server Error"));
    LinkOptions o;
    o.SendConfig = true;
    TaskListDirty = true;
    EXPECT_EQ(Run(o), RunResult::Failed);
    EXPECT_EQ(Http.Matching("appendaapp.cgi").size(), 1u);
    EXPECT_TRUE(Http.Matching("tasklist").empty());
    EXPECT_EQ(Host.Lines.back(), "[808]");
    EXPECT_EQ(Host.Lines[Host.Lines.size() - 2], "11:500:Internal Server Error");
    EXPECT_TRUE(TaskListDirty);
}

TEST_F(RunSequenceTest, TaskListIsSentAndTheCameraRestarted)
{
    Doc.AddAction(55, Action());
    Http.On("gettasklist.cgi", Ok("#BOH\n#EOH\n#C1:51\nold\n"));
    Ping.Replies = {0, 0, 11010, 0};
    LinkOptions o;
    o.SendConfig = true;
    TaskListDirty = true;
    EXPECT_EQ(Run(o), RunResult::Completed) << LogText();
    EXPECT_FALSE(TaskListDirty);
    const auto read = Http.Matching("gettasklist.cgi");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->Url, "http://root:pass@10.0.0.5:8080/cgi-bin/recordings/gettasklist.cgi");
    const auto sent = Http.Matching("settasklist.cgi");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->Body,
              std::string("#BOH\n#EOH\n#C1:55\npattern((IO5:/)) immune % /mnt/flash/bin/forcelocal : 55;\n") +
                  '\0');
    EXPECT_EQ(Http.Matching("restart.cgi").size(), 1u);
    EXPECT_NE(LogText().find("[809]\n[813]\n[801]\n[808]"), std::string::npos) << LogText();
    EXPECT_EQ(Ping.Count, 4); // down at the third ping, back at the fourth
}

TEST_F(RunSequenceTest, FailedTaskListSendSkipsTheRestart)
{
    Doc.AddAction(100, Action());
    Http.On("settasklist.cgi", Unreachable(28, "Timeout"));
    LinkOptions o;
    o.SendConfig = true;
    TaskListDirty = true;
    EXPECT_EQ(Run(o), RunResult::Failed);
    EXPECT_FALSE(TaskListDirty);
    EXPECT_TRUE(Http.Matching("restart.cgi").empty());
    EXPECT_NE(LogText().find("11:28:Timeout\n[808]"), std::string::npos) << LogText();
}

TEST_F(RunSequenceTest, Identification)
{
    Subject.Model.PerFirmwareFolder = true;
    QDir(Data.path()).mkpath(QStringLiteral("DEMO/2.41"));
    const struct
    {
        const char* Name;
        HttpResponse Report;
        RunResult Expected;
        std::string LogPart;
    } rows[] = {
        {"release in the quoted head", Ok("x release \"AXIS Q 2.41\"\n"), RunResult::Failed,
         "[801]\n[803] DEMO 1 Firmware Release 2.41\n"},
        {"unrecognised release, no 00 folder", Ok("nothing\n"), RunResult::Failed,
         "[803] DEMO 1 Firmware Release 00\n[804]\n[808]\n"},
        {"quotation never closes", Ok("release \"2.41\n"), RunResult::Failed, "[801]\n[802]\n[808]\n"},
        {"error state", Status(401, "Unauthorized"), RunResult::Failed, "[801]\n[802]\n[808]\n"},
    };
    for (const auto& row : rows) {
        Http = FakeHttp();
        Host = RecordingHost();
        Ftp.FailConnects = 100; // the installation itself is not under test here
        Http.On("serverreport.cgi", row.Report);
        LinkOptions o;
        o.Install = true;
        EXPECT_EQ(Link().ConnectAndApply(Doc, Fields, o, TaskListDirty), row.Expected) << row.Name;
        EXPECT_NE(LogText().find(row.LogPart), std::string::npos) << row.Name << "\n" << LogText();
        EXPECT_EQ(Http.Matching("serverreport.cgi").size(), 1u) << row.Name;
        EXPECT_EQ(Host.Lines.back(), "[808]");
    }
    EXPECT_EQ(Http.Matching("serverreport.cgi")[0]->Url,
              "http://root:pass@10.0.0.5:8080/axis-cgi/admin/serverreport.cgi");
}

TEST_F(RunSequenceTest, CanonIsNeverIdentified)
{
    Subject.Camera.Brand = "CANON";
    Ftp.FailConnects = 100;
    LinkOptions o;
    o.Install = true;
    EXPECT_EQ(Run(o), RunResult::Failed);
    EXPECT_TRUE(Http.Matching("serverreport.cgi").empty());
    EXPECT_NE(LogText().find("[801]\n[803] DEMO 1 Firmware Release \n"), std::string::npos) << LogText();
}

TEST_F(RunSequenceTest, MissingModelFolderStopsBeforeAnythingIsSent)
{
    Subject.Model.ModelFolderName = "NOPE";
    LinkOptions o;
    o.SendConfig = true;
    o.UpdateSettings = true;
    EXPECT_EQ(Run(o), RunResult::Failed);
    EXPECT_EQ(Http.Requests.size(), 1u); // the reachability check only
    EXPECT_NE(LogText().find("[804]\n[808]"), std::string::npos);
}

TEST_F(RunSequenceTest, CancelledBetweenSteps)
{
    Host.CancelAfterLines = 2; // after the model line
    LinkOptions o;
    o.SendConfig = true;
    EXPECT_EQ(Run(o), RunResult::Failed);
    EXPECT_TRUE(Http.Matching("setaapp.cgi").empty());
    EXPECT_NE(LogText().find("Error 18 The run was cancelled\n[808]"), std::string::npos) << LogText();
}

TEST_F(RunSequenceTest, HomePreset)
{
    Subject.Camera.Positions = {{"A", 1, 2, 3}, {"B", 12.5, -0.25, 7}, {"C", 0, 0, 0}};
    Host.Home = HomeChoice{true, "", 12.5, -0.25, 7, true};
    LinkOptions o;
    o.Home = true;
    EXPECT_EQ(Run(o), RunResult::Completed);
    const auto home = Http.Matching("setmovetohomed.cgi");
    ASSERT_EQ(home.size(), 1u);
    EXPECT_EQ(home[0]->Url, "http://root:pass@10.0.0.5:8080/cgi-bin/recordings/setmovetohomed.cgi");
    EXPECT_EQ(home[0]->Body, std::string("1\n12.5\n-0.25\n7\n30\n") + '\0');
    EXPECT_EQ(Host.Questions, (std::vector<std::string>{"home:3"}));

    Host = RecordingHost();
    Http = FakeHttp();
    EXPECT_EQ(Run(o), RunResult::Completed);
    EXPECT_TRUE(Http.Matching("setmovetohomed.cgi").empty());
    EXPECT_NE(LogText().find("[805]\n[807]\n[808]"), std::string::npos) << LogText();
}

TEST_F(RunSequenceTest, RelayCarriesEveryRequest)
{
    Subject.Relay = {true, "relay.example", 901, "secret"};
    for (int i = 0; i < 5; ++i)
        Doc.AddAction(1, Action());
    LinkOptions o;
    o.SendConfig = true;
    o.UpdateSettings = true;
    EXPECT_EQ(Run(o), RunResult::Completed) << LogText();
    for (const SentRequest& r : Http.Requests)
        EXPECT_EQ(
            r.Url.rfind("http://root:pass@relay.example:901/query.cgi?pwd=secret&URL=http://10.0.0.5:8080",
                        0) == 0 ||
                r.Url == "http://relay.example:901/query.cgi?pwd=secret&URL=http://10.0.0.5:8080/axis-cgi/"
                         "admin/restart.cgi",
            true)
            << r.Url;
    EXPECT_EQ(Http.Matching("restart.cgi").size(), 1u);
    EXPECT_EQ(Ping.Count, 0);        // through the relay the restart is waited out
    EXPECT_GE(Clock.TotalMs, 45000); // 40 seconds after the restart, 5 before the first piece
    EXPECT_EQ(LogText().find("secret"), std::string::npos);
}

} // namespace
} // namespace kor::test
