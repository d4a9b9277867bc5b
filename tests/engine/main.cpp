/*
 * Runs the engine tests or, given the flag and two more arguments, acts as the child that the
 * SIGTERM test starts from this same executable.
 */
#include "EngineSetup.h"
#include "EngineTestEnv.h"
#include "TermSignalChild.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class Environment : public testing::Environment {
public:
    // Runs after the last test, while main's QApplication still exists.
    void TearDown() override { quor::test::EngineTestEnv::tearDown(); }
};

} // namespace

int main(int argc, char **argv)
{
    quor::prepareEngineOffscreen(); // set by CTest as well
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], quor::test::kTermSignalChildFlag) == 0)
        return quor::test::runTermSignalChild(argv[2], argv[3]);
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new Environment);
    return RUN_ALL_TESTS();
}
