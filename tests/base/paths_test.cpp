#include "base/paths.h"

#include <gtest/gtest.h>

#include <string>

// Names from the settings file, a download header or the FTP server become paths
// only when they are bare.
TEST(BareName, LettersDigitsUnderscoreAndDashOnly) {
  for (const char* name : {"DEC2026", "may2026", "FORM_1", "spring-26", "X"})
    EXPECT_TRUE(IsBareName(name)) << name;
  for (const char* name :
       {"", "../outside/evil", "a/b", "..", ".", "evil.PRD", "a b", "C:\\x", "/etc/passwd", "caf\xE9", "name\n"})
    EXPECT_FALSE(IsBareName(name)) << name;
}

TEST(BareName, AFileNameHasOneExtensionOfLettersAndDigits) {
  for (const char* name : {"WORLDS.DIB", "sunset.bmp", "my-house_2.WMF"})
    EXPECT_TRUE(IsBareFileName(name)) << name;
  for (const char* name : {"", "WORLDS", "../x.DIB", "x.", ".DIB", "a.b.c", "x.D-B", "sub/x.BMP", "x y.BMP"})
    EXPECT_FALSE(IsBareFileName(name)) << name;
}
