// The worker thread of device operations: the engine's host calls reach the front end on its own
// thread, one operation runs at a time, and a cancel ends a run between its steps.
#include "CameraFixture.h"

#include "device/LinkRunner.h"
#include "device/QueuedRunHost.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <thread>

namespace kor::test {
namespace {

// Records whether every host call arrives on the main thread.
class ThreadHost final : public RunHost
{
public:
    void Log(const std::string& line, LogKind) override
    {
        Lines.push_back(line);
        Note();
    }
    bool AskYesNo(const std::string&, const std::string&) override { return Note(), true; }
    HomeChoice ChooseHome(const std::vector<CameraPosition>&) override
    {
        return Note(), HomeChoice{true, "Gate", 0, 0, 0, true};
    }
    void SetBusy(bool busy) override { Busy.push_back(busy); }
    void Progress(int, int) override {}
    bool Cancelled() override { return false; }
    void Note() { OnMain = OnMain && QThread::currentThread() == QCoreApplication::instance()->thread(); }

    std::vector<std::string> Lines;
    std::vector<bool> Busy;
    bool OnMain = true;
};

class LinkRunnerTest : public CameraFixture
{
protected:
    // Runs the options on the worker, spinning the event loop until it is done and its queued
    // calls have arrived.
    RunOutcome RunOnWorker(const LinkOptions& options, const std::function<void(LinkRunner&)>& meanwhile = {})
    {
        int argc = 1;
        char name[] = "test";
        char* argv[] = {name, nullptr};
        std::unique_ptr<QCoreApplication> app;
        if (!QCoreApplication::instance())
            app = std::make_unique<QCoreApplication>(argc, argv);
        QObject context;
        LinkRunner runner;
        QueuedRunHost queued(&context, Front, runner.CancelFlag());
        RunSequence run(Services(), queued, Subject);
        RunOutcome outcome = RunOutcome::NotStarted;
        EXPECT_TRUE(runner.Start([&] { outcome = run.ConnectAndApply(Doc, Fields, options, false); }).ok());
        EXPECT_TRUE(runner.Start([] {}).failed()); // one operation at a time
        if (meanwhile)
            meanwhile(runner);
        QElapsedTimer timer;
        timer.start();
        while (runner.Running() && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        runner.Wait();
        QCoreApplication::processEvents();
        return outcome;
    }

    ThreadHost Front;
};

TEST_F(LinkRunnerTest, HostCallsArriveOnTheFrontEndThread)
{
    Subject.Camera.Positions = {{"Gate", 1, 2, 3}};
    EXPECT_EQ(RunOnWorker(Ticked({&LinkOptions::Home})), RunOutcome::Completed);
    EXPECT_TRUE(Front.OnMain);
    EXPECT_EQ(Front.Busy, (std::vector<bool>{true, false}));
    ASSERT_FALSE(Front.Lines.empty());
    EXPECT_EQ(Front.Lines.back(), "[808]");
    EXPECT_EQ(Http.Matching("setmovetohomed.cgi")[0]->Body, std::string("1\nPRESET=Gate\n30\n") + '\0');
}

TEST_F(LinkRunnerTest, CancelEndsTheRunBetweenSteps)
{
    std::atomic<bool> release{false};
    Http.On("http://root:pass@10.0.0.5:8080", [&release](const SentRequest&) {
        while (!release)
            std::this_thread::yield();
        return Ok();
    });
    const auto cancel = [&release](LinkRunner& runner) {
        runner.Cancel();
        release = true;
    };
    EXPECT_EQ(RunOnWorker(Ticked({&LinkOptions::SendConfig}), cancel), RunOutcome::Failed);
    EXPECT_TRUE(Http.Matching("setaapp.cgi").empty());
    EXPECT_EQ(Front.Lines.back(), "[808]");
}

} // namespace
} // namespace kor::test
