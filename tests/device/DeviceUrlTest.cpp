#include "device/DeviceUrl.h"

#include <gtest/gtest.h>

#include <functional>

namespace kor {
namespace {

DeviceTarget Target(std::string user, std::string password, std::string port = "8080")
{
    DeviceTarget t;
    t.Address = "10.0.0.5";
    t.PortText = std::move(port);
    t.User = std::move(user);
    t.Password = std::move(password);
    return t;
}

DeviceTarget Relayed(DeviceTarget t)
{
    t.Relay.Enabled = true;
    t.Relay.Host = "relay.example";
    t.Relay.Port = 901;
    t.Relay.Pwd = "rp";
    return t;
}

struct Row
{
    const char* Name;
    std::function<DeviceUrl(const DeviceTarget&)> Make;
    DeviceTarget Target;
    const char* Expected;
};

TEST(DeviceUrlTest, EveryOperationBuildsItsAddress)
{
    const DeviceTarget creds = Target("root", "pass");
    const DeviceTarget none = Target("", "");
    const DeviceTarget port80 = Target("root", "pass", "80");
    const DeviceTarget passOnly = Target("", "pw");
    const DeviceTarget blankUser = Target("  ", "pw");
    const Row rows[] = {
        {"identification", DeviceUrl::Identification, creds,
         "http://root:pass@10.0.0.5:8080/axis-cgi/admin/serverreport.cgi"},
        {"identification, port 80", DeviceUrl::Identification, port80,
         "http://root:pass@10.0.0.5/axis-cgi/admin/serverreport.cgi"},
        {"identification, no credentials", DeviceUrl::Identification, none,
         "http://10.0.0.5:8080/axis-cgi/admin/serverreport.cgi"},
        {"identification, port 80 read as a number", DeviceUrl::Identification, Target("", "", "080"),
         "http://10.0.0.5/axis-cgi/admin/serverreport.cgi"},
        {"identification, no port", DeviceUrl::Identification, Target("", "", ""),
         "http://10.0.0.5:/axis-cgi/admin/serverreport.cgi"},
        {"identification, password only", DeviceUrl::Identification, passOnly,
         "http://:pw@10.0.0.5:8080/axis-cgi/admin/serverreport.cgi"},
        {"reachability", DeviceUrl::Reachability, creds, "http://root:pass@10.0.0.5:8080"},
        {"reachability, port 80", DeviceUrl::Reachability, port80, "http://root:pass@10.0.0.5:80"},
        {"upload, one channel", [](const DeviceTarget& t) { return DeviceUrl::UploadFirst(t, 1, 3); }, port80,
         "http://root:pass@10.0.0.5:80/cgi-bin/recordings/setaapp.cgi"},
        {"upload, four channels", [](const DeviceTarget& t) { return DeviceUrl::UploadFirst(t, 4, 3); },
         creds, "http://root:pass@10.0.0.5:8080/cgi-bin/recordings/setaapp.cgi?3"},
        {"append, four channels", [](const DeviceTarget& t) { return DeviceUrl::UploadAppend(t, 4, 3); },
         creds, "http://root:pass@10.0.0.5:8080/cgi-bin/recordings/appendaapp.cgi?3"},
        {"buffer, one channel", [](const DeviceTarget& t) { return DeviceUrl::BufferConfig(t, 1, 1); },
         port80, "http://root:pass@10.0.0.5:80/cgi-bin/recordings/setconfig.cgi"},
        {"buffer, two channels", [](const DeviceTarget& t) { return DeviceUrl::BufferConfig(t, 2, 2); },
         creds, "http://root:pass@10.0.0.5:8080/cgi-bin/recordings/setconfig.cgi?2"},
        {"task list upload, port 80", DeviceUrl::TaskListUpload, port80,
         "http://root:pass@10.0.0.5/cgi-bin/recordings/settasklist.cgi"},
        {"home file, port 80", DeviceUrl::HomeFile, port80,
         "http://root:pass@10.0.0.5/cgi-bin/recordings/setmovetohomed.cgi"},
        {"task list read keeps port 80",
         [](const DeviceTarget& t) { return DeviceUrl::TaskListRead(t, true); }, port80,
         "http://root:pass@10.0.0.5:80/cgi-bin/recordings/gettasklist.cgi"},
        {"task list read, device user empty",
         [](const DeviceTarget& t) { return DeviceUrl::TaskListRead(t, false); }, creds,
         "http://10.0.0.5:8080/cgi-bin/recordings/gettasklist.cgi"},
        {"restart, no credentials carries :@", DeviceUrl::Restart, none,
         "http://:@10.0.0.5:8080/axis-cgi/admin/restart.cgi"},
        {"restart through the relay", DeviceUrl::Restart, Relayed(creds),
         "http://relay.example:901/query.cgi?pwd=rp&URL=http://10.0.0.5:8080/axis-cgi/admin/restart.cgi"},
        {"readiness poll", DeviceUrl::ReadinessPoll, port80, "http://root:pass@10.0.0.5:80"},
        {"stop check, blank user", DeviceUrl::StopCheck, blankUser,
         "http://10.0.0.5:8080/cgi-bin/recordings/stopchkiod.cgi"},
        {"start-up stop check always carries credentials", DeviceUrl::StartupStopCheck, none,
         "http://:@10.0.0.5:8080/cgi-bin/recordings/stopchkiod.cgi"},
        {"download", [](const DeviceTarget& t) { return DeviceUrl::DownloadConfig(t, 1, 2); }, port80,
         "http://root:pass@10.0.0.5/cgi-bin/recordings/getaapp.cgi"},
        {"download, two channels", [](const DeviceTarget& t) { return DeviceUrl::DownloadConfig(t, 2, 2); },
         none, "http://10.0.0.5:8080/cgi-bin/recordings/getaapp.cgi?2"},
        {"settings download", [](const DeviceTarget& t) { return DeviceUrl::DownloadSettings(t, 4, 1); },
         port80, "http://root:pass@10.0.0.5/cgi-bin/recordings/getconfig.cgi?1"},
        {"discovery",
         [](const DeviceTarget& t) {
             return DeviceUrl::Discovery(t, true, "/axis-cgi/operator/param.cgi?action=list&group=Motion");
         },
         port80, "http://root:pass@10.0.0.5:80/axis-cgi/operator/param.cgi?action=list&group=Motion"},
        {"output pattern",
         [](const DeviceTarget& t) {
             return DeviceUrl::DeviceIo(t, "/axis-cgi/io/output.cgi?action=1:/30\\700");
         },
         creds, "http://root:pass@10.0.0.5:8080/axis-cgi/io/output.cgi?action=1:/30\\700"},
        {"relay with credentials", DeviceUrl::Identification, Relayed(creds),
         "http://root:pass@relay.example:901/query.cgi?pwd=rp&URL=http://10.0.0.5:8080/axis-cgi/admin/"
         "serverreport.cgi"},
        {"relay without credentials", [](const DeviceTarget& t) { return DeviceUrl::UploadFirst(t, 1, 1); },
         Relayed(none),
         "http://relay.example:901/query.cgi?pwd=rp&URL=http://10.0.0.5:8080/cgi-bin/recordings/setaapp.cgi"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.Make(row.Target).Text(), row.Expected) << row.Name;
    EXPECT_EQ(PortValue("8o"), 0);
}

TEST(DeviceUrlTest, CredentialsTravelApartFromTheAddress)
{
    // A user name and password holding the URL's own delimiters and a blank.
    const DeviceTarget t = Relayed(Target("op@site:1", "p/w d:@#x"));
    const DeviceUrl url = DeviceUrl::Identification(t);
    EXPECT_EQ(url.Text(), "http://op@site:1:p/w d:@#x@relay.example:901/query.cgi?pwd=rp&URL=http://"
                          "10.0.0.5:8080/axis-cgi/admin/serverreport.cgi");
    EXPECT_TRUE(url.HasCredentials());
    EXPECT_TRUE(url.SendsCredentials());
    const DeviceUrl restart = DeviceUrl::Restart(t);
    EXPECT_FALSE(restart.HasCredentials());
    EXPECT_TRUE(restart.SendsCredentials());
    EXPECT_FALSE(DeviceUrl::Identification(Target("", "")).SendsCredentials());
    EXPECT_EQ(url.User(), "op@site:1");
    EXPECT_EQ(url.Password(), "p/w d:@#x");
    EXPECT_EQ(
        url.TransportUrl(),
        "http://relay.example:901/query.cgi?pwd=rp&URL=http://10.0.0.5:8080/axis-cgi/admin/serverreport.cgi");
    EXPECT_EQ(url.MaskedText().find("p/w"), std::string::npos);
    EXPECT_EQ(url.MaskedText().find("pwd=rp&"), std::string::npos);
    EXPECT_NE(url.MaskedText().find("op@site:1:********@"), std::string::npos);
}

TEST(DeviceUrlTest, TransportUrlEncodesOnlyWhatCannotStandInARequestLine)
{
    DeviceTarget t = Target("", "");
    t.Relay.Enabled = true;
    t.Relay.Host = "r";
    t.Relay.Pwd = "a b#\xE9";
    const DeviceUrl url = DeviceUrl::DeviceIo(t, "/axis-cgi/io/output.cgi?action=1:/30\\30&x=\t%");
    EXPECT_EQ(
        url.TransportUrl(),
        "http://r:901/query.cgi?pwd=a%20b%23%E9&URL=http://10.0.0.5:8080/axis-cgi/io/output.cgi?action=1:/"
        "30\\30&x=%09%");
}

} // namespace
} // namespace kor
