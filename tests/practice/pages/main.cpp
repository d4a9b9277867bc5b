/*
 * Runs the page tests in one QApplication under Google Test, whose global environment tears the
 * shared engine down once, after the last test has finished.
 */
#include "EngineSetup.h"
#include "GameOnEngine.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class Environment : public testing::Environment {
public:
    void TearDown() override { quor::practice::test::GameOnEngine::tearDown(); }
};

} // namespace

int main(int argc, char **argv)
{
    quor::prepareEngineOffscreen(); // set by CTest as well
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new Environment);
    return RUN_ALL_TESTS();
}
