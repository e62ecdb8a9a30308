/*
 * Checks that openUrl refuses anything but a plain web address, even an https one with a space in
 * it, and that vibrate fails with a log line when no controller is present.
 */
#include "engine/platform/device.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"

namespace {

TEST(Device, OnlyWebAddressesAreOpened) {
    for (const char* url :
         {"file:///etc/passwd", "javascript:alert(1)", "", "-h", "https://example.com/a b"}) {
        SCOPED_TRACE(url);
        eng::log::LogCapture capture;
        EXPECT_FALSE(eng::openUrl(url));
        EXPECT_TRUE(capture.containsError("only http and https"));
    }
}

TEST(Device, VibrationWithoutAControllerIsALogLine) {
    eng::log::LogCapture capture;
    EXPECT_FALSE(eng::vibrate());
    EXPECT_TRUE(capture.contains("no game controller"));
}

}  // namespace
