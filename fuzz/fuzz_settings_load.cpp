// A whole load of the settings file from any bytes: every option's conversion into the
// record and the controls, the password, the server addresses and the cleaning of the
// dated lists.
#include "FuzzInput.h"

#include "platform/SecretBoxSodium.h"
#include "settings/ControlValues.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace quor;

namespace {

struct Folder {
    // In memory where the system has it: the file is rewritten on every input.
    QTemporaryDir dir { QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/quor-fuzz-XXXXXX")
                                                  : QDir::tempPath() + "/quor-fuzz-XXXXXX" };
    SecretBoxSodium secrets { dir.filePath(QStringLiteral("key")) };
    QString path = dir.filePath(QStringLiteral("Quor.ini"));
    DateTimeText dates { QLocale(QLocale::Russian, QLocale::Russia) };
};

Folder &folder()
{
    static Folder f;
    return f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Folder &f = folder();
    {
        QFile file(f.path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    ControlValues controls;
    SettingsStore store(controls, f.secrets, f.path);
    store.setDateTimeText(f.dates);
    const SettingsStore::Result result = store.load();
    QUOR_FUZZ_CHECK(result.ok());
    return 0;
}
