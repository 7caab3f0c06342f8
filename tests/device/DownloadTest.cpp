#include "FakeDevice.h"

#include "config/LangTextId.h"

#include "device/DeviceDownload.h"

#include <gtest/gtest.h>

namespace kor::test {
namespace {

const std::string kConfig = "#USR=root;PWD=pass;PORT=80;MAC=;BRAND=AXIS;\n#SSTART3\n"
                            "#ACTION=Siren;TP=0;PARAMS=DISP=1$ON=1$;TT=;\n";
const std::string kSettings =
    "127.0.0.1\n80\nroot\npass\n2\n3\n4\n5\nDEMO1\nsmtp.example\n25\ns@x\nr@x\nCID\n7\n10.0.0.9\n5000\n";

TEST(DownloadTest, Outcomes)
{
    const struct
    {
        const char* Name;
        HttpResponse Config;
        HttpResponse Settings;
        DownloadOutcome Expected;
        int Text;
        bool Loaded;
    } rows[] = {
        {"success", Ok(kConfig), Ok(kSettings), DownloadOutcome::Loaded, 190, true},
        {"404 page", Ok("<h1>404 not found</h1>"), Ok(), DownloadOutcome::ConfigNotFound, 185, false},
        {"404 status", Status(404, "Not Found"), Ok(), DownloadOutcome::ConfigNotFound, 185, false},
        {"401", Status(401, "Unauthorized", "401 Unauthorized"), Ok(), DownloadOutcome::ConfigUnauthorized,
         187, false},
        {"unreachable", Unreachable(), Ok(), DownloadOutcome::ConfigUnreachable, 184, false},
        {"no configuration", Ok(""), Ok(), DownloadOutcome::NoConfiguration, 182, false},
        {"settings 404", Ok(kConfig), Status(404, "Not Found"), DownloadOutcome::SettingsNotFound, 185, true},
        {"settings 401", Ok(kConfig), Status(401, "Unauthorized"), DownloadOutcome::SettingsUnauthorized, 187,
         true},
        {"no general settings", Ok(kConfig), Ok(""), DownloadOutcome::NoGeneralSettings, 188, true},
        // An answer that is not the settings text would leave defaults a later send pushes out.
        {"settings cut short", Ok(kConfig), Ok(kSettings.substr(0, 40)), DownloadOutcome::SettingsUnreadable,
         189, true},
        {"settings page", Ok(kConfig), Ok("<html>\n<body>\nbusy\n</body>\n</html>\n"),
         DownloadOutcome::SettingsUnreadable, 189, true},
    };
    for (const auto& row : rows) {
        FakeHttp http;
        http.On("getaapp.cgi", row.Config);
        http.On("getconfig.cgi", row.Settings);
        ConfigDocument doc;
        doc.AddAction(7, ActionRecord());
        DeviceTarget camera{"10.0.0.5", "80", "root", "pass", {}};
        // The notice turns to "reading" between the two requests, once a configuration came.
        std::vector<std::pair<int, std::size_t>> notices; // text, requests sent by then
        const DownloadResult result = DownloadFromDevice(
            doc, http, camera, 1, 1, [&](int text) { notices.emplace_back(text, http.Requests.size()); });
        EXPECT_EQ(result.Outcome, row.Expected) << row.Name;
        EXPECT_EQ(result.MessageText, row.Text) << row.Name;
        EXPECT_EQ(result.ConfigLoaded, row.Loaded) << row.Name;
        EXPECT_EQ(doc.IsRuleUsed(3), row.Loaded) << row.Name;
        EXPECT_EQ(doc.IsRuleUsed(7), !row.Loaded) << row.Name; // the document is reset only for a text
        using Notices = std::vector<std::pair<int, std::size_t>>;
        EXPECT_EQ(notices, (row.Loaded ? Notices{{LangTextId(313), 1}} : Notices{})) << row.Name;
        if (row.Expected == DownloadOutcome::Loaded) {
            EXPECT_EQ(doc.GeneralSettings.SMTPH, "smtp.example");
        }
    }
}

TEST(DownloadTest, ChannelQueryAndNoPassword)
{
    FakeHttp http;
    http.On("", Unreachable(7, "could not reach root:s3cret@10.0.0.5"));
    ConfigDocument doc;
    const DownloadResult result =
        DownloadFromDevice(doc, http, {"10.0.0.5", "8080", "root", "s3cret", {}}, 2, 2);
    EXPECT_EQ(http.Requests[0].Url, "http://root:s3cret@10.0.0.5:8080/cgi-bin/recordings/getaapp.cgi?2");
    EXPECT_EQ(result.ErrorText.find("s3cret"), std::string::npos) << result.ErrorText;
}

} // namespace
} // namespace kor::test
