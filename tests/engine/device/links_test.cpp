/*
 * Covers the two halves of opening a link: the filter that decides whether an address is a plain
 * web link, and Open, which logs the address, tells subscribers and passes it to an opener if one
 * is set.
 */
#include "engine/device/links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/run.h"

namespace {

TEST(Links, OnlyPlainWebLinksReachTheDesktop) {
    const struct {
        const char* url;
        bool web;
    } cases[] = {
        {"https://nightlatch.example/privacy", true},
        {"http://nightlatch.example/a?b=c&d", true},
        {"market://details?id=com.nightlatch.game", false},  // no store app on a desktop
        {"file:///etc/passwd", false},
        {"https://nightlatch.example/a b", false},  // a space could split the argument
        {"https://nightlatch.example/\n--help", false},
        {"-https://x", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::Links::IsWebLink(c.url), c.web) << c.url;
}

TEST(Links, ALinkIsLoggedHeardAndHandedToTheOpener) {
    engine::Run run;
    engine::LogCapture log;
    std::vector<std::string> heard, opened;
    // The listener writes to heard by reference, so heard is declared before the subscription and
    // destroyed after it.
    const engine::Subscription listening =
        engine::Links::Opened().Subscribe([&](const std::string& url) { heard.push_back(url); });
    engine::Links::Open("market://details?id=a");  // no opener: it goes nowhere
    engine::Links::SetOpener([&](const std::string& url) { opened.push_back(url); });
    engine::Links::Open("https://b.example/");
    EXPECT_EQ(heard, (std::vector<std::string>{"market://details?id=a", "https://b.example/"}));
    // The opener was set between the two calls, so it gets only the second link; the first is not
    // kept for it.
    EXPECT_EQ(opened, std::vector<std::string>{"https://b.example/"});
    EXPECT_TRUE(log.Contains("Open link: https://b.example/", engine::LogLevel::Info));
}

}  // namespace
