/*
 * Checks which addresses WebBrowser agrees to open and exactly what reaches the program that opens
 * them. The fixture writes a small shell script, makes it executable and installs it as the
 * opener, so a successful Open leaves a record file to compare. The opener is a static setting
 * shared by all tests in the process, which is why TearDown puts the usual one back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/net/WebBrowser.h"
#include "tests/support/HeadlessWorld.h"

using namespace Engine;

namespace {

/// Puts a recording opener in place of xdg-open: it writes its arguments, one per line, to a file.
class WebBrowserTest : public ::testing::Test {
protected:
    Testing::TempDir dir;
    std::string script = dir.File("opener.sh");
    std::string record = dir.File("opened.txt");
    LogCapture log;

    void SetUp() override {
        // The script writes to a ".part" file and renames it when done, because the waiting side
        // only checks that the record exists and could otherwise read half of it. The temporary
        // stream closes at the end of this statement, before the script is run.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << record
                              << ".part\"\nmv \"" << record << ".part\" \"" << record << "\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        WebBrowser::SetOpener(script);
    }
    void TearDown() override { WebBrowser::SetOpener("xdg-open"); }

    // The opener runs detached, so its record appears a little later.
    std::string WaitForRecord() {
        // Waits about five seconds at least. If no record appears the result is an empty string,
        // so the caller's comparison fails instead of hanging.
        for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(WebBrowserTest, PassesTheAddressAsOneArgumentWithNoShellInBetween) {
    // A shell would act on the ampersand, the quotes, the pipe and both command substitutions. The
    // script prints one line per argument, so an address that was split would give more than one
    // line.
    const std::string url = "https://makers.example/about?a=1&b=$(id>pwned);c='x'|y`id`";
    ASSERT_TRUE(WebBrowser::Open(url)) << (log.Entries().empty() ? "" : log.Entries().back().text);
    EXPECT_EQ(WaitForRecord(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(WebBrowserTest, RefusesAnythingButHttpAndHttps) {
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "http://",
                            "https://a b.example/", "-https://x.example", "https://x.example/\n--help",
                            "ftp://x.example/"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(WebBrowser::IsOpenable(url));
        EXPECT_FALSE(WebBrowser::Open(url));
    }
    EXPECT_TRUE(log.ContainsSubstring("only http and https addresses are opened"));
    // The upper-case scheme and host show that letter case does not matter.
    for (const char* url : {"http://127.0.0.1:8080", "HTTPS://Makers.Example/path#top", "https://x.example?q=1"})
        EXPECT_TRUE(WebBrowser::IsOpenable(url)) << url;
}

TEST_F(WebBrowserTest, AVeryLongAddressIsRefusedWithoutACrash) {
    const std::string longUrl = "https://makers.example/" + std::string(100000, 'a');
    EXPECT_FALSE(WebBrowser::IsOpenable(longUrl));
    EXPECT_FALSE(WebBrowser::Open(longUrl));
    // This address has 4023 characters and must pass, while the one of 100023 above must not. The
    // exact limit in between is not pinned down.
    EXPECT_TRUE(WebBrowser::IsOpenable("https://makers.example/" + std::string(4000, 'a')));
    EXPECT_FALSE(WebBrowser::IsOpenable(std::string(100000, 'h')));
}

TEST_F(WebBrowserTest, AMissingOpenerIsAWarningNotACrash) {
    WebBrowser::SetOpener(dir.File("no-such-opener"));
    // The result and the warning are checked at once, so Open itself has to notice that the
    // program could not be started.
    EXPECT_FALSE(WebBrowser::Open("https://makers.example/"));
    EXPECT_TRUE(log.ContainsSubstring("Cannot start"));
}

}  // namespace
