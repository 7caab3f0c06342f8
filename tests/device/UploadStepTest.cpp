// Sending the configuration over fakes: the pieces with their zero byte, the task list merged and
// sent, and what a refused piece or list leaves behind.
#include "CameraFixture.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>

namespace kor::test {
namespace {

using UploadStepTest = CameraFixture;

TEST_F(UploadStepTest, SendsTheConfigurationInPiecesWithTheirZeroByte)
{
    Subject.Model.ChannelCount = 4;
    Subject.Camera.Channel = 3;
    for (int i = 0; i < 150; ++i)
        Doc.AddAction(1, Siren()); // a file well above 4000 bytes
    EXPECT_EQ(Run(Ticked({&LinkOptions::SendConfig})), RunOutcome::Completed) << LogText();

    const std::string file = ReadBytes(QDir(Work.path()).filePath(QStringLiteral("alarm_app")));
    ASSERT_GT(file.size(), 6000u);
    EXPECT_EQ(file.substr(0, file.find('\n')),
              "#USR=root;PWD=pass;PORT=8080;MAC=00:40:8C:12:34:56;BRAND=AXIS;");
    std::string sent;
    // The pieces, then the read-back that verifies them.
    auto posts = Http.Matching("aapp.cgi?3");
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(posts.back()->Url, "http://root:pass@10.0.0.5:8080/cgi-bin/recordings/getaapp.cgi?3");
    posts.pop_back();
    ASSERT_EQ(posts.size(), (file.size() + 2999) / 3000);
    for (std::size_t i = 0; i < posts.size(); ++i) {
        EXPECT_EQ(posts[i]->Method, "POST");
        EXPECT_EQ(posts[i]->Url, std::string("http://root:pass@10.0.0.5:8080/cgi-bin/recordings/") +
                                     (i == 0 ? "setaapp.cgi?3" : "appendaapp.cgi?3"));
        ASSERT_FALSE(posts[i]->Body.empty());
        EXPECT_EQ(posts[i]->Body.back(), '\0');
        EXPECT_EQ(posts[i]->Body.size(), i + 1 < posts.size() ? 3001u : file.size() - 3000 * i + 1);
        sent += posts[i]->Body.substr(0, posts[i]->Body.size() - 1);
    }
    EXPECT_EQ(sent, file);
    EXPECT_NE(LogText().find("[803] DEMO 1\n[809]\n[1184]\n[808]"), std::string::npos) << LogText();
}

TEST_F(UploadStepTest, TaskListIsSentAndTheCameraRestarted)
{
    Doc.AddAction(55, Siren());
    Http.On("gettasklist.cgi", Ok("#BOH\n#EOH\n#C1:51\nold\n"));
    Ping.Replies = {0, 0, 11010, 0};
    TaskListDirty = true;
    EXPECT_EQ(Run(Ticked({&LinkOptions::SendConfig})), RunOutcome::Completed) << LogText();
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
    EXPECT_NE(LogText().find("[809]\n[813]\n[801]\n[1184]\n[808]"), std::string::npos) << LogText();
    EXPECT_EQ(Ping.Count, 4); // down at the third ping, back at the fourth
    // The work files hold the camera password: the user's alone.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const char* name : {"Gen", "Gen/tasklist", "alarm_app"})
        EXPECT_EQ((QFile::permissions(QDir(Work.path()).filePath(QLatin1String(name))) & others).toInt(), 0)
            << name;
}

TEST_F(UploadStepTest, RefusedPieceOrListEndsTheRun)
{
    const struct
    {
        const char* Refused;
        HttpResponse Answer;
        std::string Line;
        bool DirtyAfter;
        RunOutcome Outcome = RunOutcome::Failed;
    } rows[] = {
        {"appendaapp.cgi", Status(500, "Internal Server Error"), "11:500:Internal Server Error", true},
        {"settasklist.cgi", Unreachable(28, "Timeout"), "11:28:Timeout", false},
        // The read-back after the pieces: a camera that kept something else.
        {"getaapp.cgi", Ok("#SSTART100\n"), "[1211]", true, RunOutcome::NotStored},
    };
    for (int i = 0; i < 150; ++i)
        Doc.AddAction(100, Siren());
    for (const auto& row : rows) {
        Http = FakeHttp();
        KeepsUploads();
        Host = RecordingHost();
        Http.On(row.Refused, row.Answer);
        TaskListDirty = true;
        EXPECT_EQ(Run(Ticked({&LinkOptions::SendConfig})), row.Outcome) << row.Refused;
        EXPECT_EQ(Http.Matching(row.Refused).size(), 1u) << row.Refused;
        EXPECT_TRUE(Http.Matching("restart.cgi").empty()) << row.Refused;
        ASSERT_GE(Host.Lines.size(), 3u);
        EXPECT_EQ(Host.Lines.end()[-3], row.Line) << LogText(); // then the outcome and closing lines
        EXPECT_EQ(TaskListDirty, row.DirtyAfter) << row.Refused;
    }
}

} // namespace
} // namespace kor::test
