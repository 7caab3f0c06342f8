#include "rules/SourceDiscovery.h"
#include "app/Language.h"
#include "device/HttpClient.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kor {
namespace {

class SourceDiscovery : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(LoadLanguageByCode(u"en").ok()); }
    void TearDown() override { FreeLanguage(); }
};

// Answers by path and query; records every address asked.
class FakeHttp : public HttpClient
{
public:
    HttpResponse Get(const DeviceUrl& url, int) override
    {
        asked.push_back(url.Text());
        const auto found = replies.find(url.PathAndQuery());
        if (found == replies.end())
            return HttpResponse{7, "could not connect", 0, "", ""};
        return found->second;
    }
    HttpResponse Post(const DeviceUrl&, const std::string&, int) override { return {}; }

    void Reply(const std::string& pathAndQuery, std::string body, long status = 200)
    {
        replies[pathAndQuery] = HttpResponse{0, "", status, status == 200 ? "OK" : "Error", std::move(body)};
    }

    std::map<std::string, HttpResponse> replies;
    std::vector<std::string> asked;
};

const char kMotion[] = "/axis-cgi/operator/param.cgi?action=list&group=Motion";
const char kAudio[] = "/axis-cgi/operator/param.cgi?action=list&group=root.Audio.A0";
const char kTampering[] = "/axis-cgi/operator/param.cgi?action=list&group=root.Properties.Tampering";
const char kTemperature[] =
    "/axis-cgi/operator/param.cgi?action=list&group=root.Properties.TemperatureSensor";

std::string Window(int index, const std::string& name, int source)
{
    const std::string prefix = "root.Motion.M" + std::to_string(index) + ".";
    return prefix + "Name=" + name + "\n" + prefix + "ImageSource=" + std::to_string(source) + "\n" + prefix +
           "Left=0\n";
}

std::vector<std::string> Tags(const std::vector<SourceItem>& items)
{
    std::vector<std::string> tags;
    for (const SourceItem& item : items)
        tags.push_back(item.Tag);
    return tags;
}

using Strings = std::vector<std::string>;

TEST_F(SourceDiscovery, MotionWindowsAreNumberedFromOneAndWindowNineteenIsNeverOffered)
{
    const std::string reply = Window(0, "Entrance", 0) + Window(1, "Yard", 0) + Window(11, "Gate", 0) +
                              Window(18, "Last", 0) + Window(19, "Beyond", 0);
    const std::vector<SourceItem> items = MotionWindowItems(reply, 1, 1);
    EXPECT_EQ(Tags(items), (Strings{"SDMC70", "SDMC71", "SDMC81", "SDMC88"}));
    EXPECT_EQ(items[0].Text, QStringLiteral("Window 1 (Entrance)"));
    EXPECT_EQ(items[2].Text, QStringLiteral("Window 12 (Gate)"));
    EXPECT_EQ(items[0].Image, 6);
}

TEST_F(SourceDiscovery, OnSeveralChannelsOnlyTheCamerasOwnWindowsCount)
{
    const std::string reply = Window(0, "One", 0) + Window(1, "Two", 1) + Window(2, "Three", 1) +
                              "root.Motion.M3.Name=NoSource\nroot.Motion.M3.Left=0\n" +
                              "root.Motion.M4.Name=AtEnd";
    EXPECT_EQ(Tags(MotionWindowItems(reply, 4, 2)), (Strings{"SDMC71", "SDMC72"}));
    EXPECT_EQ(Tags(MotionWindowItems(reply, 4, 1)), (Strings{"SDMC70"}));
    // One channel: the image source is not looked at.
    EXPECT_EQ(Tags(MotionWindowItems(reply, 1, 2)),
              (Strings{"SDMC70", "SDMC71", "SDMC72", "SDMC73", "SDMC74"}));
}

TEST_F(SourceDiscovery, CarriageReturnsAndLookAlikeWindowNumbers)
{
    // Window 11 must not pass for window 1; CR LF line ends give the same result.
    const std::string reply = "root.Motion.M11.Name=Eleven\r\nroot.Motion.M11.ImageSource=0\r\n";
    const std::vector<SourceItem> items = MotionWindowItems(reply, 2, 1);
    EXPECT_EQ(Tags(items), (Strings{"SDMC81"}));
    EXPECT_EQ(items[0].Text, QStringLiteral("Window 12 (Eleven)"));
    EXPECT_TRUE(MotionWindowItems("", 1, 1).empty());
    EXPECT_TRUE(MotionWindowItems("# Error: no such group\n", 1, 1).empty());
}

TEST_F(SourceDiscovery, OtherSourcesByTheirReplies)
{
    FakeHttp http;
    http.Reply(kAudio, "root.Audio.A0.Enabled=yes\nroot.Audio.A0.AlarmLevel=50\n");
    http.Reply(kTampering, "root.Properties.Tampering.Tampering=no\n");
    http.Reply(kTemperature, "root.Properties.TemperatureSensor.TemperatureSensor=yes\n");
    DiscoveryTarget target;
    target.Camera.Address = "127.0.0.2";
    target.Camera.PortText = "80";
    target.Camera.User = "root";
    target.Camera.Password = "pass";

    DiscoveryResult result = DiscoverSources("OTHC", http, target);
    EXPECT_FALSE(result.Failed);
    EXPECT_EQ(Tags(result.Items), (Strings{"OTHC100", "OTHC102"}));
    EXPECT_EQ(result.Items[0].Text, QStringLiteral("Audio"));
    EXPECT_EQ(result.Items[1].Text, QStringLiteral("Temperature"));
    // Without a user name in the device-access object: no credentials, and the port is always there.
    ASSERT_EQ(http.asked.size(), 3u);
    EXPECT_EQ(http.asked[0], std::string("http://127.0.0.2:80") + kAudio);

    http.asked.clear();
    target.DeviceUserNotEmpty = true;
    target.Camera.Relay.Enabled = true;
    target.Camera.Relay.Host = "relay.invalid";
    target.Camera.Relay.Pwd = "rp";
    DiscoverSources("SDMC", http, target);
    ASSERT_EQ(http.asked.size(), 1u);
    EXPECT_EQ(http.asked[0],
              std::string("http://root:pass@relay.invalid:901/query.cgi?pwd=rp&URL=http://127.0.0.2:80") +
                  kMotion);
}

TEST_F(SourceDiscovery, AFailedQuestionEndsTheFillingAndKeepsWhatWasFound)
{
    FakeHttp http;
    http.Reply(kAudio, "root.Audio.A0.AlarmLevel=50\n");
    http.Reply(kTampering, "Unauthorized", 401);
    http.Reply(kTemperature, "root.Properties.TemperatureSensor.TemperatureSensor=yes\n");
    DiscoveryResult result = DiscoverSources("OTHC", http, DiscoveryTarget{});
    EXPECT_TRUE(result.Failed);
    EXPECT_EQ(Tags(result.Items), (Strings{"OTHC100"}));
    EXPECT_EQ(http.asked.size(), 2u) << "no question after the failed one";

    FakeHttp silent; // nothing answers
    result = DiscoverSources("SDMC", silent, DiscoveryTarget{});
    EXPECT_TRUE(result.Failed);
    EXPECT_TRUE(result.Items.empty());
    EXPECT_FALSE(result.ErrorText.empty());

    EXPECT_TRUE(DiscoverSources("SIMD", silent, DiscoveryTarget{}).Items.empty());
}

} // namespace
} // namespace kor
