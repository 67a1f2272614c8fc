#include "engine/platform/system.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(System, OnlyWebAndStoreLinksAreOpened) {
    // None of these may reach the system's opener: each could start something other than a browser.
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "ms-settings:", "", "httpx://a", "/bin/sh"})
        EXPECT_FALSE(platform::OpenUrl(link)) << link;
}

}  // namespace
}  // namespace eng
