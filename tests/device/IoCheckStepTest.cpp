// The input/output check over fakes: the wiring outcomes, the patterns as the model needs them,
// the detector's programming; and the start-up loop check.
#include "CameraFixture.h"

#include "device/DetectorLoop.h"
#include "device/PulsePattern.h"

namespace kor::test {
namespace {

std::vector<HttpResponse> InputReplies(const std::vector<std::string>& values)
{
    std::vector<HttpResponse> replies;
    for (const std::string& v : values)
        replies.push_back(Ok("input1=" + v + "\n"));
    return replies;
}

class IoCheckStepTest : public CameraFixture
{
protected:
    RunOutcome Check(std::vector<std::string> inputs, bool code = false, bool sensors = false)
    {
        Http.OnSequence("input.cgi?check=1", InputReplies(inputs));
        LinkOptions o = Ticked({&LinkOptions::IoCheck});
        o.ProgramCode = code;
        o.ProgramSensors = sensors;
        return Run(o);
    }
    std::vector<std::string> Patterns() const
    {
        std::vector<std::string> out;
        for (const SentRequest* r : Http.Matching("output.cgi?action=1:"))
            out.push_back(r->Url.substr(r->Url.find("action=1:") + 9));
        return out;
    }
};

TEST_F(IoCheckStepTest, WiringOutcomes)
{
    const struct
    {
        const char* Name;
        HttpResponse Stop;
        std::vector<std::string> Inputs;
        RunOutcome Expected;
        std::string LogPart;
        std::size_t Patterns;
    } rows[] = {
        {"connected",
         Ok("\nOK\n"),
         {"1", "0", "1"},
         RunOutcome::Completed,
         "[803] DEMO 1\n[816]\n[1185]\n[808]",
         3},
        {"stop not answered OK",
         Status(404, "Not Found", "404"),
         {"1", "0", "1"},
         RunOutcome::Completed,
         "[815]\n[816]\n[1185]\n[808]",
         3},
        {"open loop", Ok("\nOK\n"), {"0"}, RunOutcome::Failed, "[816]\n[817]\n[1194]\n[808]", 1},
        {"input stuck on",
         Ok("\nOK\n"),
         {"1", "1", "1"},
         RunOutcome::Failed,
         "[816]\n[818]\n[1194]\n[808]",
         2},
        {"third read-back off",
         Ok("\nOK\n"),
         {"1", "0", "0"},
         RunOutcome::Failed,
         "[816]\n[818]\n[1194]\n[808]",
         3},
        {"negative value",
         Ok("\nOK\n"),
         {"-1"},
         RunOutcome::Failed,
         "[816]\nError 6 the input answer is negative\n[1195]\n[808]",
         1},
        {"no number",
         Ok("\nOK\n"),
         {"x"},
         RunOutcome::Failed,
         "[816]\nError 13 the input answer holds no number\n[1195]\n[808]",
         1},
    };
    for (const auto& row : rows) {
        Http = FakeHttp();
        Host = RecordingHost();
        Http.On("stopchkiod.cgi", row.Stop);
        EXPECT_EQ(Check(row.Inputs), row.Expected) << row.Name;
        EXPECT_NE(LogText().find(row.LogPart), std::string::npos) << row.Name << "\n" << LogText();
        EXPECT_EQ(Patterns().size(), row.Patterns) << row.Name;
        EXPECT_EQ(Http.Matching("stopchkiod.cgi")[0]->Url,
                  "http://root:pass@10.0.0.5:8080/cgi-bin/recordings/stopchkiod.cgi");
    }
}

TEST_F(IoCheckStepTest, PatternsAsTheModelNeedsThem)
{
    Subject.Model.PulseTime = 50;
    Subject.Model.InvertedOutput = true;
    Doc.ZelkSettings.BC = 5;
    EXPECT_EQ(Check({"1", "0", "1"}, true), RunOutcome::Completed) << LogText();
    const auto patterns = Patterns();
    ASSERT_EQ(patterns.size(), 4u);
    EXPECT_EQ(patterns[0], "\\50\\50/50\\50/50\\50/50/700\\50\\50/50\\50/50/50\\50/");
    EXPECT_EQ(patterns[3].substr(patterns[3].size() - 19), "/50/50/50\\50/50\\50/");
}

TEST_F(IoCheckStepTest, DetectorProgramming)
{
    Doc.ZelkSettings.BC = 5;
    Doc.ZelkSettings.S = {true, false, true, false, true, false, true, false};
    Doc.ZelkSettings.MSK = {true, false, false, false, false, true};
    EXPECT_EQ(Check({"1", "0", "1"}, true, true), RunOutcome::Completed) << LogText();
    const auto patterns = Patterns();
    ASSERT_EQ(patterns.size(), 3u + 1 + 8 + 1);
    EXPECT_EQ(patterns[3], CodePattern(5));
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ(patterns[4 + static_cast<std::size_t>(s)], SensorPattern(s, s % 2 == 0));
    EXPECT_EQ(patterns[12], MaskPattern(Doc.ZelkSettings.MSK));
    EXPECT_NE(LogText().find("[819]\n[809]\nSensor 1\nSensor 2"), std::string::npos) << LogText();

    Http = FakeHttp();
    Host = RecordingHost();
    Doc.ZelkSettings.BC = 256;
    EXPECT_EQ(Check({"1", "0", "1"}, true), RunOutcome::Failed);
    EXPECT_NE(LogText().find("Error 6 Overflow\n[1195]\n[808]"), std::string::npos) << LogText();
}

TEST(DetectorLoopTest, Outcomes)
{
    ModelRecord model;
    AxisDevice device;
    device.SetCamera("10.0.0.5", 80, "", "", 1, "AXIS", "DEMO 1");
    const struct
    {
        const char* Name;
        HttpResponse Stop;
        std::vector<std::string> Inputs;
        DetectorLoopResult Expected;
    } rows[] = {
        {"connected", Ok("stopped\nOK\n"), {"1", "0", "1"}, LoopConnected},
        {"ok without line feed", Ok("OK"), {"1", "0", "1"}, LoopNotAnswered},
        {"open", Ok("\nok"), {"0"}, LoopNotAnswered},
        {"stuck", Ok("\nOK"), {"1", "1"}, LoopNotAnswered},
        {"no number", Ok("\nOK"), {"on"}, LoopNotAnswered},
        {"time-out", Unreachable(kRequestTimeoutError, "Request timed out"), {}, LoopTimedOut},
        {"refused", Unreachable(7, "refused"), {}, LoopNotAnswered},
        {"empty answer", Ok(""), {}, LoopNotAnswered},
    };
    for (const auto& row : rows) {
        FakeHttp http;
        FakeClock clock;
        http.On("stopchkiod.cgi", row.Stop);
        if (!row.Inputs.empty())
            http.OnSequence("input.cgi", InputReplies(row.Inputs));
        EXPECT_EQ(CheckDetectorLoop(http, clock, device, model, {}), row.Expected) << row.Name;
        EXPECT_EQ(http.Requests[0].Url, "http://:@10.0.0.5:80/cgi-bin/recordings/stopchkiod.cgi");
        EXPECT_EQ(http.Timeouts[0], 20);
    }
}

} // namespace
} // namespace kor::test
