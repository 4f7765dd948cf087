// gtest main for tests that need a QApplication. Runs offscreen unless a
// platform is set, and never touches the user's real folders: every test case
// gets its own private XDG folders and HOME, and the globals at their start values.
#include "support/private_home.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The folders the application object itself may look at while it starts.
    tbtest::PrivateHome processHome;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new tbtest::PrivateHomePerCase);
    return RUN_ALL_TESTS();
}
