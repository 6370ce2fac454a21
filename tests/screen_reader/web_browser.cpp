// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/screen_reader/web_browser.h"

#include <cstdlib>
#include <fstream>

namespace newcomer::testing {
namespace {

// A new profile's first start without the welcome pages, the default-browser question or
// anything fetched from the network; none of it is of the page.
constexpr const char* kFirefoxPreferences =
    R"(user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("trailhead.firstrun.didSeeAboutWelcome", true);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.policy.dataSubmissionPolicyBypassNotification", true);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.enabled", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("extensions.update.enabled", false);
user_pref("browser.safebrowsing.malware.enabled", false);
user_pref("browser.safebrowsing.phishing.enabled", false);
user_pref("network.captive-portal-service.enabled", false);
)";

}  // namespace

// Fills in one ProcessOptions for whichever browser is chosen and starts the process last, once
// the profile is ready. If the start throws, the destructor does not run, so it can count on
// process_ being set.
WebBrowser::WebBrowser(ScreenReaderDesktop& desktop, Browser browser, const std::string& address)
    : browser_(browser) {
    ProcessOptions options;
    options.set_env = desktop.environment();
    options.stdout_path = profile_.file("browser.log");
    // Both streams go to one file, so log() returns errors along with ordinary output.
    options.stderr_path = options.stdout_path;
    if (browser == Browser::chromium) {
        // NEWCOMER_CHROMIUM names another binary to run; unset or empty, it leaves
        // /usr/bin/chromium.
        const char* chromium = std::getenv("NEWCOMER_CHROMIUM");
        options.argv = {chromium != nullptr && *chromium ? chromium : "/usr/bin/chromium",
                        "--user-data-dir=" + (profile_.path() / "profile").string(),
                        // Chromium gives its pages to screen readers only when one asks, or
                        // when told to from the start.
                        "--force-renderer-accessibility", "--no-first-run",
                        "--no-default-browser-check", "--disable-gpu", "--no-sandbox",
                        "--disable-background-networking", "--disable-component-update",
                        "--disable-sync", "--password-store=basic", "--window-size=1200,900",
                        address};
    } else {
        // The unnamed stream is closed at the end of this statement, so the preferences are on
        // disk before Firefox starts and reads them from its profile folder.
        std::ofstream(profile_.file("user.js")) << kFirefoxPreferences;
        // Without a slash the name is looked up in PATH. --no-remote keeps this start from handing
        // the address to a Firefox already running.
        options.argv = {"firefox-esr", "--no-remote", "--profile", profile_.path().string(),
                        address};
        options.set_env.emplace_back("GNOME_ACCESSIBILITY", "1");
        options.set_env.emplace_back("MOZ_CRASHREPORTER_DISABLE", "1");
    }
    process_ = std::make_unique<ChildProcess>(options);
}

WebBrowser::~WebBrowser() {
    // Runs before the members are destroyed, so profile_ outlives the browser using it. SIGKILL
    // follows if SIGTERM has not ended it within five seconds.
    process_->stop(std::chrono::seconds(5));
}

const char* WebBrowser::window_name() const {
    return browser_ == Browser::chromium ? "Chromium" : "Mozilla Firefox";
}

bool WebBrowser::runs() {
    // Polls without blocking, so a test can call it in a waiting loop.
    return !process_->poll_exit().has_value();
}

std::string WebBrowser::log() const {
    // Can be read while the browser still runs; empty when the file cannot be read.
    return read_file(profile_.file("browser.log"));
}

}  // namespace newcomer::testing
