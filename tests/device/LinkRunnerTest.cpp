#include "LinkFixture.h"

#include "device/LinkRunner.h"
#include "device/QueuedRunHost.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <thread>

namespace kor::test {
namespace {

// Records on which thread each host call arrives.
class ThreadHost final : public RunHost
{
public:
    void Log(const std::string& line, LogKind) override
    {
        Lines.push_back(line);
        OnMain = OnMain && QThread::currentThread() == QCoreApplication::instance()->thread();
    }
    bool AskYesNo(const std::string&, const std::string&) override
    {
        OnMain = OnMain && QThread::currentThread() == QCoreApplication::instance()->thread();
        return true;
    }
    HomeChoice ChooseHome(const std::vector<CameraPosition>&) override
    {
        return {true, "Gate", 0, 0, 0, true};
    }
    void SetBusy(bool busy) override { Busy.push_back(busy); }
    void Progress(int, int) override {}
    bool Cancelled() override { return false; }

    std::vector<std::string> Lines;
    std::vector<bool> Busy;
    bool OnMain = true;
};

class LinkRunnerTest : public LinkFixture
{
protected:
    void SetUp() override
    {
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QCoreApplication>(m_argc, m_argv);
    }
    // Spins the event loop until the runner is done and its queued calls have arrived.
    void Drain(LinkRunner& runner)
    {
        QElapsedTimer timer;
        timer.start();
        while (runner.Running() && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        runner.Wait();
        QCoreApplication::processEvents();
    }

    int m_argc = 1;
    char m_name[8] = "test";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_app;
};

TEST_F(LinkRunnerTest, HostCallsArriveOnTheFrontEndThread)
{
    ThreadHost front;
    QObject context;
    LinkRunner runner;
    QueuedRunHost queued(&context, front, runner.CancelFlag());
    Subject.Camera.Positions = {{"Gate", 1, 2, 3}};
    LinkOptions o;
    o.Home = true;
    DeviceLink::RunResult result = DeviceLink::RunResult::NotStarted;
    LinkServices s{&Http, &Ftp, &Ping, &Clock, &queued, {}, Work.path(), Data.path(), 21};
    DeviceLink link(s, Subject);
    ASSERT_TRUE(runner.Start([&] { result = link.ConnectAndApply(Doc, Fields, o, TaskListDirty); }).ok());
    EXPECT_TRUE(runner.Start([] {}).failed()); // one operation at a time
    Drain(runner);
    EXPECT_EQ(result, DeviceLink::RunResult::Completed);
    EXPECT_TRUE(front.OnMain);
    EXPECT_EQ(front.Busy, (std::vector<bool>{true, false}));
    ASSERT_FALSE(front.Lines.empty());
    EXPECT_EQ(front.Lines.back(), "[808]");
    EXPECT_EQ(Http.Matching("setmovetohomed.cgi")[0]->Body, std::string("1\nPRESET=Gate\n30\n") + '\0');
}

TEST_F(LinkRunnerTest, CancelEndsTheRunBetweenSteps)
{
    ThreadHost front;
    QObject context;
    LinkRunner runner;
    QueuedRunHost queued(&context, front, runner.CancelFlag());
    std::atomic<bool> release{false};
    Http.On("http://root:pass@10.0.0.5:8080", [&release](const SentRequest&) {
        while (!release)
            std::this_thread::yield();
        return Ok();
    });
    LinkOptions o;
    o.SendConfig = true;
    DeviceLink::RunResult result = DeviceLink::RunResult::NotStarted;
    LinkServices s{&Http, &Ftp, &Ping, &Clock, &queued, {}, Work.path(), Data.path(), 21};
    DeviceLink link(s, Subject);
    ASSERT_TRUE(runner.Start([&] { result = link.ConnectAndApply(Doc, Fields, o, TaskListDirty); }).ok());
    runner.Cancel();
    release = true;
    Drain(runner);
    EXPECT_EQ(result, DeviceLink::RunResult::Failed);
    EXPECT_TRUE(Http.Matching("setaapp.cgi").empty());
    EXPECT_EQ(front.Lines.back(), "[808]");
}

} // namespace
} // namespace kor::test
