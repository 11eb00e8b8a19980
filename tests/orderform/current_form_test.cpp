/*
 * Checks that CurrentForm builds its paths from the program directory and a form name, and that a
 * name with a directory part, or an empty one, clears the name and every path.
 */
#include "orderform/current_form.h"

#include <gtest/gtest.h>

TEST(CurrentForm, AFormNameThatIsNotBareLeavesNoCurrentForm) {
  ProgramPaths paths;
  paths.SetProgramDir("/tmp/prog");
  Settings settings;
  CurrentForm current(paths, settings);
  current.PointAt("DEC2026");
  EXPECT_EQ(current.CurrentFormName(), "DEC2026");
  EXPECT_EQ(current.SavedOrderPath(), "/tmp/prog/DEC2026.ORD");
  for (const char* name : {"../outside/evil", "/etc/evil", ""}) {
    current.PointAt(name);
    EXPECT_EQ(current.CurrentFormName(), "") << name;
    EXPECT_EQ(current.LoadedFormPath(), "") << name;
    EXPECT_EQ(current.DescriptionFilePath(), "") << name;
    EXPECT_EQ(current.SavedOrderPath(), "") << name;
  }
}
