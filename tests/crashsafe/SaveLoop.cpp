// Saves the settings file in a loop, the two test states in turn, until it is killed.
// Usage: quor-save-loop FOLDER (Quor.ini there, the key in FOLDER/key). Prints "ready"
// after the load, "saving" before every save and "saved" after one that reported success.
#include "SaveStates.h"

#include "platform/SecretBoxSodium.h"
#include "settings/ControlValues.h"
#include "settings/SettingsStore.h"

#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quor-save-loop FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    quor::ControlValues controls;
    quor::SecretBoxSodium secrets(folder.filePath(QStringLiteral("key")));
    quor::SettingsStore store(controls, secrets, folder.filePath(QStringLiteral("Quor.ini")));
    if (const auto loaded = store.load(); !loaded.ok()) {
        std::fprintf(stderr, "load: %s\n", qPrintable(loaded.error));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (int i = 0;; ++i) {
        quor::test::applySaveState(controls, i % 2);
        std::printf("saving\n");
        std::fflush(stdout);
        if (const auto saved = store.save(); !saved.ok()) {
            std::fprintf(stderr, "save: %s\n", qPrintable(saved.error));
            return 1;
        }
        std::printf("saved\n");
        std::fflush(stdout);
    }
}
